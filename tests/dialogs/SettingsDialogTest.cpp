// The settings: the picker's pages and their snapping, the background choice through the real
// loader, and the switches that save and tell the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "gamescreen/HeaderClock.h"
#include "platform/text/Text.h"
#include "dialogs/SettingsDialog.h"
#include "gamescreen/Board.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/AssetStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::SideMenuButtonType;
using DialogsScreen::SettingsDialog;

// The page a snap rests on once its tween has run.
int SettledPage(DialogsRig& rig, SettingsDialog& dialog) {
  // Long enough for the page tween to end, so the next step of a test starts from a resting page.
  rig.StepSeconds(0.4);
  return dialog.currentScrollContentXPosIndex;
}

// Gathers every framed background, so comparing with a list of one also proves that the old frame
// was taken away.
std::vector<int> Selected(const SettingsDialog& dialog) {
  std::vector<int> out;
  for (auto* b : dialog.wpButtonList)
    if (b->isSelected) out.push_back(b->wallpaperIndex);
  return out;
}

// Fifteen backgrounds fill a page, so 80 make five full pages and a sixth with the last five. Six
// pages have five gaps, which puts the positions 1/5 = 0.2 apart, and the threshold of 0.1 is half
// a gap.
TEST(SettingsDialog, PickerHasEightyBackgroundsOnSixPagesWithAPositionEach) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().settingsDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->wpButtonList.size(), 80u);
  for (int i = 0; i < 80; ++i) EXPECT_EQ(dialog->wpButtonList[static_cast<size_t>(i)]->wallpaperIndex, i);
  EXPECT_EQ(dialog->scrollContentXPosList, (std::vector<float>{0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
  EXPECT_FLOAT_EQ(dialog->scrollXPosDiffThreshold, 0.1f);
  EXPECT_EQ(dialog->scrollPosDotList.size(), 6u);
  // The last page holds 75 to 79.
  EXPECT_EQ(dialog->wpButtonList[75]->gameObject().parent(), dialog->wpButtonList[79]->gameObject().parent());
  EXPECT_NE(dialog->wpButtonList[74]->gameObject().parent(), dialog->wpButtonList[75]->gameObject().parent());
}

TEST(SettingsDialog, ReleasesSnapToTheNearPageFlingsTurnOneAndAnOverscrollIsLeftToSpringBack) {
  struct Case {
    const char* name;
    int fromPage;
    float position;
    float velocity;
    int page;
  };
  // A slow release goes to the nearest position: 0.29 is 0.09 from page 1 and 0.11 from page 2,
  // while 0.31 is the other way round. The flings at 0.45 lie nearest to page 2 but end on 3 or 1,
  // so speed outweighs nearness. A negative velocity turns forward, and on the last page there is
  // nothing to turn to.
  const std::vector<Case> cases = {
      {"slow release at 0.29", 1, 0.29f, 0, 1},
      {"slow release at 0.31", 1, 0.31f, 0, 2},
      {"release on a page position", 3, 0.6f, 0, 3},
      {"fling left on the third page", 2, 0.45f, -1500, 3},
      {"fling right on the third page", 2, 0.45f, 1500, 1},
      {"fling left on the last page", 5, 0.97f, -1500, 5},
      {"overscroll past the last page", 5, 1.12f, 0, 5},
  };
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  rig.dialogs().ShowSettingsDialog();
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the page the drag began on. A fling counts from this page, so it has to be in place
    // before the position and velocity of the release are written over it.
    dialog.SnapScrollContentToPos(c.fromPage, false);
    dialog.scrollRect->SetHorizontalNormalizedPosition(c.position);
    dialog.scrollRect->velocity.x = c.velocity;
    dialog.OnScrollEndDrag();
    EXPECT_EQ(dialog.scrollRect->velocity.x, 0) << "no glide after a release";
    if (std::string(c.name).starts_with("overscroll")) {
      EXPECT_FALSE(dialog.scrollTween.IsActive()) << "no snap: the scroll view springs back itself";
    }
    EXPECT_EQ(SettledPage(rig, dialog), c.page);
    // The content rests on the page, unless nothing snapped (a fling at the end, an overscroll).
    if ((c.page != c.fromPage || c.velocity == 0) && !std::string(c.name).starts_with("overscroll")) {
      EXPECT_NEAR(dialog.scrollRect->horizontalNormalizedPosition(), dialog.scrollContentXPosList[c.page], 1e-3);
    }
  }
}

TEST(SettingsDialog, TheLastBackgroundOpensOnTheLastPageWithItsRightArrowInactive) {
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  // Stored before the dialog opens, because the showing picks its page from it: 79 / 15 gives page
  // 5, counted from 0.
  rig.retention().SetWallpaperIndex(79);
  rig.dialogs().ShowSettingsDialog();
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 5);
  EXPECT_FALSE(dialog.rightArrowButton->isActive);
  EXPECT_TRUE(dialog.leftArrowButton->isActive);
  EXPECT_EQ(Selected(dialog), std::vector<int>{79});
  EXPECT_EQ(dialog.scrollPosDotList[5]->image->sprite, dialog.scrollPosDotList[5]->activeSprite);
  rig.Picture("settings-last-page");
  // The inactive arrow ignores its press; the other steps back a page.
  ASSERT_TRUE(rig.Tap("SettingsDialog/ArrowButtons/RightArrowButton"));
  EXPECT_EQ(SettledPage(rig, dialog), 5);
  ASSERT_TRUE(rig.Tap("SettingsDialog/ArrowButtons/LeftArrowButton"));
  EXPECT_EQ(SettledPage(rig, dialog), 4);
}

TEST(SettingsDialog, FromTheSideMenuASwipeATapOnABackgroundAndTheDarkModeSwitch) {
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  rig.TapSideMenuEntry(SideMenuButtonType::SETTINGS);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialog.isShowing; }, 200));
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 0);
  rig.Picture("settings-first-page");

  // Two quick swipes to the left, each across four thumbnails of the page: the third page.
  for (int page = 0; page < 2; ++page) {
    const auto& row = dialog.wpButtonList;
    // The thumbnails move with the pages, so both ends are measured anew in each round after the
    // last swipe has settled. The first drag runs from thumbnail 4 to 0, the second from 19 to 15.
    const Platform::Vec2 from = rig.harness().CentreOf(row[static_cast<size_t>(page * 15 + 4)]->gameObject());
    const Platform::Vec2 to = rig.harness().CentreOf(row[static_cast<size_t>(page * 15)]->gameObject());
    rig.harness().Drag(from, to, 4);
    rig.StepSeconds(0.4);
  }
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 2);
  rig.Picture("settings-third-page");

  // Background 33 lies on the third page, which holds 30 to 44, so its centre can be tapped only
  // after the two swipes.
  const int wallpaper = 33;
  auto* button = dialog.wpButtonList[wallpaper];
  rig.harness().Tap(rig.harness().CentreOf(button->gameObject()));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 600));
  EXPECT_EQ(rig.retention().GetWallpaperIndex(), wallpaper);
  // The fallback of -1 makes a missing entry in the saved file fail. The dark mode check below
  // does the same by falling back to the old value.
  EXPECT_EQ(rig.SavedState().value("wallpaperIndex", -1), wallpaper);
  EXPECT_EQ(rig.gameScreen().wallpaperIndex, wallpaper);
  EXPECT_EQ(Selected(dialog), std::vector<int>{wallpaper});
  rig.Picture("settings-background-chosen");

  const bool wasDark = rig.retention().GetIsDarkMode();
  ASSERT_TRUE(rig.Tap("SettingsDialog/DarkModeSwitch"));
  EXPECT_EQ(rig.retention().GetIsDarkMode(), !wasDark);
  EXPECT_EQ(rig.SavedState().value("isDarkMode", wasDark), !wasDark);
  auto* darkSwitch = dialog.Element("DarkModeSwitch")->GetComponent<DialogsScreen::SettingsDialogSwitch>();
  EXPECT_EQ(darkSwitch->image->sprite, wasDark ? darkSwitch->offSprite : darkSwitch->onSprite);
  rig.Picture("settings-dark-mode-on");
  ASSERT_TRUE(rig.Tap("SettingsDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
}

TEST(SettingsDialog, ATapDuringALoadIsIgnoredAndAFailedLoadPutsTheFrameBack) {
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  rig.dialogs().ShowSettingsDialog();
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  const int stored = rig.retention().GetWallpaperIndex();
  // The test taps 4 and then 2. If either were the stored background, a frame that moved or stayed
  // put would prove nothing.
  ASSERT_NE(stored, 4);
  ASSERT_NE(stored, 2);
  const auto tap = [&](int wallpaper) {
    rig.harness().Tap(rig.harness().CentreOf(dialog.wpButtonList[static_cast<size_t>(wallpaper)]->gameObject()));
  };

  // A store without the backgrounds whose loads wait for the test: the load stays under way for
  // as long as the test takes, then fails with its alert.
  const auto empty = rig.harness().dataDir() / "no-wallpapers";
  std::filesystem::create_directories(empty);
  Platform::AssetStore store(empty, true);
  store.HoldLoads();
  // The manager is handed the address of a local store. The store is declared after the rig and is
  // destroyed first, so the pointer must be taken back before the test ends, as is done once the
  // load has failed.
  rig.main().assetsManager->SetAssetStore(&store);
  const size_t alerts = rig.harness().alerts().shown.size();
  tap(4);
  EXPECT_EQ(Selected(dialog), std::vector<int>{4}) << "the frame moves at the tap";
  rig.StepSeconds(1);
  ASSERT_TRUE(dialog.isBusy);
  tap(2);
  EXPECT_EQ(Selected(dialog), std::vector<int>{4}) << "ignored while another loads";
  EXPECT_EQ(rig.harness().alerts().shown.size(), alerts);

  store.ReleaseLoads();
  // Released, the load finds no file and fails. That gives exactly one alert, keeps the stored
  // background and moves the frame back from 4 to it; the ignored tap on 2 leaves no trace.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 600));
  rig.main().assetsManager->SetAssetStore(nullptr);
  EXPECT_EQ(rig.harness().alerts().shown.size(), alerts + 1);
  EXPECT_EQ(rig.retention().GetWallpaperIndex(), stored);
  EXPECT_EQ(Selected(dialog), std::vector<int>{stored});
}

TEST(SettingsDialog, SwitchesSaveAndTellTheGameAndVibrationOnlyBuzzesWhenOn) {
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  auto& r = rig.retention();
  rig.dialogs().ShowSettingsDialog();
  // Two frames in, the dialog is still sliding, which the next line makes sure of.
  rig.harness().Step(2);
  ASSERT_TRUE(dialog.isTransitioning);
  // A switch acts even during the slide-in.
  const bool timers = r.GetIsTimerOn();
  dialog.OnSwitchClicked(Core::Constants::SettingsDialogSwitchType::TIMERS);
  EXPECT_EQ(r.GetIsTimerOn(), !timers);
  EXPECT_EQ(rig.SavedState().value("isTimerOn", timers), !timers);
  ASSERT_TRUE(rig.StepUntilShown(dialog));

  const bool sound = r.GetIsSFXOn();
  ASSERT_TRUE(rig.Tap("SettingsDialog/SoundSwitch"));
  EXPECT_EQ(r.GetIsSFXOn(), !sound);

  ASSERT_TRUE(r.GetIsVibrationOn());
  int buzzes = rig.Vibrations();
  ASSERT_TRUE(rig.Tap("SettingsDialog/VibrationSwitch"));
  EXPECT_FALSE(r.GetIsVibrationOn());
  // The setting changes before the buzz is decided: switching off is silent, and switching on
  // again below buzzes once.
  EXPECT_EQ(rig.Vibrations(), buzzes) << "switched off: no buzz";
  rig.StepSeconds(0.5);  // past the shortest time between two buzzes
  ASSERT_TRUE(rig.Tap("SettingsDialog/VibrationSwitch"));
  EXPECT_TRUE(r.GetIsVibrationOn());
  EXPECT_EQ(rig.Vibrations(), buzzes + 1);

  // Timers during a progression game change nothing on screen; during an infinite one they do.
  const auto& def = rig.Category(3);
  rig.main().ToInfiniteGameScreen(&def, Core::Constants::GameDifficulty::EASY, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  const auto* clock = rig.gameScreen().headerClock;
  ASSERT_TRUE(clock && clock->timeText);
  auto isTimeShown = [&] { return clock->timeText->gameObject().activeSelf(); };
  rig.gameScreen().SetIsClockTimeVisible(true);
  // Each click flips the stored value, so setting it on first makes the next click a switch to
  // off, which hides the time in the infinite game.
  r.SetIsTimerOn(true);
  dialog.OnSwitchClicked(Core::Constants::SettingsDialogSwitchType::TIMERS);
  EXPECT_FALSE(isTimeShown());
  rig.gameScreen().mode = Core::Constants::GameMode::PROGRESSION;
  // This click turns the timers on again, which would bring the time back in an infinite game. In
  // progression mode the text stays as it was, hidden.
  dialog.OnSwitchClicked(Core::Constants::SettingsDialogSwitchType::TIMERS);
  EXPECT_FALSE(isTimeShown());
}

// On the desktop the wheel over the backgrounds turns their pages, a notch a page, and stops
// at the first.
TEST(SettingsDialog, TheWheelOverTheBackgroundsTurnsAPageANotch) {
  DialogsRig rig;
  auto& dialog = *rig.dialogs().settingsDialog;
  rig.TapSideMenuEntry(SideMenuButtonType::SETTINGS);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialog.isShowing; }, 200));
  // The point is measured once and kept. It stays over the picker while the pages move beneath it,
  // as a resting mouse would.
  const Platform::Vec2 over = rig.harness().CentreOf(dialog.wpButtonList[4]->gameObject());
  rig.harness().Wheel(over, {0, -1});
  rig.StepSeconds(0.4);
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 1);
  rig.harness().Wheel(over, {0, -1});
  rig.StepSeconds(0.4);
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 2);
  // Two notches lead from page 2 back to the first; the other two must change nothing, neither the
  // page index nor the resting position.
  for (int i = 0; i < 4; ++i) {
    rig.harness().Wheel(over, {0, 1});
    rig.StepSeconds(0.4);
  }
  EXPECT_EQ(dialog.currentScrollContentXPosIndex, 0);
  EXPECT_NEAR(dialog.scrollRect->horizontalNormalizedPosition(), 0, 0.01f);
}

}  // namespace
}  // namespace Tessarine::Tests
