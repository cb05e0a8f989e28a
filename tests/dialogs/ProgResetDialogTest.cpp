// The progression reset dialog: free after the first run, for a video after the second; the reset
// starts the second run, saves it and opens the level map after the pending check.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/PickGameModeDialog.h"
#include "dialogs/ProgResetDialog.h"
#include "platform/text/Text.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// Walks the reset dialog from the pick-game-mode dialog to the level map. OpenThroughPickGameMode
// fills a category with progress and presses the progression button, which brings up the reset
// dialog; the first two tests then look at its buttons or press one. Stored and Read take a
// snapshot of the progress, so that the state before, after and following a restart can be
// compared as a whole. The options here switch on rewarded videos for the test that presses the
// video button.
DialogsRigOptions WithVideos() {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  return o;
}

// A finished category with some stored time, failures and extra time, then the pick-game-mode
// dialog's progression button, which queues the reset dialog.
const Content::CategoryDef& OpenThroughPickGameMode(DialogsRig& rig, int storedLevel) {
  const auto& def = rig.Category(storedLevel);
  const std::string lang = rig.lang();
  // A level above 31 means the second run: 31 is stored as not reset, 61 as reset.
  rig.retention().SetProgressionIsReset(def.key, storedLevel > 31, lang);
  // These three values are not zero, so that the zeros expected after a reset can only come from
  // the reset.
  rig.retention().SetProgressionTimeSpent(def.key, 900, lang);
  rig.retention().SetProgressionPuzzlesFailed(def.key, 4, lang);
  rig.retention().SetProgressionExtendTimeCount(def.key, 2, lang);
  rig.retention().SaveLocalData();
  rig.main().ToLobbyScreen();
  auto& m = rig.dialogs();
  m.ShowPickGameModeDialog(def, "");
  EXPECT_TRUE(rig.StepUntilShown(*m.pickGameModeDialog));
  EXPECT_TRUE(rig.Tap("PickGameModeDialog/ProgressionButton"));
  // The tap closes one dialog and the queue opens the next, so up to 120 steps are allowed for
  // both slides.
  EXPECT_TRUE(rig.harness().StepUntil([&] { return m.progResetDialog->isShowing; }, 120));
  return def;
}

struct Stored {
  int level;
  bool isReset;
  int timeSpent;
  int failed;
  int extendTime;
  // EXPECT_EQ needs this operator; the defaulted form compares all five members, so one check
  // covers the whole progress.
  bool operator==(const Stored&) const = default;
};

Stored Read(DialogsRig& rig, const std::string& key) {
  auto& r = rig.retention();
  const std::string lang = rig.lang();
  return {r.GetProgressionLevelNum(key, lang), r.GetProgressionIsReset(key, lang), r.GetProgressionTimeSpent(key, lang),
          r.GetProgressionPuzzlesFailed(key, lang), r.GetProgressionExtendTimeCount(key, lang)};
}

TEST(ProgResetDialog, FirstRunResetsFreeAndTheSecondForAVideo) {
  struct Case {
    int storedLevel;
    bool isFree;
    const char* picture;
  };
  for (const Case c : {Case{31, true, "prog-reset-free"}, Case{61, false, "prog-reset-video"}}) {
    DialogsRig rig;
    OpenThroughPickGameMode(rig, c.storedLevel);
    auto& dialog = *rig.dialogs().progResetDialog;
    EXPECT_EQ(dialog.TextOf("TitleText")->text, "Animals") << c.storedLevel;
    EXPECT_EQ(dialog.TextOf("SubText2")->text, c.isFree ? DialogsScreen::ProgResetDialog::FREE_TEXT : DialogsScreen::ProgResetDialog::VIDEO_TEXT);
    EXPECT_EQ(rig.Find("ProgResetDialog/ResetButton")->activeSelf(), c.isFree) << c.storedLevel;
    EXPECT_EQ(rig.Find("ProgResetDialog/WatchVideoButton")->activeSelf(), !c.isFree) << c.storedLevel;
    rig.Picture(c.picture);
  }
}

TEST(ProgResetDialog, ResetStartsTheSecondRunSavesItAndOpensTheMapAfterThePendingCheck) {
  struct Case {
    int storedLevel;
    const char* button;
  };
  for (const Case c : {Case{31, "ResetButton"}, Case{61, "WatchVideoButton"}}) {
    DialogsRig rig(WithVideos());
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
    const auto& def = OpenThroughPickGameMode(rig, c.storedLevel);
    ASSERT_TRUE(rig.Tap(std::string("ProgResetDialog/") + c.button)) << c.button;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.button;
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << "the pending check comes first";
    // The lobby is still the current screen when the dialog has closed; the map arrives within two
    // more steps.
    rig.harness().Step(2);
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP) << c.button;
    EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def) << c.button;
    EXPECT_FALSE(rig.main().levelMapScreenManager->isInfinityGame) << c.button;
    // Both rows end alike: level 61 falls back to 31, while level 31 keeps its number and turns
    // the reset flag on. The time, failures and extra time are cleared in both.
    const Stored reset{31, true, 0, 0, 0};
    EXPECT_EQ(Read(rig, def.key), reset) << c.button;
    // Keeps the parameters of the last category_reset event; with no such event it stays empty and
    // the comparison fails.
    std::vector<Platform::AnalyticsParameter> resetEvent;
    for (const auto& e : rig.game().services().analytics.recorded)
      if (e.name == "category_reset") resetEvent = e.parameters;
    EXPECT_EQ(resetEvent, (std::vector<Platform::AnalyticsParameter>{{"category_name", def.key}})) << c.button;

    // Copied before the restart, so the later read does not go through a reference obtained in the
    // earlier run.
    const std::string key = def.key;
    rig.game().Start();  // the same data folder: the reset was saved
    ASSERT_TRUE(rig.game().StepUntilLobby());
    EXPECT_EQ(Read(rig, key), reset) << c.button;
  }
}

TEST(ProgResetDialog, ExitAndPressesDuringTheSlideChangeNothing) {
  DialogsRig rig;
  const auto& def = rig.Category(31);
  const Stored before = Read(rig, def.key);
  auto& m = rig.dialogs();
  m.ShowProgResetDialog(def, true);
  rig.harness().Step(1);
  ASSERT_FALSE(m.progResetDialog->isShowing);
  // The result of the tap is not asserted, because what counts is the stored progress. The dialog
  // is opened as free, so an accepted press would reset at once, with no video in between.
  rig.Tap("ProgResetDialog/ResetButton");  // still sliding in: refused
  ASSERT_TRUE(rig.StepUntilShown(*m.progResetDialog));
  ASSERT_TRUE(rig.Tap("ProgResetDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  rig.StepSeconds(0.5);
  EXPECT_EQ(Read(rig, def.key), before);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

}  // namespace
}  // namespace Tessarine::Tests
