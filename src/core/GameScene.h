#pragma once
// What runs the game: the game's component types for the scene files, and the runtime that
// gives an engine the game's systems, the local stand-ins of the outside services and the
// scene built from the game's scene file.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

namespace Tessarine::Platform {
class Engine;
class GameObject;
class HttpClient;
class LocalServices;
class RoutineScheduler;
class WebView;
class Scene;
class SceneBuilder;
class ShellServices;
class TweenManager;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;

// The scene file of the game: every manager is on the object named like its class (the screens
// under "CanvasUI"), as the managers look each other up by name.
inline constexpr const char* GAME_SCENE_FILE = "Scenes/Game.json";

// Adds the game's component types to the builder under their class names: the managers, the
// board and bank, the safe-area fitter, and the two sprites drawn in code ("SquareSprite", a
// one-unit square, and "GearSprite", the splash gear), which take a colour and drawing order.
void RegisterGameComponents(Platform::SceneBuilder& builder);

// The game inside an engine: routines and tweens when the engine has none, the local service
// stand-ins built from the settings, and the scene from the game's scene file. The start-up
// chain begins at the next frame.
class GameRuntime {
 public:
  explicit GameRuntime(Platform::Engine& engine);
  // Destroys the game's objects first, then the services they used.
  ~GameRuntime();
  GameRuntime(const GameRuntime&) = delete;
  GameRuntime& operator=(const GameRuntime&) = delete;

  MainManager* mainManager() const { return mainManager_; }
  Platform::LocalServices& services() { return *services_; }
  Platform::ShellServices& shell() { return *shell_; }
  // The reason the game could not be set up (naming the setting, or the file and the object at
  // fault), else empty; the game then has no objects and does not start.
  const std::string& error() const { return error_; }

 private:
  Platform::Engine& engine_;
  std::unique_ptr<Platform::RoutineScheduler> routines_;
  std::unique_ptr<Platform::TweenManager> tweens_;
  std::unique_ptr<Platform::LocalServices> services_;
  std::unique_ptr<Platform::ShellServices> shell_;
  std::unique_ptr<Platform::HttpClient> http_;
  // The licence and privacy pages' web view: the recording one headless, else the browser.
  std::unique_ptr<Platform::WebView> webView_;
  std::vector<Platform::Ref<Platform::GameObject>> roots_;
  MainManager* mainManager_ = nullptr;
  std::string error_;
};

}  // namespace Tessarine::Core
