/*
 * Each Tick passes the frame's wheel turns and then its touches to handler components on scene
 * objects. Began raycasts once and walks up from the hit object to choose a press target and a
 * drag target. Moved and Ended then work from those stored targets, and Ended raycasts again only
 * to decide on a tap. pointers_ holds one record for each tracked finger between its Began and its
 * end. Handlers receive copies of the event data, so the record stays the system's own.
 */
#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/system/Input.h"

namespace Tessarine::Platform {

namespace {

// The listening components of one object, taken before any is called (a callback may add
// components or destroy the object).
template <typename H>
std::vector<std::pair<Ref<Component>, H*>> HandlersOn(GameObject* object) {
  // The Ref is kept beside the raw handler pointer because the pointer alone cannot tell Send
  // whether the component still exists.
  std::vector<std::pair<Ref<Component>, H*>> out;
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return out;
  for (const auto& c : object->components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) out.emplace_back(c.get(), h);
  return out;
}

// An object whose handlers are all disabled does not listen, so the searches below go on to its
// parent.
template <typename H>
bool Listens(GameObject* object) {
  return !HandlersOn<H>(object).empty();
}

// The list is fixed before the first call, but each component is checked again just before its
// own, since an earlier handler may have destroyed or disabled it.
template <typename H, typename F>
void Send(GameObject* object, F&& call) {
  for (auto& [life, handler] : HandlersOn<H>(object))
    if (life.Get() && life->isActiveAndEnabled()) call(*handler);
}

// Any one of the three interfaces is enough: a child that only handles clicks takes the press from
// a parent that handles pointer-down.
GameObject* PressTargetFrom(GameObject* o) {
  for (; o; o = o->parent())
    if (Listens<IPointerDownHandler>(o) || Listens<IPointerUpHandler>(o) || Listens<IPointerClickHandler>(o)) return o;
  return nullptr;
}

// Searched apart from the press, so a touch on a button in a scroll view can press the button and
// drag the view.
GameObject* DragTargetFrom(GameObject* o) {
  for (; o; o = o->parent())
    if (Listens<IDragHandler>(o)) return o;
  return nullptr;
}

}  // namespace

// Scene and input are kept by reference and the destructor calls the scene, so both must outlive
// this object.
UIEventSystem::UIEventSystem(Scene& scene, Input& input) : scene_(scene), input_(input) {
  scene_.Provide<UIEventSystem>(this);
  scene_.AddSystem(this);
}

UIEventSystem::~UIEventSystem() {
  scene_.RemoveSystem(this);
  // The service is cleared only while it is still this object, so a system provided later stays in
  // place.
  if (scene_.Service<UIEventSystem>() == this) scene_.Provide<UIEventSystem>(nullptr);
}

GameObject* UIEventSystem::ObjectUnder(Vec2 screen) const {
  Graphic* hit = GraphicRaycaster::Raycast(scene_, screen);
  return hit ? &hit->gameObject() : nullptr;
}

// selected_ changes before OnDeselect runs, so a handler that reads the selection sees the new
// one, and a handler that sets it is not overwritten afterwards.
void UIEventSystem::SetSelected(Component* component) {
  Component* previous = selected_.Get();
  if (previous == component) return;
  selected_ = component;
  if (auto* h = dynamic_cast<ISelectHandler*>(previous)) h->OnDeselect();
}

void UIEventSystem::Tick() {
  // A wheel's turn goes to the nearest listener under the pointer; over anything else (the
  // board, an empty screen) it does nothing.
  for (const WheelTurn& turn : input_.wheelTurns()) {
    GameObject* o = ObjectUnder(turn.position);
    while (o && !Listens<IScrollHandler>(o)) o = o->parent();
    if (!o) continue;
    PointerEventData data;
    data.position = data.pressPosition = turn.position;
    data.scrollDelta = turn.notches;
    Send<IScrollHandler>(o, [&](IScrollHandler& h) { h.OnScroll(data); });
  }
  for (const Touch& t : input_.touches()) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.data.fingerId == t.fingerId; });
    switch (t.phase) {
      case TouchPhase::Began:
        if (it != pointers_.end()) pointers_.erase(it);
        Began(t);
        break;
      case TouchPhase::Moved:
        if (it != pointers_.end()) Moved(*it, t);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (it != pointers_.end()) {
          // The record is moved out and erased first, so Ended works on a local that changes to
          // pointers_ cannot invalidate.
          Pointer p = std::move(*it);
          pointers_.erase(it);
          Ended(p, t, t.phase == TouchPhase::Canceled);
        }
        break;
    }
  }
}

void UIEventSystem::Began(const Touch& t) {
  Pointer p;
  p.data.fingerId = t.fingerId;
  p.data.position = p.data.pressPosition = t.position;
  GameObject* hit = ObjectUnder(t.position);
  GameObject* press = PressTargetFrom(hit);
  GameObject* drag = DragTargetFrom(hit);
  // A press anywhere but on the focused widget takes its focus away.
  if (Component* sel = selected_.Get(); sel && (!press || press != &sel->gameObject())) SetSelected(nullptr);
  p.press = press;
  p.drag = drag;
  p.data.pointerPress = press;
  pointers_.push_back(p);
  const PointerEventData data = p.data;
  if (press) Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (drag) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

// The delta counts from the last position, the threshold from the press. With a threshold of 10, a
// press at (100, 100) moved to (106, 100) and then (106, 108) is 6 and then 10 away: the second
// move starts the drag, with delta (0, 8).
void UIEventSystem::Moved(Pointer& p, const Touch& t) {
  p.data.delta = t.position - p.data.position;
  p.data.position = t.position;
  GameObject* drag = p.drag.Get();
  if (!drag) return;
  if (!p.data.dragging && (t.position - p.data.pressPosition).Length() >= dragThreshold) {
    p.data.dragging = true;
    GameObject* press = p.press.Get();
    if (press && press != drag) {
      // The drag takes the touch: the press is released and will not tap.
      p.eligibleForClick = false;
      // Cleared before the copy is made, so the release carries no pointerPress and Ended does not
      // release the object a second time.
      p.press = nullptr;
      p.data.pointerPress = nullptr;
      const PointerEventData up = p.data;
      Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
    }
    const PointerEventData begin = p.data;
    Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(begin); });
  }
  if (p.data.dragging) {
    const PointerEventData data = p.data;
    if (GameObject* d = p.drag.Get()) Send<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
  }
}

// A cancelled touch still gets its release and end of drag, so handlers can leave their pressed or
// dragging state; only the click is withheld.
void UIEventSystem::Ended(Pointer& p, const Touch& t, bool canceled) {
  p.data.delta = t.position - p.data.position;
  p.data.position = t.position;
  const PointerEventData data = p.data;
  if (GameObject* press = p.press.Get()) {
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // A tap: released over the object it pressed.
    if (!canceled && p.eligibleForClick && !p.data.dragging && PressTargetFrom(ObjectUnder(t.position)) == press)
      Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (p.data.dragging)
    if (GameObject* drag = p.drag.Get()) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnEndDrag(data); });
}

}  // namespace Tessarine::Platform
