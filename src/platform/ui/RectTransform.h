#pragma once
// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot, size delta and anchored position, as the UI layouts of the game are authored. It
// places its object's transform; moving the transform directly moves the anchored position too.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size added to the anchored span of the parent (the size itself when both anchors agree).
  Vec2 sizeDelta{100, 100};
  // Offset of the pivot from the anchors' reference point, in the parent's units.
  Vec2 anchoredPosition;

  // Setters that re-place the object and its descendants at once.
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 delta);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 newPivot);
  // Sets the size itself, whatever the anchors.
  void SetSize(Vec2 size);

  // The rectangle in the object's own space, relative to its pivot.
  Rect rect() const;
  Vec2 size() const;
  // The RectTransform of the parent object, if any.
  RectTransform* parentRectTransform() const;
  // The reference point of the anchors in the parent's space, where a zero anchored position puts the pivot.
  Vec2 AnchorReference() const;
  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec3 corners[4]) const;
  // Whether a world point lies inside the rectangle (rotation and scale included).
  bool ContainsWorldPoint(Vec2 world) const;

  // Re-places this object and its descendants from their anchors (the engine does it each frame).
  void ApplyLayout();

  void Awake() override;

 private:
  void ApplySelf();
  void ApplySelfAt(Vec2 anchorReference);
  Vec2 SizeWithin(Vec2 parentSize) const;
  Rect RectOfSize(Vec2 size) const;
  Vec2 AnchorReferenceIn(Rect parentRect) const;
  static void LayOutChildren(const GameObject& object, const RectTransform* parent, Vec2 parentSize);
  Vec2 appliedLocal_;
  bool applied_ = false;
};

}  // namespace Tessarine::Platform
