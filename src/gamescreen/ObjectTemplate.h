#pragma once
// A template of scene objects: a maker that builds one copy under a parent. The scene hands
// the real ones (with their art); each owner starts with a plain default of the same shape.
#include <functional>

namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::GameScreen {

using ObjectTemplate = std::function<Platform::GameObject*(Platform::GameObject* parent)>;

}  // namespace Tessarine::GameScreen
