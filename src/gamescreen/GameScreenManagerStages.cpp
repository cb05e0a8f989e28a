// The stage set-up and continue that the dialogs call: the least form of the progression
// set-up (table counts and seconds, no remote overrides, no tutorial board), until the game
// screen's own flow replaces it.
#include <algorithm>

#include "content/CategoryDef.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;

namespace {
// Every progression and trial level starts with this much more than its table seconds.
constexpr int kStartExtraSeconds = 90;
}  // namespace

void GameScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void GameScreenManager::Clear() {
  isGameActive = false;
  categoryDef = nullptr;
  isFromBingoScreen = false;
  isProgressionDoubleRewards = false;
  isTrackPlayNowPuzzleComplete = false;
  progressionLevelNum = 0;
  clockSeconds = 0;
  clockExtraSeconds = 0;
  clockSecondsLeft = 0;
  if (board) board->Clear();
  if (bank) bank->Clear();
}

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
  const bool isReset = level > 30;
  const int p = std::clamp(isReset ? level - 30 : level, 1, 30);
  difficulty = p <= 10 ? Constants::GameDifficulty::EASY
                       : (p <= 20 ? Constants::GameDifficulty::MEDIUM : Constants::GameDifficulty::HARD);
  int cols = 11, rows = p <= 20 ? 11 : 12, items = 0;
  bool isExtraTiles = p >= 10;
  if (categoryDef_.itemType == Constants::CategoryItemType::EMOJIS) {
    cols = rows = 5;
    isExtraTiles = false;
    items = (p <= 10 ? 6 : (p <= 20 ? 8 : 12)) * (isReset ? 2 : 1);
    clockSeconds = Constants::PROG_EMOJI_SECONDS_ARRAY[p - 1] + (isReset ? 30 : 0);
  } else {
    items = (isReset ? Constants::PROG_WORDS_RESET_ITEM_COUNT_ARRAY : Constants::PROG_WORDS_ITEM_COUNT_ARRAY)[p - 1];
    clockSeconds = (isReset ? Constants::PROG_WORDS_RESET_SECONDS_ARRAY : Constants::PROG_WORDS_SECONDS_ARRAY)[p - 1];
  }
  clockExtraSeconds = extraSeconds + kStartExtraSeconds;
  clockSecondsLeft = static_cast<float>(clockSeconds + clockExtraSeconds);
  return Set(cols, rows, items, isExtraTiles, clockSeconds, clockExtraSeconds);
}

void GameScreenManager::ExtendTimeAndContinue(int secondsToAdd) {
  clockSecondsLeft += static_cast<float>(secondsToAdd);
  SetGameAsActive();
  if (mode == Constants::GameMode::PROGRESSION && firebaseManager) firebaseManager->AnalyticsLogCustomEvent("puzzle_continued");
}

bool GameScreenManager::CheckIfBingoWordExistsInBoard() const { return board && board->bingoLetter.has_value(); }

}  // namespace Tessarine::GameScreen
