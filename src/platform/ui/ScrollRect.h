#pragma once
// A scroll view: dragging inside the viewport moves the content along the enabled axes; after
// a release the content glides on with its velocity (inertia, slowing by decelerationRate per
// second) and, past an end, springs back (Elastic) or stops at it (Clamped). A horizontal
// scroll view whose drag events snap the content to pages is the paged strip of the lobby and
// the settings. Positions and velocity are in the content's anchored units.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/PointerEvents.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace Tessarine::Platform {

class ScrollRect : public Component, public IDragHandler, public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // What moves; a child of the viewport.
  Ref<RectTransform> content;
  // The visible window (unset: this object's rectangle).
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  // Seconds the content takes to spring back from past an end.
  float elasticity = 0.1f;
  bool inertia = true;
  // The share of its velocity the gliding content keeps after one second.
  float decelerationRate = 0.135f;
  // The content's speed in anchored units per second, readable and settable (zero: no glide).
  Vec2 velocity;
  // How far one notch of the wheel moves the content, in anchored units.
  float scrollSensitivity = 120;

  // Called with the normalised position whenever the content moved.
  UIEvent<Vec2> onValueChanged;
  UIEvent<> onBeginDrag;
  UIEvent<> onEndDrag;

  // 0 at the left or bottom end, 1 at the right or top end.
  Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vec2 position);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float value);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float value);
  bool isDragging() const { return dragging_; }
  // Stops the glide (the velocity becomes zero).
  void StopMovement() { velocity = {}; }

  void LateUpdate() override;
  void OnDisable() override;
  void OnInitializePotentialDrag(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  void OnScroll(const PointerEventData& data) override;

 private:
  struct Bounds {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
  };
  RectTransform* View() const;
  // Both in the space of the content's parent, which is the space of its anchored position.
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  Vec2 Offset(Vec2 delta) const;
  void SetNormalized(int axis, float value);
  float Normalized(int axis) const;
  bool PointerInContentSpace(Vec2 screen, Vec2& local) const;
  void SetContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 pointerStart_, contentStart_, previous_;
  bool hasPrevious_ = false;
};

}  // namespace Tessarine::Platform
