#pragma once
// The check of the analytics platform's dependencies on the device, answered on the main thread.
#include <functional>
#include <string>

namespace Tessarine::Platform {

class MainThreadQueue;

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The status's name as the alerts show it ("UnavailableMissing").
std::string DependencyStatusName(DependencyStatus status);

class FirebaseAppService {
 public:
  virtual ~FirebaseAppService() = default;
  // Checks, and where it can fixes, the dependencies; answers on the main thread.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) = 0;
};

// The desktop has nothing to install: the answer is always Available, one frame later.
class LocalFirebaseAppService final : public FirebaseAppService {
 public:
  explicit LocalFirebaseAppService(MainThreadQueue& queue) : queue_(queue) {}
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone) override;

 private:
  MainThreadQueue& queue_;
};

}  // namespace Tessarine::Platform
