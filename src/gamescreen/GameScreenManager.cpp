#include "gamescreen/GameScreenManager.h"

namespace Tessarine::GameScreen {

void GameScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void GameScreenManager::InitElements() {}

void GameScreenManager::SetWallpaper(Platform::SpritePtr wallpaperSprite_, int wallpaperIndex_) {
  wallpaperSprite = std::move(wallpaperSprite_);
  wallpaperIndex = wallpaperIndex_;
}

}  // namespace Tessarine::GameScreen
