// The progression result dialogs and the pick-game-mode dialog: what each shows and where each
// button leads, driven by taps.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "dialogs/ProgContinueNoAdsDialog.h"
#include "dialogs/ProgLoseDialog.h"
#include "dialogs/ProgResetDialog.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinDialogLevelProgress.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// Where a follow-up left the player.
enum class Outcome { NEXT_STAGE_IN_PLACE, SLIDE_INTO_NEXT_STAGE, LEVEL_MAP, LOBBY, SAME_PUZZLE_GOES_ON, LOSE_DIALOG };

// Used only for the failure message of the outcome table. The switch has no default, so a compiler
// can warn when a new outcome lacks its text; the empty string after it gives a value outside the
// enumerators a defined result.
const char* Name(Outcome o) {
  switch (o) {
    case Outcome::NEXT_STAGE_IN_PLACE: return "next stage in place";
    case Outcome::SLIDE_INTO_NEXT_STAGE: return "slide into the next stage";
    case Outcome::LEVEL_MAP: return "level map";
    case Outcome::LOBBY: return "lobby";
    case Outcome::SAME_PUZZLE_GOES_ON: return "same puzzle goes on";
    case Outcome::LOSE_DIALOG: return "lose dialog";
  }
  return "";
}

// Puts the player on the screen a dialog is opened from: the game screen playing the stage,
// or the chest room visited after it.
void PlaceOn(DialogsRig& rig, const Content::CategoryDef& def, ScreenState screen, bool isDoubleRewards) {
  // Both placements begin with the stage on the game screen, and the slide has to end before the
  // next change of screen or the dialog under test.
  rig.main().ToProgressionGameScreen(&def, false, 0, isDoubleRewards, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  if (screen == ScreenState::CHEST_ROOM) {
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    // The chest room is entered by setting the state directly, so the category and the
    // double-rewards flag that its dialogs go on with are filled in here by hand. They come before
    // the state change, so the room never shows with the values of an earlier row.
    rig.main().chestRoomScreenManager->progSourceCategoryDef = &def;
    rig.main().chestRoomScreenManager->isProgDoubleRewards = isDoubleRewards;
    rig.main().navScreenManager->SetScreenState(ScreenState::CHEST_ROOM);
  }
}

// The same button can lead to different places. Exit on the win dialog with double rewards goes to
// the lobby from the game screen but to the level map from the chest room. One rig serves every
// row, so each row must end with its dialogs closed and may rely on nothing that the row before it
// left behind.
TEST(ProgressionDialogOutcomes, EachButtonLeadsWhereItsScreenAndRewardsSay) {
  struct Case {
    const char* dialog;
    const char* button;
    ScreenState screen;
    bool isDoubleRewards;
    Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"ProgWinDialog", "NextButton", ScreenState::GAME, false, Outcome::NEXT_STAGE_IN_PLACE},
      {"ProgWinDialog", "NextButton", ScreenState::CHEST_ROOM, true, Outcome::SLIDE_INTO_NEXT_STAGE},
      {"ProgWinDialog", "ExitButton", ScreenState::GAME, false, Outcome::LEVEL_MAP},
      {"ProgWinDialog", "ExitButton", ScreenState::GAME, true, Outcome::LOBBY},
      {"ProgWinDialog", "ExitButton", ScreenState::CHEST_ROOM, true, Outcome::LEVEL_MAP},
      {"ProgWinExtendTimeDialog", "ExitButton", ScreenState::GAME, true, Outcome::NEXT_STAGE_IN_PLACE},
      {"ProgWinExtendTimeDialog", "ExitButton", ScreenState::CHEST_ROOM, false, Outcome::SLIDE_INTO_NEXT_STAGE},
      {"ProgContinueNoAdsDialog", "ContinueButton", ScreenState::GAME, false, Outcome::SAME_PUZZLE_GOES_ON},
      {"ProgContinueNoAdsDialog", "TryAgainButton", ScreenState::GAME, true, Outcome::NEXT_STAGE_IN_PLACE},
      {"ProgContinueNoAdsDialog", "ExitButton", ScreenState::GAME, false, Outcome::LOSE_DIALOG},
      {"ProgLoseDialog", "StartOverButton", ScreenState::GAME, true, Outcome::NEXT_STAGE_IN_PLACE},
      {"ProgLoseDialog", "ExitButton", ScreenState::GAME, false, Outcome::LEVEL_MAP},
      {"ProgLoseDialog", "ExitButton", ScreenState::GAME, true, Outcome::LOBBY},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& game = rig.gameScreen();
  for (const auto& c : cases) {
    const std::string row = std::string(c.dialog) + " " + c.button + (c.screen == ScreenState::GAME ? " game" : " chest") +
                            (c.isDoubleRewards ? " double" : "");
    const auto& def = rig.Category(8);
    PlaceOn(rig, def, c.screen, c.isDoubleRewards);
    game.clockSecondsLeft = 3;  // what the clock showed
    // Clears the category that an earlier row left on the level map. Without this the LEVEL_MAP
    // check below could pass on an old pointer, since the rows use the same kind of category.
    rig.main().levelMapScreenManager->Set(nullptr, false, false);
    // Failures add up over the rows because the rig and its saved data are shared, so each row
    // compares with its own starting count.
    const int failed = rig.retention().GetProgressionPuzzlesFailed(def.key, rig.lang());
    DialogsScreen::Dialog* dialog = m.FindDialog(c.dialog);
    const std::string name = c.dialog;
    if (name == "ProgWinDialog") m.ShowProgWinDialog(def);
    if (name == "ProgWinExtendTimeDialog") m.ShowProgWinExtendTimeDialog(def);
    if (name == "ProgContinueNoAdsDialog") m.ShowProgContinueNoAdsDialog();
    if (name == "ProgLoseDialog") m.ShowProgLoseDialog();
    ASSERT_TRUE(rig.StepUntilShown(*dialog)) << row;
    ASSERT_TRUE(rig.Tap(name + "/" + c.button)) << row;
    // Waits for this one dialog to go inactive and not for all dialogs to be closed, because the
    // exit of ProgContinueNoAdsDialog brings up the lose dialog next.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog->gameObject().activeSelf(); }, 60)) << row;
    // A change of screen slides; the new screen is in place once the slide ends.
    ASSERT_TRUE(rig.StepUntilSlideEnds())
        << row;

    const ScreenState state = rig.main().navScreenManager->screenState;
    switch (c.outcome) {
      case Outcome::NEXT_STAGE_IN_PLACE:
      // Both outcomes must end in the same state and so share their checks. They differ in the
      // start: one stays on the game screen, the other slides there from the chest room.
      case Outcome::SLIDE_INTO_NEXT_STAGE:
        EXPECT_EQ(state, ScreenState::GAME) << row;
        EXPECT_EQ(game.categoryDef, &def) << row;
        EXPECT_TRUE(game.isGameActive) << row;
        EXPECT_EQ(game.isProgressionDoubleRewards, c.isDoubleRewards) << row;
        // A new stage starts with a full clock, its base time plus the extra seconds. The 3
        // seconds set above must be gone, which tells this outcome from the one where the puzzle
        // goes on.
        EXPECT_EQ(game.clockSecondsLeft, static_cast<float>(game.clockSeconds + game.clockExtraSeconds)) << row;
        EXPECT_EQ(game.clockExtraSeconds, 90) << row;
        break;
      case Outcome::SAME_PUZZLE_GOES_ON:
        EXPECT_EQ(state, ScreenState::GAME) << row;
        // Continuing adds the extra time to what was left: 3 + 90 = 93. A restarted clock would
        // show the full time instead.
        EXPECT_FLOAT_EQ(game.clockSecondsLeft, 93) << row;
        EXPECT_TRUE(game.isGameActive) << row;
        break;
      case Outcome::LEVEL_MAP:
        EXPECT_EQ(state, ScreenState::LEVEL_MAP) << row;
        EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def) << row;
        EXPECT_FALSE(rig.main().levelMapScreenManager->isInfinityGame) << row;
        break;
      case Outcome::LOBBY:
        EXPECT_EQ(state, ScreenState::LOBBY) << row;
        break;
      case Outcome::LOSE_DIALOG:
        EXPECT_EQ(m.currentDialog, m.progLoseDialog) << row;
        ASSERT_TRUE(rig.StepUntilShown(*m.progLoseDialog));
        // Hidden without pressing a button, so that neither of its follow-ups runs and the next
        // row starts with no dialog open.
        m.HideDialog(*m.progLoseDialog, {});
        break;
    }
    const int failedNow = rig.retention().GetProgressionPuzzlesFailed(def.key, rig.lang());
    // Only giving up on the continue dialog counts as a failed puzzle. Trying again, starting over
    // and leaving the lose dialog keep the count, so one lost stage is not counted twice.
    EXPECT_EQ(failedNow, failed + (c.outcome == Outcome::LOSE_DIALOG ? 1 : 0)) << row << " " << Name(c.outcome);
    ASSERT_TRUE(rig.StepUntilClosed()) << row;
    rig.StepSeconds(0.1);
  }
}

TEST(ProgressionDialogOutcomes, LoseDialogSendsTheStageAndItsRunOnExitAndStartOver) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  const auto& def = rig.Category(33);
  rig.retention().SetProgressionIsReset(def.key, true, rig.lang());
  PlaceOn(rig, def, ScreenState::GAME, false);
  // Start Over has to come first: it keeps the player on the game screen with the stage, while
  // Exit leaves for the level map, where the second showing would have no running stage behind it.
  for (const char* button : {"StartOverButton", "ExitButton"}) {
    m.ShowProgLoseDialog();
    ASSERT_TRUE(rig.StepUntilShown(*m.progLoseDialog));
    ASSERT_TRUE(rig.Tap(std::string("ProgLoseDialog/") + button));
    ASSERT_TRUE(rig.StepUntilClosed());
  }
  const auto& events = rig.game().services().analytics.recorded;
  // Returns the first record of that name, or null if there is none. The pointer leads into the
  // recorded list itself, so it is looked up only after both taps, when the list no longer grows.
  auto find = [&](const std::string& name) -> const Platform::AnalyticsRecord* {
    for (const auto& e : events)
      if (e.name == name) return &e;
    return nullptr;
  };
  const auto* startOver = find("puzzle_start_over");
  ASSERT_NE(startOver, nullptr);
  // The number sent is the stored level, 33, and not the stage within the second run, which would
  // be 3. This event carries no difficulty; the exit event below does.
  EXPECT_EQ(startOver->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"puzzle_number", int64_t{33}}, {"puzzle_category", def.key}}));
  const auto* exit = find("exit_progression_puzzle");
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->parameters, (std::vector<Platform::AnalyticsParameter>{{"puzzle_number", int64_t{33}},
                                                                       {"puzzle_category", def.key},
                                                                       {"puzzle_difficulty", std::string("HARD")}}));
}

// The stored level is the one to play next, so the won stage is one less, counted within its run
// of 30. Stored 4 gives stage 3 and 3/30 = 10%. Stored 36 gives 35, which is stage 5 of the second
// run, and 5/30 = 16.67%, shown as 16% because the percentage is cut and not rounded.
TEST(ProgWinDialog, ShowsTheWonStageOfItsRunAndFillsToItsShare) {
  struct Case {
    int stored;
    const char* title;
    float share;
    const char* percent;
    float rewardEnd;  // pins the run's table: the first run's next chest on 7, the second's on 8
  };
  DialogsRigOptions o;
  o.remoteValues = {{"enable_new_level_rewards", 0}};
  DialogsRig rig(o);
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinDialog;
  for (const Case c : {Case{4, "Stage 3\nComplete!", 0.1f, "10%", 3.0f / 7}, Case{36, "Stage 5\nComplete!", 5.0f / 30, "16%", 0.25f}}) {
    const auto& def = rig.Category(c.stored);
    PlaceOn(rig, def, ScreenState::GAME, false);
    m.ShowProgWinDialog(def);
    EXPECT_EQ(dialog.titleText->text, c.title);
    EXPECT_NEAR(dialog.progRewardProgressBar->endProgressPerc, c.rewardEnd, 1e-5) << c.stored;
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    // The wait grows with the share at two seconds for a full bar, plus a small margin: 0.25
    // seconds for 10%, about 0.38 for 5/30. A slower fill would not have arrived yet and fails the
    // next check.
    rig.StepSeconds(c.share * 2 + 0.05);
    EXPECT_NEAR(dialog.levelProgress->progressBarMaskImage->fillAmount, c.share, 1e-4) << c.stored;
    EXPECT_EQ(dialog.levelProgress->percArrowText->text, c.percent);
    ASSERT_TRUE(rig.Tap("ProgWinDialog/ExitButton"));
    ASSERT_TRUE(rig.StepUntilClosed());
    EXPECT_EQ(dialog.levelProgress->percArrowText->text, "0%");  // cleared for the next showing
    EXPECT_EQ(dialog.levelProgress->progressBarMaskImage->fillAmount, 0);
  }
}

TEST(ProgWinDialog, ReadsTheRemoteRewardTableOfItsRewardMapAndRun) {
  // Reward map 1: a present on level 10 of the first run, a fancy chest on level 9 of the second.
  auto table = [](int level, int type) {
    std::string text;
    // Writes 30 entries parted by commas, all 0 but the one for the given level. table(10, 3)
    // yields nine zeros, a 3 and twenty more zeros.
    for (int l = 1; l <= 30; ++l) text += (l > 1 ? "," : "") + std::to_string(l == level ? type : 0);
    return text;
  };
  DialogsRigOptions o;
  // The two tables put their reward on different levels and use different types, so reading the
  // table of the wrong run shows up in both the bar and the icon.
  o.remoteValues = {{"prog_level_rewards", table(10, 3)}, {"prog_reset_level_rewards", table(9, 6)}};
  DialogsRig rig(o);
  auto& dialog = *rig.dialogs().progWinDialog;
  struct Case {
    int stored;
    float end;
    const char* icon;
  };
  const auto& def = rig.Category(1);
  rig.retention().SetProgressionRewardMapID(def.key, rig.lang());
  // The setter takes no number, so the one it arrived at is checked here. With another reward map
  // the two tables above would not be the ones read, and the rows below would mean nothing.
  ASSERT_EQ(rig.retention().GetProgressionRewardMapID(def.key, rig.lang()), 1);
  // Both rows have won stage 7 of their run: 8 - 1 = 7, and 38 - 1 - 30 = 7. The bar therefore
  // ends at 7/10 before the present on level 10 and at 7/9 before the fancy chest on level 9.
  for (const Case c : {Case{8, 7.0f / 10, "Present"}, Case{38, 7.0f / 9, "ChestFancy"}}) {
    rig.retention().SetProgressionLevelNum(def.key, c.stored, rig.lang(), true);
    // Filling in the dialog is enough to set the bar's end and the icons; it need not be shown for
    // this.
    dialog.Set(def);
    EXPECT_NEAR(dialog.progRewardProgressBar->endProgressPerc, c.end, 1e-5) << c.stored;
    // Compares every icon, not just the expected one, so an icon left on from the row before fails
    // as well.
    for (auto* icon : dialog.progRewardProgressBar->icons)
      EXPECT_EQ(icon->activeSelf(), icon->name == c.icon) << c.stored << " " << icon->name;
  }
}

TEST(ProgWinDialog, DamagedStoredLevelIsReportedOnceAndClamped) {
  DialogsRig rig;
  const auto& def = rig.Category(1);  // the stage before 1: none
  // Reports made while the rig started are left out by counting from here.
  const size_t before = rig.CrashReports().size();
  rig.dialogs().ShowProgWinDialog(def);
  EXPECT_EQ(rig.dialogs().progWinDialog->titleText->text, "Stage 1\nComplete!");
  size_t outside = 0;
  for (size_t i = before; i < rig.CrashReports().size(); ++i)
    outside += rig.CrashReports()[i].find("outside 1 to 30") != std::string::npos ? 1 : 0;
  // Stored level 1 gives the won stage 0, which lies outside 1 to 30 and is raised to 1 for the
  // title. The exact count makes sure that one showing files one report, however many parts of the
  // dialog use the stage.
  EXPECT_EQ(outside, 1u);
}

TEST(ProgWinExtendTimeDialog, WatchedVideoStartsTheNextStageWith30SecondsMoreAndCountsIt) {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  DialogsRig rig(o);
  auto& m = rig.dialogs();
  const auto& def = rig.Category(8);
  PlaceOn(rig, def, ScreenState::GAME, false);
  // The dialog is opened only once a video is ready, so the watch button can act from the start.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
  m.ShowProgWinExtendTimeDialog(def);
  EXPECT_EQ(m.progWinExtendTimeDialog->titleText->text, "Stage 7\nComplete!");
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinExtendTimeDialog));

  // A video closed early or failing leaves the dialog as it was.
  for (auto end : {Platform::RewardedAdEnd::Closed, Platform::RewardedAdEnd::Failed}) {
    rig.videos().videoEnd = end;
    // Each showing uses up the loaded video, so the next must be ready before the button is tapped
    // again; otherwise the tap would do nothing and the round would prove nothing.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 60));
    ASSERT_TRUE(rig.Tap("ProgWinExtendTimeDialog/WatchAdButton"));
    rig.harness().Step(3);
    EXPECT_TRUE(m.progWinExtendTimeDialog->isShowing);
  }
  rig.videos().videoEnd = Platform::RewardedAdEnd::Rewarded;
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 60));
  ASSERT_TRUE(rig.Tap("ProgWinExtendTimeDialog/WatchAdButton"));
  // The closed, the failed and the rewarded video each count as one showing.
  EXPECT_EQ(rig.videos().showCount, 3);
  ASSERT_TRUE(rig.StepUntilClosed());
  // The usual 90 extra seconds of a stage and the 30 earned by the video add up to 120. Stage 7
  // was won, so level 8 is now playing, and the stored count is 1 because the two videos without a
  // reward are not counted.
  EXPECT_EQ(rig.gameScreen().clockExtraSeconds, 90 + 30);
  EXPECT_EQ(rig.gameScreen().progressionLevelNum, 8);
  EXPECT_EQ(rig.retention().GetProgressionExtendTimeCount(def.key, rig.lang()), 1);
}

TEST(ProgWinExtendTimeDialog, WatchButtonIsGreyWithoutAVideoAndFollowsAvailabilityWhileShown) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinExtendTimeDialog;
  auto* image = dialog.Element("WatchAdButton")->GetComponent<Platform::Image>();
  m.ShowProgWinExtendTimeDialog(rig.Category(8));
  // The colour is right as soon as the dialog is asked for, before it has slid in.
  EXPECT_EQ(image->color, DialogsScreen::Dialog::WATCH_VIDEO_GREY);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  // The tap itself still lands on the greyed button and so returns true; what must not happen is
  // that the dialog acts on it and starts to hide.
  ASSERT_TRUE(rig.Tap("ProgWinExtendTimeDialog/WatchAdButton"));  // greyed: nothing
  EXPECT_FALSE(dialog.isHiding);
  // Calls the handler directly in place of a video that finishes loading. The button must change
  // colour in the open dialog, without a second showing.
  m.OnRAAvailabilityChanged(true);
  EXPECT_EQ(image->color, Platform::Color::FromBytes(126, 190, 34));
}

// ---- pick-game-mode

TEST(PickGameModeDialog, ProgressionOpensTheResetOrBringsTheLapFlagInLineBeforeTheMap) {
  struct Case {
    int level;
    bool isReset;
    const char* resetDialog;  // the reset dialog asked for, or ""
    bool isResetAfter;
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  // The flag tells whether the second run was begun by a reset. Past a finished run, 61 asks for
  // the reset and 31 without the flag offers it free. 31 with the flag is simply the first stage
  // of the second run and opens the map. Inside a run the flag follows the level: 45 turns it on,
  // 12 turns it off.
  for (const Case c : {Case{61, true, "ShowProgResetDialog animals", true}, Case{31, false, "ShowProgResetDialog animals free", false},
                       Case{31, true, "", true}, Case{45, false, "", true}, Case{12, true, "", false}}) {
    const std::string row = std::to_string(c.level) + (c.isReset ? "/true" : "/false");
    const auto& def = rig.Category(c.level);
    rig.retention().SetProgressionIsReset(def.key, c.isReset, rig.lang());
    rig.main().ToLobbyScreen();
    m.ShowPickGameModeDialog(def, "");
    ASSERT_TRUE(rig.StepUntilShown(*m.pickGameModeDialog)) << row;
    ASSERT_TRUE(rig.Tap("PickGameModeDialog/ProgressionButton")) << row;
    // The queued reset dialog follows the fade-out at once.
    ASSERT_TRUE(rig.harness().StepUntil(
        [&] { return *c.resetDialog ? m.currentDialog == m.progResetDialog : !m.isShowing; }, 120))
        << row;
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << row;  // the pending check first
    rig.harness().Step(2);
    if (*c.resetDialog) {
      ASSERT_EQ(m.currentDialog, m.progResetDialog) << row;
      // The dialog's visible state is turned back into the text used in the rows: an active
      // ResetButton stands for the free offer. The key comes from the dialog itself, so a wrong
      // category fails too.
      const bool isFree = rig.Find("ProgResetDialog/ResetButton")->activeSelf();
      EXPECT_EQ("ShowProgResetDialog " + m.progResetDialog->categoryDef->key + (isFree ? " free" : ""), c.resetDialog)
          << row;
      EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << row;
      ASSERT_TRUE(rig.StepUntilShown(*m.progResetDialog)) << row;
      ASSERT_TRUE(rig.Tap("ProgResetDialog/ExitButton")) << row;
      ASSERT_TRUE(rig.StepUntilClosed()) << row;
    } else {
      EXPECT_EQ(m.currentDialog, nullptr) << row;
      EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP) << row;
      EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def) << row;
    }
    // Leaving the reset dialog by its exit changes nothing, so 31 without the flag still has it
    // off here. Only the rows that go on to the map may have it corrected.
    EXPECT_EQ(rig.retention().GetProgressionIsReset(def.key, rig.lang()), c.isResetAfter) << row;
  }
}

TEST(PickGameModeDialog, FromABingoTileItShowsTheLetterStopsHigherAndPassesItOn) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& dialog = *m.pickGameModeDialog;
  const auto& def = rig.Category(3);
  for (const char* letter : {"", "G"}) {
    const bool fromBingo = *letter != 0;
    m.ShowPickGameModeDialog(def, letter);
    EXPECT_EQ(dialog.titleText->text, def.title);
    EXPECT_EQ(dialog.bingoNote->activeSelf(), fromBingo);
    if (fromBingo) {
      EXPECT_EQ(dialog.bingoNoteLetterText->text, "G");
    }
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    EXPECT_EQ(dialog.rectTransform->anchoredPosition, Platform::Vec2(0, fromBingo ? 200 : 0));
    ASSERT_TRUE(rig.Tap("PickGameModeDialog/InfiniteButton"));
    auto& difficulty = *m.infiniteChooseDifficultyDialog;
    ASSERT_TRUE(rig.StepUntilShown(difficulty));
    EXPECT_EQ(difficulty.categoryDef, &def);
    EXPECT_EQ(difficulty.isFromBingoScreen, fromBingo);
    // Hidden without a choice, so no game starts and the pick dialog can be opened again from the
    // same place to try its other button.
    m.HideDialog(difficulty, {});
    ASSERT_TRUE(rig.StepUntilClosed());

    m.ShowPickGameModeDialog(def, letter);
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    ASSERT_TRUE(rig.Tap("PickGameModeDialog/ProgressionButton"));
    ASSERT_TRUE(rig.harness().StepUntil(
        [&] { return rig.main().navScreenManager->screenState == ScreenState::LEVEL_MAP; }, 60));
    EXPECT_EQ(rig.main().levelMapScreenManager->isFromBingoScreen, fromBingo);
    rig.main().ToLobbyScreen();
  }
}

TEST(PickGameModeDialog, FavouriteTogglesSavesRefreshesTheLobbyAndLogsOnlyTheAdding) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& dialog = *m.pickGameModeDialog;
  auto& lobby = *rig.main().nuLobbyScreenManager;
  const auto& def = rig.Category(3);
  m.ShowPickGameModeDialog(def, "");
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  auto* image = dialog.favoriteButtonImage;
  EXPECT_EQ(image->sprite, dialog.favoriteOffSprite);
  for (bool on : {true, false}) {
    // Both lobby counters are compared with this one number, so they have to move in step: one
    // refresh of each per tap.
    const int refreshes = lobby.categoryButtonsUpdateCount;
    rig.StepSeconds(0.1);
    ASSERT_TRUE(rig.Tap("PickGameModeDialog/FavoriteButton"));
    EXPECT_EQ(rig.retention().GetCategoryIsFavorite(def.key, rig.lang()), on);
    EXPECT_EQ(image->sprite, on ? dialog.favoriteOnSprite : dialog.favoriteOffSprite);
    EXPECT_EQ(lobby.categoryButtonsUpdateCount, refreshes + 1);
    EXPECT_EQ(lobby.filterCountsUpdateCount, refreshes + 1);
    EXPECT_TRUE(dialog.isShowing);  // the dialog stays open
  }
  // Two taps, one adding and one removing, leave a single event.
  EXPECT_EQ(rig.game().CountEvents("category_favorited"), 1);

  // Saved: a second run reads the favourite back.
  const std::string key = def.key;  // the content goes with the run
  // The loop ended with the favourite off, so this third tap turns it on. The restart then has to
  // bring back a set flag, which data that was never saved would not show. After the stop only the
  // copied key is used, not the references taken from the first run.
  ASSERT_TRUE(rig.Tap("PickGameModeDialog/FavoriteButton"));
  rig.game().Stop();
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_TRUE(rig.retention().GetCategoryIsFavorite(key, rig.lang()));
}

}  // namespace
}  // namespace Tessarine::Tests
