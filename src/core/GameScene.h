#pragma once
// The game's scene and what runs it: the table of named objects that the managers look each
// other up by, the builder that makes the scene from that table, and the runtime that gives
// an engine the game's systems and the local stand-ins of the outside services.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace Tessarine::Platform {
class Engine;
class GameObject;
class LocalServices;
class RoutineScheduler;
class Scene;
class ShellServices;
class TweenManager;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;

// One object of the scene. Components are named by class; the drawn ones ("Camera", "Canvas",
// "RectTransform" stretched over its parent, "Image", "SpriteRenderer" a one-unit square,
// "GearSprite") take their colour and drawing order from the row.
struct SceneObjectSpec {
  std::string name;
  std::string parent;  // a path from a root ("CanvasUI/TermsScreen"); empty: a root
  std::vector<std::string> components;
  std::string tag;
  Platform::Color color = Platform::Color::White();
  Platform::Vec3 position;
  Platform::Vec3 scale{1, 1, 1};
  int sortingOrder = 0;
  bool active = true;
};

// The objects of the game, parents before children. Every manager is on the object named like
// its class (the screens under "CanvasUI"), so the scene can move to a data file unchanged.
const std::vector<SceneObjectSpec>& GameSceneTable();

// Builds the objects of the table into the scene; false with the reason (an unknown component
// or parent) and nothing half-built left behind.
bool BuildGameScene(Platform::Scene& scene, const std::vector<SceneObjectSpec>& table, std::string& error);

// The game inside an engine: routines and tweens when the engine has none, the local service
// stand-ins built from the settings, and the scene. The start-up chain begins at the next frame.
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
  // The reason the scene could not be built, else empty.
  const std::string& error() const { return error_; }

 private:
  Platform::Engine& engine_;
  std::unique_ptr<Platform::RoutineScheduler> routines_;
  std::unique_ptr<Platform::TweenManager> tweens_;
  std::unique_ptr<Platform::LocalServices> services_;
  std::unique_ptr<Platform::ShellServices> shell_;
  std::vector<Platform::Ref<Platform::GameObject>> roots_;
  MainManager* mainManager_ = nullptr;
  std::string error_;
};

}  // namespace Tessarine::Core
