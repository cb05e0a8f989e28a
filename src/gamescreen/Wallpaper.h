#pragma once
// The picture behind the game screen, scaled to cover the camera.
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class SpriteRenderer;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class Wallpaper : public Platform::Component {
 public:
  // The picture's size in world units at scale 1.
  static constexpr float IMAGE_WIDTH = 12.8f;
  static constexpr float IMAGE_HEIGHT = 20.48f;

  // Keeps the game screen and scales the picture uniformly so that it covers the camera.
  void Init(GameScreenManager* gameScreenManager);
  // Shows the picture.
  void SetSprite(Platform::SpritePtr sprite);

  GameScreenManager* gameScreenManager = nullptr;
  Platform::SpriteRenderer* spriteRenderer = nullptr;
};

}  // namespace Tessarine::GameScreen
