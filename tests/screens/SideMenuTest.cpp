// The side menu: its entries, the slide in and out, the action of each entry by screen, and the
// flow from the lobby through the menu to the statistics and back, played by taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/DialogActions.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"
#include "services/AchievementsManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::DialogType;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using Core::Constants::SideMenuButtonType;
using Screens::SideMenuManager;

// Boots a whole game for each test and leaves it in the lobby with the tutorial ended and the menu
// closed. Tests work the menu either by real taps or by calling its handlers, and nothing slides
// until they step the game's time.
class SideMenu : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests can use main and menu
  // without checking them.
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    menu = main->navScreenManager->sideMenuManager;
    ASSERT_NE(menu, nullptr);
  }
  std::vector<SideMenuButtonType> Types() const {
    std::vector<SideMenuButtonType> out;
    for (auto* b : menu->sideMenuButtonList) out.push_back(b->buttonType);
    return out;
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> out;
    for (auto* b : menu->sideMenuButtonList) out.push_back(b->label->text);
    return out;
  }
  // Goes through the header's button as a player would. The 0.6 seconds outlast the slide in, so
  // entries are at rest when a test goes on to tap them.
  void Open() {
    ASSERT_TRUE(game.harness().Tap("CanvasUI/NavScreen/SafeArea/Header/MenuButton"));
    game.StepSeconds(0.6);
    ASSERT_TRUE(menu->isShown);
  }
  // Taps an entry through the real scene.
  void TapEntry(SideMenuButtonType type) {
    // The entry is looked up by type, as its place in the list may change, and touched at its
    // centre on screen. A type that is not in the list fails the test instead of passing as a tap
    // that did nothing.
    for (auto* b : menu->sideMenuButtonList)
      if (b->buttonType == type) {
        game.harness().Tap(game.harness().CentreOf(b->gameObject()));
        return;
      }
    FAIL() << "no entry " << static_cast<int>(type);
  }

  // Owns everything the two pointers below lead to; they are set in SetUp and hold for the length
  // of the test.
  GameHarness game;
  Core::MainManager* main = nullptr;
  SideMenuManager* menu = nullptr;
};

TEST_F(SideMenu, EntriesFollowTheSignInState) {
  using T = SideMenuButtonType;
  EXPECT_EQ(Types(), (std::vector<T>{T::HOME, T::ACHIEVEMENTS, T::SIGN_IN, T::STATS, T::SUPPORT, T::LANGUAGE,
                                     T::SETTINGS}));
  EXPECT_EQ(Labels(), (std::vector<std::string>{"Home", "Achievements", "Sign In", "Stats", "Help", "Language",
                                                "Settings"}));
  main->retentionManager->SetAuthProps("user-1", "secret");
  // The entries are built from the sign-in state, so after a change to it the list is rebuilt
  // before it is read again.
  main->navScreenManager->RebuildSideMenuButtons();
  game.harness().Step();
  // Signing out takes the place of signing in, so the count stays at seven. Asserted, because the
  // lines below index the list.
  ASSERT_EQ(menu->sideMenuButtonList.size(), 7u);
  EXPECT_EQ(menu->sideMenuButtonList[2]->buttonType, T::SIGN_OUT);
  EXPECT_EQ(menu->sideMenuButtonList[2]->label->text,
            main->assetsManager->GetLangString("misc-sign-out", main->retentionManager->GetLangCode()));
}

TEST_F(SideMenu, LabelsInEveryLanguageFitTheirEntry) {
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    main->retentionManager->SetLangCode(lang);
    // Setting the code only changes the stored language; this call has the labels follow it.
    main->navScreenManager->OnUpdateLanguage();
    for (auto* b : menu->sideMenuButtonList) {
      EXPECT_FALSE(b->label->text.empty());
      auto* rt = b->label->gameObject().GetComponent<Platform::RectTransform>();
      // The layout is applied by hand so that the width compared below is the current one; the
      // menu is never opened in this test.
      rt->ApplyLayout();
      EXPECT_LE(b->label->PreferredWidth(), rt->rect().width) << b->label->text;
    }
  }
}

TEST_F(SideMenu, ShowsAndHidesWithTheirTimings) {
  menu->ShowMenu();
  EXPECT_TRUE(menu->isShown);
  // Showing and hiding differ here: the flag stays false while the menu slides in, and turns true
  // as soon as it starts to close.
  EXPECT_FALSE(menu->isTransitioning) << "entries answer while they slide in";
  game.StepSeconds(0.5);
  EXPECT_NEAR(menu->backgroundImage->color.a, SideMenuManager::BACKGROUND_ALPHA, 1e-3);
  EXPECT_EQ(menu->contentRT->anchoredPosition, menu->menuShownPos);
  for (auto* b : menu->sideMenuButtonList)
    EXPECT_FLOAT_EQ(b->gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x, 30);
  EXPECT_EQ(game.harness().audio().PlayedClips().back(), "Sounds/sideMenuShow.wav");

  menu->OnCloseButtonClicked();
  EXPECT_TRUE(menu->isTransitioning);
  // The hide is the shorter of the two: 0.3 seconds are enough for it, where the show is given
  // 0.5. At its end the menu's object is switched off as well.
  game.StepSeconds(0.3);
  EXPECT_FALSE(menu->isShown);
  EXPECT_FALSE(menu->gameObject().activeSelf());
  EXPECT_EQ(menu->contentRT->anchoredPosition, menu->menuHiddenPos);
}

TEST_F(SideMenu, AQuickCloseStopsTheShowHalfway) {
  menu->ShowMenu();
  game.StepSeconds(0.05);
  menu->OnCloseButtonClicked();
  // Long enough for the interrupted show to have finished too. Had it kept running beside the
  // hide, the content or the background's alpha would end away from the hidden values.
  game.StepSeconds(0.5);
  EXPECT_EQ(menu->contentRT->anchoredPosition, menu->menuHiddenPos);
  EXPECT_FLOAT_EQ(menu->backgroundImage->color.a, 0);
  // A show after the broken-off one must still reach its full position, so nothing of the first
  // may linger.
  menu->ShowMenu();
  game.StepSeconds(0.5);
  EXPECT_EQ(menu->contentRT->anchoredPosition, menu->menuShownPos);
}

TEST_F(SideMenu, SecondTapDuringTheHideIsIgnored) {
  Open();
  TapEntry(SideMenuButtonType::SUPPORT);
  // Called directly while the menu is sliding out after the first tap, so the menu itself has to
  // refuse it.
  menu->OnButtonClicked(SideMenuButtonType::SETTINGS);
  game.StepSeconds(0.5);
  // The help dialog shows, and the settings do not follow.
  EXPECT_EQ(main->dialogsScreenManager->currentDialog, main->dialogsScreenManager->FindDialog("HelpDialog"));
  EXPECT_FALSE(main->dialogsScreenManager->FindDialog("SettingsDialog")->gameObject().activeSelf());
}

TEST_F(SideMenu, TheActionRunsWhileTheMenuStillCountsAsShown) {
  menu->ShowMenu();
  game.StepSeconds(0.5);
  bool wasShown = false;
  // The callback runs at the end of the slide, before isShown is cleared. It writes to a local by
  // reference, which is fine as the steps below run it within this test.
  menu->HideMenu([&] { wasShown = menu->isShown; });
  game.StepSeconds(0.5);
  EXPECT_TRUE(wasShown);
  EXPECT_FALSE(menu->isShown);
}

TEST_F(SideMenu, EachEntryByScreen) {
  using T = SideMenuButtonType;
  // One row of the table: how to reach the screen, the entry to press, then what must be seen
  // afterwards, namely the dialog on screen, the dialogs still queued and the screen.
  struct Case {
    const char* name;
    std::function<void()> reach;
    T entry;
    std::vector<std::string> dialogs;
    std::vector<DialogType> queued;
    ScreenState after;
  };
  auto lobby = [] {};
  auto levelMap = [&] {
    main->ToLevelMapScreen(nullptr, false, false);
    game.StepSeconds(0.5);
  };
  auto puzzle = [&](bool canExit) {
    // The returned function outlives this call, so canExit is copied into it; a reference would
    // dangle by the time the case runs. The rest is captured by reference from the test, which
    // lasts longer.
    return [&, canExit] {
      main->ToInfiniteGameScreen(nullptr, Core::Constants::GameDifficulty::EASY, false);
      game.StepSeconds(0.5);
      // The free-hints offer that greets the puzzle, closed without a video.
      if (auto* offer = main->dialogsScreenManager->currentDialog) main->dialogsScreenManager->HideDialog(*offer, {});
      game.StepSeconds(0.5);
      main->gameScreenManager->mode = GameMode::INFINITY_;
      main->navScreenManager->headerClock->Set(600, 0);  // an Infinity level runs against its clock
      // With false the puzzle counts as inactive, and the language entry then does nothing: no
      // dialog, and the player stays in the game.
      main->gameScreenManager->isGameActive = canExit;
    };
  };
  // The same entry acts by screen. Stats opens directly from the map, but in a puzzle the exit
  // dialog comes first and the game stays. From the map, sign in and language lead to the lobby,
  // while settings opens over the map.
  const std::vector<Case> cases = {
      {"home in the lobby", lobby, T::HOME, {}, {}, ScreenState::LOBBY},
      {"home on the map", levelMap, T::HOME, {}, {}, ScreenState::LOBBY},
      {"home in a puzzle", puzzle(true), T::HOME, {"ShowExitInfinityDialog"}, {}, ScreenState::GAME},
      {"sign in in the lobby", lobby, T::SIGN_IN, {"ShowSignInDialog"}, {}, ScreenState::LOBBY},
      // Queued on the way, and shown on entering the lobby.
      {"sign in on the map", levelMap, T::SIGN_IN, {"ShowSignInDialog"}, {}, ScreenState::LOBBY},
      {"stats on the map", levelMap, T::STATS, {}, {}, ScreenState::STATS},
      {"stats in a puzzle", puzzle(true), T::STATS, {"ShowExitInfinityDialog"}, {}, ScreenState::GAME},
      {"support in a puzzle", puzzle(true), T::SUPPORT, {"ShowHelpDialog"}, {}, ScreenState::GAME},
      {"language in the lobby", lobby, T::LANGUAGE, {"ShowLanguageSelectDialog"}, {}, ScreenState::LOBBY},
      {"language on the map", levelMap, T::LANGUAGE, {"ShowLanguageSelectDialog"}, {}, ScreenState::LOBBY},
      {"language while rewards fly", puzzle(false), T::LANGUAGE, {}, {}, ScreenState::GAME},
      {"settings on the map", levelMap, T::SETTINGS, {"ShowSettingsDialog"}, {}, ScreenState::LEVEL_MAP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Done before entering the lobby, so that the entry itself brings up no dialog; each case
    // expects none on screen until its own entry has acted.
    ClearLobbyEntryCauses(*main->retentionManager);
    main->ToLobbyScreen();
    game.StepSeconds(0.5);
    main->dialogsScreenManager->pendingDialogList.clear();  // the last case's, left for the lobby
    c.reach();
    auto* dialogs = main->dialogsScreenManager;
    // Cleared a second time, because reaching the screen may have queued dialogs of its own, which
    // would be taken for the entry's.
    dialogs->pendingDialogList.clear();
    menu->ShowMenu();
    game.StepSeconds(0.5);
    menu->OnButtonClicked(c.entry);
    EXPECT_TRUE(menu->isShown) << "the action waits for the slide";
    EXPECT_EQ(dialogs->currentDialog, nullptr);
    // Covers the whole chain: the menu slides out, the action runs, and then a change of screen or
    // a dialog has time to finish.
    game.StepSeconds(1.2);
    // The dialog asked for is the one on screen.
    std::vector<std::string> asked;
    DialogsScreen::Dialog* up = dialogs->currentDialog;
    // Builds the name used in the table from the dialog's class, so HelpDialog becomes
    // "ShowHelpDialog". With no dialog up the list stays empty and matches a row that expects
    // none.
    if (up) asked.push_back("Show" + up->descriptor().className);
    EXPECT_EQ(asked, c.dialogs);
    std::vector<DialogType> queued;
    for (const auto& d : dialogs->pendingDialogList) queued.push_back(d.dialogType);
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(main->navScreenManager->screenState, c.after);
    if (up) {  // closed without an outcome: the player stays where they were
      dialogs->HideDialog(*up, {});
      game.StepSeconds(0.5);
    }
  }
  // Checked apart from the table, as this entry is seen by a counter and not by a dialog or a
  // screen. The difference is compared, so earlier openings do not matter.
  const int achievements = main->achievementsManager->sideMenuOpenCount;
  menu->ShowMenu();
  game.StepSeconds(0.5);
  menu->OnButtonClicked(T::ACHIEVEMENTS);
  game.StepSeconds(0.5);
  EXPECT_EQ(main->achievementsManager->sideMenuOpenCount, achievements + 1);
}

TEST_F(SideMenu, EntryTakesThePressedColourWhileHeld) {
  Open();
  auto* entry = menu->sideMenuButtonList[0];
  const Platform::Vec2 at = game.harness().CentreOf(entry->gameObject());
  // Press and release are sent separately, since a whole tap would be over before the held colour
  // could be read.
  game.harness().Press(at);
  EXPECT_EQ(entry->label->color, Screens::SideMenuButton::PRESSED_COLOR);
  EXPECT_EQ(entry->icon->color, Screens::SideMenuButton::PRESSED_COLOR);
  game.harness().Release(at);
  EXPECT_EQ(entry->label->color, Screens::SideMenuButton::UNPRESSED_COLOR);
}

TEST_F(SideMenu, LobbyToStatisticsAndBackByTaps) {
  Open();
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("side-menu-open-lobby.png")));
  TapEntry(SideMenuButtonType::STATS);
  // The menu needs longer than this to slide out, and the screen may not change before it has
  // gone.
  game.StepSeconds(0.1);
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::LOBBY) << "the slide waits for the menu";
  // 0.3 seconds after the tap the menu is out and the screens are on the move, which is the moment
  // the picture is meant to catch.
  game.StepSeconds(0.2);
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("slide-lobby-to-stats-from-menu-mid.png")));
  game.StepSeconds(0.6);
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::STATS);
  EXPECT_FALSE(menu->isShown);
  // The way back does not use the menu: the header's exit button leads from the statistics to the
  // lobby, whose object must be active again.
  ASSERT_TRUE(game.harness().Tap("CanvasUI/NavScreen/SafeArea/Header/ExitButton"));
  game.StepSeconds(0.6);
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::LOBBY);
  EXPECT_TRUE(main->nuLobbyScreenManager->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tessarine::Tests
