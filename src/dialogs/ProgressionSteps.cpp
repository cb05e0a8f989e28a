/*
 * Holds the steps that the progression result dialogs have in common, from reading the won level
 * to choosing what opens next. Nothing is stored here: the functions read the managers they are
 * given, and what a follow-up needs travels in a WonLevel, a ProgressionCapture or plain
 * arguments. A dialog takes the won level when it is set, captures its category and flags when it
 * hides, and passes them to a follow-up that runs after the hide. Where no category is there to go
 * on with, the player is taken to the lobby and the case is reported.
 */
#include "dialogs/ProgressionSteps.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "platform/text/Text.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/text/Utf8.h"
#include "retention/RetentionManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/NavScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;

namespace {

// Writes to the log in any case, and to the crash reports when there is a Firebase manager.
void Report(DialogsScreenManager& manager, const std::string& message) {
  Platform::Log::Error(message);
  if (manager.firebaseManager) manager.firebaseManager->CrashlyticsLogException(message);
}

}  // namespace

// The stored number is the next level to play, so the won one is one less; this relies on the win
// being stored before the call. Without a retention manager the defaults come back: level 1 with
// all rewards 0.
WonLevel GetWonLevel(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, bool isInfinityGame) {
  WonLevel won;
  auto* retention = manager.retentionManager;
  auto* firebase = manager.firebaseManager;
  if (!retention) return won;
  const std::string langCode = retention->GetLangCode();
  int level = 0;
  if (isInfinityGame) {
    level = retention->GetInfinityLevelNum() - 1;
  } else if (categoryDef) {
    level = retention->GetProgressionLevelNum(categoryDef->key, langCode) - 1;
    // Levels above 30 belong to the reset run, counted from 1 again. A stored 35 gives 34, then
    // level 4 of the reset run; a stored 31 gives 30, still the last level of the first run.
    if (level > 30) {
      level -= 30;
      won.isResetMode = true;
    }
  }
  // A missing category leaves level at 0 and is caught here too, shown as 1. A stored 62 gives 61,
  // then 31, and is shown as 30. After the clamp the level can index a table of 30.
  if (level < 1 || level > 30) {
    Report(manager, "won level " + std::to_string(level) + " of " +
                        (isInfinityGame ? std::string("the Infinity run") : (categoryDef ? categoryDef->key : "no category")) +
                        " is outside 1 to 30; shown as " + std::to_string(std::clamp(level, 1, 30)));
    level = std::clamp(level, 1, 30);
    won.isOutOfRange = true;
  }
  won.levelNum = level;
  std::array<int32_t, 30> table{};
  // A missing Firebase manager counts as the old mode, so the branches below can use firebase
  // without a test.
  if (!firebase || firebase->RemoteConfigGetIsOldLevelRewardsMode()) {
    table = Core::Helper::GetOldLevelRewardArray(isInfinityGame, won.isResetMode);
  } else if (!isInfinityGame && !categoryDef) {
    // No category to read a reward map of (reported above as out of range): no rewards.
  } else {
    const std::string key = isInfinityGame ? std::string(Constants::FRBS_RMTCFG_KEY_LEVEL_REWARDS_INFINITY)
                                           : Core::Helper::GetCategoryRewardMapKey(
                                                 retention->GetProgressionRewardMapID(categoryDef->key, langCode),
                                                 won.isResetMode);
    const auto remote = firebase->RemoteConfigGetLevelRewards(key);
    std::copy(remote.begin(), remote.end(), table.begin());
  }
  std::copy(table.begin(), table.end(), won.levelRewards.begin());
  return won;
}

// Falls back to the bare number when the texts or the language cannot be read.
std::string StageTitle(const Dialog& dialog, int levelNum) {
  auto& m = dialog.manager();
  if (!m.assetsManager || !m.retentionManager) return std::to_string(levelNum);
  const std::string lang = m.retentionManager->GetLangCode();
  return m.assetsManager->GetLangString("misc-stage", lang) + " " + std::to_string(levelNum) + "\n" +
         m.assetsManager->GetLangString("misc-complete", lang);
}

// The title and the bar are both optional. The won level is returned so that the caller need not
// work it out a second time.
WonLevel SetWonStage(Dialog& dialog, const Content::CategoryDef& categoryDef, Platform::Text* titleText,
                     ProgRewardProgressBar* rewardBar) {
  const WonLevel won = GetWonLevel(dialog.manager(), &categoryDef, false);
  if (titleText) titleText->text = StageTitle(dialog, won.levelNum);
  if (rewardBar) rewardBar->Set(won.levelRewards, won.levelNum);
  return won;
}

// Reads everything at once into plain values, so a follow-up can still use them after the screens
// have changed. The category pointer is not owned and must outlive the capture.
ProgressionCapture CaptureProgression(const DialogsScreenManager& manager, bool isChestRoomConsidered) {
  ProgressionCapture c;
  // In the chest room the source is the visit's own category and flag, not those of the game
  // screen. If any part of this test fails, the game screen is used when there is one.
  if (isChestRoomConsidered && manager.navScreenManager && manager.navScreenManager->screenState == Constants::ScreenState::CHEST_ROOM &&
      manager.chestRoomScreenManager) {
    c.isFromChestRoom = true;
    c.categoryDef = manager.chestRoomScreenManager->progSourceCategoryDef;
    c.isDoubleRewards = manager.chestRoomScreenManager->isProgDoubleRewards;
  } else if (manager.gameScreenManager) {
    c.categoryDef = manager.gameScreenManager->categoryDef;
    c.isDoubleRewards = manager.gameScreenManager->isProgressionDoubleRewards;
  }
  if (manager.retentionManager) {
    c.langCode = manager.retentionManager->GetLangCode();
    // This is the next level to play, one above the level just won.
    if (c.categoryDef) c.storedLevelNum = manager.retentionManager->GetProgressionLevelNum(c.categoryDef->key, c.langCode);
  }
  return c;
}

namespace {

// A follow-up without a category has nowhere to go but the lobby.
bool HasCategory(DialogsScreenManager& manager, const ProgressionCapture& capture) {
  if (capture.categoryDef) return true;
  Report(manager, "a progression dialog closed without a category; back to the lobby");
  if (manager.mainManager) manager.mainManager->ToLobbyScreen();
  return false;
}

}  // namespace

// The capture decides the route: from the chest room the main manager changes the screen,
// otherwise the game screen is set up again where it stands. HasCategory comes first because the
// second route dereferences the category.
void StartNextStage(DialogsScreenManager& manager, const ProgressionCapture& capture, int extraSeconds) {
  if (!HasCategory(manager, capture)) return;
  if (capture.isFromChestRoom) {
    if (manager.mainManager)
      manager.mainManager->ToProgressionGameScreen(capture.categoryDef, false, extraSeconds, capture.isDoubleRewards,
                                                   false, false);
    return;
  }
  auto* game = manager.gameScreenManager;
  if (!game) return;
  // The old stage is cleared before the new one is set up, and the game is made active last, with
  // its stage in place.
  game->Clear();
  game->SetProgressionGame(*capture.categoryDef, extraSeconds, capture.isDoubleRewards, false, false);
  game->SetGameAsActive();
}

void RestartStageInPlace(DialogsScreenManager& manager, const ProgressionCapture& capture) {
  // Works on a copy with the chest room flag off, which forces the game screen's route in
  // StartNextStage; category and double rewards stay as captured.
  ProgressionCapture inPlace = capture;
  inPlace.isFromChestRoom = false;
  StartNextStage(manager, inPlace, 0);
}

void ExitToLobbyOrLevelMap(DialogsScreenManager& manager, const ProgressionCapture& capture) {
  if (!HasCategory(manager, capture) || !manager.mainManager) return;
  // Only a double-rewards stage left from the game screen goes to the lobby. The same flag
  // captured in the chest room still leads to the level map.
  if (!capture.isFromChestRoom && capture.isDoubleRewards)
    manager.mainManager->ToLobbyScreen();
  else
    manager.mainManager->ToLevelMapScreen(capture.categoryDef, false, false);
}

// ---- after a level-end reward

void GrantCurrency(DialogsScreenManager& manager, Constants::CurrencyType currency, int count) {
  auto* retention = manager.retentionManager;
  if (!retention) return;
  retention->GrantCurrency(currency, count);
  // The local save comes before the cloud save is started, and the cloud save's result is dropped,
  // so the caller does not wait for it.
  retention->SaveLocalData();
  (void)retention->SaveCloudDataAsync();
}

void ToNextInfinityLevel(DialogsScreenManager& manager) {
  if (!manager.mainManager) return;
  // Stays null when the assets or retention manager is missing as well, which ends in the lobby
  // like a language without word categories.
  const Content::CategoryDef* next =
      manager.assetsManager && manager.retentionManager
          ? manager.assetsManager->GetRandomWordCategoryDef(manager.retentionManager->GetLangCode())
          : nullptr;
  if (!next) {
    Report(manager, "no word category for the Infinity run's next level; back to the lobby");
    manager.mainManager->ToLobbyScreen();
    return;
  }
  manager.mainManager->ToLevelMapScreen(next, true, false);
}

// The title stays empty when its source is missing, and the dialog is queued all the same.
void QueueCategoryComplete(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, bool isInfinityGame) {
  std::string title;
  if (isInfinityGame) {
    if (manager.assetsManager && manager.retentionManager)
      title = Platform::Utf8::ToUpperInvariant(
          manager.assetsManager->GetLangString("misc-infinity", manager.retentionManager->GetLangCode()));
  } else if (categoryDef) {
    title = categoryDef->title;
  }
  manager.AddToPendingDialogList(Constants::DialogType::PROG_COMPLETE, {title}, true, false);
}

void LeadOnAfterLevelReward(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, int levelNum,
                            bool isInfinityGame) {
  // The order of the tests matters. Level 30 completes either run, so the Infinity run goes on
  // only below it, and the category is needed only for a progression level from 1 to 29.
  if (isInfinityGame && levelNum != 30) return ToNextInfinityLevel(manager);
  if (levelNum == 30) return QueueCategoryComplete(manager, categoryDef, isInfinityGame);
  if (!categoryDef) {
    Report(manager, "a level reward closed without a category; back to the lobby");
    if (manager.mainManager) manager.mainManager->ToLobbyScreen();
    return;
  }
  // Level 4 still gets the plain win dialog; level 5 is the first with the extra-time one.
  manager.AddToPendingDialogList(levelNum > 4 ? Constants::DialogType::PROG_WIN_EXTEND_TIME : Constants::DialogType::PROG_WIN,
                                 {categoryDef}, true, false);
}

void HideAndLeadOnAfterLevelReward(DialogsScreenManager& manager, Dialog& dialog, const Content::CategoryDef* categoryDef,
                                   int levelNum, bool isInfinityGame, std::function<void()> first) {
  // The callback holds the manager by reference, so the manager must outlive the hide. The level,
  // run and category pointer are copied, and the dialog itself is not captured.
  manager.HideDialog(dialog, [&manager, categoryDef, levelNum, isInfinityGame, first = std::move(first)] {
    if (first) first();
    LeadOnAfterLevelReward(manager, categoryDef, levelNum, isInfinityGame);
  });
}

}  // namespace Tessarine::DialogsScreen
