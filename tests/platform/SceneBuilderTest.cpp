/*
 * Feeds scene documents to the engine's SceneBuilder and checks both the objects that come out and
 * the error text that comes back. Documents arrive in two ways: as JSON text handed to
 * BuildDocument, or by address through Build and Instantiate, which read from the asset store the
 * scene provides. Failing input must return false or leave nothing in the scene, and its message
 * must name the place of the mistake. The later tests build good documents and look at bound
 * references, separate copies, a component type registered by the test, and drawn pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/AssetStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/text/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "UiFixture.h"
#include "support/Pixels.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiScreen;

namespace {

// A manager of the game's own, found by its object's name once built.
class ScoreKeeper : public Component {
 public:
  // The reader registered further down refuses a value below zero.
  int target = 0;
  std::string label;
};

// Looks for each part anywhere in the message, so neither the order of the parts nor the wording
// between them matters. EXPECT rather than ASSERT lets one run report all the parts that are
// missing.
void ExpectAll(const std::string& error, const std::vector<std::string>& parts) {
  for (const auto& p : parts) EXPECT_NE(error.find(p), std::string::npos) << "missing \"" << p << "\" in: " << error;
}

}  // namespace

// All these texts are well-formed JSON; what is wrong is their content. A syntax error has its own
// case in the next test, which reads from files.
TEST(SceneBuilder, MalformedDocumentsNameTheFileObjectAndFieldAndBuildNothing) {
  struct Case {
    const char* name;
    const char* json;
    // Fragments that must all appear in the message. In the first case 'Root/Child' shows that an
    // object is named by its path from the root, not by its own name alone.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"unknown component type",
       R"({"objects": [{"name": "Root", "children": [{"name": "Child", "components": [{"type": "Imagee"}]}]}]})",
       {"Scenes/Test.json: object 'Root/Child'", "unknown component type \"Imagee\""}},
      {"misspelt field", R"({"objects": [{"name": "Root", "components": [{"type": "Image", "colour": "#FF0000"}]}]})",
       {"object 'Root'", "Image.colour: unknown field"}},
      {"value of the wrong kind", R"({"objects": [{"name": "Root", "components": [{"type": "Text", "fontSize": "big"}]}]})",
       {"object 'Root'", "Text.fontSize: expected a number", "\"big\""}},
      {"bad colour", R"({"objects": [{"name": "Root", "components": [{"type": "Image", "color": "#12345"}]}]})",
       {"Image.color: expected a colour"}},
      {"unknown name of a choice", R"({"objects": [{"name": "Root", "components": [{"type": "Text", "alignment": "Middle"}]}]})",
       {"Text.alignment", "\"Middle\" is not one of", "MiddleCenter"}},
      {"missing picture", R"({"objects": [{"name": "Root", "components": [{"type": "Image", "sprite": "Art/Ui/nope.png"}]}]})",
       {"object 'Root'", "Image.sprite", "Art/Ui/nope.png"}},
      {"reference to nothing",
       R"({"objects": [{"name": "Root", "components": [{"type": "ScrollRect", "content": "Viewport/Content"}]}]})",
       {"object 'Root': ScrollRect.content", "no object at \"Viewport/Content\""}},
      {"reference to the wrong kind",
       R"({"objects": [{"name": "Root", "components": [{"type": "Button", "targetGraphic": "Plain"}], "children": [{"name": "Plain"}]}]})",
       {"Button.targetGraphic", "'Root/Plain' has no graphic"}},
      {"object without a name", R"({"objects": [{"name": "Root", "children": [{"components": []}]}]})",
       {"an object under 'Root'", "has no name"}},
      {"rectangle of the wrong shape", R"({"objects": [{"name": "Root", "rect": {"size": [1]}}]})",
       {"object 'Root': rect.size: expected two numbers"}},
      {"unknown object field", R"({"objects": [{"name": "Root", "visible": true}]})", {"object 'Root': visible: unknown field"}},
      {"no objects at all", R"({"things": []})", {"Scenes/Test.json", "expected {\"objects\""}},
      {"colour list with a non-colour",
       R"({"objects": [{"name": "Root", "components": [{"type": "UIParticleSystem", "startColors": ["#FF0000", 5]}]}]})",
       {"UIParticleSystem.startColors: expected a list of colours"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh harness for each case keeps an object left behind by one case from failing the
    // search for "Root" in the next.
    Harness h(UiScreen());
    std::vector<GameObject*> built;
    std::string error;
    // The document comes in already parsed, and the file name is what the messages quote. The null
    // stands where the particle test passes the canvas as parent.
    EXPECT_FALSE(h.engine().sceneBuilder().BuildDocument(Json::parse(c.json), "Scenes/Test.json", nullptr, built, error));
    ExpectAll(error, c.expected);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(h.scene().Find("Root", true), nullptr);  // nothing half-built stays
    // Destroyed objects are freed at a frame's end, so a frame runs here to bring out any trouble
    // a failed build left behind while the case is still being traced.
    h.Step();
  }
}

// Three different failures go through Build: a reference with no target, text that is not JSON,
// and a file that does not exist.
TEST(SceneBuilder, MalformedFilesNameTheFileAndTheObject) {
  Harness h(UiScreen());
  AssetStore fixtures(TESSARINE_TEST_FIXTURES);
  // Takes the place of the engine's own store for this scene, so the addresses below are looked up
  // among the fixtures. It has to come before the first Build.
  h.scene().Provide<AssetStore>(&fixtures);
  std::string error;
  EXPECT_FALSE(h.engine().sceneBuilder().Build("Scenes/broken-reference.json", error));
  ExpectAll(error, {"Scenes/broken-reference.json", "object 'Lobby/Banners'", "ScrollRect.content",
                    "no object at \"Viewport/Content\""});
  EXPECT_FALSE(h.engine().sceneBuilder().Build("Scenes/not-json.json", error));
  ExpectAll(error, {"Scenes/not-json.json", "not valid JSON"});
  // The error string is reused between calls. It last named not-json.json, so finding missing.json
  // in it proves that this call wrote a message of its own.
  EXPECT_FALSE(h.engine().sceneBuilder().Build("Scenes/missing.json", error));
  ExpectAll(error, {"Scenes/missing.json"});
  EXPECT_EQ(h.scene().Find("Lobby", true), nullptr);
  // The local store is destroyed before the harness, because it was declared after it. Handing the
  // engine's store back keeps the scene from holding a pointer to a dead one during teardown.
  h.scene().Provide<AssetStore>(&h.engine().assets());
}

// Builds a scroll list under the canvas, then puts the same row template into its content twice.
// The copies share object names such as "Label", so the checks reach them through each copy's
// pointer rather than by a search of the scene.
TEST(SceneBuilder, ATemplateInstantiatedTwiceMakesTwoIndependentObjects) {
  Harness h(UiScreen());
  SceneBuilder& builder = h.engine().sceneBuilder();
  std::string error;
  ASSERT_TRUE(builder.Build("Scenes/DemoScroll.json", error, h.Find("CanvasUI"))) << error;
  GameObject* content = h.scene().FindPath("CanvasUI/WordList/Content");
  ASSERT_NE(content, nullptr);
  auto* scroll = h.Find("WordList")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content.Get(), content->GetComponent<RectTransform>());  // the path was bound
  EXPECT_NE(content->GetComponent<VerticalLayoutGroup>(), nullptr);

  GameObject* first = builder.Instantiate("Templates/DemoRow.json", content, error);
  GameObject* second = builder.Instantiate("Templates/DemoRow.json", content, error);
  ASSERT_NE(first, nullptr) << error;
  ASSERT_NE(second, nullptr) << error;
  EXPECT_NE(first, second);
  EXPECT_EQ(content->childCount(), 2);
  // Each copy's references point into itself.
  EXPECT_EQ(first->GetComponent<Button>()->targetGraphic.Get(), first->GetComponent<Image>());
  EXPECT_EQ(second->GetComponent<Button>()->targetGraphic.Get(), second->GetComponent<Image>());
  ASSERT_NE(first->GetComponent<Image>()->sprite, nullptr);
  EXPECT_EQ(first->GetComponent<Image>()->type, ImageType::Sliced);
  // Changing one copy must leave the other with the template's own text, "Row".
  first->FindChild("Label")->GetComponent<Text>()->text = "árbol";
  EXPECT_EQ(second->FindChild("Label")->GetComponent<Text>()->text, "Row");
  int taps = 0;
  // Only the second row listens, so a count of 1 means that the tap reached that row and not its
  // twin. Before the layout has run, the rows have no places of their own to aim at.
  second->GetComponent<Button>()->onClick.AddListener([&] { ++taps; });
  h.Step(2);  // the layout places the rows
  h.Tap(h.CentreOf(*second));
  EXPECT_EQ(taps, 1);
  EXPECT_LT(second->transform().localPosition.y, first->transform().localPosition.y);  // stacked downwards
}

TEST(SceneBuilder, GameCodeRegistersItsOwnComponentsByName) {
  Harness h(UiScreen());
  SceneBuilder& builder = h.engine().sceneBuilder();
  // The function reads the fields into the new component and then checks them. Error is given just
  // the field and the reason; the file, object and component type are put in front by the builder,
  // as the last expectation shows.
  builder.Register<ScoreKeeper>("ScoreKeeper", [](ScoreKeeper& k, SceneBuilder::Fields& f) {
    f.Read("target", k.target);
    f.Read("label", k.label);
    if (k.target < 0) f.Error("target", "must not be negative");
  });
  std::vector<GameObject*> built;
  std::string error;
  ASSERT_TRUE(builder.BuildDocument(
      Json::parse(R"({"objects": [{"name": "ScoreKeeper", "tag": "Manager", "active": false,
                      "transform": {"position": [1, 2, 3], "scale": 2, "rotation": 45},
                      "components": [{"type": "ScoreKeeper", "target": 30, "label": "Ñandú"}]}]})"),
      "Scenes/Game.json", nullptr, built, error))
      << error;
  // The object is built inactive, and a plain Find skips inactive objects; the true includes them.
  GameObject* keeper = h.scene().Find("ScoreKeeper", true);
  ASSERT_NE(keeper, nullptr);
  EXPECT_EQ(keeper->tag, "Manager");
  EXPECT_FALSE(keeper->activeSelf());
  EXPECT_EQ(keeper->transform().localPosition, Vec3(1, 2, 3));
  // A single number for the scale applies to x and y and leaves z at 1.
  EXPECT_EQ(keeper->transform().localScale, Vec3(2, 2, 1));
  EXPECT_EQ(keeper->transform().localRotationZ, 45);
  ASSERT_NE(keeper->GetComponent<ScoreKeeper>(), nullptr);
  EXPECT_EQ(keeper->GetComponent<ScoreKeeper>()->target, 30);
  EXPECT_EQ(keeper->GetComponent<ScoreKeeper>()->label, "Ñandú");
  EXPECT_FALSE(builder.BuildDocument(
      Json::parse(R"({"objects": [{"name": "Other", "components": [{"type": "ScoreKeeper", "target": -1}]}]})"),
      "Scenes/Game.json", nullptr, built, error));
  // One unbroken string here, so the order and the separators of the whole message are checked
  // too.
  ExpectAll(error, {"Scenes/Game.json: object 'Other': ScoreKeeper.target: must not be negative"});
}

// Confetti: each particle takes one colour of the list, not the graphic's own, and keeps it.
TEST(SceneBuilder, ParticlesTakeTheirColoursFromTheList) {
  Harness h(UiScreen());
  std::vector<GameObject*> built;
  std::string error;
  // The numbers keep the centre covered: 40 particles start at time 0 without speed or spread,
  // stay 400 in size and live for 10 seconds, far longer than the three frames stepped. The
  // graphic's own colour is white, so using it by mistake would show.
  ASSERT_TRUE(h.engine().sceneBuilder().BuildDocument(Json::parse(R"({"objects": [{"name": "Burst",
      "rect": {"size": [10, 10]}, "components": [{"type": "UIParticleSystem", "color": "#FFFFFF",
      "startColors": ["#FF0000", "#0000FF"], "spin": [-90, 90], "loop": false, "rateOverTime": 0,
      "bursts": [{"time": 0, "count": 40}], "startSpeed": [0, 0], "startLifetime": 10, "startSize": 400,
      "endSize": 400, "endColor": "#FFFFFFFF", "spread": 0}]}]})"), "Scenes/Test.json", h.Find("CanvasUI"), built, error))
      << error;
  h.Step(3);
  // The middle of the 400 by 640 screen, where the burst sits.
  const Color centre = h.PixelAt({200, 320});
  const bool isRed = Tessarine::Tests::IsColour(centre, Color::FromBytes(255, 0, 0));
  const bool isBlue = Tessarine::Tests::IsColour(centre, Color::FromBytes(0, 0, 255));
  // Which particle ends up on top is left open, so either colour of the list passes; white or a
  // mixture of the two does not.
  EXPECT_TRUE(isRed || isBlue) << "centre " << centre.r << " " << centre.g << " " << centre.b;
}
