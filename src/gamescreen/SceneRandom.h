#pragma once
// The game's one random source, as the scene provides it.
#include "platform/scene/Component.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"

namespace Tessarine::GameScreen {

// The scene's Random service; a scene without one (a mistake of its set-up) gets a fixed
// stand-in and a warning rather than a crash.
inline Platform::Random& SceneRandom(const Platform::Component& component) {
  if (auto* random = component.scene().Service<Platform::Random>()) return *random;
  static Platform::SeededRandom standIn(0);
  Platform::Log::Warn("the scene provides no Random service; a fixed stand-in is used");
  return standIn;
}

}  // namespace Tessarine::GameScreen
