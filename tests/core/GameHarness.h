#pragma once
// The whole game booted headless on the virtual clock: the engine harness, the game's runtime
// (scene, systems and service stand-ins) and short ways to the managers a test looks at. A
// second start on the same data folder is a second run of the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameScene.h"
#include "core/MainManager.h"
#include "core/SplashScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/AssetStore.h"
#include "platform/Engine.h"
#include "platform/services/LocalServices.h"
#include "platform/system/Settings.h"
#include "platform/services/ShellServices.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "platform/ui/ScrollRect.h"
#include "support/Harness.h"

namespace Tessarine::Tests {

// The game's settings file with some values changed.
inline Platform::Settings GameSettings(const std::vector<std::pair<std::string, Platform::Json>>& changes = {}) {
  std::string error;
  auto settings = Platform::Settings::Load(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "settings.json", error);
  EXPECT_TRUE(settings) << error;
  Platform::Settings s = settings ? *settings : Platform::Settings();
  for (const auto& [key, value] : changes) s.Set(key, value);
  return s;
}

// Clears what would make a lobby entry greet the player with a dialog (the first keys, the
// daily challenges' and the daily reward's dialogs), for tests about something else.
inline void ClearLobbyEntryCauses(Retention::RetentionManager& retention) {
  retention.SetFirstKeyAsDone();
  retention.SetChallengeArray({});
  retention.SetIsPendingChallengeSlotAnim(false);
  retention.SetDailyRewardReceivedTime();
}

// The same for a player whose first challenges are already drawn: they stay (the header counts
// them) but no longer wait for their reveal.
inline void QuietLobbyEntryKeepingChallenges(Retention::RetentionManager& retention) {
  retention.SetFirstKeyAsDone();
  retention.SetIsPendingChallengeSlotAnim(false);
  retention.SetDailyRewardReceivedTime();
}

// Ends a first run's tutorial where it stands, for tests about something else: no step is
// pointed at any more, nothing is blocked and the lobby scrolls again.
inline void EndTutorial(Core::MainManager& main) {
  main.tutorialScreenManager->isTutorialActive = false;
  main.tutorialScreenManager->HideAll();
  main.tutorialScreenManager->SetVisible(false);
  if (auto* scroll = main.nuLobbyScreenManager->categoriesScrollRect) scroll->enabled = true;
}

// The language changed as the language dialog changes it: every screen and dialog relabelled,
// so that a picture shows one language throughout.
inline void ChangeLanguage(Core::MainManager& main, const std::string& lang) {
  main.retentionManager->SetLangCode(lang);
  main.OnUpdateLanguage();
}

class GameHarness {
 public:
  explicit GameHarness(Platform::Settings settings = GameSettings(), int width = 450, int height = 720,
                       uint64_t seed = 1)
      : harness_(Options(std::move(settings), width, height, seed)) {}

  Testing::Harness& harness() { return harness_; }
  Platform::Engine& engine() { return harness_.engine(); }

  // Builds the game's scene (the next frame starts it); a running game is stopped first. The
  // content loads synchronously, so that the loading stage takes no frames of its own.
  Core::MainManager& Start() {
    game_.reset();
    game_ = std::make_unique<Core::GameRuntime>(engine());
    EXPECT_EQ(game_->error(), "");
    if (auto* o = engine().scene().Find("AssetsManager")) o->GetComponent<Content::AssetsManager>()->SetAssetStore(&content_);
    return *game_->mainManager();
  }
  // Ends the running game (its objects and services), keeping the data folder.
  void Stop() { game_.reset(); }

  Core::MainManager& main() { return *game_->mainManager(); }
  Platform::ShellServices& shell() { return game_->shell(); }
  Platform::LocalServices& services() { return game_->services(); }
  const std::vector<Platform::AlertRequest>& alerts() { return engine().alerts().shown; }

  // Most tests are about something other than the lobby's greeting: by default a saved state
  // written for the start holds nothing that greets the player at the lobby. A test about the
  // greeting keeps it by calling this before writing the state.
  void KeepLobbyEntryCauses() { isLobbyEntryQuiet_ = false; }
  bool isLobbyEntryQuiet() const { return isLobbyEntryQuiet_; }

  bool StepUntilLobby(double maxSeconds = 30) {
    return harness_.StepUntil([this] { return main().isAppFullyInitialized; },
                              static_cast<int>(maxSeconds / harness_.clock().frameStep));
  }
  void StepSeconds(double seconds) { harness_.StepSeconds(seconds); }
  double Now() { return harness_.clock().realtimeSinceStartup(); }

  // Writes a saved state for the next start (the fields not given keep their defaults).
  void WriteSavedState(const Platform::Json& fields) {
    Platform::Json state = fields;
    if (isLobbyEntryQuiet_) {
      // The start-up's own lobby entry comes before a test can clear anything: the same causes
      // as ClearLobbyEntryCauses, and today's challenges not yet expired, so none are drawn; a
      // returning player is past the first-run tutorial.
      const int64_t now = harness_.clock().UnixSeconds();
      const Platform::Json quiet = {{"isTutorialDone", true},
                                    {"isFirstKeyDone", true},
                                    {"challengeArray", Platform::Json::array()},
                                    {"isPendingChallengeSlotAnim", false},
                                    {"challengesExpireTime", now + 86400},
                                    {"dailyRewardReceivedTime", now}};
      for (const auto& [key, value] : quiet.items())
        if (!state.contains(key)) state[key] = value;
    }
    const auto folder = harness_.dataDir() / "sdata";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "state.json", std::ios::binary | std::ios::trunc) << state.dump();
  }

  int CountEvents(const std::string& name) {
    int n = 0;
    for (const auto& e : services().analytics.recorded) n += e.name == name ? 1 : 0;
    return n;
  }

 private:
  static Testing::HarnessOptions Options(Platform::Settings settings, int width, int height, uint64_t seed) {
    Testing::HarnessOptions o;
    o.seed = seed;
    o.settings = std::move(settings);
    o.width = width;
    o.height = height;
    return o;
  }

  Testing::Harness harness_;  // first in, last out: the game goes before the engine
  Platform::AssetStore content_{TESSARINE_SOURCE_ASSETS, true};
  std::unique_ptr<Core::GameRuntime> game_;
  bool isLobbyEntryQuiet_ = true;
};

}  // namespace Tessarine::Tests
