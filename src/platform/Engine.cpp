/*
 * Builds a run's services in dependency order, registers them with the scene and drives the frame
 * loop. Run calls Step until a quit or the frame limit; Step advances the clock, takes in events,
 * updates the scene, then draws or only lays out the canvases. In a window, FrameMayDiffer
 * compares the coming frame's digest with shownDigest_, and the run of matches it counts in
 * stillFrames_ lets IdleSeconds tell Run how long to sleep. A path in pendingCapture_ forces a
 * draw, which writes the picture just before presenting.
 */
#include "platform/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "platform/motion/MainThreadQueue.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/net/NetworkActivity.h"
#include "platform/scene/Camera.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderContext.h"
#include "platform/system/Log.h"
#include "platform/render/WindowRenderer.h"
#include "platform/system/WebView.h"

namespace Tessarine::Platform {

// Size, seed and the rest keep their defaults, so such a run gets 450 by 720 and a fresh random
// seed.
EngineOptions EngineOptionsFor(const CommandLine& commandLine) {
  EngineOptions options;
  options.headless = commandLine.headless;
  options.settingsFile = commandLine.settingsFile;
  options.dataDir = commandLine.dataDir;
  return options;
}

std::unique_ptr<Engine> Engine::Create(const EngineOptions& options, std::string& error) {
  std::unique_ptr<Engine> e(new Engine());
  if (options.settings) {
    e->settings_ = *options.settings;
  } else {
    // A named file wins over settings.json under assetsRoot; a load that fails ends Create with
    // nullptr.
    const auto file = options.settingsFile.empty() ? options.assetsRoot / "settings.json" : options.settingsFile;
    auto loaded = Settings::Load(file, error);
    if (!loaded) return nullptr;
    e->settings_ = std::move(*loaded);
  }
  // Must come before Application is built from these settings, since the data path it reports
  // decides where preferences.json goes.
  if (!options.dataDir.empty()) e->settings_.Set("app.dataFolder", options.dataDir.string());

  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start: ") + SDL_GetError();
    return nullptr;
  }
  // From here on the destructor owes SDL a matching quit, even when a later step of Create fails.
  e->sdlStarted_ = true;
  e->drawHeadlessFrames_ = options.drawHeadlessFrames;
  e->application_ = std::make_unique<Application>(e->settings_);
  // Headless, background work runs at once so that the virtual clock never runs ahead of it.
  e->assets_ = std::make_unique<AssetStore>(options.assetsRoot, options.headless);
  e->random_.Seed(options.seed ? *options.seed : std::random_device{}());

  if (options.headless || options.virtualClockInWindow) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    auto clock = std::make_unique<VirtualClock>(options.clockStart.value_or(now));
    clock->followRealTimeWhile = [] { return NetworkActivity::Busy(); };
    // clock_ will own the clock; this plain pointer has to be taken before the move empties the
    // local one.
    e->virtualClock_ = clock.get();
    e->clock_ = std::move(clock);
  } else {
    e->clock_ = std::make_unique<SystemClock>();
  }
  if (options.headless) {
    e->renderer_ = HeadlessRenderer::Create(options.width, options.height, error);
  } else {
    e->renderer_ = WindowRenderer::Create(e->settings_.GetString("app.name", "Tessarine"), options.width, options.height, error);
  }
  if (!e->renderer_) return nullptr;
  int w = 0, h = 0;
  // A window is asked for in points, so on a dense display its output can be larger than the
  // options say; the screen takes the renderer's answer.
  e->renderer_->OutputSize(w, h);
  e->screen_.SetSize(w, h);

  e->text_ = std::make_unique<TextEngine>(FontFinder(options.assetsRoot / "fonts"), e->renderer_->sdl());
  e->textures_ = std::make_unique<TextureCache>(*e->assets_, e->renderer_->sdl(), options.headless);
  if (options.headless) {
    e->audio_ = std::make_unique<SilentAudioBackend>();
    e->urlOpener_ = std::make_unique<RecordingUrlOpener>();
    e->screenKeyboard_ = std::make_unique<ScreenKeyboard>();
  } else {
    e->audio_ = std::make_unique<MixerAudioBackend>();
    e->urlOpener_ = std::make_unique<UrlOpener>();
    e->screenKeyboard_ = std::make_unique<WindowScreenKeyboard>();
  }
  e->preferences_ = std::make_unique<Preferences>(e->application_->persistentDataPath() / "preferences.json");
  e->notificationPermission_ =
      std::make_unique<NotificationPermission>(e->settings_.GetBool("platform.notificationPermissionGranted", true));

  e->scene_ = std::make_unique<Scene>();
  Scene& s = *e->scene_;
  e->routines_ = std::make_unique<RoutineScheduler>(s, *e->clock_);
  e->tweens_ = std::make_unique<TweenManager>(s, *e->clock_);
  e->uiEvents_ = std::make_unique<UIEventSystem>(s, e->input_);
  e->alerts_ = std::make_unique<AlertOverlay>(s);
  e->sceneBuilder_ = std::make_unique<SceneBuilder>(s);
  e->snapshots_ = std::make_unique<SnapshotRenderer>(s, e->sceneRenderer_, e->renderer_->sdl(), e->text_.get());
  s.Provide<Engine>(e.get());
  s.Provide<Settings>(&e->settings_);
  s.Provide<Application>(e->application_.get());
  s.Provide<AssetStore>(e->assets_.get());
  s.Provide<Clock>(e->clock_.get());
  if (e->virtualClock_) s.Provide<VirtualClock>(e->virtualClock_);
  s.Provide<Random>(&e->random_);
  s.Provide<Screen>(&e->screen_);
  s.Provide<Input>(&e->input_);
  s.Provide<Renderer>(e->renderer_.get());
  s.Provide<TextEngine>(e->text_.get());
  s.Provide<TextureCache>(e->textures_.get());
  s.Provide<AlertService>(e->alerts_.get());
  s.Provide<AlertOverlay>(e->alerts_.get());
  s.Provide<AudioBackend>(e->audio_.get());
  s.Provide<Haptics>(&e->haptics_);
  s.Provide<Preferences>(e->preferences_.get());
  s.Provide<UrlOpener>(e->urlOpener_.get());
  s.Provide<ShareSheet>(&e->shareSheet_);
  s.Provide<NotificationPermission>(e->notificationPermission_.get());
  s.Provide<ScreenKeyboard>(e->screenKeyboard_.get());
  s.Provide<SceneBuilder>(e->sceneBuilder_.get());
  s.Provide<SnapshotRenderer>(e->snapshots_.get());
  return e;
}

// Also runs when Create gives up halfway, so scene_ may be null here; reset on an empty pointer
// does nothing. Objects built on the scene go before it, and those built on the renderer's SDL
// handle go before the renderer.
Engine::~Engine() {
  if (scene_) scene_->DestroyAll();  // OnDestroy reaches routines, tweens and sound still alive
  snapshots_.reset();
  sceneBuilder_.reset();
  uiEvents_.reset();
  tweens_.reset();
  routines_.reset();
  alerts_.reset();
  scene_.reset();
  audio_.reset();
  textures_.reset();
  text_.reset();
  // sceneRenderer_ is a direct member, destroyed only after this body has ended and the renderer
  // is gone, so its bakes are released by hand first.
  sceneRenderer_.ReleaseBakes();
  renderer_.reset();
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void Engine::PumpEvents() {
  const Vec2 ppp = renderer_->PixelsPerPoint();
  SDL_Event e;
  eventsThisFrame_ = false;
  while (SDL_PollEvent(&e)) {
    // Any event counts, even one that input_ has no use for, and makes a visible window draw this
    // frame.
    eventsThisFrame_ = true;
    if (e.type == SDL_QUIT) quit_ = true;
    input_.HandleEvent(e, screen_.width(), screen_.height(), ppp);
  }
}

void Engine::Step() {
  const RoutineScheduler::FrameScope frame(scene_->Service<RoutineScheduler>());
  clock_->BeginFrame();
  int w = 0, h = 0;
  renderer_->OutputSize(w, h);
  // A zero width or height is ignored, so the screen keeps its last usable size. This precedes
  // PumpEvents, which passes the screen's size along with each event.
  if (w > 0 && h > 0) screen_.SetSize(w, h);
  PumpEvents();
  input_.BeginFrame();
  screenKeyboard_->Feed(input_);
  notificationPermission_->Tick();
  textures_->Update();
  // Gives components UI positions that fit this frame's screen size; the update may move things,
  // so every path after it lays out again.
  SceneRenderer::LayOutCanvases(*scene_);
  scene_->Update();
  ++frames_;
  // A pending capture makes even a hidden window draw; without that, SaveScreenshot would step and
  // write nothing.
  const bool shows = headless() ? drawHeadlessFrames_ : renderer_->visible() || !pendingCapture_.empty();
  if (!shows) shownDigest_.reset();  // a window shown again starts from nothing on screen
  if (shows && (headless() || FrameMayDiffer())) Draw();
  else SceneRenderer::LayOutCanvases(*scene_);  // UI world positions stay right undrawn
}

// The matrix turns y into height minus y: on a screen 720 high, y = 700 lands on row 20 from the
// top.
RenderContext Engine::WebViewContext() {
  // Pixels with y up, as the screen's coordinates are.
  const Mat3 pixelsUp{1, 0, 0, -1, 0, static_cast<float>(screen_.height())};
  return RenderContext(renderer_->sdl(), pixelsUp, screen_.width(), screen_.height(), text_.get());
}

bool Engine::FrameMayDiffer() {
  // Input (a touch, a key, the window exposed or resized) and a capture always draw, at once.
  if (eventsThisFrame_ || !pendingCapture_.empty()) {
    stillFrames_ = 0;
    // An empty digest matches nothing, so the next quiet frame draws too and stores its own. With
    // an event in frame 10, frames 10 and 11 draw; if nothing changes, frames 12 and 13 match,
    // stillFrames_ reaches 2 and the loop may sleep.
    shownDigest_.reset();
    return true;
  }
  SceneRenderer::LayOutCanvases(*scene_);
  Camera* cam = Camera::main(*scene_);
  FrameDigest digest;
  if (cam) digest.Add(SceneRenderer::Digest(*scene_, *cam, renderer_->sdl(), text_.get(), screen_.width(), screen_.height()));
  // The same call as in Draw, with a digest attached, so that a change in the web view's pages
  // counts as a difference.
  if (auto* webView = scene_->Service<WebView>()) {
    RenderContext context = WebViewContext();
    context.UseDigest(&digest);
    webView->DrawOverFrame(context);
  }
  if (shownDigest_ == digest.value()) {
    ++stillFrames_;
    return false;
  }
  shownDigest_ = digest.value();
  stillFrames_ = 0;
  return true;
}

double Engine::IdleSeconds() const {
  // Two unchanged frames in a row, so that what the first one started has had a frame to show.
  if (headless() || stillFrames_ < 2 || tweens_->activeCount() > 0) return 0;
  if (auto* queue = scene_->Service<MainThreadQueue>(); queue && queue->pendingCount() > 0) return 0;
  // A routine due in 0.02 s gives 0.02; one due in 3 s is cut to 0.05.
  return std::min(kIdlePollSeconds, routines_->SecondsUntilNextWake());
}

void Engine::DrawFrame() {
  // drawnFrame_ starts at UINT64_MAX, so a picture taken before the first Step, when frames_ is 0,
  // is still drawn. A second call before the next Step draws nothing new.
  if (drawnFrame_ != frames_) Draw();
}

void Engine::Draw() {
  SceneRenderer::LayOutCanvases(*scene_);
  Camera* cam = Camera::main(*scene_);
  renderer_->Clear(cam ? cam->backgroundColor : Color::Black());
  lastDrawCalls_ = cam ? sceneRenderer_.Draw(*scene_, *cam, renderer_->sdl(), text_.get(), screen_.width(), screen_.height()) : 0;
  if (auto* webView = scene_->Service<WebView>()) {
    RenderContext context = WebViewContext();
    webView->DrawOverFrame(context);
    lastDrawCalls_ += context.drawCalls();
  }
  if (!pendingCapture_.empty()) {
    // Has to precede Present, after which SDL no longer guarantees the contents of the back
    // buffer.
    captureOk_ = renderer_->SavePng(pendingCapture_, captureError_);
    if (!captureOk_) Log::Error(captureError_);
    // Cleared after a failure too, so a bad path is tried once and not on every frame.
    pendingCapture_.clear();
  }
  renderer_->Present();
  ++presented_;
  text_->EndFrame();
  drawnFrame_ = frames_;
}

namespace {
constexpr int kHiddenWaitMs = 200;
}  // namespace

void Engine::Run(int maxFrames) {
  // The floor of 1 keeps a zero or negative rate from breaking the division. The rate is read once
  // per Run: 60 gives about 16.7 ms a frame.
  const double target = 1.0 / std::max(1, application_->targetFrameRate);
  int n = 0;
  while (!quit_ && (maxFrames < 0 || n < maxFrames)) {
    const Uint64 start = SDL_GetPerformanceCounter();
    // A hidden or minimised window draws nothing: sleep until an event comes (a restore, a
    // click) or a few times a second, so that timers and downloads still move on.
    if (!headless() && !renderer_->visible()) SDL_WaitEventTimeout(nullptr, kHiddenWaitMs);
    Step();
    ++n;
    if (!headless() && renderer_->visible()) {
      // A still window sleeps until something may change; an event ends the sleep at once.
      if (const double idle = IdleSeconds(); idle > 0) {
        // With a null pointer SDL leaves the event queued for the next PumpEvents. Rounding up
        // turns 0.4 ms into 1 ms, where 0 would make the loop spin.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(idle * 1000.0)));
        continue;
      }
      // Vsync usually paces the loop; this keeps it near the target when it does not.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
      // The cast drops the fraction: at 60 frames a second with 10 ms spent, 6.67 ms are left and
      // the delay is 6.
      if (spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
    }
  }
}

bool Engine::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
  if (headless()) {
    DrawFrame();
    return renderer_->SavePng(file, error);
  }
  // Step is sure to reach Draw with this set, so the result read below belongs to this capture.
  pendingCapture_ = file;
  Step();
  error = captureError_;
  return captureOk_;
}

}  // namespace Tessarine::Platform
