#pragma once
// What UI components implement to hear about touches: presses, releases, taps and drags, sent
// by the scene's UIEventSystem to the object under the touch or its nearest ancestor that
// listens.
#include "platform/scene/Math.h"

namespace Tessarine::Platform {

class GameObject;

// One touch as the UI sees it, in screen pixels from the lower-left corner.
struct PointerEventData {
  int fingerId = 0;
  Vec2 position;
  Vec2 pressPosition;
  Vec2 delta;  // moved since the last event of this touch
  Vec2 scrollDelta;  // a wheel's turn, in notches (y up)
  bool dragging = false;
  // The object that took the press (a button); nullptr once a drag took the touch away.
  GameObject* pointerPress = nullptr;
};

// Told when a touch goes down on the object.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Told when the touch that went down on the object lifts, or a drag takes it away.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Told when a touch goes down and lifts on the object without becoming a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Told when a touch that began on the object (or a descendant) moves beyond the drag
// threshold, while it moves, and when it lifts.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  // At the press, before it is known whether it becomes a drag (a scroll view stops there).
  virtual void OnInitializePotentialDrag(const PointerEventData&) {}
  virtual void OnBeginDrag(const PointerEventData& data) = 0;
  virtual void OnDrag(const PointerEventData& data) = 0;
  virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Told when the mouse wheel turns over the object (or a descendant that does not listen).
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& data) = 0;
};

// A widget that holds the keyboard focus (a text input) and is told when it loses it.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Tessarine::Platform
