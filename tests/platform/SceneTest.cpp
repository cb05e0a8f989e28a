#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace Tessarine::Platform;

namespace {

struct Counter : Component {
  int* updates;
  explicit Counter(int* u) : updates(u) {}
  void Update() override { ++*updates; }
};

struct SelfDestroyer : Component {
  void Update() override { scene().Destroy(&gameObject()); }
};

}  // namespace

TEST(Scene, FindsByNameTagAndPath) {
  Scene scene;
  auto* splash = scene.CreateObject("SplashLogo");
  auto* gears = scene.CreateObject("Gears", splash);
  auto* big = scene.CreateObject("GearBig", gears);
  big->tag = "MainCamera";
  EXPECT_EQ(scene.Find("GearBig"), big);
  EXPECT_EQ(splash->FindChild("Gears/GearBig"), big);
  EXPECT_EQ(scene.FindPath("SplashLogo/Gears/GearBig"), big);
  EXPECT_EQ(scene.FindWithTag("MainCamera"), big);
  EXPECT_EQ(splash->FindChild("Gears/Missing"), nullptr);
  gears->SetActive(false);
  EXPECT_EQ(scene.Find("GearBig"), nullptr);
  EXPECT_EQ(scene.Find("GearBig", true), big);
  EXPECT_EQ(splash->FindChild("Gears/GearBig"), big);  // child look-up sees inactive objects
}

TEST(Scene, UpdatesOnlyWhileActiveAndDestroysAtFrameEnd) {
  Scene scene;
  int updates = 0;
  auto* parent = scene.CreateObject("Parent");
  auto* child = scene.CreateObject("Child", parent);
  auto* counter = child->AddComponent<Counter>(&updates);
  Ref<Counter> ref(counter);
  scene.Update();
  EXPECT_EQ(updates, 1);
  parent->SetActive(false);
  scene.Update();
  EXPECT_EQ(updates, 1);
  parent->SetActive(true);
  child->AddComponent<SelfDestroyer>();
  scene.Update();
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(scene.Find("Child"), nullptr);
  EXPECT_EQ(parent->childCount(), 0);
}
