/*
 * Lays out, draws and hit-tests a tree of UI objects. UpdateLayout fits a root canvas to its
 * camera, Render walks the tree with alpha and clip state pushed around each subtree, and
 * CollectRaycastHits walks it in the same order to gather the graphics under a point. The two
 * walks must agree on order, activity and masks, or touches would reach something other than what
 * is seen.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

namespace {

// The alpha a node's canvas groups apply to it and its subtree, and whether one of them cuts
// the groups above off.
float GroupAlpha(const GameObject& object, bool& ignoreParents) {
  float alpha = 1;
  ignoreParents = false;
  if (!object.GetComponent<CanvasGroup>()) return alpha;  // most objects have none
  for (auto* g : object.GetComponents<CanvasGroup>()) {
    if (!g->enabled) continue;
    // Several groups on one object multiply: 0.5 and 0.5 give 0.25.
    alpha *= g->alpha;
    ignoreParents = ignoreParents || g->ignoreParentGroups;
  }
  return alpha;
}

// Draws an object's own graphics, then its children in order, so later siblings cover earlier
// ones. Each push needs its matching pop after the children, or the state would leak into the
// siblings.
void DrawNode(GameObject& object, RenderContext& context) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  bool ignoreParents = false;
  const float groupAlpha = GroupAlpha(object, ignoreParents);
  if (groupAlpha <= 0) return;  // nothing of the subtree shows
  // A group with alpha 1 must still be pushed when it ignores its parents, since the push is what
  // cuts off the inherited alpha.
  const bool grouped = groupAlpha < 1 || ignoreParents;
  if (grouped) context.PushAlpha(groupAlpha, ignoreParents);
  Mask* mask = object.GetComponent<Mask>();
  if (mask && !mask->enabled) mask = nullptr;
  // The cheap lookup spares objects without a graphic the cast of each component.
  if (object.GetComponent<Graphic>())
    for (const auto& c : object.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->enabled || g->IsDestroyed()) continue;
      if (mask && !mask->showMaskGraphic) continue;
      g->DrawGraphic(context);
    }
  if (mask) {
    auto* rt = object.GetComponent<RectTransform>();
    // Pushed after the object's own graphics, so the mask clips its descendants but not itself.
    context.PushClip(rt ? context.PixelBounds(object.transform().LocalToWorld(), rt->rect()) : Rect{});
  }
  for (GameObject* child : object.children()) DrawNode(*child, context);
  if (mask) context.PopClip();
  if (grouped) context.PopAlpha();
}

// raycastsAllowed is passed by value, so a group's effect ends with its subtree. If it arrives
// false, a blocking group that ignores its parents turns it true again for what lies below.
void CollectHits(const GameObject& object, Vec2 world, std::vector<Graphic*>& hits, bool raycastsAllowed) {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  // A group that does not block ray casts lets touches through its subtree, unless a group
  // below it ignores it.
  if (object.GetComponent<CanvasGroup>())
    for (auto* g : object.GetComponents<CanvasGroup>())
      if (g->enabled) raycastsAllowed = (g->ignoreParentGroups || raycastsAllowed) && g->blocksRaycasts;
  const Mask* mask = object.GetComponent<Mask>();
  auto* rt = object.GetComponent<RectTransform>();
  const bool inside = rt && rt->ContainsWorldPoint(world);
  if (raycastsAllowed && inside && object.GetComponent<Graphic>())
    for (const auto& c : object.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled && !g->IsDestroyed() && g->raycastTarget && inside) hits.push_back(g);
    }
  if (mask && mask->enabled && !inside) return;  // a masked-out point reaches no descendant
  for (GameObject* child : object.children()) CollectHits(*child, world, hits, raycastsAllowed);
}

}  // namespace

void Canvas::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

Camera* Canvas::CameraInUse() const {
  if (worldCamera && !worldCamera->IsDestroyed()) return worldCamera;
  return Camera::main(scene());
}

float Canvas::scaleFactor() const {
  if (renderMode == CanvasRenderMode::WorldSpace) return 1;
  const Camera* cam = CameraInUse();
  // Guards the divisions and logarithms below against a missing camera or an empty reference size.
  if (!cam || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float logW = std::log2(static_cast<float>(cam->pixelWidth()) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(cam->pixelHeight()) / referenceResolution.y);
  // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at a
  // match of 0.5 give 1, where a plain average would give 1.25.
  return std::exp2(Lerp(logW, logH, matchWidthOrHeight));
}

bool Canvas::isRootCanvas() const {
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (GameObject* o = gameObject().parent(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled) root = c;
  // The loop does not stop at the first canvas found, so root ends as the topmost enabled one.
  return root;
}

Rect Canvas::pixelRect() const {
  const Camera* cam = CameraInUse();
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && cam)
    return {0, 0, static_cast<float>(cam->pixelWidth()), static_cast<float>(cam->pixelHeight())};
  const auto* rt = gameObject().GetComponent<RectTransform>();
  const Vec2 s = rt ? rt->size() : Vec2{};
  return {0, 0, s.x, s.y};
}

void Canvas::UpdateLayout() {
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  const Camera* cam = CameraInUse();
  // A nested canvas skips this block and keeps its own size and place.
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && cam && isRootCanvas()) {
    const float sf = scaleFactor();
    // A 1080 x 1920 screen with the default reference and match has a scale of 0.75, so the canvas
    // measures 1440 x 2560 units.
    const Vec2 units{static_cast<float>(cam->pixelWidth()) / sf, static_cast<float>(cam->pixelHeight()) / sf};
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = units;
    const Vec3 camPos = cam->transform().position();
    Transform& t = transform();
    t.SetPosition({camPos.x, camPos.y, camPos.z + planeDistance});
    t.SetRotationZ(0);
    // Makes the canvas height in units span exactly the camera's world height.
    const float worldPerUnit = cam->worldHeight() / units.y;
    t.localScale = {worldPerUnit, worldPerUnit, 1};
  }
  // Comes last, because the layout works from the size set above.
  rt->ApplyLayout();
}

void Canvas::Render(RenderContext& context) {
  // A nested canvas is reached by its root's walk and would otherwise be drawn twice.
  if (!isRootCanvas()) return;
  DrawNode(gameObject(), context);
}

void Canvas::CollectRaycastHits(Vec2 worldPoint, std::vector<Graphic*>& hits) const {
  // The starting flag brings in the groups on ancestors, which the downward walk never visits.
  CollectHits(gameObject(), worldPoint, hits, CanvasGroup::AllowsRaycasts(gameObject()));
}

}  // namespace Tessarine::Platform
