#pragma once
// The light selection haptic, at most once every VIBRATION_INTERVAL of real time, following
// the player's vibration setting.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::Core {

class VibrationManager : public Platform::Component {
 public:
  // The shortest gap of real time between two ticks, in seconds.
  static constexpr double VIBRATION_INTERVAL = 0.07;

  // Keeps the root and retention managers; called once at start.
  void Init(MainManager* mainManager);
  // Reads the vibration setting and resets the tick time.
  void InitElements();
  // Flips the vibration setting, stores and saves it; the new value.
  bool ToggleIsVibrationOn();
  // The light selection tick, when vibration is on and the last tick is long enough ago.
  void Vibrate();

  MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;

  bool isVibrationOn = true;
  // Real seconds since start at the last tick.
  double lastVibrationTime = 0;

 private:
  double RealtimeSinceStartup() const;
};

}  // namespace Tessarine::Core
