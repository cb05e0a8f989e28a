#pragma once
// The platform's haptic patterns. A desktop has no motor, so the stand-in only counts.
#include <string>
#include <vector>

namespace Tessarine::Platform {

enum class HapticPattern { Selection, LightImpact, MediumImpact, HeavyImpact, Success, Warning, Failure };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

// Records every pattern played.
class RecordingHaptics final : public Haptics {
 public:
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  std::vector<HapticPattern> played;
};

}  // namespace Tessarine::Platform
