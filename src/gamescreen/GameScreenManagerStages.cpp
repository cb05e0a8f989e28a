// The per-mode set-ups, and the stages the dialogs continue.
#include <algorithm>

#include "content/CategoryDef.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "core/Helper.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/Tape.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/TutorialScreenManager.h"
#include "retention/RetentionManager.h"
#include "platform/scene/GameObject.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;

void GameScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

// Each part is checked for null, so this also works while some are missing. mode, difficulty,
// infiniteModePlayCount and the three locked totals are left alone, so they carry over from one
// puzzle to the next.
void GameScreenManager::Clear() {
  isGameActive = false;
  isFromBingoScreen = false;
  isProgressionDoubleRewards = false;
  isTrackPlayNowPuzzleComplete = false;
  isPuzzleCompleted = false;
  isWatchedRewardedAd = false;
  lastTouchTransform = nullptr;
  categoryDef = nullptr;
  lockedLevelNum = 1;
  progressionLevelNum = 0;
  clockSeconds = 0;
  clockExtraSeconds = 0;
  clockSecondsLeft = 0;
  if (headerClock) headerClock->Clear();
  if (present) present->Clear();
  if (tape) tape->Clear();
  if (board) board->Clear();
  if (popup) popup->Clear();
  if (cheers) cheers->Clear();
  if (bank) bank->Clear();
  // The highlighter rests at its own art scale, so it is restored apart from the four parts below,
  // which go back to 1.
  if (highlighter) highlighter->transform().localScale = highlighterArtScale;
  for (Platform::Component* part : std::initializer_list<Platform::Component*>{tape, board, cheers, bank})
    if (part) part->transform().localScale = {1, 1, 1};
}

// Looks up the stored level, turns it into a setup and hands that to SetFromSetup. Only the
// address of categoryDef_ is kept, so the definition has to outlive its use here.
bool GameScreenManager::SetProgressionGame(const Content::CategoryDef& categoryDef_, int extraSeconds,
                                           bool isDoubleRewards, bool isTrackPlayNowPuzzleComplete_,
                                           bool isFromBingoScreen_) {
  mode = Constants::GameMode::PROGRESSION;
  isProgressionDoubleRewards = isDoubleRewards;
  isTrackPlayNowPuzzleComplete = isTrackPlayNowPuzzleComplete_;
  categoryDef = &categoryDef_;
  isFromBingoScreen = isFromBingoScreen_;
  const std::string langCode = contentSources.getLangCode ? contentSources.getLangCode() : "en";
  const int level = contentSources.getProgressionLevelNum ? contentSources.getProgressionLevelNum(categoryDef_.key, langCode) : 1;
  progressionLevelNum = level;
  const bool isEmoji = categoryDef_.itemType == Constants::CategoryItemType::EMOJIS;
  ProgressionSetupInput input{.storedLevelNum = level, .isEmojiCategory = isEmoji, .extraSeconds = extraSeconds};
  // An emoji category never gets the tutorial board. For the others, either the retention data for
  // this category and language or the remote setting is enough.
  input.isTutorialBoard =
      !isEmoji && ((retentionManager && retentionManager->GetProgressionIsTutorial(categoryDef_.key, langCode)) ||
                   IsTutorialBoardConfigured());
  input.isTutorialActive = tutorialScreenManager && tutorialScreenManager->isTutorialActive;
  const PuzzleSetup setup = ProgressionSetup(input, RemoteStrings());
  ReportClampedLevel(setup, level);
  const bool isSet = SetFromSetup(setup);
  // The number logged is the setup's lapLevelNum, but the difficulty follows the stored level: 30
  // is still NORMAL, 31 is HARD.
  if (firebaseManager) {
    firebaseManager->AnalyticsLogCustomEvent(
        "puzzle_started", {{"puzzle_type", std::string("PROGRESSION")},
                           {"puzzle_number", int64_t{setup.lapLevelNum}},
                           {"puzzle_category", categoryDef_.key},
                           {"puzzle_difficulty", std::string(level > 30 ? "HARD" : "NORMAL")}});
  }
  return isSet;
}

bool GameScreenManager::SetInfiniteGame(Constants::GameDifficulty difficulty_, const Content::CategoryDef& categoryDef_,
                                        bool isFromBingoScreen_) {
  mode = Constants::GameMode::INFINITE;
  difficulty = difficulty_;
  categoryDef = &categoryDef_;
  isFromBingoScreen = isFromBingoScreen_;
  // Goes up before the board is set, so a call that returns false counts too.
  ++infiniteModePlayCount;
  const bool isTimerOn = !retentionManager || retentionManager->GetIsTimerOn();
  const bool isSet = SetFromSetup(
      InfiniteSetup(difficulty_, categoryDef_.itemType == Constants::CategoryItemType::EMOJIS, isTimerOn));
  if (firebaseManager) {
    firebaseManager->AnalyticsLogCustomEvent(
        "puzzle_started", {{"puzzle_type", std::string("INFINITE")},
                           {"puzzle_category", categoryDef_.key},
                           {"puzzle_infinity_difficulty", Core::Helper::GetDifficultyString(difficulty_)}});
  }
  return isSet;
}

bool GameScreenManager::SetTempProgressionUnlockGame(const Content::CategoryDef& categoryDef_, int levelNum,
                                                     bool isTrackPlayNowPuzzleComplete_, bool isFromBingoScreen_) {
  mode = Constants::GameMode::TEMP_PROGRESSION_UNLOCK;
  isTrackPlayNowPuzzleComplete = isTrackPlayNowPuzzleComplete_;
  categoryDef = &categoryDef_;
  isFromBingoScreen = isFromBingoScreen_;
  // Keeps the number within 1 to 30: 0 becomes 1 and 35 becomes 30.
  lockedLevelNum = std::clamp(levelNum, 1, 30);
  // Level 1 begins a new run, so the totals restart; from level 2 on they keep what earlier levels
  // left in them.
  if (levelNum <= 1) {
    lockedTimeSpent = 0;
    lockedPuzzlesFailed = 0;
    lockedExtendTimeCount = 0;
  }
  const bool isEmoji = categoryDef_.itemType == Constants::CategoryItemType::EMOJIS;
  const PuzzleSetup setup =
      TempProgressionUnlockSetup(levelNum, isEmoji, !isEmoji && IsTutorialBoardConfigured(), RemoteStrings());
  difficulty = setup.difficulty;
  return SetFromSetup(setup);
}

// The level is 1 without a retention manager. isFromBingoScreen is not set here, so it keeps its
// value, which is false after a Clear.
bool GameScreenManager::SetInfinityGame(const Content::CategoryDef& categoryDef_, int extraSeconds) {
  mode = Constants::GameMode::INFINITY_;
  categoryDef = &categoryDef_;
  const int level = retentionManager ? retentionManager->GetInfinityLevelNum() : 1;
  const PuzzleSetup setup = InfinitySetup(level, extraSeconds);
  ReportClampedLevel(setup, level);
  return SetFromSetup(setup);
}

bool GameScreenManager::SetDailyPuzzleGame() { return SetUntimedGame(Constants::GameMode::DAILY_PUZZLE); }

bool GameScreenManager::SetFreeHighlightersGame() { return SetUntimedGame(Constants::GameMode::FREE_HIGHLIGHTERS); }

// The category is drawn for the current language. This is the one set-up that can leave
// categoryDef null, when there is no source or the source returns null, so code reading it has to
// allow for that.
bool GameScreenManager::SetUntimedGame(Constants::GameMode untimedMode) {
  mode = untimedMode;
  const std::string langCode = contentSources.getLangCode ? contentSources.getLangCode() : "en";
  categoryDef = contentSources.getRandomWordCategoryDef ? contentSources.getRandomWordCategoryDef(langCode) : nullptr;
  return SetFromSetup(UntimedSetup());
}

// Every set-up above ends here. The difficulty and clock fields are filled before Set runs, so Set
// can already read them for the new puzzle.
bool GameScreenManager::SetFromSetup(const PuzzleSetup& setup) {
  difficulty = setup.difficulty;
  clockSeconds = setup.clockSeconds;
  clockExtraSeconds = setup.clockExtraSeconds;
  // Widened to 64 bits before adding, so two large int values cannot overflow; 120 seconds plus 30
  // extra gives 150.
  clockSecondsLeft = static_cast<float>(static_cast<int64_t>(clockSeconds) + clockExtraSeconds);
  return Set(setup.cols, setup.rows, setup.itemCount, setup.isExtraTilesAllowed, setup.clockSeconds,
             setup.clockExtraSeconds);
}

// The lookup captures the firebaseManager pointer and not this object, so the Firebase manager
// must still exist when it is called. Without one, an empty lookup is returned.
RemoteStringLookup GameScreenManager::RemoteStrings() const {
  if (!firebaseManager) return {};
  return [fm = firebaseManager](std::string_view key) { return fm->RemoteConfigGetStringValue(key); };
}

bool GameScreenManager::IsTutorialBoardConfigured() const {
  return firebaseManager && firebaseManager->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_BOARD_SIZE) == 1;
}

// The message carries the level before clamping: a stored 500 in a category keyed "animals" reads
// "caught error - animals level 500 is outside the level tables". A null categoryDef leaves the
// key blank.
void GameScreenManager::ReportClampedLevel(const PuzzleSetup& setup, int storedLevelNum) {
  if (!setup.isLevelClamped) return;
  ReportError(firebaseManager, "caught error - " + std::string(categoryDef ? categoryDef->key : "") +
                                   " level " + std::to_string(storedLevelNum) + " is outside the level tables");
}

// bingoLetter is optional; an empty one, or no board at all, gives false.
bool GameScreenManager::CheckIfBingoWordExistsInBoard() const { return board && board->bingoLetter.has_value(); }

}  // namespace Tessarine::GameScreen
