#pragma once
// The whole game booted headless to its lobby, with short ways to the dialogs screen, its
// dialogs by path, a category of the real content, and the pictures of dialog states.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "core/MainManager.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ShellServices.h"
#include "platform/services/LocalServices.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"
#include "services/AdsManager.h"
#include "support/CrashReports.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

inline constexpr const char* kSafeArea = "CanvasUI/DialogsScreen/SafeArea";

// How a rig starts: the settings, the screen, remote values, and dialogs of the test's own
// added under the safe area before the game starts.
struct DialogsRigOptions {
  std::vector<std::pair<std::string, Platform::Json>> settings;
  int width = 450;
  int height = 720;
  Platform::Json remoteValues = Platform::Json::object();
  std::function<void(Platform::Engine&, Platform::GameObject& safeArea)> addDialogs;
  // Keeps what greets the player at the lobby, a new player's first challenges among them.
  bool isKeepingLobbyEntryCauses = false;
};

// Opens the side menu from the header and taps one of its entries, as the player does.
inline void TapSideMenuEntry(GameHarness& game, Core::Constants::SideMenuButtonType type) {
  EndTutorial(game.main());
  ASSERT_TRUE(game.harness().Tap("CanvasUI/NavScreen/SafeArea/Header/MenuButton"));
  game.StepSeconds(0.6);
  for (auto* b : game.main().navScreenManager->sideMenuManager->sideMenuButtonList)
    if (b->buttonType == type) game.harness().Tap(game.harness().CentreOf(b->gameObject()));
}

class DialogsRig {
 public:
  explicit DialogsRig(DialogsRigOptions options = {})
      : game_(GameSettings(options.settings), options.width, options.height) {
    WriteFile(harness().dataDir() / "remote-config-values.json", options.remoteValues.dump());
    if (options.isKeepingLobbyEntryCauses) game_.KeepLobbyEntryCauses();
    game_.Start();
    if (options.addDialogs)
      if (auto* safeArea = harness().scene().FindPath(kSafeArea)) options.addDialogs(game_.engine(), *safeArea);
    EXPECT_TRUE(game_.StepUntilLobby());
    if (game_.isLobbyEntryQuiet()) ClearLobbyEntryCauses(retention());
    // Dialogs are tested for a player past the first run: the tutorial's blocker would take
    // the taps.
    EndTutorial(main());
  }

  GameHarness& game() { return game_; }
  Testing::Harness& harness() { return game_.harness(); }
  Core::MainManager& main() { return game_.main(); }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  Retention::RetentionManager& retention() { return *main().retentionManager; }
  GameScreen::GameScreenManager& gameScreen() { return *main().gameScreenManager; }
  std::string lang() { return retention().GetLangCode(); }

  // A word category of the real content, unlocked at the stored level.
  const Content::CategoryDef& Category(int storedLevel = 1, const std::string& key = "animals") {
    const auto* def = main().assetsManager->GetCategoryDef(key, lang(), true);
    EXPECT_NE(def, nullptr) << key;
    if (storedLevel > 0) {
      retention().SetCategoryDefaults(key, lang(), true);
      retention().SetProgressionLevelNum(key, storedLevel, lang(), true);
    }
    return *def;
  }

  // An element of a dialog (or of the dialogs screen) by path under the safe area.
  Platform::GameObject* Find(const std::string& path) { return harness().scene().FindPath(std::string(kSafeArea) + "/" + path); }
  // A touch on an element of the dialog on screen, as the player would.
  bool Tap(const std::string& path) { return harness().Tap(std::string(kSafeArea) + "/" + path); }
  void StepSeconds(double seconds) { game_.StepSeconds(seconds); }
  // Leaves the lobby for the statistics screen and comes back, as the player would: a lobby
  // entry whose scheduler picks the dialog that greets the player.
  void ReenterLobby() {
    main().ToStatsScreen();
    StepSeconds(3);
    main().ToLobbyScreen();
    ASSERT_TRUE(harness().StepUntil(
        [&] { return main().navScreenManager->screenState == Core::Constants::ScreenState::LOBBY; }));
    StepSeconds(1.5);
  }
  // Finds every word of the board by a drag from its first to its last tile, as the player does.
  void DragEveryWord() {
    auto& game = gameScreen();
    auto at = [&](int row, int col) {
      return game.board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
    };
    for (auto* item : game.bank->itemList) {
      harness().Drag(at(item->startRow, item->startCol), at(item->endRow, item->endCol));
      harness().Step(2);
    }
  }
  // Steps until the dialog has slid in.
  bool StepUntilShown(const DialogsScreen::Dialog& dialog) {
    return harness().StepUntil([&] { return dialog.isShowing; }, 120);
  }
  // Steps until no dialog is up.
  bool StepUntilClosed() { return harness().StepUntil([&] { return !dialogs().isShowing; }, 120); }
  // Runs frames until no screen change is sliding (true at once when none is).
  bool StepUntilSlideEnds() {
    return harness().StepUntil([&] { return !main().screenTransitionManager->IsTransitioning(); }, 120);
  }

  // The non-fatal crash reports sent so far.
  std::vector<std::string> CrashReports() {
    std::vector<std::string> out;
    for (const auto& r : game_.services().crashReports.recorded) out.push_back(r.message);
    return out;
  }

  int Vibrations() { return static_cast<int>(harness().haptics().played.size()); }

  // The saved state file, decrypted.
  Platform::Json SavedState() {
    return Platform::Json::parse(retention().DecryptAES(ReadFile(harness().dataDir() / "sdata" / "state.json")));
  }

  // The rewarded-video stand-in of the network remote configuration chose.
  Platform::LocalAdSdk& videos() {
    if (main().adsManager->adManagerType == Core::Constants::AdManagerType::APP_LOVIN_MAX) return game_.shell().appLovinMax;
    return game_.shell().googleMobileAds;
  }

  // Opens the side menu from the header and taps one of its entries, as the player does.
  void TapSideMenuEntry(Core::Constants::SideMenuButtonType type) { Tests::TapSideMenuEntry(game_, type); }

  // Writes the current frame to pictures/dialogs/<name>.png.
  void Picture(const std::string& name) {
    const auto file = PictureFile("dialogs/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(harness().Screenshot(file));
  }

 private:
  GameHarness game_;
};

}  // namespace Tessarine::Tests
