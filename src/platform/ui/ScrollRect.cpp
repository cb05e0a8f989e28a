/*
 * Moves a content rectangle behind a view in answer to drags, the wheel, code and its own
 * momentum. The geometry is worked out in the space of the content's parent, where ViewBounds,
 * ContentBounds and the converted pointer can be compared directly with the anchored position.
 * Offset is the shared rule for the ends: it gives the correction that brings the content back to
 * cover the view. Drag and wheel handlers move the content at once, while LateUpdate runs the
 * glide and spring, measures the velocity of a drag and reports movement by comparing with the
 * position of its previous run.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/scene/Camera.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content goes when pulled past an end: less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  // The result keeps the sign of the pull and approaches viewSize without reaching it. In a view
  // of 400, a pull of 100 gives 400 * (1 - 1 / 1.1375), about 48.
  if (viewSize <= 0) return 0;
  const float s = std::fabs(overStretching);
  return (1 - 1 / (s * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards a target (the springing back of an elastic end).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x). It stays between 0 and 1 for any positive step, so a long frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // True when the step reached or passed the target from either side; stopping there prevents
  // oscillation.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = 0;
  }
  return out;
}

Mat3 ParentWorldToLocal(const Transform& t) {
  const Transform* parent = t.parent();
  return parent ? parent->WorldToLocal() : Mat3::Identity();
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  if (!view || !c) return {};
  // Goes through world space, so the view need not be the content's direct parent. If it is
  // rotated against that parent, the result is the box enclosing its four corners.
  const Mat3 m = ParentWorldToLocal(c->transform()) * view->transform().LocalToWorld();
  const Rect r = view->rect();
  Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
    const Vec2 p = m.Apply(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* c = content.Get();
  if (!c) return {};
  const Rect r = c->rect();
  // Built from the anchors and anchored position, the same values the movement code changes, with
  // the local scale applied but no rotation.
  const Vec2 at = c->AnchorReference() + c->anchoredPosition;
  const Vec2 scale{c->transform().localScale.x, c->transform().localScale.y};
  Bounds b{{at.x + r.x * scale.x, at.y + r.y * scale.y}, {at.x + (r.x + r.width) * scale.x, at.y + (r.y + r.height) * scale.y}};
  // Content smaller than the view fills it around its pivot, so it has nowhere to scroll.
  const Bounds v = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Axis(v.size(), axis) - Axis(b.size(), axis);
    if (excess <= 0) continue;
    // The pivot decides which edge stays put. With a view of 400 and content from 300 to 400 with
    // pivot 1, the shift is -150, the centre moves from 350 to 200 and the bounds become 0 to 400.
    const float shift = -excess * (Axis(c->pivot, axis) - 0.5f);
    const float centre = (Axis(b.min, axis) + Axis(b.max, axis)) / 2 + shift;
    Axis(b.min, axis) = centre - Axis(v.size(), axis) / 2;
    Axis(b.max, axis) = centre + Axis(v.size(), axis) / 2;
  }
  return b;
}

// Returns what must be added, after moving the content by delta, to leave no gap at an end; zero
// means no correction. If the view's top is at 400 and the content's top would be at 350, y is 50.
// ContentBounds is never smaller than the view, so two opposite ends cannot both show a gap.
Vec2 ScrollRect::Offset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  const Bounds v = ViewBounds();
  const Bounds c = ContentBounds();
  if (horizontal) {
    const float min = c.min.x + delta.x, max = c.max.x + delta.x;
    if (min > v.min.x) offset.x = v.min.x - min;
    else if (max < v.max.x) offset.x = v.max.x - max;
  }
  if (vertical) {
    const float min = c.min.y + delta.y, max = c.max.y + delta.y;
    if (max < v.max.y) offset.y = v.max.y - max;
    else if (min > v.min.y) offset.y = v.min.y - min;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  if (!(position == c->anchoredPosition)) c->SetAnchoredPosition(position);
}

float ScrollRect::Normalized(int axis) const {
  if (!content) return 0;
  const Bounds v = ViewBounds(), c = ContentBounds();
  const float hidden = Axis(c.size(), axis) - Axis(v.size(), axis);
  // Nothing is hidden, so dividing would fail or explode; the answer is just one end or the other.
  if (hidden <= 1e-4f) return Axis(v.min, axis) > Axis(c.min, axis) + 1e-4f ? 1.0f : 0.0f;
  // With a view of 400 from 0 and content of 1000 starting at -150, this is 150 / 600 = 0.25.
  // Content pulled past an end gives values below 0 or above 1.
  return (Axis(v.min, axis) - Axis(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* ct = content.Get();
  if (!ct) return;
  const Bounds v = ViewBounds(), c = ContentBounds();
  const float hidden = Axis(c.size(), axis) - Axis(v.size(), axis);
  // The inverse of Normalized: 0.25 with 600 hidden wants the content's lower edge 150 below the
  // view's. The value is not clamped, and the velocity is left as it is.
  const float wantedMin = Axis(v.min, axis) - value * hidden;
  Vec2 position = ct->anchoredPosition;
  Axis(position, axis) += wantedMin - Axis(c.min, axis);
  if (std::fabs(Axis(position, axis) - Axis(ct->anchoredPosition, axis)) > 1e-4f) ct->SetAnchoredPosition(position);
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }
void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalized(0, position.x);
  SetNormalized(1, position.y);
}

bool ScrollRect::PointerInContentSpace(Vec2 screen, Vec2& local) const {
  const Camera* cam = Camera::main(scene());
  RectTransform* c = content.Get();
  if (!cam || !c) return false;
  const Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  local = ParentWorldToLocal(c->transform()).Apply(world);
  return true;
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  if (!PointerInContentSpace(data.position, pointerStart_)) return;
  // OnDrag measures from this pair of start points instead of adding up steps, so errors do not
  // accumulate and the content returns with the finger after being held at an end.
  contentStart_ = c->anchoredPosition;
  dragging_ = true;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!dragging_ || !c) return;
  Vec2 pointer;
  if (!PointerInContentSpace(data.position, pointer)) return;
  Vec2 position = contentStart_ + (pointer - pointerStart_);
  // Offset expects a move relative to where the content is now, not to where the drag began.
  const Vec2 offset = Offset(position - c->anchoredPosition);
  position = position + offset;
  // The position now sits exactly at the end; subtracting the damped pull lets it go past by a
  // reduced amount.
  if (movementType == MovementType::Elastic) {
    const Bounds v = ViewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, v.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, v.size().y);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
  // Ignores an end without a begun drag, for instance after OnDisable cleared the flag.
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled() || dragging_) return;
  // Turning the wheel towards the player shows what lies below, or to the right in a view that
  // only scrolls sideways (where a touchpad's sideways scroll counts as well).
  const float down = -data.scrollDelta.y;
  Vec2 delta;
  if (vertical) delta.y = down * scrollSensitivity;
  if (horizontal) {
    const float sideways = data.scrollDelta.x;
    // One notch towards the player (y = -1) makes down 1, which moves the content up by
    // scrollSensitivity, or left in a sideways view. When both axes are enabled, the vertical turn
    // is kept out of x.
    const float right = vertical || std::fabs(sideways) > std::fabs(down) ? sideways : down;
    delta.x = -right * scrollSensitivity;
  }
  if (delta == Vec2{}) return;
  velocity = {};
  // The wheel never pulls past an end; a paged view hears a drag begin and end, and settles.
  Vec2 position = c->anchoredPosition + delta;
  if (movementType != MovementType::Unrestricted) position = position + Offset(position - c->anchoredPosition);
  onBeginDrag.Invoke();
  SetContentPosition(position);
  onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  const Clock* clock = scene().Service<Clock>();
  // Unscaled time keeps the glide running whatever the game's time scale; without a clock dt is 0
  // and nothing glides.
  const float dt = clock ? clock->unscaledDeltaTime() : 0;
  if (!horizontal) velocity.x = 0;
  if (!vertical) velocity.y = 0;
  const Vec2 offset = Offset({});
  if (!dragging_ && dt > 0 && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity, axis);
      float& p = Axis(position, axis);
      // An axis past its end springs back even with inertia off, and its velocity serves as the
      // spring's speed, so a fast glide runs on a little before returning.
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the slowing independent of the frame rate: 1000 at 0.135 is
        // 135 after one second, however many frames that took.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position = position + Offset(position - c->anchoredPosition);
    SetContentPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrevious_) {
    // previous_ still holds the last run's position, so this must come before it is updated below.
    // Blending smooths uneven touch input: at 60 frames per second each frame takes a sixth of the
    // new measurement. The result drives the glide after release.
    const Vec2 measured = (c->anchoredPosition - previous_) / dt;
    velocity = Lerp(velocity, measured, std::min(1.0f, dt * 10));
  }
  if (hasPrevious_ && !(c->anchoredPosition == previous_)) onValueChanged.Invoke(normalizedPosition());
  // Read again after the event, so a move made by a listener is not reported as a new change next
  // time.
  previous_ = c->anchoredPosition;
  hasPrevious_ = true;
}

}  // namespace Tessarine::Platform
