#pragma once
// Turns the frame's touches into UI events: the topmost graphic under a new touch picks the
// object that takes the press (the nearest one with a press, release or tap handler) and the
// one that takes a drag (the nearest drag handler). A touch that moves beyond the drag
// threshold becomes a drag and its press is released without a tap, so a drag that starts on
// a button inside a scroll view scrolls instead of pressing the button.
//
// Set-up: `UIEventSystem events(scene, input);` provides itself as the scene's UIEventSystem
// service and adds itself to the scene's systems (both undone when it goes).
#include <vector>

#include "platform/system/Input.h"
#include "platform/ui/PointerEvents.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

class Component;

class UIEventSystem final : public SceneSystem {
 public:
  UIEventSystem(Scene& scene, Input& input);
  ~UIEventSystem() override;
  UIEventSystem(const UIEventSystem&) = delete;
  UIEventSystem& operator=(const UIEventSystem&) = delete;

  void Tick() override;
  int order() const override { return -100; }  // before routines and tweens see the frame

  // Screen pixels a touch must move before it counts as a drag.
  float dragThreshold = 10;

  // The widget holding the keyboard focus (a text input), if any.
  Component* selected() const { return selected_.Get(); }
  // Gives the focus to a widget (nullptr: to none); the previous one is told it lost it.
  void SetSelected(Component* component);
  // Whether any touch is pressing or dragging a UI object now.
  bool IsPointerBusy() const { return !pointers_.empty(); }

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press;
    Ref<GameObject> drag;
    bool eligibleForClick = true;
  };
  void Began(const Touch& touch);
  void Moved(Pointer& p, const Touch& touch);
  void Ended(Pointer& p, const Touch& touch, bool canceled);
  GameObject* ObjectUnder(Vec2 screen) const;

  Scene& scene_;
  Input& input_;
  std::vector<Pointer> pointers_;
  Ref<Component> selected_;
};

}  // namespace Tessarine::Platform
