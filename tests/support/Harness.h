#pragma once
// Boots the whole engine headless on the virtual clock for a test: steps frames (or until a
// condition holds), injects touches and drags between world points, finds objects, writes
// screenshots. Each harness gets a fresh persistent data folder, removed afterwards.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Engine.h"

namespace Tessarine::Testing {

struct HarnessOptions {
  int width = 450;   // pixels of the headless screen
  int height = 720;
  uint64_t seed = 1;
  // Where the virtual clock starts (Unix seconds): a fixed date, so that dates in tests repeat.
  double clockStart = Platform::VirtualClock::FIXED_START;
  // Settings instead of assets/settings.json (the data folder is still the harness's own).
  std::optional<Platform::Settings> settings;
  // The assets folder (e.g. a test's copy with one file changed).
  std::filesystem::path assetsRoot = TESSARINE_SOURCE_ASSETS;
  // Builds the scene before the first frame (e.g. the demo scene or the game's root).
  std::function<void(Platform::Engine&)> build;
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Platform::Engine& engine() { return *engine_; }
  Platform::Scene& scene() { return engine_->scene(); }
  Platform::VirtualClock& clock() { return *engine_->virtualClock(); }
  Platform::Input& input() { return engine_->input(); }
  // The recording doubles the headless engine runs with.
  Platform::SilentAudioBackend& audio() { return *engine_->silentAudio(); }
  Platform::RecordingHaptics& haptics() { return engine_->haptics(); }
  Platform::AlertOverlay& alerts() { return engine_->alerts(); }
  Platform::UrlOpener& urls() { return engine_->urlOpener(); }
  Platform::ShareSheet& shares() { return engine_->shareSheet(); }
  Platform::ScreenKeyboard& keyboard() { return engine_->screenKeyboard(); }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  // Runs frames on the virtual clock.
  void Step(int frames = 1);
  // Runs frames until the condition holds (checked before each frame); false if it did not
  // within maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600);
  // Runs frames covering so many seconds of virtual time.
  void StepSeconds(double seconds);

  // The screen point of a world point, through the main camera.
  Platform::Vec2 ToScreen(Platform::Vec2 world) const;
  // The world centre of an object: its UI rectangle's centre, else its position.
  Platform::Vec2 CentreOf(const Platform::GameObject& object) const;

  // Touches at world points, each followed by one frame.
  void Press(Platform::Vec2 world, int finger = 0);
  void MoveTo(Platform::Vec2 world, int finger = 0);
  void Release(Platform::Vec2 world, int finger = 0);
  // A press and a release at one point.
  void Tap(Platform::Vec2 world, int finger = 0);
  // Taps the centre of a named object (a name, or a path with '/'); false if not found.
  bool Tap(std::string_view nameOrPath);
  // A turn of the mouse wheel with the pointer at a world point (notches, y away from the
  // player), followed by one frame.
  void Wheel(Platform::Vec2 world, Platform::Vec2 notches);
  // Press at from, move in steps frames to to, release there.
  void Drag(Platform::Vec2 fromWorld, Platform::Vec2 toWorld, int steps = 10, int finger = 0);

  // An active object by name, or by a path from a root when it has a '/'.
  Platform::GameObject* Find(std::string_view nameOrPath) const;

  // The colour of a pixel of the current frame (screen point, from the lower-left corner).
  Platform::Color PixelAt(Platform::Vec2 screen);
  // Writes the current frame as a PNG; fails the test with the reason if it cannot.
  bool Screenshot(const std::filesystem::path& file);

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<Platform::Engine> engine_;
};

}  // namespace Tessarine::Testing
