#pragma once
// Where the texts of a laid-out tree land on the screen, measured from their laid-out lines
// (not from pixels), and what in that is wrong: a text whose lines leave its own rectangle or
// the screen, or two texts drawn over each other.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Testing {

// One shown text: its path under the tree's root, the box its lines cover and its rectangle,
// both in screen pixels, and whether a mask clips it (a scrolled list's rows).
struct TextExtent {
  Platform::Text* text = nullptr;
  std::string path;
  Platform::Rect drawn, box;
  bool masked = false;
};

// The screen box of a rectangle in an object's space.
inline Platform::Rect ScreenBox(const Platform::Camera& camera, const Platform::Transform& t, const Platform::Rect& r) {
  const Platform::Mat3 m = t.LocalToWorld();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Platform::Vec2 corner : {Platform::Vec2{r.x, r.y}, Platform::Vec2{r.x + r.width, r.y},
                                Platform::Vec2{r.x, r.y + r.height}, Platform::Vec2{r.x + r.width, r.y + r.height}}) {
    const Platform::Vec2 p = camera.WorldToScreenPoint(Platform::Vec3(m.Apply(corner), 0)).xy();
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

inline std::string PathUnder(const Platform::GameObject& root, const Platform::GameObject& o) {
  std::string path = o.name;
  for (const Platform::GameObject* p = o.parent(); p && p != &root; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// The texts under root that show something: active, not empty, not see-through.
inline std::vector<TextExtent> ShownTextExtents(Platform::GameObject& root) {
  std::vector<TextExtent> out;
  const Platform::Camera* camera = Platform::Camera::main(root.scene());
  if (!camera) return out;
  for (Platform::Text* t : root.GetComponentsInChildren<Platform::Text>()) {
    if (!t->isActiveAndEnabled() || t->text.empty() || t->DrawColor().a < 0.02f) continue;
    if (t->transform().localScale.x == 0 || t->transform().localScale.y == 0) continue;
    TextExtent e;
    e.text = t;
    e.path = PathUnder(root, t->gameObject());
    e.drawn = ScreenBox(*camera, t->transform(), t->DrawnRect());
    e.box = ScreenBox(*camera, t->transform(), t->rectTransform().rect());
    for (const Platform::GameObject* p = t->gameObject().parent(); p; p = p->parent())
      if (const auto* mask = p->GetComponent<Platform::Mask>(); mask && mask->enabled) e.masked = true;
    if (e.drawn.width <= 0 || e.drawn.height <= 0) continue;
    out.push_back(e);
  }
  return out;
}

// Within this much of a pixel, an edge counts as inside (anti-aliasing, rounding).
inline constexpr float kExtentSlackPixels = 1.0f;

inline bool Inside(const Platform::Rect& inner, const Platform::Rect& outer, float slack = kExtentSlackPixels) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.x + inner.width <= outer.x + outer.width + slack && inner.y + inner.height <= outer.y + outer.height + slack;
}

inline bool Overlap(const Platform::Rect& a, const Platform::Rect& b, float slack = kExtentSlackPixels) {
  return a.x + a.width > b.x + slack && b.x + b.width > a.x + slack && a.y + a.height > b.y + slack &&
         b.y + b.height > a.y + slack;
}

// What is wrong with the texts under root on a screen of that size, one line per fault naming
// the object(s). A name in ignored is a text that is left out; allowedPairs lists pairs of
// names ("Title|TitleShadow") that may overlap.
inline std::vector<std::string> TextLayoutFaults(Platform::GameObject& root, Platform::Vec2 screen,
                                                 const std::vector<std::string>& ignored = {},
                                                 const std::vector<std::string>& allowedPairs = {}) {
  std::vector<std::string> faults;
  auto listed = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  std::vector<TextExtent> shown = ShownTextExtents(root);
  shown.erase(std::remove_if(shown.begin(), shown.end(), [&](const TextExtent& e) { return listed(ignored, e.path); }),
              shown.end());
  const Platform::Rect screenRect{0, 0, screen.x, screen.y};
  for (const TextExtent& e : shown) {
    if (!Inside(e.drawn, e.box)) faults.push_back("'" + e.path + "' (\"" + e.text->text + "\") leaves its rectangle");
    if (!e.masked && !Inside(e.drawn, screenRect))
      faults.push_back("'" + e.path + "' (\"" + e.text->text + "\") leaves the screen");
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const TextExtent &a = shown[i], &b = shown[j];
      if (a.masked != b.masked || !Overlap(a.drawn, b.drawn)) continue;
      const std::string an = a.text->gameObject().name, bn = b.text->gameObject().name;
      if (listed(allowedPairs, an + "|" + bn) || listed(allowedPairs, bn + "|" + an)) continue;
      faults.push_back("'" + a.path + "' (\"" + a.text->text + "\") overlaps '" + b.path + "' (\"" + b.text->text + "\")");
    }
  return faults;
}

}  // namespace Tessarine::Testing
