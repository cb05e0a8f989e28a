#include "gamescreen/Cheers.h"

#include "core/AudioManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/SceneRandom.h"

namespace Tessarine::GameScreen {

namespace {
constexpr float kCheerChance = 0.1f;
}  // namespace

void Cheers::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  audioManager = gameScreenManager ? gameScreenManager->audioManager : nullptr;
}

void Cheers::OnCorrectSelection() {
  ++correctSelectionCount;
  if (SceneRandom(*this).Value() > kCheerChance) return;
  ++cheerCount;
  if (audioManager) audioManager->PlayCheer();
}

void Cheers::OnBingoSelection() {
  ++bingoSelectionCount;
  ++cheerBingoCount;
  if (audioManager) audioManager->PlayCheer();
}

}  // namespace Tessarine::GameScreen
