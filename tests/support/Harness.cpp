/*
 * Boots the engine without a window over a fresh temporary folder and drives it frame by frame for
 * a test. Pointer calls take world positions, map them to the screen through the main camera, hand
 * them to the input and run one frame before they return. Looking up objects and reading pixels
 * runs no frame.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/scene/Camera.h"
#include "platform/system/Log.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Testing {

using namespace Platform;

namespace {

std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tessarine-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable buffer; failure gives an
  // empty path.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

Harness::Harness(HarnessOptions options) : dataDir_(MakeTempDir()) {
  Log::SetQuiet(true);
  EngineOptions eo;
  eo.headless = true;
  eo.width = options.width;
  eo.height = options.height;
  eo.seed = options.seed;
  eo.clockStart = options.clockStart;
  eo.settings = options.settings;
  eo.assetsRoot = options.assetsRoot;
  eo.dataDir = dataDir_;
  std::string error;
  engine_ = Engine::Create(eo, error);
  if (!engine_) {
    ADD_FAILURE() << "The engine did not start headless: " << error;
    std::abort();  // nothing a test could do without it
  }
  if (options.build) options.build(*engine_);
}

Harness::~Harness() {
  // The engine goes first, while its data folder still exists. The error_code overload then keeps
  // a failed removal from throwing out of the destructor.
  engine_.reset();
  std::error_code ec;
  if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step();
}

// Checks before each frame and once after the last, so a condition that already holds costs no
// frame.
bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    engine_->Step();
  }
  return condition();
}

void Harness::StepSeconds(double seconds) {
  const double step = clock().frameStep;
  // Rounds up to whole frames: 2.5 frames' worth runs 3. The small subtraction keeps a quotient
  // like 3.0000000000000004 from running a fourth.
  Step(static_cast<int>(std::ceil(seconds / step - 1e-9)));
}

Vec2 Harness::ToScreen(Vec2 world) const {
  const Camera* cam = Camera::main(engine_->scene());
  if (!cam) return world;
  return cam->WorldToScreenPoint(Vec3(world, 0)).xy();
}

Vec2 Harness::CentreOf(const GameObject& object) const {
  if (auto* rt = object.GetComponent<RectTransform>()) {
    // Lays out first so that the rectangle read next is current.
    rt->ApplyLayout();
    return object.transform().LocalToWorld().Apply(rt->rect().Center());
  }
  return object.transform().position().xy();
}

void Harness::Press(Vec2 world, int finger) {
  input().Press(finger, ToScreen(world));
  Step();
}

void Harness::MoveTo(Vec2 world, int finger) {
  input().Move(finger, ToScreen(world));
  Step();
}

void Harness::Release(Vec2 world, int finger) {
  input().Release(finger, ToScreen(world));
  Step();
}

void Harness::Wheel(Vec2 world, Vec2 notches) {
  input().TurnWheel(ToScreen(world), notches);
  Step();
}

// Takes two frames, so the press and the release never share one.
void Harness::Tap(Vec2 world, int finger) {
  Press(world, finger);
  Release(world, finger);
}

bool Harness::Tap(std::string_view nameOrPath) {
  GameObject* o = Find(nameOrPath);
  if (!o) return false;
  Tap(CentreOf(*o));
  return true;
}

void Harness::Drag(Vec2 from, Vec2 to, int steps, int finger) {
  Press(from, finger);
  // At least one move, which also avoids dividing by zero. From x 0 to 100 in 4 steps the moves
  // land on 25, 50, 75 and 100, six frames with press and release.
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) MoveTo(Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
  Release(to, finger);
}

GameObject* Harness::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return engine_->scene().FindPath(nameOrPath);
  return engine_->scene().Find(nameOrPath);
}

Color Harness::PixelAt(Vec2 screen) {
  engine_->DrawFrame();
  SDL_Surface* s = engine_->renderer().ReadPixels();
  if (!s) return Color::Clear();
  const int x = std::clamp(static_cast<int>(screen.x), 0, s->w - 1);
  // Screen y counts up from the bottom but surface rows count down from the top: at height 600, y
  // 0 reads row 599. Points outside clamp to the edge.
  const int y = std::clamp(s->h - 1 - static_cast<int>(screen.y), 0, s->h - 1);
  const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;  // RGBA bytes
  const Color c = Color::FromBytes(p[0], p[1], p[2], p[3]);
  SDL_FreeSurface(s);
  return c;
}

bool Harness::Screenshot(const std::filesystem::path& file) {
  std::string error;
  if (engine_->SaveScreenshot(file, error)) return true;
  ADD_FAILURE() << error;
  return false;
}

}  // namespace Tessarine::Testing
