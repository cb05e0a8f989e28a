/*
 * Checks transforms, cameras, rectangle layout and canvas scaling against numbers worked out by
 * hand. Each case builds a small scene of its own, sets plain fields on its objects, and compares
 * what the components compute from them within a small tolerance. Tests that need pixels provide a
 * Screen to the scene before using the camera or canvas, and layout results are read only after a
 * layout call has run.
 */
#include <gtest/gtest.h>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Scene.h"
#include "platform/render/Screen.h"

using namespace Tessarine::Platform;

namespace {

// Compares each axis within 0.001, as turns and divisions leave rounding in floats; the text names
// the case that failed.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

}  // namespace

// A child's point is scaled by the parent, then turned anticlockwise, then moved. In "scale and
// turn" (1, 1) scales to (2, 1) and a quarter turn makes it (-1, 2); in "turn then move" (1, 2)
// turns to (-1, -2) and moving by 5 gives (4, -2).
TEST(TransformMaths, LocalAndWorldPointsAgreeThroughParents) {
  struct Case {
    const char* name;
    Vec3 parentPos;
    float parentRot;
    Vec3 parentScale;
    Vec3 childLocal;
    Vec3 expectedWorld;
  };
  const Case cases[] = {
      {"translation only", {1, 2, 3}, 0, {1, 1, 1}, {1, 1, 1}, {2, 3, 4}},
      {"quarter turn", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"scale per axis", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
      {"turn then move", {5, 0, 0}, 180, {1, 1, 1}, {1, 2, 0}, {4, -2, 0}},
      {"scale and turn", {0, 0, 0}, 90, {2, 1, 1}, {1, 1, 0}, {-1, 2, 0}},
      {"mirrored", {0, 0, 0}, 0, {-1, 1, 1}, {3, 1, 0}, {-3, 1, 0}},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto* parent = scene.CreateObject("Parent");
    auto* child = scene.CreateObject("Child", parent);
    parent->transform().localPosition = c.parentPos;
    parent->transform().localRotationZ = c.parentRot;
    parent->transform().localScale = c.parentScale;
    child->transform().localPosition = c.childLocal;
    ExpectNear(child->transform().position(), c.expectedWorld, c.name);
    // The way back undoes the same steps in reverse, so it must return the child's local position,
    // mirrored and unevenly scaled parents included.
    ExpectNear(parent->transform().InverseTransformPoint(c.expectedWorld), c.childLocal, c.name);
    // SetPosition takes a world position and has to find the local one that yields it under this
    // parent.
    child->transform().SetPosition(c.expectedWorld + Vec3{1, 0, 0});
    ExpectNear(child->transform().position(), c.expectedWorld + Vec3{1, 0, 0}, c.name);
  }
}

// Half the view's height is orthographicSize, so a pixel scale is height / (2 × size). At 800
// pixels and size 10 that is 40 per unit: (5, 10) lands 200 and 400 pixels from the centre, at
// (400, 800). Screen z is the distance in front of the camera: world z 5 seen from -10 gives 15.
TEST(CameraMaths, WorldAndScreenPointsRoundTrip) {
  struct Case {
    const char* name;
    int width, height;
    float size;
    Vec3 camPos;
    Vec3 world;
    Vec3 expectedScreen;
  };
  const Case cases[] = {
      {"centre", 400, 800, 10, {0, 0, -10}, {0, 0, 0}, {200, 400, 10}},
      {"top right corner", 400, 800, 10, {0, 0, -10}, {5, 10, 0}, {400, 800, 10}},
      {"lower left corner", 400, 800, 10, {0, 0, -10}, {-5, -10, 0}, {0, 0, 10}},
      {"moved camera", 400, 800, 10, {3, -2, -10}, {3, -2, 5}, {200, 400, 15}},
      {"game reference camera", 1600, 2560, 12.8f, {0, 0, -10}, {1, 1, 0}, {900, 1380, 10}},
      {"landscape window", 1000, 500, 5, {0, 0, -10}, {10, 0, 0}, {1000, 250, 10}},
  };
  for (const Case& c : cases) {
    Scene scene;
    Screen screen(c.width, c.height);
    scene.Provide<Screen>(&screen);
    auto* o = scene.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().localPosition = c.camPos;
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = c.size;
    ASSERT_EQ(Camera::main(scene), cam);
    EXPECT_NEAR(cam->worldHeight(), 2 * c.size, 1e-4f) << c.name;
    // The width follows from the window's shape: 1000 × 500 at size 5 shows 10 units of height and
    // 20 of width.
    EXPECT_NEAR(cam->worldWidth(), 2 * c.size * c.width / c.height, 1e-3f) << c.name;
    ExpectNear(cam->WorldToScreenPoint(c.world), c.expectedScreen, c.name);
    ExpectNear(cam->ScreenToWorldPoint(c.expectedScreen), c.world, c.name);
  }
}

TEST(CameraMaths, MainCameraIsTheActiveTaggedOne) {
  Scene scene;
  auto* untagged = scene.CreateObject("Camera A");
  untagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), nullptr);
  auto* tagged = scene.CreateObject("Camera B");
  tagged->tag = "MainCamera";
  auto* cam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(scene), cam);
  // With the only tagged camera inactive there is no main camera; the untagged one, though active,
  // does not stand in.
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(scene), nullptr);
}

// The size is the anchors' span of the parent plus sizeDelta: stretched with -100 gives 1000 - 100
// = 900. The place is the anchor point plus anchoredPosition, measured from the parent's middle:
// the top-left anchor is (-500, 1000), and (10, -20) from there is (-490, 980).
TEST(RectTransformMaths, AnchorsPivotAndSizePlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vec2 expectedSize;
    Vec2 expectedLocal;  // the child's pivot in the parent's space
  };
  // The parent is 1000 × 2000 with its pivot in the middle.
  const Case cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {100, 50}, {0, 0}},
      {"stretched full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1000, 2000}, {0, 0}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}, {900, 1800}, {0, 0}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {200, 100}, {-490, 980}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0}, {1000, 300}, {0, -1000}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 50}, {-5, 0}, {50, 50}, {495, 0}},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto* parent = scene.CreateObject("Parent");
    auto* prt = parent->AddComponent<RectTransform>();
    prt->sizeDelta = {1000, 2000};
    auto* child = scene.CreateObject("Child", parent);
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->anchoredPosition = c.anchoredPosition;
    // Only the parent is laid out; its call must reach the child.
    prt->ApplyLayout();
    EXPECT_NEAR(rt->size().x, c.expectedSize.x, 1e-3f) << c.name;
    EXPECT_NEAR(rt->size().y, c.expectedSize.y, 1e-3f) << c.name;
    EXPECT_NEAR(child->transform().localPosition.x, c.expectedLocal.x, 1e-3f) << c.name;
    EXPECT_NEAR(child->transform().localPosition.y, c.expectedLocal.y, 1e-3f) << c.name;
    // The rectangle is given relative to its own pivot, so a pivot on the right edge of a width of
    // 50 starts it at -50.
    EXPECT_NEAR(rt->rect().x, -c.pivot.x * c.expectedSize.x, 1e-3f) << c.name;
  }
}

// Both the transform and the anchored position may be written between layouts, and ApplyLayout
// carries whichever changed over to the other. The lower-left anchor is at -500, so x goes from
// -400 to -350 as the anchored 100 becomes 150, and an anchored 0 brings it back to -500.
TEST(RectTransformMaths, MovingTheTransformMovesTheAnchoredPosition) {
  Scene scene;
  auto* parent = scene.CreateObject("Parent");
  parent->AddComponent<RectTransform>()->sizeDelta = {1000, 1000};
  auto* child = scene.CreateObject("Child", parent);
  auto* rt = child->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->SetAnchoredPosition({100, 100});
  EXPECT_NEAR(child->transform().localPosition.x, -400, 1e-3f);
  child->transform().localPosition.x += 50;  // a tween moving the transform
  rt->ApplyLayout();
  EXPECT_NEAR(rt->anchoredPosition.x, 150, 1e-3f);
  EXPECT_NEAR(child->transform().localPosition.x, -350, 1e-3f);
  rt->anchoredPosition = {0, 0};  // a tween moving the anchored position
  rt->ApplyLayout();
  EXPECT_NEAR(child->transform().localPosition.x, -500, 1e-3f);
}

// match 0 takes the scale from the width over 1600, match 1 from the height over 2560. Between
// them the blend is geometric: 800 × 2560 has ratios 0.5 and 1, and half way is the square root of
// 0.5, 0.7071, where a plain average would give 0.75. The size in units is pixels divided by that
// scale.
TEST(CanvasMaths, ReferenceCanvasScalesToTheScreen) {
  struct Case {
    const char* name;
    int width, height;
    float match;
    float expectedScale;  // pixels per UI unit
    Vec2 expectedUnits;
  };
  const Case cases[] = {
      {"reference screen", 1600, 2560, 1, 1, {1600, 2560}},
      {"half size, keeps height", 800, 1280, 1, 0.5f, {1600, 2560}},
      {"tall phone keeps height", 1080, 2400, 1, 2400.0f / 2560, {1080 * 2560.0f / 2400, 2560}},
      {"tall phone keeps width", 1080, 2400, 0, 1080.0f / 1600, {1600, 2400 * 1600.0f / 1080}},
      {"blend of both", 800, 2560, 0.5f, 0.7071068f, {800 / 0.7071068f, 2560 / 0.7071068f}},
  };
  for (const Case& c : cases) {
    Scene scene;
    Screen screen(c.width, c.height);
    scene.Provide<Screen>(&screen);
    auto* camObject = scene.CreateObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform().localPosition = {0, 0, -10};
    // Size 12.8 makes the view 25.6 units high, the height the canvas must fill below.
    camObject->AddComponent<Camera>()->orthographicSize = 12.8f;
    auto* canvasObject = scene.CreateObject("CanvasUI");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->matchWidthOrHeight = c.match;
    canvas->UpdateLayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4f) << c.name;
    const Vec2 units = canvasObject->GetComponent<RectTransform>()->size();
    EXPECT_NEAR(units.x, c.expectedUnits.x, 0.05f) << c.name;
    EXPECT_NEAR(units.y, c.expectedUnits.y, 0.05f) << c.name;
    // The canvas covers the camera's view exactly.
    const float worldPerUnit = canvasObject->transform().localScale.x;
    EXPECT_NEAR(units.y * worldPerUnit, 25.6f, 1e-3f) << c.name;
    // The camera stands at z -10, so the canvas lies 100 units in front of it.
    EXPECT_NEAR(canvasObject->transform().position().z, 90, 1e-3f) << c.name;
  }
}
