// A picture of each kind of chest in the states a player meets it in, side by side, drawn from
// the game's own chest pictures over the chest room's background, for a person to look at:
// closed; ready to open (closed, in the glow the room puts behind a chest); open with its reward
// risen out of it; empty (open, the reward taken).
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/SceneBuilder.h"
#include "platform/ui/Image.h"
#include "screens/RewardScreensRig.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// A rectangle spanning a share of its parent: columns and rows of a grid, inset by a margin.
Json Cell(double x0, double y0, double x1, double y1, double inset = 0) {
  return {{"anchorMin", {x0, y0}}, {"anchorMax", {x1, y1}}, {"size", {-inset, -inset}}};
}

Json Picture(const std::string& name, const std::string& sprite, Json rect) {
  return {{"name", name},
          {"rect", std::move(rect)},
          {"components", {{{"type", "Image"}, {"sprite", sprite}, {"preserveAspect", true}, {"raycastTarget", false}}}}};
}

Json Label(const std::string& text, Json rect, int fontSize, const char* color, double outline = 0) {
  return {{"name", "Label"},
          {"rect", std::move(rect)},
          {"components",
           {{{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"color", color}, {"alignment", "MiddleCenter"},
             {"wrap", false}, {"outlineWidth", outline}, {"outlineColor", "#3E1466"}, {"raycastTarget", false}}}}};
}

// One state's cell: what lies behind the chest, the chest, and what rises out of it.
Json StateCell(int column, const std::string& state, const std::string& kind) {
  const double x0 = column / 4.0, x1 = (column + 1) / 4.0;
  const std::string chest = "Art/Ui/dialog-chest-" + kind + (state == "closed" || state == "ready" ? "-0.png" : "-3.png");
  Json children = Json::array();
  if (state == "ready") children.push_back(Picture("Glow", "Art/Rewards/glow.png", Cell(0, 0.05, 1, 1.05)));
  children.push_back(Picture("Chest", chest, Cell(0.08, 0.12, 0.92, 0.96)));
  if (state == "open") {
    children.push_back(Picture("RewardIcon", "Art/Ui/currency-highlighter.png", Cell(0.26, 0.52, 0.62, 0.88)));
    children.push_back(Label("3", Cell(0.6, 0.55, 0.9, 0.85), 220, "#FFE324", 0.8));
  }
  children.push_back(Label(state, Cell(0, 0, 1, 0.14), 150, "#FFFFFF"));
  return {{"name", state}, {"rect", Cell(x0, 0, x1, 1, 30)}, {"children", children}};
}

TEST(ChestFamily, EachKindInItsFourStatesSideBySide) {
  RewardScreensRigOptions options;
  options.width = 1000;
  options.height = 330;
  RewardScreensRig rig(options);
  auto& scene = rig.harness().scene();
  Platform::GameObject* canvas = scene.Find("CanvasUI");
  ASSERT_TRUE(canvas);
  for (const char* kind : {"normal", "fancy", "infinity", "room"}) {
    SCOPED_TRACE(kind);
    Json cells = Json::array();
    int column = 0;
    for (const char* state : {"closed", "ready", "open", "empty"}) cells.push_back(StateCell(column++, state, kind));
    const Json sheet = {{"objects",
                         {{{"name", "ChestSheet"},
                           {"rect", Cell(0, 0, 1, 1)},
                           {"components", {{{"type", "Image"}, {"color", "#1E2A48"}, {"raycastTarget", true}}}},
                           {"children", cells}}}}};
    std::vector<Platform::GameObject*> built;
    std::string error;
    ASSERT_TRUE(rig.harness().engine().sceneBuilder().BuildDocument(sheet, "Scenes/ChestSheet.json", canvas, built, error))
        << error;
    ASSERT_EQ(built.size(), 1u);
    // Every picture of the sheet is one the game ships.
    for (auto* image : built[0]->GetComponentsInChildren<Platform::Image>()) {
      if (image->gameObject().name == "ChestSheet") continue;
      EXPECT_NE(image->sprite, nullptr) << image->gameObject().name;
    }
    rig.StepSeconds(0.1);
    rig.Picture(std::string("chest-family-") + kind);
    scene.Destroy(built[0]);
    rig.StepSeconds(0.1);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
