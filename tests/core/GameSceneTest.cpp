// The game's scene file: what it builds, and how a broken copy stops the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GameHarness.h"
#include "core/CameraManager.h"
#include "platform/scene/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace Tessarine::Tests {
namespace {

namespace fs = std::filesystem;

// Looks at the scene as built, before a frame has run, by calling FindManagers directly.
TEST(GameScene, FileHoldsEveryObjectTheManagersLookUp) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  main.FindManagers();
  EXPECT_EQ(main.MissingManagers(), "");

  Platform::Scene& scene = game.engine().scene();
  Platform::GameObject* camera = scene.FindWithTag("MainCamera");
  // The lines below dereference the camera, so a missing one has to end the test here.
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name, "MainCamera");
  EXPECT_NE(camera->GetComponent<Platform::Camera>(), nullptr);
  EXPECT_EQ(camera->GetComponent<Core::CameraManager>(), main.cameraManager);

  // Each path runs from a root object down through its children. Renaming or moving an object in
  // the scene file therefore fails with the path that no longer resolves, and the loop goes on to
  // report the others.
  for (const char* path :
       {"MainManager/HeaderBG", "GameScreenManager/Board/Background", "GameScreenManager/Board/Tiles",
        "GameScreenManager/Board/BingoMarks", "GameScreenManager/Board/Lines", "GameScreenManager/Bank/Items",
        "GameScreenManager/Bank/Background", "GameScreenManager/Popup/Words", "GameScreenManager/Popup/Presents",
        "GameScreenManager/Popup/Highlighters", "GameScreenManager/Popup/Quests", "CanvasUI/NuLobbyScreen/Background", "CanvasUI/NavScreen/SafeArea",
        "CanvasUI/TermsScreen/SafeArea/Terms", "CanvasUI/TermsScreen/SafeArea/Privacy",
        "SplashScreenManager/Background", "SplashScreenManager/SplashLogo/Gears/GearBig",
        "SplashScreenManager/SplashLogo/Gears/GearSmall"})
    EXPECT_NE(scene.FindPath(path), nullptr) << path;

  // The drawn-in-code sprites have their pictures, and the gears are over the splash.
  auto* splash = scene.FindPath("SplashScreenManager/Background")->GetComponent<Platform::SpriteRenderer>();
  auto* gear = scene.FindPath("SplashScreenManager/SplashLogo/Gears/GearBig")->GetComponent<Platform::SpriteRenderer>();
  ASSERT_TRUE(splash && gear);
  EXPECT_TRUE(splash->sprite && gear->sprite);
  EXPECT_GT(gear->sortingOrder, splash->sortingOrder);
  // These bytes are #FABE3C, the text that the wrong-kind case below swaps for "gold". A new gear
  // colour has to be changed in both places.
  EXPECT_EQ(gear->color, Platform::Color::FromBytes(250, 190, 60));
}

// A copy of the assets folder holding only settings and the scene file (changed by change).
class BrokenSceneFolder {
 public:
  // Passes the scene text through change before writing it, so the source assets are never
  // touched.
  explicit BrokenSceneFolder(const std::function<void(std::string&)>& change) {
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // writable buffer and why pattern holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "tessarine-scene-XXXXXX").string();
    if (mkdtemp(pattern.data())) root_ = pattern;
    // An output stream does not create folders, so this one must exist before the scene is
    // written.
    fs::create_directories(root_ / "Scenes");
    std::ifstream in(fs::path(TESSARINE_SOURCE_ASSETS) / "Scenes" / "Game.json", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    change(text);
    // Empty text writes nothing at all, which is how the "no file" case gets a folder without a
    // scene.
    if (!text.empty()) std::ofstream(root_ / "Scenes" / "Game.json", std::ios::binary) << text;
    // The pictures the scene names, so that only the change breaks it.
    fs::copy(fs::path(TESSARINE_SOURCE_ASSETS) / "Art", root_ / "Art", fs::copy_options::recursive);
  }
  ~BrokenSceneFolder() {
    std::error_code ec;
    // The error_code form does not throw on a failed delete. An exception leaving a destructor
    // would end the whole test program.
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

// Changes the first match only. If the scene file no longer holds the wanted text, the test fails
// here and does not go on as if an intact file were a broken one. The assertion leaves just this
// function, which must return void for it.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

TEST(GameScene, BrokenFileNamesTheFileAndTheObjectAndStartsNothing) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    std::vector<std::string> named;  // each in the error
  };
  // The expected pieces show the form of an error: the file, the object's path in quotes, then
  // component and field, as in Image.raycast. An object without a name cannot be quoted itself, so
  // the error gives its parent, GameScreenManager/Board.
  const std::vector<Case> cases = {
      {"an unknown component type",
       [](std::string& t) { Replace(t, R"({"type": "WebViewManager"})", R"({"type": "WebViewManagr"})"); },
       {"Scenes/Game.json", "'WebViewManager'", "WebViewManagr"}},
      {"a field of the wrong kind",
       [](std::string& t) { Replace(t, R"("color": "#FABE3C")", R"("color": "gold")"); },
       {"Scenes/Game.json", "'SplashScreenManager/SplashLogo/Gears/GearBig'", "GearSprite.color"}},
      {"a misspelt field", [](std::string& t) { Replace(t, R"("raycastTarget": false)", R"("raycast": false)"); },
       {"Scenes/Game.json", "'CanvasUI/NuLobbyScreen/Background'", "Image.raycast"}},
      {"an object without a name", [](std::string& t) { Replace(t, R"("name": "Lines", )", ""); },
       {"Scenes/Game.json", "'GameScreenManager/Board'", "no name"}},
      {"a cut-off file", [](std::string& t) { t.resize(t.size() / 2); }, {"Scenes/Game.json", "not valid JSON"}},
      {"no file", [](std::string& t) { t.clear(); }, {"Scenes/Game.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the harness so that it is destroyed after it, and the files stay in place
    // for as long as the engine lives.
    BrokenSceneFolder folder(c.change);
    Testing::HarnessOptions options;
    options.settings = GameSettings();
    options.assetsRoot = folder.root();
    Testing::Harness harness(options);
    // Built directly and not through GameHarness, whose Start expects an empty error and whose
    // options leave the assets root alone.
    Core::GameRuntime game(harness.engine());
    for (const auto& name : c.named) EXPECT_NE(game.error().find(name), std::string::npos) << game.error();
    EXPECT_EQ(game.mainManager(), nullptr);
    // Gives anything that would only appear once frames run the chance to do so before the scene
    // is searched.
    harness.Step(3);
    EXPECT_EQ(harness.scene().Find("MainManager", true), nullptr);
    EXPECT_EQ(harness.scene().Find("SplashScreenManager", true), nullptr);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
