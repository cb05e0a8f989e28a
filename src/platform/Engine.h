#pragma once
// Runs the game: owns the scene and every engine service (settings, application facts, assets,
// clock, random source, screen, input, renderer, textures, text, alerts, sound, haptics), provides each to the
// scene (scene().Service<T>()), and steps frames: clock, events and touches, scene update,
// canvas layout, drawing, presenting. In a window it aims at the target frame rate; headless
// it steps a virtual clock as fast as the machine allows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Alerts.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Haptics.h"
#include "platform/AssetStore.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Scene.h"
#include "platform/SceneRenderer.h"
#include "platform/Screen.h"
#include "platform/Settings.h"
#include "platform/TextEngine.h"
#include "platform/TextureCache.h"

namespace Tessarine::Platform {

struct EngineOptions {
  bool headless = false;
  // Window size in points, or the headless surface in pixels (portrait by default).
  int width = 450;
  int height = 720;
  std::filesystem::path assetsRoot = TESSARINE_SOURCE_ASSETS;
  // The settings file (empty: settings.json in the assets folder).
  std::filesystem::path settingsFile;
  // Settings given in memory instead of a file (tests).
  std::optional<Settings> settings;
  // Replaces the persistent data folder of the settings.
  std::filesystem::path dataDir;
  // The random seed (none: a fresh one).
  std::optional<uint64_t> seed;
  // Headless frames are drawn only when a picture is asked for (DrawFrame, SaveScreenshot),
  // which keeps long headless runs fast; true draws every frame as the window does.
  bool drawHeadlessFrames = false;
};

class Engine {
 public:
  // Starts the engine; nullptr with error (naming the file or the display problem) on failure.
  static std::unique_ptr<Engine> Create(const EngineOptions& options, std::string& error);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Scene& scene() { return *scene_; }
  Settings& settings() { return settings_; }
  Application& application() { return *application_; }
  AssetStore& assets() { return *assets_; }
  Clock& clock() { return *clock_; }
  // The virtual clock of a headless run (nullptr in a window).
  VirtualClock* virtualClock() { return virtualClock_; }
  SeededRandom& random() { return random_; }
  Screen& screen() { return screen_; }
  Input& input() { return input_; }
  Renderer& renderer() { return *renderer_; }
  TextureCache& textures() { return *textures_; }
  TextEngine& text() { return *text_; }
  RecordingAlertService& alerts() { return alerts_; }
  // SDL_mixer in a window; headless, a silent recorder (a SilentAudioBackend).
  AudioBackend& audio() { return *audio_; }
  // A desktop has no motor: the stand-in records the patterns played.
  RecordingHaptics& haptics() { return haptics_; }
  bool headless() const { return renderer_->headless(); }

  // One frame.
  void Step();
  // Frames until the window closes, Quit is called or maxFrames have run (negative: no limit).
  void Run(int maxFrames = -1);
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  uint64_t frameCount() const { return frames_; }

  // Draws the current state if this frame is not drawn yet (headless pictures).
  void DrawFrame();
  // Writes a frame as a PNG: headless, the current state; in a window, it steps one more frame
  // and writes it before it is shown.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
  // Draw calls of the last frame.
  int lastDrawCalls() const { return lastDrawCalls_; }

 private:
  Engine() = default;
  void PumpEvents();
  void Draw();

  Settings settings_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  SeededRandom random_;
  Screen screen_;
  Input input_;
  RecordingAlertService alerts_;
  std::unique_ptr<AudioBackend> audio_;
  RecordingHaptics haptics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<TextureCache> textures_;
  SceneRenderer sceneRenderer_;
  std::unique_ptr<Scene> scene_;  // last: its components release textures before the renderer goes
  bool quit_ = false;
  bool drawHeadlessFrames_ = false;
  uint64_t drawnFrame_ = UINT64_MAX;
  bool sdlStarted_ = false;
  uint64_t frames_ = 0;
  int lastDrawCalls_ = 0;
  std::filesystem::path pendingCapture_;
  std::string captureError_;
  bool captureOk_ = false;
};

}  // namespace Tessarine::Platform
