// The screen changes. Each hides and clears the screen it leaves, shows the new one and records
// the screen state.
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Core {

using Constants::ScreenState;

namespace {

void LeaveScreen(MainManager& m) {
  switch (m.navScreenManager ? m.navScreenManager->screenState : ScreenState::NONE) {
    case ScreenState::LOBBY:
      if (m.nuLobbyScreenManager) m.nuLobbyScreenManager->SetVisible(false);
      break;
    case ScreenState::GAME:
      if (m.gameScreenManager) {
        m.gameScreenManager->Clear();
        m.gameScreenManager->SetVisible(false);
      }
      break;
    case ScreenState::LEVEL_MAP:
      if (m.levelMapScreenManager) m.levelMapScreenManager->SetVisible(false);
      break;
    case ScreenState::CHEST_ROOM:
      if (m.chestRoomScreenManager) m.chestRoomScreenManager->gameObject().SetActive(false);
      break;
    default:
      break;
  }
}

void EnterState(MainManager& m, ScreenState state) {
  if (m.navScreenManager) m.navScreenManager->SetScreenState(state);
}

}  // namespace

void MainManager::ToLobbyScreen() {
  LeaveScreen(*this);
  if (nuLobbyScreenManager) {
    nuLobbyScreenManager->Set();
    nuLobbyScreenManager->SetVisible(true);
    nuLobbyScreenManager->OnTransitionInAnimDone();
  }
  EnterState(*this, ScreenState::LOBBY);
  OnEnterLobbyScreen(dialogsScreenManager && dialogsScreenManager->SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
}

void MainManager::ToLevelMapScreen(const Content::CategoryDef* categoryDef, bool isInfinityGame,
                                   bool isFromBingoScreen) {
  LeaveScreen(*this);
  if (levelMapScreenManager) {
    levelMapScreenManager->Set(categoryDef, isInfinityGame, isFromBingoScreen);
    levelMapScreenManager->SetVisible(true);
  }
  EnterState(*this, ScreenState::LEVEL_MAP);
}

void MainManager::ToProgressionGameScreen(const Content::CategoryDef* categoryDef, bool, int extraSeconds,
                                          bool isProgressionDoubleRewards, bool isTrackPlayNowPuzzleComplete,
                                          bool isFromBingoScreen) {
  LeaveScreen(*this);
  if (gameScreenManager && categoryDef) {
    gameScreenManager->SetVisible(true);
    gameScreenManager->SetProgressionGame(*categoryDef, extraSeconds, isProgressionDoubleRewards,
                                          isTrackPlayNowPuzzleComplete, isFromBingoScreen);
    gameScreenManager->SetGameAsActive();
  }
  EnterState(*this, ScreenState::GAME);
}

void MainManager::ShowBingoScreen(bool isOverlayBG, bool) {
  if (!navScreenManager || navScreenManager->screenState == ScreenState::BINGO) return;
  screenStateBeforeBingo = navScreenManager->screenState;
  isBingoOverlayBG = isOverlayBG;
  if (bingoScreenManager) bingoScreenManager->gameObject().SetActive(true);
  EnterState(*this, ScreenState::BINGO);
}

void MainManager::HideBingoScreen() {
  if (!navScreenManager || navScreenManager->screenState != ScreenState::BINGO) return;
  if (bingoScreenManager) bingoScreenManager->gameObject().SetActive(false);
  EnterState(*this, screenStateBeforeBingo);
}

void MainManager::ToStatsScreen() {
  LeaveScreen(*this);
  EnterState(*this, ScreenState::STATS);
}

void MainManager::ToInfiniteGameScreen(const Content::CategoryDef* categoryDef, Constants::GameDifficulty difficulty,
                                       bool isFromBingoScreen) {
  LeaveScreen(*this);
  if (gameScreenManager && categoryDef) {
    gameScreenManager->SetVisible(true);
    gameScreenManager->mode = Constants::GameMode::INFINITE;
    gameScreenManager->difficulty = difficulty;
    gameScreenManager->categoryDef = categoryDef;
    gameScreenManager->isFromBingoScreen = isFromBingoScreen;
    gameScreenManager->SetGameAsActive();
  }
  EnterState(*this, ScreenState::GAME);
}

}  // namespace Tessarine::Core
