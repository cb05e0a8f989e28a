#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

void RectTransform::Awake() {
  // An object that already stands somewhere keeps its place.
  anchoredPosition = transform().localPosition.xy() - AnchorReference();
  appliedLocal_ = transform().localPosition.xy();
  applied_ = true;
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::size() const {
  const RectTransform* parent = parentRectTransform();
  const Vec2 ps = parent ? parent->size() : Vec2{};
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRectTransform();
  if (!parent) return {};
  const Rect pr = parent->rect();
  return {pr.x + pr.width * Lerp(anchorMin.x, anchorMax.x, pivot.x), pr.y + pr.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::ApplySelf() {
  Transform& t = transform();
  const Vec2 local = t.localPosition.xy();
  if (applied_ && !(local == appliedLocal_)) anchoredPosition = anchoredPosition + (local - appliedLocal_);
  const Vec2 target = AnchorReference() + anchoredPosition;
  t.localPosition.x = target.x;
  t.localPosition.y = target.y;
  appliedLocal_ = target;
  applied_ = true;
}

namespace {
void LayOutChildren(const GameObject& object) {
  for (GameObject* child : object.children())
    if (auto* rt = child->GetComponent<RectTransform>()) rt->ApplyLayout();
    else LayOutChildren(*child);  // a plain object between UI objects
}
}  // namespace

void RectTransform::ApplyLayout() {
  ApplySelf();
  LayOutChildren(gameObject());
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  ApplySelf();  // fold in any direct move first, so it is not applied twice
  anchoredPosition = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vec2 delta) {
  sizeDelta = delta;
  ApplyLayout();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  ApplySelf();
  anchorMin = min;
  anchorMax = max;
  ApplyLayout();
}

void RectTransform::SetPivot(Vec2 newPivot) {
  ApplySelf();
  pivot = newPivot;
  ApplyLayout();
}

void RectTransform::SetSize(Vec2 s) {
  const RectTransform* parent = parentRectTransform();
  const Vec2 ps = parent ? parent->size() : Vec2{};
  SetSizeDelta({s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)});
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(Vec3(local[i], 0));
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Mat3 m = transform().LocalToWorld();
  if (m.Determinant() == 0) return false;
  return rect().Contains(m.Inverse().Apply(world));
}

}  // namespace Tessarine::Platform
