/*
 * Shows progress by scaling a child mask, which Init must find before Set collapses it and
 * UpdatePerc stretches it.
 */
#include "gamescreen/Chest.h"

#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::GameScreen {

void Chest::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  auto* mask = gameObject().FindChild("PercMask");
  percMaskTransform = mask ? &mask->transform() : nullptr;
}

void Chest::Set() {
  // Zero height hides the fill until the first UpdatePerc puts y back to 1.
  if (percMaskTransform) percMaskTransform->localScale = {1, 0, 1};
  gameObject().SetActive(gameScreenManager && gameScreenManager->mode == Core::Constants::GameMode::DAILY_PUZZLE);
}

void Chest::UpdatePerc(float perc) {
  percList.push_back(perc);
  // A share of 0.5 gives an x scale of 11.8.
  if (percMaskTransform) percMaskTransform->localScale = {perc * FULL_SCALE_X, 1, 1};
}

}  // namespace Tessarine::GameScreen
