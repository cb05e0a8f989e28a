#pragma once
// A 400 × 640 headless screen with a camera of half height 3.2 (100 pixels per world unit)
// and a canvas keeping the reference height 2560 (4 UI units per pixel), for the UI tests.
#include <string>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace Tessarine::Testing {

inline HarnessOptions UiScreen() {
  HarnessOptions o;
  o.width = 400;
  o.height = 640;
  o.build = [](Platform::Engine& e) {
    auto* cam = e.scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<Platform::Camera>();
    c->orthographicSize = 3.2f;
    c->backgroundColor = Platform::Color::Black();
    e.scene().CreateObject("CanvasUI")->AddComponent<Platform::Canvas>();
  };
  return o;
}

// A plain coloured UI rectangle under parent.
inline Platform::Image* AddPanel(Harness& h, Platform::GameObject* parent, const std::string& name, Platform::Color color,
                                 Platform::Vec2 size, Platform::Vec2 position = {}) {
  auto* o = h.scene().CreateObject(name, parent);
  auto* image = o->AddComponent<Platform::Image>();
  image->color = color;
  image->rectTransform().sizeDelta = size;
  image->rectTransform().anchoredPosition = position;
  return image;
}

// The world point of a point given in UI units from the canvas centre.
inline Platform::Vec2 UiPoint(Harness& h, Platform::Vec2 ui) {
  h.engine().DrawFrame();
  auto* canvas = h.Find("CanvasUI");
  return canvas->transform().LocalToWorld().Apply(ui);
}

}  // namespace Tessarine::Testing
