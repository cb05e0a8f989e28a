/*
 * Turns anchors, pivot, size delta and anchored position into the local position of a UI object.
 * Sizes are derived from the parent's size, and positions from a reference point in the parent's
 * rectangle. The setters change a field and then run ApplyLayout, which places this object first
 * and its descendants after it. The last position written is remembered, so a direct move of the
 * transform can be told apart and kept.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Platform {

void RectTransform::Awake() {
  // An object that already stands somewhere keeps its place.
  anchoredPosition = transform().localPosition.xy() - AnchorReference();
  // The current position counts as already applied, so the next layout does not take it for a
  // direct move.
  appliedLocal_ = transform().localPosition.xy();
  applied_ = true;
}

RectTransform* RectTransform::parentRectTransform() const {
  GameObject* p = gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::SizeWithin(Vec2 parentSize) const {
  // Anchors from 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380.
  return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Vec2 RectTransform::size() const {
  const RectTransform* parent = parentRectTransform();
  // Each call climbs through the parents; without a parent rectangle the size is simply sizeDelta.
  return SizeWithin(parent ? parent->size() : Vec2{});
}

Rect RectTransform::rect() const { return RectOfSize(size()); }

Rect RectTransform::RectOfSize(Vec2 s) const { return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y}; }

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRectTransform();
  return parent ? AnchorReferenceIn(parent->rect()) : Vec2{};
}

Vec2 RectTransform::AnchorReferenceIn(Rect pr) const {
  // The pivot picks the point between the two anchors. In a parent 400 wide with a centred pivot,
  // anchors 0 and 1 and a pivot of 0.25 give -200 + 100 = -100.
  return {pr.x + pr.width * Lerp(anchorMin.x, anchorMax.x, pivot.x), pr.y + pr.height * Lerp(anchorMin.y, anchorMax.y, pivot.y)};
}

void RectTransform::ApplySelf() {
  const RectTransform* parent = parentRectTransform();
  ApplySelfAt(parent ? AnchorReferenceIn(parent->rect()) : Vec2{});
}

void RectTransform::ApplySelfAt(Vec2 anchorReference) {
  Transform& t = transform();
  const Vec2 local = t.localPosition.xy();
  // If the layout last wrote x 30 and other code set it to 50, the anchored position grows by 20,
  // so the move survives the write below.
  if (applied_ && !(local == appliedLocal_)) anchoredPosition = anchoredPosition + (local - appliedLocal_);
  const Vec2 target = anchorReference + anchoredPosition;
  t.localPosition.x = target.x;
  t.localPosition.y = target.y;
  appliedLocal_ = target;
  applied_ = true;
}

// Sizes do not change while positions are applied, so each rectangle's size is worked out
// once on the way down rather than again from the top for every descendant.
void RectTransform::LayOutChildren(const GameObject& object, const RectTransform* parent, Vec2 parentSize) {
  for (GameObject* child : object.children())
    if (auto* rt = child->GetComponent<RectTransform>()) {
      if (parent) rt->ApplySelfAt(rt->AnchorReferenceIn(parent->RectOfSize(parentSize)));
      else rt->ApplySelfAt({});
      LayOutChildren(*child, rt, rt->SizeWithin(parent ? parentSize : Vec2{}));
    } else {
      // The chain of sizes starts afresh below it, matching parentRectTransform, which looks only
      // at the direct parent.
      LayOutChildren(*child, nullptr, {});  // a plain object between UI objects
    }
}

void RectTransform::ApplyLayout() {
  ApplySelf();
  LayOutChildren(gameObject(), this, size());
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
  // The anchored position and size delta keep their values, so the rectangle itself may move or
  // change size.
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
  // The inverse of SizeWithin: a width of 380 across the whole of a parent 400 wide needs a delta
  // of -20.
  SetSizeDelta({s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)});
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
  const Rect r = rect();
  const Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  for (int i = 0; i < 4; ++i) corners[i] = transform().TransformPoint(Vec3(local[i], 0));
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
  const Mat3 m = transform().LocalToWorld();
  // A scale of zero leaves no inverse, so such a rectangle contains no point.
  if (m.Determinant() == 0) return false;
  return rect().Contains(m.Inverse().Apply(world));
}

}  // namespace Tessarine::Platform
