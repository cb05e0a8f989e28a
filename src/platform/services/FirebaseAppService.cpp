/*
 * Names the dependency statuses and answers the desktop's check through the main-thread queue, so
 * the callback does not run inside the call that asked.
 */
#include "platform/services/FirebaseAppService.h"

#include "platform/motion/MainThreadQueue.h"

namespace Tessarine::Platform {

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so compilers that
  // warn about unhandled enumerators can point out a newly added one.
  return "UnavailableOther";
}

void LocalFirebaseAppService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  // The lambda holds the callback but not this, so the posted answer does not need the service to
  // be alive.
  queue_.Post([onDone = std::move(onDone)] {
    if (onDone) onDone(DependencyStatus::Available);
  });
}

}  // namespace Tessarine::Platform
