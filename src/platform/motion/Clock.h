#pragma once
// Time as the game sees it, read once per frame: the scaled and capped frame delta, the real
// time since start and the current Unix time. Tests use VirtualClock and step it.
#include <chrono>
#include <cstdint>
#include <functional>

namespace Tessarine::Platform {

class Clock {
 public:
  virtual ~Clock() = default;

  // Samples "now" for the coming frame; every reader in the frame sees the same values.
  virtual void BeginFrame() = 0;

  float deltaTime() const { return deltaTime_; }                  // scaled, capped
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real, capped
  double realtimeSinceStartup() const { return realtime_; }       // real seconds, uncapped
  double time() const { return scaledTime_; }                     // scaled seconds since start
  // How many frames have begun; waits and tweens use it to tell "this frame" from "a later one".
  uint64_t frameCount() const { return frameCount_; }
  virtual int64_t UnixSeconds() const = 0;                        // now, UTC, whole seconds
  virtual double UnixTime() const = 0;                            // now, UTC, with fraction
  // Offset of local time from UTC at a given instant, in seconds (east positive).
  virtual int64_t LocalUtcOffsetSeconds(int64_t unixSeconds) const = 0;

  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never jumps timers by more than this

 protected:
  void Advance(double realSeconds);

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double realtime_ = 0;
  double scaledTime_ = 0;
  uint64_t frameCount_ = 0;
};

// The wall clock of a real run.
class SystemClock final : public Clock {
 public:
  SystemClock();
  void BeginFrame() override;
  int64_t UnixSeconds() const override;
  double UnixTime() const override;
  int64_t LocalUtcOffsetSeconds(int64_t unixSeconds) const override;

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_;
  double unixAtFrame_ = 0;
};

// A clock that moves only when told to: each BeginFrame advances by the frame step.
class VirtualClock final : public Clock {
 public:
  static constexpr double FIXED_START = 1767225600.0;  // 2026-01-01T00:00:00Z

  explicit VirtualClock(double unixStart = FIXED_START, double frameStep = 1.0 / 60.0);
  void BeginFrame() override;
  int64_t UnixSeconds() const override;
  double UnixTime() const override { return unix_; }
  int64_t LocalUtcOffsetSeconds(int64_t unixSeconds) const override;

  double frameStep;
  // Moves "now" without a frame (e.g. a player who comes back the next day).
  void SetUnixTime(double unixSeconds) { unix_ = unixSeconds; }
  void Skip(double seconds) { pendingSkip_ += seconds; }
  // A fixed local offset, or -1 to follow the TZ environment of the process.
  void SetLocalUtcOffset(int64_t seconds) { fixedOffset_ = seconds; hasFixedOffset_ = true; }
  void UseProcessTimeZone() { hasFixedOffset_ = false; }
  // While this answers true, a frame waits until its step of real time has passed since the
  // last frame began, so that the clock runs no faster than real time (a skip is not waited
  // for); otherwise frames come as fast as they are asked for.
  std::function<bool()> followRealTimeWhile;

 private:
  double unix_;
  std::chrono::steady_clock::time_point lastFrameAt_ = std::chrono::steady_clock::now();
  double pendingSkip_ = 0;
  int64_t fixedOffset_ = 0;
  bool hasFixedOffset_ = true;
};

// Offset of local time from UTC under the process's TZ, at a given instant.
int64_t ProcessLocalUtcOffsetSeconds(int64_t unixSeconds);

}  // namespace Tessarine::Platform
