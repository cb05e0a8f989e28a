#pragma once
// The whole game started headless on the virtual clock over a data folder of the scratch folder,
// as the tests' game harness starts it but without a test framework: the engine, the game's
// runtime, the content read in place, and frames stepped until the lobby is up.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Scratch.h"
#include "content/AssetsManager.h"
#include "core/GameScene.h"
#include "core/MainManager.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/Engine.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/ui/AlertOverlay.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Fuzz {

// The game's settings file with some values changed.
inline Platform::Settings GameSettings(const std::vector<std::pair<std::string, Platform::Json>>& changes = {}) {
  std::string error;
  auto settings = Platform::Settings::Load(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "settings.json", error);
  if (!settings) {
    Platform::Log::Error("the game's settings did not load: " + error);
    std::abort();
  }
  for (const auto& [key, value] : changes) settings->Set(key, value);
  return *settings;
}

class GameStart {
 public:
  // Builds the engine over the data folder (kept: a state written there before is loaded).
  GameStart(const std::filesystem::path& dataDir, Platform::Settings settings) {
    Platform::Log::SetQuiet(true);
    Platform::EngineOptions options;
    options.headless = true;
    options.seed = 1;
    options.clockStart = Platform::VirtualClock::FIXED_START;
    options.settings = std::move(settings);
    options.dataDir = dataDir;
    std::string error;
    engine_ = Platform::Engine::Create(options, error);
    if (!engine_) Fail("the engine did not start headless: " + error);
  }
  ~GameStart() { game_.reset(); }
  GameStart(const GameStart&) = delete;
  GameStart& operator=(const GameStart&) = delete;

  // Starts the game and steps until the lobby is up; false if it never came. prepare runs on the
  // built game before its first frame.
  bool StartToLobby(const std::function<void()>& prepare = nullptr, double maxSeconds = 30) {
    game_ = std::make_unique<Core::GameRuntime>(*engine_);
    if (!game_->error().empty()) Fail("the game did not start: " + game_->error());
    if (auto* o = engine_->scene().Find("AssetsManager"))
      o->GetComponent<Content::AssetsManager>()->SetAssetStore(&content_);
    if (prepare) prepare();
    const auto frames = static_cast<int>(maxSeconds / engine_->virtualClock()->frameStep);
    for (int i = 0; i < frames; ++i) {
      if (main().isAppFullyInitialized) return true;
      engine_->Step();
    }
    return main().isAppFullyInitialized;
  }
  // Ends a first run's tutorial where it stands, so that nothing lies over the screens.
  void EndTutorial() {
    main().tutorialScreenManager->isTutorialActive = false;
    main().tutorialScreenManager->HideAll();
    main().tutorialScreenManager->SetVisible(false);
    if (auto* scroll = main().nuLobbyScreenManager->categoriesScrollRect) scroll->enabled = true;
  }

  Platform::Engine& engine() { return *engine_; }
  Core::MainManager& main() { return *game_->mainManager(); }
  Core::GameRuntime& runtime() { return *game_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->Step();
  }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / engine_->virtualClock()->frameStep + 0.5)); }
  // Steps until the condition holds, at most so many seconds of game time; whether it held.
  bool StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const auto frames = static_cast<int>(maxSeconds / engine_->virtualClock()->frameStep);
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      engine_->Step();
    }
    return condition();
  }

  // A touch on the centre of the active object at the path, as the player taps it (a press and
  // a release a frame apart); false when there is no such object.
  bool Tap(const std::string& path) {
    Platform::GameObject* o = engine_->scene().FindPath(path);
    if (!o) return false;
    Platform::Vec2 world = o->transform().position().xy();
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) {
      rt->ApplyLayout();
      world = o->transform().LocalToWorld().Apply(rt->rect().Center());
    }
    engine_->input().Press(0, ToScreen(world));
    Step();
    engine_->input().Release(0, ToScreen(world));
    Step();
    return true;
  }
  // Every alert on screen answered, as the player taps its button.
  void CloseAlerts() {
    for (int i = 0; i < 8 && engine_->alerts().isShowing(); ++i) engine_->alerts().CloseCurrent();
  }
  // Every alert answered and every dialog up or queued put away, then the slides ended.
  void PutAwayDialogs() {
    CloseAlerts();
    DialogsScreen::DialogsScreenManager& dialogs = *main().dialogsScreenManager;
    dialogs.pendingDialogList.clear();
    for (int i = 0; i < 4 && dialogs.currentDialog; ++i) {
      dialogs.HideDialog(*dialogs.currentDialog, {});
      StepUntil([&] { return !dialogs.isShowing; }, 3);
      dialogs.pendingDialogList.clear();
    }
    StepUntil([&] { return !main().screenTransitionManager->IsTransitioning(); }, 3);
  }
  // A finger pressed at one world point, moved in steps frames to another and lifted there.
  void Drag(Platform::Vec2 from, Platform::Vec2 to, int steps = 8) {
    engine_->input().Press(0, ToScreen(from));
    Step();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      engine_->input().Move(0, ToScreen(from + (to - from) * t));
      Step();
    }
    engine_->input().Release(0, ToScreen(to));
    Step();
  }

  // A finding of the target's own checks: what no input may leave behind, named.
  static void Check(bool holds, const std::string& what) {
    if (!holds) Fail("after the input, " + what);
  }
  // A harness fault, not a finding: stops the run loudly.
  [[noreturn]] static void Fail(const std::string& why) {
    Platform::Log::SetQuiet(false);
    Platform::Log::Error("fuzz harness: " + why);
    std::abort();
  }

 private:
  Platform::Vec2 ToScreen(Platform::Vec2 world) const {
    const Platform::Camera* camera = Platform::Camera::main(engine_->scene());
    return camera ? camera->WorldToScreenPoint(Platform::Vec3(world, 0)).xy() : world;
  }

  std::unique_ptr<Platform::Engine> engine_;
  Platform::AssetStore content_{TESSARINE_SOURCE_ASSETS, true};
  std::unique_ptr<Core::GameRuntime> game_;
};

// The game of a fuzzing run over a fresh data folder of that name, up in the lobby past the
// tutorial; made once and never destroyed, as the engine of the scene target, since its routines
// unregister through thread-local state that is already gone when static objects end at exit.
inline GameStart& StartedGame(const std::string& folder,
                              const std::vector<std::pair<std::string, Platform::Json>>& changes,
                              const std::function<void(GameStart&)>& prepare = nullptr) {
  auto* game = new GameStart(Scratch().Fresh(folder), GameSettings(changes));
  if (!game->StartToLobby(prepare ? [&] { prepare(*game); } : std::function<void()>()))
    GameStart::Fail("the lobby never came up");
  game->EndTutorial();
  return *game;
}

}  // namespace Tessarine::Fuzz
