/*
 * Limits the selection haptic by the player's setting and by a minimum gap in real time. Init has
 * to run before InitElements, which reads the stored setting through the manager that Init found;
 * without one, vibration starts switched on.
 */
#include "core/VibrationManager.h"

#include "core/MainManager.h"
#include "platform/motion/Clock.h"
#include "platform/system/Haptics.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Core {

void VibrationManager::Init(MainManager* mainManager_) {
  mainManager = mainManager_;
  retentionManager = mainManager ? mainManager->retentionManager : nullptr;
}

void VibrationManager::InitElements() {
  isVibrationOn = retentionManager ? retentionManager->GetIsVibrationOn() : true;
  lastVibrationTime = 0;
}

bool VibrationManager::ToggleIsVibrationOn() {
  isVibrationOn = !isVibrationOn;
  if (retentionManager) {
    retentionManager->SetIsVibrationOn(isVibrationOn);
    retentionManager->SaveLocalData();
  }
  return isVibrationOn;
}

// With neither clock the time stays 0, so the gap measured in Vibrate is 0 - 0 and no tick plays.
double VibrationManager::RealtimeSinceStartup() const {
  if (const auto* clock = scene().Service<Platform::Clock>()) return clock->realtimeSinceStartup();
  if (const auto* routines = routineScheduler()) return routines->clock().realtimeSinceStartup();
  return 0;
}

void VibrationManager::Vibrate() {
  if (!isVibrationOn) return;
  const double now = RealtimeSinceStartup();
  if (now - lastVibrationTime > VIBRATION_INTERVAL) {
    // The time is noted even without a haptics service. A call 0.05 s later is dropped and doesn't
    // push the next tick back.
    lastVibrationTime = now;
    if (auto* haptics = scene().Service<Platform::Haptics>()) haptics->Play(Platform::HapticPattern::Selection);
  }
}

}  // namespace Tessarine::Core
