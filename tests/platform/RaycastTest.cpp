/*
 * Tests which box collider a point query reports when several overlap, which ones it leaves out,
 * and where a box lies once its transform is applied. Each test builds a small Scene, places
 * colliders in it and asks Physics2D about one point. No frame is run in between, so changes to
 * activity, enabling or destruction must show in the very next query.
 */
#include <gtest/gtest.h>

#include "platform/scene/BoxCollider2D.h"
#include "platform/scene/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"

using namespace Tessarine::Platform;

namespace {

GameObject* AddBox(Scene& scene, const std::string& name, Vec3 position, GameObject* parent = nullptr) {
  auto* o = scene.CreateObject(name, parent);
  o->transform().localPosition = position;
  // Without rotation or scale the box reaches one unit to each side of the object, so boxes that
  // differ only in z all contain the points queried here.
  o->AddComponent<BoxCollider2D>()->size = {2, 2};
  return o;
}

}  // namespace

TEST(Raycast, TopmostIsTheLastDrawn) {
  struct Box {
    const char* name;
    int layer, order;
    float z;
    bool hasRenderer;
  };
  struct Case {
    const char* what;
    std::vector<Box> boxes;  // in tree order
    const char* expected;
  };
  // Keys are compared in the order layer, order, z, tree position, and a later key counts only
  // when the earlier ones tie. A smaller z is nearer the camera. In the last case A has no
  // renderer and still wins, because its assumed order 0 is above B's -1.
  const Case cases[] = {
      {"later in the tree wins a tie", {{"A", 0, 0, 0, true}, {"B", 0, 0, 0, true}}, "B"},
      {"nearer the camera wins", {{"A", 0, 0, -1, true}, {"B", 0, 0, 0, true}}, "A"},
      {"higher order beats nearer", {{"A", 0, 5, 3, true}, {"B", 0, 0, -3, true}}, "A"},
      {"higher layer beats higher order", {{"A", 1, 0, 0, true}, {"B", 0, 9, 0, true}}, "A"},
      {"no renderer counts as layer 0, order 0", {{"A", 0, 0, 0, false}, {"B", 0, -1, 0, true}}, "A"},
  };
  for (const Case& c : cases) {
    Scene scene;
    for (const Box& b : c.boxes) {
      auto* o = AddBox(scene, b.name, {0, 0, b.z});
      if (b.hasRenderer) {
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sortingLayer = b.layer;
        r->sortingOrder = b.order;
      }
    }
    const RaycastHit2D hit = Physics2D::Raycast(scene, {0.5f, 0.5f});
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit.name, c.expected) << c.what;
    // The single hit picks one box, while RaycastAll must still report all the overlapping ones.
    EXPECT_EQ(Physics2D::RaycastAll(scene, {0.5f, 0.5f}).size(), c.boxes.size()) << c.what;
  }
}

TEST(Raycast, HiddenObjectsAndDisabledCollidersAreNeverHit) {
  Scene scene;
  auto* bottom = AddBox(scene, "Bottom", {0, 0, 0});
  auto* group = scene.CreateObject("Group");
  auto* top = AddBox(scene, "Top", {0, 0, -1}, group);
  // Top wins by its z of -1; hiding its group then uncovers Bottom at the same point.
  EXPECT_EQ(Physics2D::Raycast(scene, {0, 0}).gameObject, top);
  group->SetActive(false);
  EXPECT_EQ(Physics2D::Raycast(scene, {0, 0}).gameObject, bottom);
  bottom->GetComponent<BoxCollider2D>()->enabled = false;
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}));
  group->SetActive(true);
  // The group is shown again first, so only the pending destruction can keep Top from being hit.
  // Bottom's collider is still disabled.
  scene.Destroy(top);
  EXPECT_FALSE(Physics2D::Raycast(scene, {0, 0}));
}

TEST(Raycast, BoxFollowsSizeOffsetRotationAndScale) {
  struct Case {
    const char* what;
    Vec2 size, offset;
    float rotation;
    Vec2 scale;
    Vec2 point;
    bool hit;
  };
  // A 2 by 1 box spans x from -1 to 1 and y from -0.5 to 0.5, so y = 0.4 is inside and 0.6 is not.
  // After a quarter turn the spans swap, which is why (0.4, 0.9) hits and (0.9, 0.4) misses. The
  // offset case spans x from 2.5 to 3.5, and the scaled one reaches 2 units each way.
  const Case cases[] = {
      {"inside", {2, 1}, {0, 0}, 0, {1, 1}, {0.9f, 0.4f}, true},
      {"outside the height", {2, 1}, {0, 0}, 0, {1, 1}, {0.9f, 0.6f}, false},
      {"offset moves the box", {1, 1}, {3, 0}, 0, {1, 1}, {3.2f, 0}, true},
      {"rotated a quarter turn", {2, 1}, {0, 0}, 90, {1, 1}, {0.4f, 0.9f}, true},
      {"rotated box lost its width", {2, 1}, {0, 0}, 90, {1, 1}, {0.9f, 0.4f}, false},
      {"scaled up", {1, 1}, {0, 0}, 0, {4, 4}, {1.9f, -1.9f}, true},
  };
  for (const Case& c : cases) {
    Scene scene;
    auto* o = scene.CreateObject("Tile");
    o->transform().localRotationZ = c.rotation;
    o->transform().localScale = {c.scale.x, c.scale.y, 1};
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = c.size;
    box->offset = c.offset;
    EXPECT_EQ(static_cast<bool>(Physics2D::Raycast(scene, c.point)), c.hit) << c.what;
  }
}
