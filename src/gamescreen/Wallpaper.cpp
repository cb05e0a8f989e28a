/*
 * Scales the background picture by the larger of the two camera-to-picture ratios and swaps the
 * sprite shown by the renderer on its own object.
 */
#include "gamescreen/Wallpaper.h"

#include <algorithm>

#include "core/CameraManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::GameScreen {

void Wallpaper::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  spriteRenderer = gameObject().GetComponent<Platform::SpriteRenderer>();
  const auto* camera = gameScreenManager ? gameScreenManager->cameraManager : nullptr;
  if (!camera) return;
  // The larger ratio leaves no gap and lets the other side overhang: a 12.8 by 25.6 camera gives
  // max(1, 1.25) = 1.25, so the picture becomes 16 wide.
  const float scale = std::max(camera->camWidth / IMAGE_WIDTH, camera->camHeight / IMAGE_HEIGHT);
  transform().localScale = {scale, scale, 1};
}

void Wallpaper::SetSprite(Platform::SpritePtr sprite) {
  // The chosen wallpaper arrives during start-up, before Init.
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<Platform::SpriteRenderer>();
  if (spriteRenderer) spriteRenderer->sprite = std::move(sprite);
}

}  // namespace Tessarine::GameScreen
