#pragma once
// The UI canvas root: its scale and the scale factor of its root canvas.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Canvas;
class RectTransform;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;

class CanvasUIManager : public Platform::Component {
 public:
  // Takes its own rectangle, its canvas and the root canvas.
  void Awake() override;
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // The canvas object's local scale times 100.
  Platform::Vec3 GetCanvasScale() const;
  // Screen pixels per UI unit of the root canvas.
  float GetCanvasScaleFactor() const;

  Core::MainManager* mainManager = nullptr;
  Platform::RectTransform* rectTransform = nullptr;
  Platform::Canvas* canvas = nullptr;
  Platform::Canvas* rootCanvas = nullptr;
};

}  // namespace Tessarine::Core
