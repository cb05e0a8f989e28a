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

TEST(Scene, LookupsFollowTreeOrderAndForgetDestroyedObjects) {
  Scene scene;
  auto* canvas = scene.CreateObject("CanvasUI");
  auto* lobby = scene.CreateObject("LobbyScreen", canvas);
  auto* firstButton = scene.CreateObject("Button", lobby);
  auto* secondButton = scene.CreateObject("Button", canvas);
  auto* other = scene.CreateObject("Other");
  firstButton->tag = secondButton->tag = other->tag = "Tile";
  // Depth first: a deeper match in an earlier subtree comes before a later sibling.
  EXPECT_EQ(scene.Find("Button"), firstButton);
  EXPECT_EQ(scene.FindObjectsWithTag("Tile"), (std::vector<GameObject*>{firstButton, secondButton, other}));
  EXPECT_EQ(scene.FindPath("CanvasUI/Button"), secondButton);
  EXPECT_EQ(scene.FindPath("Missing/Button"), nullptr);
  EXPECT_EQ(scene.FindPath("CanvasUI"), canvas);
  lobby->SetActive(false);
  EXPECT_EQ(scene.Find("Button"), secondButton);
  EXPECT_EQ(scene.FindWithTag("Tile"), secondButton);
  EXPECT_EQ(scene.FindPath("CanvasUI/LobbyScreen/Button"), firstButton);  // paths see hidden objects
  scene.Destroy(secondButton);
  EXPECT_EQ(scene.FindPath("CanvasUI/Button"), nullptr);  // gone from look-ups at once
  EXPECT_EQ(scene.Find("Button"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Tile"), other);
  scene.Update();
  EXPECT_EQ(scene.FindWithTag("Tile"), other);
}
