// The ends of a puzzle: the win with its records and its mode's result, the time-up with the
// continue dialog, the continue itself, and the bingo card opened by a find.
#include <algorithm>
#include <string>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/Utf8.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Popup.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/motion/Clock.h"
#include "platform/render/Screen.h"
#include "platform/system/Application.h"
#include "platform/system/Numbers.h"
#include "retention/RetentionManager.h"
#include "screens/DailyChallengeManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::GameMode;
using Constants::ProgLevelRewardType;
using Platform::Routine;
using Platform::WaitForSeconds;
using Platform::WaitUntil;

namespace {

// Shortest pause between the end of a puzzle and its result. WaitUntilBoardIsCalm spends it first,
// then keeps waiting for as long as pop-ups or cheers are still on screen.
constexpr float kResultWaitSeconds = 1;
// Stored progression levels run through two laps of this length: 1 to 30 are the NORMAL lap and 31
// to 60 the HARD one. Level 42 is therefore the twelfth level of the HARD lap.
constexpr int kLapLevels = 30;
constexpr int kLastStoredLevel = 61;  // both laps done
constexpr int kFreeHighlightersReward = 3;
constexpr int kHighlighterToastMinLevel = 6;
constexpr int64_t kHighlighterToastMinSolved = 11;
constexpr int64_t kDailyRewardMinSolved = 5;
constexpr int64_t kRateAppMinSessions = 4;
constexpr int kExtendTimeWinMinLevel = 5;

// The solved-puzzle milestones: the attribution event goes out always, or only after the
// recorded milestone before it.
struct SolvedMilestone {
  // Compared for equality with the solved total right after it grew by one, so a row acts on
  // exactly one win and is not caught up later.
  int64_t count;
  int64_t requiredPrev;  // 0: always
};
// In the row {10, 9} the attribution event for 10 goes out only if 9 is the last milestone
// recorded, while {20, 0} goes out whatever came before. A milestone that is held back is not
// recorded either, so a later row that names it is held back too: without 100 on record, 200 stays
// silent.
constexpr SolvedMilestone kSolvedMilestones[] = {{9, 0},   {10, 9},   {20, 0},   {30, 0},  {40, 0},
                                                 {50, 0},  {100, 50}, {200, 100}, {250, 0}, {300, 250},
                                                 {350, 0}, {400, 0},  {450, 0},  {500, 0}};
// Match wins have no chain of earlier milestones: reaching one of these totals is enough.
constexpr int64_t kMultiplayerMilestones[] = {10, 50, 100};

}  // namespace

Platform::Component& GameScreenManager::RoutineHost() {
  if (mainManager) return *mainManager;
  return *this;
}

// Without a category the key is empty, and the callers here pass it on as it is.
std::string GameScreenManager::CategoryKey() const { return categoryDef ? categoryDef->key : std::string(); }

std::string GameScreenManager::LangCode() const {
  return retentionManager ? retentionManager->GetLangCode() : std::string("en");
}

std::string GameScreenManager::ProgressionDifficultyName() const {
  // Asks the saved state at the moment of the call, which suits a loss or a continue, where the
  // level has not moved on. The win path instead derives the difficulty from the level number it
  // was handed, because by then the next level is already stored.
  const bool isReset = retentionManager && retentionManager->GetProgressionIsReset(CategoryKey(), LangCode());
  return isReset ? "HARD" : "NORMAL";
}

void GameScreenManager::LogEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& params) {
  if (!firebaseManager) return;
  // An empty list, the default argument, goes to the overload that takes a name alone.
  if (params.empty())
    firebaseManager->AnalyticsLogCustomEvent(name);
  else
    firebaseManager->AnalyticsLogCustomEvent(name, params);
}

void GameScreenManager::TrackAttribution(const std::string& eventName, const Platform::Json& params) {
  if (!adjustManager) return;
  // The default argument nullptr becomes a null Json, which stands for "no parameters" and selects
  // the shorter call.
  if (params.is_null())
    adjustManager->TrackEvent(eventName);
  else
    adjustManager->TrackEvent(eventName, params);
}

void GameScreenManager::SaveCloud() {
  // The result is dropped, so the flow neither waits for the upload nor learns how it went. The
  // callers below write the local save first, which keeps the progress on the device either way.
  if (retentionManager) (void)retentionManager->SaveCloudDataAsync();
}

// ---- the win

void GameScreenManager::OnAllItemsFound() {
  // Counted ahead of the guard, so the total includes calls that end nothing.
  ++allItemsFoundCount;
  if (!isGameActive) return;  // a puzzle ends once
  // Cleared before anything is recorded, so a second call during or after the recording returns at
  // the guard and cannot count the win twice. The solved count comes before the mode's records
  // because a match hands control to its own manager there, and the later results read the new
  // total.
  isGameActive = false;
  isPuzzleCompleted = true;
  CountSolvedPuzzle();
  RecordWinByMode();
}

void GameScreenManager::CountSolvedPuzzle() {
  if (!retentionManager) return;
  // Match wins have their own counter and leave early: they never advance the single-player
  // milestones, log no "play_now_completed" and save no word indexes.
  if (mode == GameMode::MULTIPLAYER) {
    retentionManager->IncrementSolvedMPPuzzlesCount();
    // Read back after the increment, so n includes the win being handled.
    const int64_t n = retentionManager->GetSolvedMPPuzzlesCount();
    // Saved at once, so that a match's count is never lost to a later failure.
    retentionManager->SaveLocalData();
    if (std::find(std::begin(kMultiplayerMilestones), std::end(kMultiplayerMilestones), n) !=
        std::end(kMultiplayerMilestones))
      TrackAttribution("ADJUST_EVENT_" + std::to_string(n) + "_MULTIPLAYER_COMPLETED");
    return;
  }
  retentionManager->IncrementSolvedSPPuzzlesCount();
  const int64_t n = retentionManager->GetSolvedSPPuzzlesCount();
  const int64_t prev = retentionManager->GetPrevAdjustEventPuzzleCompletedNum();
  // The counts in the table are distinct, so at most one row matches. With n = 10 and prev = 9,
  // the row {10, 9} sends the attribution event and records 10; with prev = 0 it sends nothing and
  // leaves the record at 0.
  for (const SolvedMilestone& m : kSolvedMilestones) {
    if (m.count != n) continue;
    if (m.requiredPrev == 0 || prev == m.requiredPrev) {
      TrackAttribution("ADJUST_EVENT_" + std::to_string(n) + "_PUZZLES_COMPLETED");
      retentionManager->SetPrevAdjustEventPuzzleCompletedNum(n);
    }
    // Outside the inner condition on purpose of the count alone: the analytics event is logged at
    // each matching total, even when the attribution event was held back.
    LogEvent("puzzles_completed_" + std::to_string(n));
  }
  // Saved with the milestone, so that no milestone goes out twice and no trial level loses its count.
  retentionManager->SaveLocalData();
  if (isTrackPlayNowPuzzleComplete) LogEvent("play_now_completed");
  if (assetsManager && categoryDef && categoryDef->itemType == Constants::CategoryItemType::WORDS)
    assetsManager->SaveCurrentCategoryWordsIndexesCollection();
}

void GameScreenManager::RecordWinByMode() {
  const std::string categoryKey = CategoryKey();
  const std::string langCode = LangCode();
  // Two readings of the same clock: the elapsed seconds feed the time totals of progression and
  // trial levels, the displayed seconds feed the INFINITE completion record and its achievement.
  const int elapsed = headerClock ? headerClock->GetElapsedSeconds() : 0;
  const int displayed = headerClock ? headerClock->displayedSeconds : 0;
  auto* retention = retentionManager;
  switch (mode) {
    case GameMode::INFINITE:
      // Kept outside the retention check, so the wait for the next bingo letter shortens with each
      // INFINITE win even when nothing can be saved.
      --infiniteModeAllowBingoCount;
      if (retention) {
        retention->SetInfiniteCompletion(categoryKey, difficulty, displayed, langCode, 1);
        retention->SaveLocalData();
      }
      if (dailyChallengeManager) dailyChallengeManager->OnCompletePuzzle(categoryKey, mode, difficulty);
      if (achievementsManager) {
        achievementsManager->OnCompletePuzzle(categoryKey);
        achievementsManager->OnCompleteInfinitePuzzle(displayed);
      }
      RoutineHost().StartRoutine([this] { return ShowInfinitePuzzleWinDialogWhenReady(); });
      break;
    case GameMode::PROGRESSION: {
      // Read before the next level is stored and captured by value below. The result opens at
      // least a second later, when the saved number already names the following level, so reading
      // it there would reward and log the wrong one.
      const int level = retention ? retention->GetProgressionLevelNum(categoryKey, langCode) : 1;
      if (retention) {
        // Winning level 12 stores 13 and winning 60 stores 61; from 61 the number stays at 61,
        // which marks both laps as done.
        retention->SetProgressionLevelNum(categoryKey, std::min(Platform::SaturatingAdd(level, 1), kLastStoredLevel), langCode, false);
        retention->AddToProgressionTimeSpent(categoryKey, elapsed, langCode);
        retention->SaveLocalData();
        SaveCloud();
      }
      if (dailyChallengeManager) dailyChallengeManager->OnCompletePuzzle(categoryKey, mode, difficulty);
      if (achievementsManager) achievementsManager->OnCompletePuzzle(categoryKey);
      RoutineHost().StartRoutine([this, level] { return ShowProgWinDialogWhenReady(level); });
      break;
    }
    case GameMode::INFINITY_: {
      const int level = retention ? retention->GetInfinityLevelNum() : 1;
      if (retention) {
        // Unlike progression, this mode applies no upper level of its own when it stores the next
        // number.
        retention->SetInfinityLevelNum(Platform::SaturatingAdd(level, 1));
        retention->SaveLocalData();
      }
      // Achievements receive this fixed key in place of the current category's, so wins in this
      // mode are not credited to that category.
      if (achievementsManager) achievementsManager->OnCompletePuzzle("*infinity*");
      RoutineHost().StartRoutine([this, level] { return ShowInfinityLevelWinDialogWhenReady(level); });
      break;
    }
    case GameMode::DAILY_PUZZLE:
      // Nothing is saved at this point; the routine records the completion time just before it
      // opens the chest room.
      RoutineHost().StartRoutine([this] { return ShowDailyPuzzleChestRoomWhenReady(); });
      break;
    case GameMode::MULTIPLAYER:
      // The match manager takes over at once: no routine is started here, and there is no wait for
      // the pop-ups.
      if (multiplayerScreenManager) multiplayerScreenManager->OnAllWordsFound();
      break;
    case GameMode::TEMP_PROGRESSION_UNLOCK:
      // The trial counts as progression.
      if (dailyChallengeManager) dailyChallengeManager->OnCompletePuzzle(categoryKey, GameMode::PROGRESSION, difficulty);
      if (achievementsManager) achievementsManager->OnCompletePuzzle(categoryKey);
      // Summed in memory over the trial's levels and written to the save only when the last one is
      // won.
      lockedTimeSpent += static_cast<float>(elapsed);
      // Winning level 30 of the trial turns it into ordinary saved progress. The category's
      // defaults are set first so that the level, time, failures and extensions written after them
      // stand. The stored level becomes 31, so play goes on in the second lap.
      if (lockedLevelNum == kLapLevels) {
        if (retention) {
          retention->SetCategoryDefaults(categoryKey, langCode, false);
          retention->SetProgressionLevelNum(categoryKey, kLapLevels + 1, langCode, false);
          retention->SetProgressionTimeSpent(categoryKey, static_cast<int>(lockedTimeSpent), langCode);
          retention->SetProgressionPuzzlesFailed(categoryKey, lockedPuzzlesFailed, langCode);
          retention->SetProgressionExtendTimeCount(categoryKey, lockedExtendTimeCount, langCode);
          retention->SaveLocalData();
          SaveCloud();
        }
        // The last trial level shares the progression result: 30 gives the NORMAL lap at its final
        // position, so the category counts as completed there. The totals logged by that routine
        // are the ones saved just above.
        RoutineHost().StartRoutine([this] { return ShowProgWinDialogWhenReady(kLapLevels); });
      } else {
        RoutineHost().StartRoutine([this] { return ShowTempProgressionUnlockDialogWhenReady(); });
      }
      break;
    case GameMode::FREE_HIGHLIGHTERS:
      RoutineHost().StartRoutine([this] { return ShowFreeHighlightersWinDialogWhenReady(); });
      break;
  }
}

// Each result routine awaits this first, which keeps a dialog from covering the last word's
// effects.
Routine GameScreenManager::WaitUntilBoardIsCalm() {
  co_await WaitForSeconds(kResultWaitSeconds);
  // A missing popup or cheers part counts as empty; otherwise the wait would never end in a scene
  // without them.
  co_await WaitUntil([this] { return (!popup || popup->CheckIfEmpty()) && (!cheers || cheers->CheckIfEmpty()); });
}

Routine GameScreenManager::ShowInfinitePuzzleWinDialogWhenReady() {
  // Category, difficulty and clock are read after this wait, not captured before it, so they must
  // still describe the finished puzzle when the routine resumes.
  co_await WaitUntilBoardIsCalm();
  const std::string difficultyName = Core::Helper::GetDifficultyString(difficulty);
  LogEvent("infinite_mode_puzzle_completed",
           {{"puzzle_category", CategoryKey()}, {"puzzle_infinity_difficulty", difficultyName}});
  LogEvent("puzzle_completed", {{"puzzle_category", CategoryKey()},
                                {"puzzle_infinity_difficulty", difficultyName},
                                {"puzzle_type", std::string("INFINITE")}});
  if (dialogsScreenManager && categoryDef)
    dialogsScreenManager->ShowInfinitePuzzleWinDialog(*categoryDef, difficulty,
                                                      headerClock ? headerClock->displayedSeconds : 0);
}

Routine GameScreenManager::ShowProgWinDialogWhenReady(int currentLevel) {
  co_await WaitUntilBoardIsCalm();
  const std::string categoryKey = CategoryKey();
  const std::string langCode = LangCode();
  auto* retention = retentionManager;
  const bool isOld = firebaseManager && firebaseManager->RemoteConfigGetIsOldLevelRewardsMode();
  int mapId = retention ? retention->GetProgressionRewardMapID(categoryKey, langCode) : 1;
  // A map number of 0 means that none has been assigned yet. One is assigned, saved and read back,
  // so later wins in this category and language find the same reward map.
  if (retention && mapId == 0) {
    retention->SetProgressionRewardMapID(categoryKey, langCode);
    retention->SaveLocalData();
    mapId = retention->GetProgressionRewardMapID(categoryKey, langCode);
  }
  const bool isReset = currentLevel > kLapLevels;
  // Turns the stored level into a position within its lap: 30 gives NORMAL 30, 31 gives HARD 1 and
  // 42 gives HARD 12.
  int p = isReset ? currentLevel - kLapLevels : currentLevel;
  // The reward lists are indexed with p - 1, so p has to lie between 1 and 30. A stored 61 gives p
  // = 31, which is reported and read as 30; a stored 0 is read as 1.
  if (p < 1 || p > kLapLevels) {
    ReportError(firebaseManager, "caught error - " + categoryKey + " level " + std::to_string(currentLevel) +
                                     " is outside the level reward list");
    p = std::clamp(p, 1, kLapLevels);
  }
  // Stays 0 without Firebase, since the old lists too are chosen by a remote setting.
  int rewardNum = 0;
  if (isOld) {
    rewardNum = Core::Helper::GetOldLevelRewardArray(false, isReset)[static_cast<size_t>(p - 1)];
  } else if (firebaseManager) {
    rewardNum = firebaseManager->RemoteConfigGetLevelRewards(Core::Helper::GetCategoryRewardMapKey(mapId, isReset))
        [static_cast<size_t>(p - 1)];
  }
  const ProgLevelRewardType r = Core::Helper::GetProgLevelRewardTypeFromNum(rewardNum);
  const std::string difficultyName = isReset ? "HARD" : "NORMAL";
  // Reached at the end of either lap, so a category can be reported complete twice, once as NORMAL
  // and once as HARD. The totals logged here are read from the save, which the win has already
  // updated.
  if (p == kLapLevels) {
    if (dailyChallengeManager) dailyChallengeManager->OnCompleteProgressionCategory();
    if (achievementsManager) achievementsManager->OnCompleteProgressionCategory(categoryKey);
    TrackAttribution("ADJUST_EVENT_CATEGORY_COMPLETED", Platform::Json{{"Category Name", categoryKey}});
    TrackAttribution("ADJUST_EVENT_PROGRESSION_CATEGORY_COMPLETED");
    if (isReset) LogEvent("hard_category_complete");
    if (retention)
      LogEvent("category_completed",
               {{"category", categoryKey},
                {"category_completion_time", int64_t{retention->GetProgressionTimeSpent(categoryKey, langCode)}},
                {"puzzles_failed", int64_t{retention->GetProgressionPuzzlesFailed(categoryKey, langCode)}},
                {"more_time_added", int64_t{retention->GetProgressionExtendTimeCount(categoryKey, langCode)}}});
    if (isProgressionDoubleRewards) LogEvent("double_rewards_category_completed");
  }
  TrackAttribution("ADJUST_EVENT_PROGRESSION_PUZZLE_COMPLETED",
                   Platform::Json{{"level", categoryKey + "-" + std::to_string(p)}});
  LogEvent("progression_mode_puzzle_completed",
           {{"puzzle_category", categoryKey}, {"puzzle_difficulty", difficultyName}});
  // The position within the lap is logged, not the stored level: 42 goes out as puzzle 12 with
  // difficulty HARD.
  LogFrbsProgPuzzleCompletedEvent(isReset, p);
  if (isReset) LogEvent("hard_mode_puzzle_completed", {{"puzzle_category", categoryKey}});
  // During the tutorial the events above still go out, but the player returns straight to the
  // level map, without result dialog, toast or sound.
  if (tutorialScreenManager && tutorialScreenManager->isTutorialActive) {
    if (mainManager) mainManager->ToLevelMapScreen(categoryDef, false, false);
    co_return;
  }
  OpenProgWinResult(p, isOld, r);
  ShowHighlighterToastIfDue(p);
  if (audioManager) audioManager->PlayPuzzleComplete();
}

// Opens at most one dialog. A reward for the level takes precedence; the other results are
// considered only when the type is NONE.
void GameScreenManager::OpenProgWinResult(int p, bool isOld, ProgLevelRewardType r) {
  auto* dialogs = dialogsScreenManager;
  if (!dialogs || !categoryDef) return;
  auto* retention = retentionManager;
  if (r == ProgLevelRewardType::KEY) {
    // Under the old rewards, or at the end of a lap, a key has its own dialog; other keys use the
    // general reward dialog.
    if (p == kLapLevels || isOld)
      dialogs->ShowProgWinKeyRewardDialog(categoryDef, false);
    else
      dialogs->ShowProgWinRewardDialog(categoryDef, false);
    return;
  }
  if (r != ProgLevelRewardType::NONE) {
    if (isOld && r == ProgLevelRewardType::CHEST_NORMAL)
      dialogs->ShowProgWinRewardOldDialog(categoryDef, false);
    else if (!isOld)
      dialogs->ShowProgWinRewardDialog(categoryDef, false);
    else
      return;  // the old lists hold no other type
    return;
  }
  // Without saved state both counts are 0, which rules out the daily reward and the rating request
  // below.
  const int64_t sessions = retention ? retention->GetSessionCount() : 0;
  const int64_t solved = retention ? retention->GetSolvedSPPuzzlesCount() : 0;
  // The order of these branches is the priority: end of the lap, daily reward in the first
  // session, rating request, then the plain wins. When none of the earlier ones applies, p = 4
  // opens the simple win dialog and p = 5 the one that concerns extended time.
  if (p == kLapLevels) {
    dialogs->ShowProgCompleteDialog(categoryDef->title);
  } else if (retention && sessions == 1 && !retention->GetIsFirstDailyRewardDone() && solved >= kDailyRewardMinSolved &&
             retention->CheckIfCanShowDailyReward()) {
    dialogs->ShowDailyRewardDialog();
  } else if (retention && retention->GetIsPendingAppReview() && sessions >= kRateAppMinSessions && firebaseManager &&
             firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_RATE_THE_APP) == 1) {
    dialogs->ShowRateAppDialog(*categoryDef);
  } else if (p >= kExtendTimeWinMinLevel) {
    dialogs->ShowProgWinExtendTimeDialog(*categoryDef);
  } else {
    dialogs->ShowProgWinDialog(*categoryDef);
  }
}

void GameScreenManager::ShowHighlighterToastIfDue(int p) {
  auto* retention = retentionManager;
  if (!retention || p < kHighlighterToastMinLevel || retention->GetSolvedSPPuzzlesCount() < kHighlighterToastMinSolved)
    return;
  // The wait in seconds between toasts comes from the remote setting; 360 applies only when there
  // is no Firebase manager.
  const int64_t wait = firebaseManager ? firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_FREQ)
                                       : 360;
  const auto* clock = scene().Service<Platform::Clock>();
  if (!clock) return;
  const int64_t sinceShown = Platform::SaturatingSub(clock->UnixSeconds(), retention->GetHighlighterToastLastShowTime());
  const double sinceStart = clock->realtimeSinceStartup();
  // Both times must reach the wait. With 360, a toast last shown 400 seconds ago is still held
  // back 120 seconds into the run, so none appears soon after start-up.
  if (sinceShown < wait || sinceStart < static_cast<double>(wait)) return;
  // Stamped and saved before the toast is requested, so the next wait starts now even if there is
  // no toast manager to show it.
  retention->SetHighlighterToastLastShowTime();
  retention->SaveLocalData();
  if (toastsScreenManager) toastsScreenManager->ShowHighlighterToast();
}

// The caller supplies both the lap and the position within it; nothing is looked up in the saved
// progress, which has already moved on after a win. Parts that are absent are logged as zeros or
// an empty platform name, so the event keeps the same set of parameters.
void GameScreenManager::LogFrbsProgPuzzleCompletedEvent(bool isReset, int currentLevel) {
  int width = 0, height = 0;
  if (const auto* screen = scene().Service<Platform::Screen>()) {
    width = screen->width();
    height = screen->height();
  }
  const auto* app = scene().Service<Platform::Application>();
  LogEvent("puzzle_completed",
           {{"puzzle_category", CategoryKey()},
            {"puzzle_difficulty", std::string(isReset ? "HARD" : "NORMAL")},
            {"puzzle_type", std::string("PROGRESSION")},
            {"puzzle_number", int64_t{currentLevel}},
            {"board_size", std::to_string(board ? board->totalCols : 0) + "x" + std::to_string(board ? board->totalRows : 0)},
            {"completion_time", int64_t{headerClock ? headerClock->GetElapsedSeconds() : 0}},
            {"word_count", int64_t{bank ? bank->GetItemCount() : 0}},
            {"platform", app ? Core::Helper::GetPlatformName(*app) : std::string()},
            {"screen_size", std::to_string(width) + "x" + std::to_string(height)},
            {"aspect_ratio", Core::Helper::GetAspectRatio(width, height)}});
}

Routine GameScreenManager::ShowTempProgressionUnlockDialogWhenReady() {
  co_await WaitUntilBoardIsCalm();
  // Trial levels belong to the first lap, hence false: they are logged as NORMAL progression under
  // the trial's own level number.
  LogFrbsProgPuzzleCompletedEvent(false, lockedLevelNum);
  if (dialogsScreenManager && categoryDef) dialogsScreenManager->ShowCategoryKeepGoingDialog(*categoryDef);
  if (audioManager) audioManager->PlayPuzzleComplete();
}

Routine GameScreenManager::ShowInfinityLevelWinDialogWhenReady(int currentLevel) {
  co_await WaitUntilBoardIsCalm();
  // Completion is tested on the level as it was played, not on the clamped n below, so a level
  // past 30 can borrow the last reward without counting as another completion.
  if (currentLevel == kLapLevels) {
    if (dailyChallengeManager) dailyChallengeManager->OnCompleteInfinityCategory();
    LogEvent("infinity_category_completed");
  }
  LogEvent("infinite_category_puzzle_completed");
  const bool isOld = firebaseManager && firebaseManager->RemoteConfigGetIsOldLevelRewardsMode();
  int n = currentLevel;
  if (n < 1 || n > kLapLevels) {
    ReportError(firebaseManager,
                "caught error - infinity level " + std::to_string(currentLevel) + " is outside the level reward list");
    // Keeps n - 1 within the reward list: level 35 reads the reward of 30, and 0 reads that of 1.
    n = std::clamp(n, 1, kLapLevels);
  }
  int rewardNum = 0;
  if (isOld)
    rewardNum = Core::Helper::GetOldLevelRewardArray(true, false)[static_cast<size_t>(n - 1)];
  else if (firebaseManager)
    rewardNum = firebaseManager->RemoteConfigGetLevelRewards(Constants::FRBS_RMTCFG_KEY_LEVEL_REWARDS_INFINITY)
        [static_cast<size_t>(n - 1)];
  const ProgLevelRewardType r = Core::Helper::GetProgLevelRewardTypeFromNum(rewardNum);
  // The reward dialogs below get no category and true, where the progression flow passes its
  // category and false.
  auto* dialogs = dialogsScreenManager;
  if (!dialogs) co_return;
  if (r == ProgLevelRewardType::KEY) {
    if (currentLevel == kLapLevels || isOld)
      dialogs->ShowProgWinKeyRewardDialog(nullptr, true);
    else
      dialogs->ShowProgWinRewardDialog(nullptr, true);
  } else if (r != ProgLevelRewardType::NONE) {
    if (!isOld)
      dialogs->ShowProgWinRewardDialog(nullptr, true);
    else if (r == ProgLevelRewardType::CHEST_NORMAL)
      dialogs->ShowProgWinRewardOldDialog(nullptr, true);
  } else if (currentLevel == kLapLevels) {
    const std::string title = assetsManager ? assetsManager->GetLangString("misc-infinity", LangCode()) : "";
    dialogs->ShowProgCompleteDialog(Core::Utf8::ToUpperInvariant(title));
  } else if (mainManager && assetsManager) {
    // With no reward to show and the lap unfinished, no dialog opens: the player goes directly to
    // the level map, with a random word category of the current language passed along.
    mainManager->ToLevelMapScreen(assetsManager->GetRandomWordCategoryDef(LangCode()), true, false);
  }
}

Routine GameScreenManager::ShowDailyPuzzleChestRoomWhenReady() {
  co_await WaitUntilBoardIsCalm();
  TrackAttribution("ADJUST_EVENT_DAILY_PUZZLE_COMPLETED");
  LogEvent("daily_puzzle_complete");
  if (retentionManager) {
    // Recorded only now, after the wait, so the day's puzzle is marked done at the moment its
    // chest room opens.
    retentionManager->SetDailyPuzzleCompletedTime();
    retentionManager->SaveLocalData();
  }
  if (mainManager) mainManager->ToChestRoomScreen(Constants::ChestRoomSource::DAILY_PUZZLE, nullptr, false);
}

Routine GameScreenManager::ShowFreeHighlightersWinDialogWhenReady() {
  co_await WaitUntilBoardIsCalm();
  if (retentionManager) {
    // The grant is saved on the device and sent to the cloud before the dialog appears, so closing
    // the app on the dialog does not cost the player the reward. Grant and dialog share one
    // constant, so the amount shown matches the amount given.
    retentionManager->GrantCurrency(Constants::CurrencyType::HIGHLIGHTER, kFreeHighlightersReward);
    retentionManager->SaveLocalData();
    SaveCloud();
  }
  if (dialogsScreenManager) dialogsScreenManager->ShowEarnHighlighterDialog(kFreeHighlightersReward, true);
  if (audioManager) audioManager->PlayPuzzleComplete();
  LogEvent("free_highlighter_claimed");
}

// ---- the loss and the continue

void GameScreenManager::OnTimesUp() {
  if (!isGameActive) return;
  isGameActive = false;
  // Ends a selection still in progress. The game is already inactive here, so if this completes
  // the last word, OnAllItemsFound returns at its guard and the time-up stands.
  if (board) board->OnEndSelection(true);
  RoutineHost().StartRoutine([this] { return ShowLoseDialogWhenReady(); });
}

Routine GameScreenManager::ShowLoseDialogWhenReady() {
  // Lets effects from the last find finish, as a win does; the mode is read only afterwards.
  co_await WaitUntilBoardIsCalm();
  switch (mode) {
    case GameMode::PROGRESSION:
      LogEvent("puzzle_failed", {{"puzzle_type", std::string("PROGRESSION")},
                                 {"puzzle_number", int64_t{progressionLevelNum}},
                                 {"puzzle_category", CategoryKey()},
                                 {"puzzle_difficulty", ProgressionDifficultyName()}});
      if (dialogsScreenManager) dialogsScreenManager->ShowProgContinueNoAdsDialog();
      break;
    case GameMode::TEMP_PROGRESSION_UNLOCK:
      // No failure event is logged for a trial; its failures are counted through
      // OnTempProgUnlockModeLose instead.
      if (dialogsScreenManager) dialogsScreenManager->ShowProgContinueNoAdsDialog();
      break;
    case GameMode::INFINITY_:
      LogEvent("infinite_category_puzzle_failed");
      if (dialogsScreenManager) dialogsScreenManager->ShowInfinityLoseDialog();
      break;
    default: break;  // the other modes have no countdown
  }
}

void GameScreenManager::ExtendTimeAndContinue(int secondsToAdd) {
  // The seconds are added in two places, the header's clock and this class's own remaining time,
  // and both must receive the same amount to stay in step.
  if (headerClock) headerClock->ExtendTime(secondsToAdd);
  clockSecondsLeft += static_cast<float>(secondsToAdd);
  // Undoes what OnTimesUp did. The board and the words found so far are untouched, and the puzzle
  // can again be won or run out of time.
  isGameActive = true;
  if (mode == GameMode::PROGRESSION)
    LogEvent("puzzle_continued", {{"puzzle_type", std::string("PROGRESSION")},
                                  {"puzzle_number", int64_t{progressionLevelNum}},
                                  {"puzzle_category", CategoryKey()},
                                  {"puzzle_difficulty", ProgressionDifficultyName()}});
}

// This count and the next are held in memory through the trial and reach the save only with the
// win of its level 30.
void GameScreenManager::OnTempProgUnlockModeLose() { ++lockedPuzzlesFailed; }

void GameScreenManager::OnTempProgUnlockModeExtendTime() { ++lockedExtendTimeCount; }

// ---- bingo

void GameScreenManager::OnBingoChestsReadyToOpen() {
  ++bingoChestsReadyToOpenCount;
  // The request is counted in any case, but the card opens only over a running puzzle; once a win
  // or time-up has ended it, the result has the screen to itself.
  if (isGameActive && mainManager) mainManager->ShowBingoScreen(true, true);
}

}  // namespace Tessarine::GameScreen
