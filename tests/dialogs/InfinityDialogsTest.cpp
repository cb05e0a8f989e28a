// The Infinity dialogs driven by taps: unlocking or playing a run, the lose dialog's keep going,
// start over and exit by the key balance, with what each spends, saves, logs and opens.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/InfinityDialog.h"
#include "dialogs/InfinityLoseDialog.h"
#include "platform/text/Text.h"
#include "screens/DailyChallengeManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Platform::Json;

// Plays the Infinity dialogs by taps from a saved level and key balance, and compares what the
// buttons do to the screen, the stored run, the keys, the saved copy and the logged events. A
// level of 0 means no run and 31 a finished one; both count as locked. Reset puts the rig in the
// lobby with a known run, and LoseAt builds on it by entering a game, stopping it and opening the
// lose dialog. Events and vibrations add up over a rig's life, so the cases compare counts from
// before and after.
constexpr const char* UNLOCK_TOKEN = "vdgaj8";  // ADJUST_EVENT_INFINITY_CATEGORY_UNLOCKED in the settings

// Counts the unlock events recorded so far, so callers take a difference. The cohort is written
// only when an event carries exactly one parameter with the expected name, and the last such event
// wins; otherwise the caller's string stays as it was.
int UnlockEvents(DialogsRig& rig, std::string* cohort = nullptr) {
  int n = 0;
  for (const auto& e : rig.game().services().attribution.events)
    if (e.token == UNLOCK_TOKEN) {
      ++n;
      if (cohort && e.partnerParameters.size() == 1 && e.partnerParameters[0].first == "cohortNumber")
        *cohort = e.partnerParameters[0].second;
    }
  return n;
}

// Back to the lobby with nothing up, the run and the keys as given (saved).
void Reset(DialogsRig& rig, int level, int keys) {
  ClearLobbyEntryCauses(rig.retention());  // e.g. the unlock challenge a case completed
  rig.main().ToLobbyScreen();
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_TRUE(rig.StepUntilClosed());
  // Written after the lobby is reached, then saved, so memory and the saved copy agree when a case
  // starts.
  rig.retention().SetInfinityLevelNum(level);
  rig.retention().SetKeyCount(keys);
  rig.retention().SaveLocalData();
}

TEST(InfinityDialog, PlayUnlocksALockedRunForAKeyOrPlaysTheRunUnderWay) {
  struct Case {
    const char* name;
    int level, keys;
    const char* button;
    int levelAfter, keysAfter;
    ScreenState screen;
    bool isUnlocked;  // the attribution event and the challenge
  };
  // An unlock costs one key and starts at level 1, from 0 as well as from 31. With no key nothing
  // changes and the player stays in the lobby. A run under way, here level 12, opens free of
  // charge and keeps its level and keys.
  const std::vector<Case> cases = {
      {"unlock from locked", 0, 3, "PlayButton", 1, 2, ScreenState::LEVEL_MAP, true},
      {"unlock after a finished run", 31, 1, "PlayButton", 1, 0, ScreenState::LEVEL_MAP, true},
      {"unlock without keys", 0, 0, "PlayButton", 0, 0, ScreenState::LOBBY, false},
      {"play the run under way", 12, 2, "PlayButton", 12, 2, ScreenState::LEVEL_MAP, false},
      {"the cross", 12, 2, "ExitButton", 12, 2, ScreenState::LOBBY, false},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const Case& c : cases) {
    Reset(rig, c.level, c.keys);
    // A fresh challenge with a count of 0 for each case, so a completed one from the case before
    // cannot hide or fake the step to 1.
    rig.retention().SetChallengeArray(
        {Json{{"id", 33}, {"action", "unlock_inf_cat"}, {"target_count", 1}, {"current_count", 0}, {"is_rewarded", false}}});
    const int eventsBefore = UnlockEvents(rig);
    m.ShowInfinityDialog();
    ASSERT_TRUE(rig.StepUntilShown(*m.infinityDialog)) << c.name;
    const bool isLocked = c.level == 0 || c.level == 31;
    EXPECT_EQ(m.infinityDialog->isLocked, isLocked) << c.name;
    EXPECT_EQ(rig.Find("InfinityDialog/PlayButton/UnlockElements")->activeSelf(), isLocked) << c.name;
    EXPECT_EQ(rig.Find("InfinityDialog/PlayButton/PlayText")->activeSelf(), !isLocked) << c.name;
    ASSERT_TRUE(rig.Tap(std::string("InfinityDialog/") + c.button)) << c.name;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.name;
    rig.StepSeconds(0.1);
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.name;

    EXPECT_EQ(rig.main().navScreenManager->screenState, c.screen) << c.name;
    if (c.screen == ScreenState::LEVEL_MAP) {
      EXPECT_TRUE(rig.main().levelMapScreenManager->isInfinityGame) << c.name;
      ASSERT_NE(rig.main().levelMapScreenManager->categoryDef, nullptr) << c.name;
      EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef->itemType, Core::Constants::CategoryItemType::WORDS);
    }
    EXPECT_EQ(rig.retention().GetInfinityLevelNum(), c.levelAfter) << c.name;
    EXPECT_EQ(rig.retention().GetKeyCount(), c.keysAfter) << c.name;
    // The saved copy is checked apart from the live values: a change made in memory but not saved
    // shows here. The default of -1 matches no case, so a missing entry fails too.
    const Json saved = rig.SavedState();
    EXPECT_EQ(saved.value("infinityLevelNum", -1), c.levelAfter) << c.name;
    EXPECT_EQ(saved.value("keyCount", -1), c.keysAfter) << c.name;
    std::string cohort;
    EXPECT_EQ(UnlockEvents(rig, &cohort) - eventsBefore, c.isUnlocked ? 1 : 0) << c.name;
    if (c.isUnlocked) {
      EXPECT_EQ(cohort, std::to_string(rig.retention().GetCohortNum())) << c.name;
    }
    EXPECT_EQ(rig.retention().GetChallengeArray().front().value("current_count", -1), c.isUnlocked ? 1 : 0) << c.name;
  }
}

TEST(InfinityDialog, TheHaloTurnsOnlyOnceShown) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  Reset(rig, 0, 1);
  m.ShowInfinityDialog();
  auto& halo = *m.infinityDialog->halo;
  // Taken before the slide-in, so that a halo turning too early is caught by the equality below.
  const float start = halo.localRotationZ;
  ASSERT_TRUE(rig.StepUntilShown(*m.infinityDialog));
  const float shown = halo.localRotationZ;
  EXPECT_FLOAT_EQ(shown, start);
  rig.StepSeconds(1.0);
  // One second of frames turns it 30 degrees; the 1 degree of slack takes up a frame more or less.
  EXPECT_NEAR(halo.localRotationZ - shown, 30.0f, 1.0f);
  rig.Picture("infinity-locked");
  m.HideDialog(*m.infinityDialog, {});
  ASSERT_TRUE(rig.StepUntilClosed());
  Reset(rig, 7, 1);
  m.ShowInfinityDialog();
  ASSERT_TRUE(rig.StepUntilShown(*m.infinityDialog));
  rig.Picture("infinity-unlocked");
}

// An Infinity level at N in play, with the clock run out, and the lose dialog up.
void LoseAt(DialogsRig& rig, int level, int keys) {
  Reset(rig, level, keys);
  const auto& def = rig.Category(1, "animals");
  rig.main().ToProgressionGameScreen(&def, true, 0, false, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  // The clock's value is left alone and just the active flag is cleared, which is why the added
  // seconds are later measured as a difference.
  rig.gameScreen().isGameActive = false;
  rig.dialogs().ShowInfinityLoseDialog();
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().infinityLoseDialog));
}

TEST(InfinityLoseDialog, EachButtonByTheKeysSpendsSavesLogsAndLeads) {
  struct Case {
    const char* name;
    int level, keys;
    const char* button;
    int levelAfter, keysAfter;
    ScreenState screen;
    const char* event;  // "" for none
    int secondsAdded;   // 0: the board does not continue
  };
  // Keep going costs two keys, 3 to 1, and start over one, 1 to 0. Too few keys leave the run, the
  // keys and the screen as they are. The exit costs no key but sets the level to 0. The seconds
  // added are fewer at the higher level, 230 at level 1 and 175 at level 12.
  const std::vector<Case> cases = {
      {"keep going at 12", 12, 3, "KeepGoingButton", 12, 1, ScreenState::GAME, "infinity_puzzle_keep_going", 175},
      {"keep going at 1", 1, 2, "KeepGoingButton", 1, 0, ScreenState::GAME, "infinity_puzzle_keep_going", 230},
      {"keep going with 1 key only vibrates", 12, 1, "KeepGoingButton", 12, 1, ScreenState::GAME, "", 0},
      {"start over", 9, 1, "StartOverButton", 1, 0, ScreenState::LEVEL_MAP, "infinity_puzzle_start_over", 0},
      {"start over without keys only vibrates", 9, 0, "StartOverButton", 9, 0, ScreenState::GAME, "", 0},
      {"exit loses the run", 9, 4, "ExitButton", 0, 4, ScreenState::LOBBY, "", 0},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const Case& c : cases) {
    LoseAt(rig, c.level, c.keys);
    auto& dialog = *m.infinityLoseDialog;
    // The key picture on a button shows just when the balance covers that button's price.
    EXPECT_EQ(rig.Find("InfinityLoseDialog/KeepGoingButton/Key")->activeSelf(), c.keys >= 2) << c.name;
    EXPECT_EQ(rig.Find("InfinityLoseDialog/StartOverButton/Key")->activeSelf(), c.keys >= 1) << c.name;
    const float clockBefore = rig.gameScreen().clockSecondsLeft;
    const int vibrationsBefore = rig.Vibrations();
    const int keepGoing = rig.game().CountEvents("infinity_puzzle_keep_going");
    const int startOver = rig.game().CountEvents("infinity_puzzle_start_over");
    ASSERT_TRUE(rig.Tap(std::string("InfinityLoseDialog/") + c.button)) << c.name;
    // Refused taps vibrate once as well, so this holds for each case.
    EXPECT_EQ(rig.Vibrations(), vibrationsBefore + 1) << c.name;
    // The exit has no event either, so the screen is needed to tell it from a refusal, which stays
    // on the game.
    const bool isRefused = std::string(c.event).empty() && c.screen == ScreenState::GAME;
    if (isRefused) {
      rig.StepSeconds(0.5);
      EXPECT_TRUE(dialog.isShowing) << c.name << ": the dialog stays";
      m.HideDialog(dialog, {});
      ASSERT_TRUE(rig.StepUntilClosed());
    } else {
      ASSERT_TRUE(rig.StepUntilClosed()) << c.name;
      ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.name;
    }
    EXPECT_EQ(rig.main().navScreenManager->screenState, c.screen) << c.name;
    EXPECT_EQ(rig.retention().GetInfinityLevelNum(), c.levelAfter) << c.name;
    EXPECT_EQ(rig.retention().GetKeyCount(), c.keysAfter) << c.name;
    const Json saved = rig.SavedState();
    EXPECT_EQ(saved.value("infinityLevelNum", -1), c.levelAfter) << c.name;
    EXPECT_EQ(saved.value("keyCount", -1), c.keysAfter) << c.name;
    EXPECT_EQ(rig.game().CountEvents("infinity_puzzle_keep_going") - keepGoing,
              std::string(c.event) == "infinity_puzzle_keep_going" ? 1 : 0) << c.name;
    EXPECT_EQ(rig.game().CountEvents("infinity_puzzle_start_over") - startOver,
              std::string(c.event) == "infinity_puzzle_start_over" ? 1 : 0) << c.name;
    if (c.secondsAdded > 0) {
      EXPECT_TRUE(rig.gameScreen().isGameActive) << c.name;
      // The clock runs again once the game goes on, so a second of slack covers the frames since
      // the tap.
      EXPECT_NEAR(rig.gameScreen().clockSecondsLeft - clockBefore, static_cast<float>(c.secondsAdded), 1.0f) << c.name;
    }
    if (c.screen == ScreenState::LEVEL_MAP) {
      EXPECT_TRUE(rig.main().levelMapScreenManager->isInfinityGame) << c.name;
    }
  }
}

TEST(InfinityLoseDialog, ADamagedLevelIsReadAtTheTablesNearestEndWithOneReport) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto before = WithoutDynAudReports(rig.CrashReports());
  EXPECT_EQ(DialogsScreen::InfinityLoseDialog::KeepGoingSeconds(30, m), 85);
  EXPECT_EQ(WithoutDynAudReports(rig.CrashReports()), before);
  EXPECT_EQ(DialogsScreen::InfinityLoseDialog::KeepGoingSeconds(0, m), 230);
  // 45 is read as 30 and 0 as 1, so the answers equal those of the table's ends, 85 and 230.
  EXPECT_EQ(DialogsScreen::InfinityLoseDialog::KeepGoingSeconds(45, m), 85);
  auto expected = before;
  expected.push_back("caught error - InfinityLoseDialog keep going at infinity level 0, read as level 1");
  expected.push_back("caught error - InfinityLoseDialog keep going at infinity level 45, read as level 30");
  // The whole list is compared, which fixes the order and rules out a second report for either
  // level.
  EXPECT_EQ(WithoutDynAudReports(rig.CrashReports()), expected);
}

TEST(InfinityLoseDialog, LabelsAreOutlinedAndPicturedForEachKeyBalance) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const char* button : {"KeepGoingButton", "StartOverButton"})
    EXPECT_FLOAT_EQ(m.infinityLoseDialog->TextOf(button)->outlineWidth, 0.5f) << button;
  EXPECT_EQ(m.infinityLoseDialog->TextOf("KeepGoingButton")->text, "KEEP GOING");
  // 0 keys pay for neither button, 1 for start over alone, 2 for both, so the three pictures cover
  // each look.
  for (int keys : {0, 1, 2}) {
    LoseAt(rig, 5, keys);
    rig.StepSeconds(0.2);
    rig.Picture("infinity-lose-" + std::to_string(keys) + "-keys");
    m.HideDialog(*m.infinityLoseDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
