#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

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

namespace {

struct Tally {
  int enables = 0, disables = 0, destroys = 0;
};

struct Listener : Component {
  Tally* tally;
  explicit Listener(Tally* t) : tally(t) {}
  void OnEnable() override { ++tally->enables; }
  void OnDisable() override { ++tally->disables; }
  void OnDestroy() override { ++tally->destroys; }
};

// Adds listeners to its own object from one of its callbacks, enough of them that the
// object's component list has to grow.
struct Spawner : Component {
  enum class When { Enable, Disable, Destroy } when;
  Tally* tally;
  Spawner(When w, Tally* t) : when(w), tally(t) {}
  void Spawn() {
    for (int i = 0; i < 16; ++i) gameObject().AddComponent<Listener>(tally);
  }
  void OnEnable() override { if (when == When::Enable && started) Spawn(); }
  void OnDisable() override { if (when == When::Disable) Spawn(); }
  void OnDestroy() override { if (when == When::Destroy) Spawn(); }
  bool started = false;
};

}  // namespace

TEST(Scene, ComponentsAddedFromActivityCallbacksAreCalledOnceAndNothingBreaks) {
  struct Case {
    Spawner::When when;
    Tally expected;  // of the sixteen listeners added by the callback
  };
  const Case cases[] = {
      // Added while the object comes up: Attach enables them; the destruction disables them.
      {Spawner::When::Enable, {16, 16, 16}},
      // Added while it goes down: they never were enabled.
      {Spawner::When::Disable, {0, 0, 16}},
      // Added while it is being destroyed: they go with it.
      {Spawner::When::Destroy, {0, 0, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.when));
    Tally tally;
    int updates = 0;
    Scene scene;
    auto* o = scene.CreateObject("Host");
    auto* spawner = o->AddComponent<Spawner>(c.when, &tally);
    o->AddComponent<Counter>(&updates);  // a neighbour after the spawner in the list
    spawner->started = true;
    if (c.when != Spawner::When::Destroy) o->SetActive(false);
    if (c.when == Spawner::When::Enable) o->SetActive(true);
    scene.Destroy(o);
    scene.Update();
    EXPECT_EQ(tally.enables, c.expected.enables);
    EXPECT_EQ(tally.disables, c.expected.disables);
    EXPECT_EQ(tally.destroys, c.expected.destroys);
    EXPECT_EQ(scene.Find("Host", true), nullptr);
  }
}

TEST(Scene, ObjectsPutUnderAnObjectBeingDestroyedGoWithIt) {
  // Made under it, moved under it, or made under it from its own OnDestroy: the late child
  // must not outlive its parent's memory.
  struct WalksUp : Component {
    void OnDestroy() override { (void)transform().position(); }
  };
  struct MakesChildOnDestroy : Component {
    void OnDestroy() override { scene().CreateObject("Late", &gameObject())->AddComponent<WalksUp>(); }
  };
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Scene scene;
    auto* panel = scene.CreateObject("Panel");
    auto* elsewhere = scene.CreateObject("Elsewhere");
    if (way == 2) panel->AddComponent<MakesChildOnDestroy>();
    scene.Destroy(panel);
    GameObject* late = nullptr;
    if (way == 0) late = scene.CreateObject("Late", panel);
    if (way == 1) {
      late = scene.CreateObject("Late", elsewhere);
      late->SetParent(panel);
    }
    if (late) late->AddComponent<WalksUp>();
    Ref<GameObject> lateRef(late);
    scene.Update();
    EXPECT_FALSE(lateRef);
    EXPECT_EQ(elsewhere->childCount(), 0);
    EXPECT_EQ(scene.Find("Late", true), nullptr);
    EXPECT_EQ(scene.roots(), (std::vector<GameObject*>{elsewhere}));
  }
}

TEST(Scene, DestroyingASiblingComponentFromOnDestroyIsSafe) {
  // While its object is being destroyed, a component asks for a sibling to go as well.
  struct Helper : Component {};
  struct Owner : Component {
    Helper* helper = nullptr;
    void OnDestroy() override { scene().Destroy(helper); }
  };
  Scene scene;
  auto* o = scene.CreateObject("Dialog");
  auto* owner = o->AddComponent<Owner>();
  owner->helper = o->AddComponent<Helper>();
  Ref<Helper> helper(owner->helper);
  scene.Destroy(o);
  scene.Update();
  EXPECT_FALSE(helper);
  scene.Update();
}

namespace {

struct ActivityLog : Component {
  int* updates;
  int enables = 0, disables = 0;
  explicit ActivityLog(int* u) : updates(u) {}
  void Update() override { ++*updates; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

}  // namespace

TEST(Scene, ParkedObjectsLeaveEveryLookUpUntilTakenBack) {
  Scene scene;
  int updates = 0;
  auto* board = scene.CreateObject("Board");
  auto* tiles = scene.CreateObject("Tiles", board);
  auto* tile = scene.CreateObject("Tile", tiles);
  auto* letter = scene.CreateObject("Letter", tile);
  letter->tag = "Letter";
  auto* log = letter->AddComponent<ActivityLog>(&updates);
  scene.CreateObject("Other", tiles);
  scene.Update();
  ASSERT_EQ(updates, 1);

  scene.Park(tile);
  EXPECT_TRUE(tile->IsParked());
  EXPECT_EQ(log->disables, 1);
  EXPECT_FALSE(letter->activeInHierarchy());
  EXPECT_EQ(tiles->childCount(), 1);
  EXPECT_EQ(scene.Find("Tile", true), nullptr);
  EXPECT_EQ(scene.Find("Letter", true), nullptr);
  EXPECT_EQ(scene.FindPath("Board/Tiles/Tile"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Letter"), nullptr);
  EXPECT_EQ(scene.FindComponent<ActivityLog>(true), nullptr);
  EXPECT_EQ(tile->GetSiblingIndex(), -1);
  tile->SetAsLastSibling();  // still parked
  EXPECT_TRUE(tile->IsParked());
  scene.Update();
  EXPECT_EQ(updates, 1);

  // Back as the last child, enabled and updated again.
  scene.Unpark(tile, tiles);
  EXPECT_FALSE(tile->IsParked());
  EXPECT_EQ(tiles->GetChild(1), tile);
  EXPECT_EQ(log->enables, 2);
  EXPECT_EQ(scene.FindPath("Board/Tiles/Tile/Letter"), letter);
  scene.Update();
  EXPECT_EQ(updates, 2);

  // Parked again and destroyed, it goes at the frame's end.
  scene.Park(tile);
  Ref<GameObject> ref(tile);
  scene.Destroy(tile);
  scene.Update();
  EXPECT_FALSE(ref);
  EXPECT_EQ(tiles->childCount(), 1);
}

TEST(Scene, ComponentLookUpsFollowAddsAndDestructions) {
  // The answers of GetComponent are kept per type between calls; each change of the object's
  // components must show in the next answer, by exact type and by base type alike.
  struct Base : Component {};
  struct Derived : Base {};
  struct Other : Component {};
  Scene scene;
  auto* o = scene.CreateObject("Tile");
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);

  auto* derived = o->AddComponent<Derived>();
  EXPECT_EQ(o->GetComponent<Base>(), derived);  // added after a "none" was kept
  EXPECT_EQ(o->GetComponent<Derived>(), derived);
  auto* base = o->AddComponent<Base>();
  EXPECT_EQ(o->GetComponent<Base>(), derived);  // still the first in order

  scene.Destroy(derived);
  EXPECT_EQ(o->GetComponent<Base>(), derived);  // going only at the frame's end
  scene.Update();
  EXPECT_EQ(o->GetComponent<Base>(), base);
  EXPECT_EQ(o->GetComponent<Derived>(), nullptr);

  auto* other = o->AddComponent<Other>();
  scene.Destroy(base);
  scene.Update();
  EXPECT_EQ(o->GetComponent<Base>(), nullptr);
  EXPECT_EQ(o->GetComponent<Other>(), other);
  EXPECT_EQ(o->GetComponent<Component>(), other);
}
