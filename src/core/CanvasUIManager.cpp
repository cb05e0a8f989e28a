/*
 * Looks up the canvas components once and reads the scales afresh on each call.
 */
#include "core/CanvasUIManager.h"

#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Core {

void CanvasUIManager::Awake() {
  rectTransform = gameObject().GetComponent<Platform::RectTransform>();
  canvas = gameObject().GetComponent<Platform::Canvas>();
  // Stays null without a canvas, and GetCanvasScaleFactor then answers 1.
  rootCanvas = canvas ? canvas->rootCanvas() : nullptr;
}

void CanvasUIManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (!canvas) Awake();  // the canvas was added after this component
}

Platform::Vec3 CanvasUIManager::GetCanvasScale() const {
  const Platform::Vec3 s = transform().localScale;
  // A local scale of 0.01 comes back as 1.
  return {s.x * 100, s.y * 100, s.z * 100};
}

float CanvasUIManager::GetCanvasScaleFactor() const { return rootCanvas ? rootCanvas->scaleFactor() : 1.0f; }

}  // namespace Tessarine::Core
