#pragma once
// Runs the game: owns the scene and every engine service (settings, application facts, assets,
// clock, random source, screen, input, renderer, textures, text, routines, tweens, UI events,
// sound, haptics, preferences, the system services, alerts, the scene builder and snapshots),
// provides each to the scene (scene().Service<T>()), and steps frames: clock, events and
// touches, scene update, canvas layout, drawing (the scene, then over it the pages of a web
// view the scene was given, where the view draws them), presenting. In a window it aims at the
// target frame rate, draws a frame only when it would look unlike the one on screen, and sleeps
// while nothing changes; headless it steps a virtual clock as fast as the machine allows, and
// loads run at once instead of on threads, so that the clock never runs ahead of them; while
// network work is in flight the virtual clock runs no faster than real time, so that a server's
// time limits mean real seconds.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/AlertOverlay.h"
#include "platform/system/Application.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Audio.h"
#include "platform/motion/Clock.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Haptics.h"
#include "platform/system/Input.h"
#include "platform/system/Preferences.h"
#include "platform/system/Random.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Screen.h"
#include "platform/system/Settings.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/system/SystemServices.h"
#include "platform/text/TextEngine.h"
#include "platform/render/TextureCache.h"
#include "platform/motion/TweenManager.h"
#include "platform/ui/UIEventSystem.h"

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
  // Where the virtual clock of a headless run starts, in Unix seconds (none: the real time now).
  std::optional<double> clockStart;
  // Headless frames are drawn only when a picture is asked for (DrawFrame, SaveScreenshot),
  // which keeps long headless runs fast; true draws every frame as the window does.
  bool drawHeadlessFrames = false;
  // A window on a virtual clock that moves only when stepped (tests of the window's loop).
  bool virtualClockInWindow = false;
};

// The options of a run started from the command line (a headless run's clock starts now).
EngineOptions EngineOptionsFor(const CommandLine& commandLine);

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
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }
  UIEventSystem& uiEvents() { return *uiEvents_; }
  // SDL_mixer in a window; headless, the silent back end that records what was played.
  AudioBackend& audio() { return *audio_; }
  // The silent back end of a headless run (nullptr in a window).
  SilentAudioBackend* silentAudio() { return dynamic_cast<SilentAudioBackend*>(audio_.get()); }
  // The desktop has no motor: the patterns played are recorded.
  RecordingHaptics& haptics() { return haptics_; }
  // The key-value store, "preferences.json" in the data folder.
  Preferences& preferences() { return *preferences_; }
  // SDL_OpenURL in a window; headless, a recorder that never reaches the system.
  UrlOpener& urlOpener() { return *urlOpener_; }
  ShareSheet& shareSheet() { return shareSheet_; }
  // Answers after a few frames with "platform.notificationPermissionGranted".
  NotificationPermission& notificationPermission() { return *notificationPermission_; }
  // Takes the frame's typed text while it is visible (SDL text input in a window).
  ScreenKeyboard& screenKeyboard() { return *screenKeyboard_; }
  // Alerts drawn above everything, and recorded (alerts().shown).
  AlertOverlay& alerts() { return *alerts_; }
  SceneBuilder& sceneBuilder() { return *sceneBuilder_; }
  SnapshotRenderer& snapshots() { return *snapshots_; }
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
  const SceneRenderer& sceneRenderer() const { return sceneRenderer_; }
  // The frame last drawn (a hidden window skips its frames, and a window keeps showing a frame
  // the next would look like).
  uint64_t lastDrawnFrame() const { return drawnFrame_; }
  // Frames presented so far.
  uint64_t presentedFrames() const { return presented_; }
  // How long a window's loop may sleep before the next frame (0: go on at once): once frames have
  // stopped changing, until an event comes, a routine's wait on time ends or the poll comes round.
  double IdleSeconds() const;
  // The longest a still window sleeps: what a frame tests each time (a wait's condition, a
  // reply posted by a worker, a clock's text) is seen at most this late.
  static constexpr double kIdlePollSeconds = 0.05;

 private:
  Engine() = default;
  void PumpEvents();
  void Draw();
  // Whether this window frame could look unlike the one on screen.
  bool FrameMayDiffer();
  // The context the web view draws its pages over a frame with.
  RenderContext WebViewContext();

  Settings settings_;
  std::unique_ptr<Application> application_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  SeededRandom random_;
  Screen screen_;
  Input input_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<TextureCache> textures_;
  SceneRenderer sceneRenderer_;
  std::unique_ptr<AudioBackend> audio_;
  RecordingHaptics haptics_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<UrlOpener> urlOpener_;
  ShareSheet shareSheet_;
  std::unique_ptr<NotificationPermission> notificationPermission_;
  std::unique_ptr<ScreenKeyboard> screenKeyboard_;
  // The scene and what lives on it; the destructor ends the scene's objects first, while every
  // service their OnDestroy may reach is still up.
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<AlertOverlay> alerts_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UIEventSystem> uiEvents_;
  std::unique_ptr<SceneBuilder> sceneBuilder_;
  std::unique_ptr<SnapshotRenderer> snapshots_;
  bool quit_ = false;
  bool drawHeadlessFrames_ = false;
  uint64_t drawnFrame_ = UINT64_MAX;
  bool sdlStarted_ = false;
  uint64_t frames_ = 0;
  int lastDrawCalls_ = 0;
  uint64_t presented_ = 0;
  bool eventsThisFrame_ = false;
  // The digest of the frame on screen, when it was taken; frames in a row that matched it.
  std::optional<uint64_t> shownDigest_;
  int stillFrames_ = 0;
  std::filesystem::path pendingCapture_;
  std::string captureError_;
  bool captureOk_ = false;
};

}  // namespace Tessarine::Platform
