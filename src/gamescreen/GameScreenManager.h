#pragma once
// The game screen: the board, the bank, the controls and the flow of each mode.
//
// For now it holds the wallpaper only.
#include "platform/Component.h"
#include "platform/Sprite.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds the screen's elements after start-up.
  void InitElements();
  // Puts the wallpaper behind the board.
  void SetWallpaper(Platform::SpritePtr wallpaperSprite, int wallpaperIndex);

  Core::MainManager* mainManager = nullptr;
  Platform::SpritePtr wallpaperSprite;
  int wallpaperIndex = -1;
};

}  // namespace Tessarine::GameScreen
