// Which one dialog greets the player on entering the lobby, and the root's hooks for sign-in,
// sign-out, the settings' switches and the way out of a puzzle.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "dialogs/CriticalUpdateDialog.h"
#include "dialogs/EarnKeyDialog.h"
#include "dialogs/SignInDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/text/Text.h"
#include "multiplayer/AuthManager.h"
#include "platform/services/ShellServices.h"
#include "retention/RetentionManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// The rules in the order the scheduler tries them.
enum Rule { CRITICAL_UPDATE = 1, PENDING, FIRST_KEYS, CHALLENGES, CHALLENGE_SLOT, DAILY_REWARD, DYN_AUD };

// Makes a rule due in the player's state (the critical update through the remote values).
void MakeDue(DialogsRig& rig, Rule rule) {
  // Two cases do nothing here because their cause doesn't live in the player's state: the critical
  // update comes from the remote values set in Options, and the promotional dialog from the flag
  // EnterLobby passes on. The others each set their own cause, so calls for different rules can be
  // stacked on one rig.
  auto& r = rig.retention();
  switch (rule) {
    case CRITICAL_UPDATE: break;
    case PENDING: rig.dialogs().AddToPendingDialogList(Core::Constants::DialogType::SIGN_IN, {}, false, false); break;
    case FIRST_KEYS:
      r.localData->isFirstKeyDone = false;
      r.IncrementSolvedSPPuzzlesCount();
      break;
    case CHALLENGES:
      // The count has reached its target, 3 of 3, while is_rewarded is still false, so the
      // challenge is complete but not yet paid out. With is_rewarded true there would be nothing
      // left to announce.
      r.SetChallengeArray({Platform::Json{{"id", 1}, {"current_count", 3}, {"target_count", 3}, {"is_rewarded", false}}});
      break;
    case CHALLENGE_SLOT: r.SetIsPendingChallengeSlotAnim(true); break;
    // A received time of 0 puts the last reward as far back as the clock's start, so the next one
    // is due whatever time the test runs at.
    case DAILY_REWARD: r.localData->dailyRewardReceivedTime = 0; break;
    case DYN_AUD: break;
  }
}

// Leaves the lobby for the statistics screen and comes back, as the player would; the
// promotional dialog is asked for by the caller, so its case enters the lobby as start-up does.
void EnterLobby(DialogsRig& rig, bool isDynAud) {
  if (isDynAud) {
    rig.main().OnEnterLobbyScreen(true);
    return;
  }
  rig.ReenterLobby();
}

DialogsRigOptions Options(bool isCriticalUpdate) {
  DialogsRigOptions o;
  // The remote gift is 3 so that it can't be mistaken for the built-in 1, which is what an
  // unusable remote value gives.
  o.remoteValues = {{"critical_update", isCriticalUpdate ? 1 : 0}, {"free_keys_given", 3}};
  return o;
}

// A rig in the idle lobby with nothing due.
void Quiet(DialogsRig& rig) { ClearLobbyEntryCauses(rig.retention()); }

// For a rule numbered n, the loop sets the causes from n up to the end of the enum. CHALLENGES is
// 4, for example, so the finished challenge, the slot reveal and the daily reward are due
// together, and only the first of them may open its dialog.
TEST(LobbyEntry, TheFirstDueRuleActsAloneEvenWithEveryLaterOneDue) {
  struct Case {
    Rule rule;
    std::function<bool(DialogsRig&)> shown;
  };
  // The rule's dialog is the one on screen.
  auto up = [](const char* className) {
    // The inner lambda copies the pointer, because it is called long after this outer call has
    // returned. What it points to is a string literal, which lives as long as the program.
    return [className](DialogsRig& rig) {
      const auto* current = rig.dialogs().currentDialog;
      return current && current->descriptor().className == className;
    };
  };
  const Case cases[] = {
      {CRITICAL_UPDATE,
       [](DialogsRig& rig) {
         return rig.dialogs().criticalUpdateDialog->isShowing &&
                rig.dialogs().currentDialog == rig.dialogs().criticalUpdateDialog;
       }},
      {PENDING, up("SignInDialog")},
      {FIRST_KEYS,
       [](DialogsRig& rig) {
         return rig.dialogs().earnKeyDialog->isShowing && rig.dialogs().currentDialog == rig.dialogs().earnKeyDialog &&
                rig.retention().GetIsFirstKeyDone();
       }},
      {CHALLENGES, up("ChallengeCompleteDialog")},
      {CHALLENGE_SLOT, up("DailyChallengeDialog")},
      {DAILY_REWARD, up("DailyRewardDialog")},
      {DYN_AUD, up("DynAudDialog")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case gets its own rig, since the causes and dialogs left by one rule would otherwise
    // decide what the next entry shows.
    DialogsRig rig(Options(c.rule == CRITICAL_UPDATE));
    rig.StepSeconds(2);
    // Start-up enters the lobby by itself, so a critical update may already be up. It is put away
    // first, and the later entry then has to bring it back on its own for the check to pass.
    rig.dialogs().HideDialog(*rig.dialogs().criticalUpdateDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
    // The quieting has to come before MakeDue. The other way round it would wipe the causes just
    // set, and start-up's own causes would otherwise mix with the ones under test.
    Quiet(rig);
    const int keys = rig.retention().GetKeyCount();
    for (int later = c.rule; later <= DYN_AUD; ++later) MakeDue(rig, static_cast<Rule>(later));
    EnterLobby(rig, c.rule == DYN_AUD);
    EXPECT_TRUE(c.shown(rig));
    // Only the first keys change the balance, by the remote count.
    EXPECT_EQ(rig.retention().GetKeyCount(), keys + (c.rule == FIRST_KEYS ? 3 : 0));
  }
}

TEST(LobbyEntry, WhileADialogShowsNothingIsShownNotEvenACriticalUpdate) {
  for (bool isCritical : {false, true}) {
    SCOPED_TRACE(isCritical);
    DialogsRig rig(Options(isCritical));
    rig.StepSeconds(2);
    Quiet(rig);
    // Stops before DYN_AUD, as the promotional dialog is asked for by the true passed to
    // OnEnterLobbyScreen below.
    for (int rule = PENDING; rule < DYN_AUD; ++rule) MakeDue(rig, static_cast<Rule>(rule));
    // The open dialog is of the same kind the first-keys rule would show, so its presence alone
    // proves little. The first-key flag, checked further down as still false, tells that the rule
    // itself did not act.
    auto* open = rig.dialogs().earnKeyDialog;
    rig.dialogs().ShowEarnKeyDialog(1, false);
    ASSERT_TRUE(rig.StepUntilShown(*open));
    rig.main().OnEnterLobbyScreen(true);
    EXPECT_EQ(rig.dialogs().currentDialog, open) << "the open dialog stays alone";
    // The one entry is the sign-in that MakeDue queued for PENDING. A size of 0 would mean the
    // entry had used it up, and 2 that a blocked dialog had been queued.
    EXPECT_EQ(rig.dialogs().pendingDialogList.size(), 1u) << "the queue waits";
    EXPECT_FALSE(rig.retention().GetIsFirstKeyDone());
    // Nor is the critical update left waiting behind the open dialog.
    rig.dialogs().HideDialog(*open, {});
    // The queued sign-in comes next, with no critical update behind it.
    ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().signInDialog));
    rig.StepSeconds(1);
    EXPECT_FALSE(rig.dialogs().criticalUpdateDialog->isShowing);
  }
}

// A remote count out of range (below 0, beyond 32 bits) gives the built-in 1.
TEST(LobbyEntry, FirstKeysComeOnceAndAnOutOfRangeRemoteCountGivesTheBuiltInOne) {
  struct Case {
    Platform::Json remote;
    int given;
  };
  // Here 1 shifted by 40 is 1099511627776, above the 32-bit maximum of 2147483647, so it falls
  // back to 1 like -5 does. The maximum itself is still in range and is given in full.
  const Case cases[] = {{2, 2}, {-5, 1}, {int64_t{1} << 40, 1}, {2147483647, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote.dump());
    DialogsRigOptions o;
    o.remoteValues = {{"free_keys_given", c.remote}};
    DialogsRig rig(o);
    rig.StepSeconds(2);
    Quiet(rig);
    rig.retention().localData->isFirstKeyDone = false;
    // Starting from 0 makes the balance equal to the gift, and leaves room for the largest one:
    // any key already held would push 2147483647 past the 32-bit range.
    rig.retention().SetKeyCount(0);
    // A multiplayer solve stands here where MakeDue uses a single-player one, so both counters are
    // seen to lead to the first keys.
    rig.retention().IncrementSolvedMPPuzzlesCount();
    EnterLobby(rig, false);
    EXPECT_EQ(rig.retention().GetKeyCount(), c.given);
    EXPECT_TRUE(rig.dialogs().earnKeyDialog->isShowing);
    rig.dialogs().HideDialog(*rig.dialogs().earnKeyDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
    EnterLobby(rig, false);
    EXPECT_EQ(rig.retention().GetKeyCount(), c.given) << "given once";
    EXPECT_FALSE(rig.dialogs().earnKeyDialog->isShowing);
  }
}

// Solved counts at the 64-bit maximum: their sum stops there and the first keys still come.
TEST(LobbyEntry, SolvedCountsAtTheInt64MaximumStillGiveTheFirstKeys) {
  DialogsRigOptions o;
  o.remoteValues = {{"free_keys_given", 2}};
  DialogsRig rig(o);
  rig.StepSeconds(2);
  Quiet(rig);
  auto& data = *rig.retention().localData;
  data.isFirstKeyDone = false;
  // Adding the two plainly would overflow a signed 64-bit integer, which is undefined in C++.
  // Wrapped round, the sum would be -2, which reads as no puzzle solved, and the keys would not
  // come.
  data.solvedSPPuzzlesCount = std::numeric_limits<int64_t>::max();
  data.solvedMPPuzzlesCount = std::numeric_limits<int64_t>::max();
  rig.retention().SetKeyCount(0);
  EnterLobby(rig, false);
  EXPECT_EQ(rig.retention().GetKeyCount(), 2);
  EXPECT_TRUE(rig.dialogs().earnKeyDialog->isShowing);
}

TEST(RootHooks, PuzzleEndHooksGoOnAtOnce) {
  DialogsRig rig;
  // No frame is stepped between the calls and the check, so a callback put off to a later frame
  // would leave the count short. The third call passes an empty callback, which must be accepted
  // without being invoked; hence 2 and not 3.
  int calls = 0;
  rig.main().ShowPuzzleWinInterstitialAdIfAllowed(Core::Constants::GameMode::PROGRESSION, nullptr, [&] { ++calls; });
  rig.main().ShowPuzzleExitInterstitialAdIfAllowed(Core::Constants::GameMode::INFINITE, nullptr, [&] { ++calls; });
  rig.main().ShowPuzzleExitInterstitialAdIfAllowed(Core::Constants::GameMode::INFINITE, nullptr, {});
  EXPECT_EQ(calls, 2);
}

TEST(RootHooks, TheTimerSwitchReachesOnlyARunningInfinityPuzzle) {
  DialogsRig rig;
  auto& game = rig.gameScreen();
  for (auto [mode, state, changes] : {std::tuple{Core::Constants::GameMode::INFINITE, ScreenState::GAME, true},
                                      std::tuple{Core::Constants::GameMode::PROGRESSION, ScreenState::GAME, false},
                                      std::tuple{Core::Constants::GameMode::INFINITE, ScreenState::LOBBY, false}}) {
    game.mode = mode;
    // The mode and the screen state are written directly, without a real screen change, so each
    // row differs from the first in just one of the two conditions.
    rig.main().navScreenManager->screenState = state;
    ASSERT_NE(game.headerClock, nullptr);
    // The time is made visible again for each row, since the first row hides it and the rows share
    // one rig.
    game.headerClock->SetIsTimeVisible(true);
    rig.main().OnUpdateIsTimerOn(false);
    EXPECT_EQ(game.headerClock->timeText->gameObject().activeSelf(), !changes);
  }
}

TEST(RootHooks, SignInRefreshesTheTilesThenHidesTheSignInDialog) {
  DialogsRig rig;
  rig.StepSeconds(1);
  // Start-up may already have refreshed the tiles, so the count is compared with this baseline.
  // The expected sets + 1 also catches a second, needless refresh.
  const int sets = rig.main().nuLobbyScreenManager->categoryButtonsUpdateCount;
  rig.dialogs().ShowSignInDialog();
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().signInDialog));
  auto task = rig.main().OnAuthSuccess();
  // The sign-in work goes on over several frames, so the task has to be stepped to its end before
  // its effects can be read.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return task.IsDone(); }));
  EXPECT_EQ(rig.main().nuLobbyScreenManager->categoryButtonsUpdateCount, sets + 1);
  EXPECT_TRUE(rig.StepUntilClosed()) << "the sign-in dialog goes";

}

TEST(RootHooks, SignOutForgetsTheAccountAndTellsThePlayer) {
  struct Case {
    bool isCloudDeleted;
    std::string message;
  };
  const Case cases[] = {
      {true,
       "Your cloud progress has been deleted and you have been signed-out.\n\nIf you wish to sign-in again, it is "
       "recommended to restart the app first."},
      {false, "You have been signed-out.\n\nIf you wish to sign-in again, it is recommended to restart the app first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isCloudDeleted);
    DialogsRig rig;
    rig.StepSeconds(1);
    // Gives the player a provider to lose; with an empty one the check after the sign-out would
    // pass even if nothing had been cleared.
    rig.retention().localData->authP = "g";
    rig.main().OnSignOut(c.isCloudDeleted);
    EXPECT_EQ(rig.retention().GetAuthP(), "");
    // This has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_FALSE(rig.game().alerts().empty());
    const auto& alert = rig.game().alerts().back();
    EXPECT_EQ(alert.title.value_or(""), "Signed Out");
    EXPECT_EQ(alert.message, c.message);
    EXPECT_EQ(alert.buttonTitle.value_or(""), "OK");
  }
}

}  // namespace
}  // namespace Tessarine::Tests
