#pragma once
// The whole game booted headless to its lobby for the reward screens (bingo, chest room,
// presents, the rewards overlay): a saved state and remote values written before the start,
// the tutorial done, and short ways to the screens, their elements and the player's counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameHarness.h"
#include "core/MainManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NavScreenManager.h"
#include "support/CrashReports.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

struct RewardScreensRigOptions {
  Platform::Json savedState = Platform::Json::object();
  Platform::Json remoteValues = Platform::Json::object();
  std::vector<std::pair<std::string, Platform::Json>> settings;
  // The window in pixels.
  int width = 450, height = 720;
};

class RewardScreensRig {
 public:
  explicit RewardScreensRig(RewardScreensRigOptions options = {}) : game_(GameSettings(options.settings), options.width, options.height) {
    if (!options.savedState.contains("isTutorialDone")) options.savedState["isTutorialDone"] = true;
    game_.WriteSavedState(options.savedState);
    WriteFile(harness().dataDir() / "remote-config-values.json", options.remoteValues.dump());
    game_.Start();
    EXPECT_TRUE(game_.StepUntilLobby());
    EndTutorial(main());
  }

  GameHarness& game() { return game_; }
  Testing::Harness& harness() { return game_.harness(); }
  Core::MainManager& main() { return game_.main(); }
  Retention::RetentionManager& retention() { return *main().retentionManager; }
  Screens::BingoScreenManager& bingo() { return *main().bingoScreenManager; }
  std::string lang() { return retention().GetLangCode(); }
  void StepSeconds(double seconds) { game_.StepSeconds(seconds); }

  // An element by path under a screen of the canvas ("BingoScreen", "SafeArea/...").
  Platform::GameObject* Find(const std::string& screen, const std::string& path) {
    return harness().scene().FindPath("CanvasUI/" + screen + "/" + path);
  }
  std::string TextAt(const std::string& screen, const std::string& path) {
    auto* o = Find(screen, path);
    auto* t = o ? o->GetComponent<Platform::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  // A touch on an element, as the player would.
  bool Tap(const std::string& screen, const std::string& path) { return harness().Tap("CanvasUI/" + screen + "/" + path); }
  bool TapObject(const Platform::GameObject& object) {
    harness().Tap(harness().CentreOf(object));
    return true;
  }
  // The header's count text of a currency button.
  std::string HeaderCount(const char* button) { return TextAt("NavScreen", std::string("SafeArea/Header/InfoButtons/") + button + "/Text"); }

  // The card's stored records of the player's language, as compact JSON.
  std::string StoredCells() { return retention().GetBingoTileDataArray(lang()).dump(); }

  // The crash reports sent so far, besides the promotional dialog's.
  std::vector<std::string> CrashReports() { return WithoutDynAudReports(game_.services().crashReports.recorded); }

  // Writes the current frame to pictures/screens/<name>.png.
  void Picture(const std::string& name) {
    const auto file = PictureFile("screens/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(harness().Screenshot(file));
  }

 private:
  GameHarness game_;
};

}  // namespace Tessarine::Tests
