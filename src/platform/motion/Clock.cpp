/*
 * Turns a step of real seconds into the values a frame reads. SystemClock measures the step and
 * VirtualClock makes it up from frameStep and skips; both pass it to Advance and then bring their
 * Unix time up to date.
 */
#include "platform/motion/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <thread>

namespace Tessarine::Platform {

void Clock::Advance(double realSeconds) {
  realtime_ += realSeconds;
  // Only the deltas are capped. A 2 s stall at timeScale 0.5 adds 2 to realtime_, but deltaTime_
  // becomes 1/6 and scaledTime_ grows by that.
  unscaledDeltaTime_ = static_cast<float>(std::min(realSeconds, static_cast<double>(maximumDeltaTime)));
  deltaTime_ = unscaledDeltaTime_ * timeScale;
  scaledTime_ += deltaTime_;
  ++frameCount_;
}

int64_t ProcessLocalUtcOffsetSeconds(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()), last_(start_) {
  unixAtFrame_ = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Steps come from the steady clock, so a change of the system time moves unixAtFrame_ but never
// the deltas.
void SystemClock::BeginFrame() {
  const auto now = std::chrono::steady_clock::now();
  Advance(std::chrono::duration<double>(now - last_).count());
  last_ = now;
  unixAtFrame_ = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UnixSeconds() const { return static_cast<int64_t>(std::floor(unixAtFrame_)); }
double SystemClock::UnixTime() const { return unixAtFrame_; }
int64_t SystemClock::LocalUtcOffsetSeconds(int64_t unixSeconds) const { return ProcessLocalUtcOffsetSeconds(unixSeconds); }

VirtualClock::VirtualClock(double unixStart, double frameStep_) : frameStep(frameStep_), unix_(unixStart) {}

void VirtualClock::BeginFrame() {
  if (followRealTimeWhile && followRealTimeWhile())
    std::this_thread::sleep_until(lastFrameAt_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(frameStep)));
  lastFrameAt_ = std::chrono::steady_clock::now();
  // A skip is used up by one frame: after Skip(10), Unix time moves 10 s plus frameStep, while the
  // deltas stay capped.
  const double step = frameStep + pendingSkip_;
  pendingSkip_ = 0;
  Advance(step);
  unix_ += step;
}

int64_t VirtualClock::UnixSeconds() const { return static_cast<int64_t>(std::floor(unix_)); }

int64_t VirtualClock::LocalUtcOffsetSeconds(int64_t unixSeconds) const {
  return hasFixedOffset_ ? fixedOffset_ : ProcessLocalUtcOffsetSeconds(unixSeconds);
}

}  // namespace Tessarine::Platform
