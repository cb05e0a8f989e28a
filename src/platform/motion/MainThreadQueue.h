#pragma once
// Continuations of asynchronous service work, posted from any thread and run on the main
// thread at the next frame, so that game code never sees a callback elsewhere.
#include <functional>
#include <mutex>
#include <vector>

#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

class MainThreadQueue final : public SceneSystem {
 public:
  // Safe from any thread.
  void Post(std::function<void()> continuation);
  // Runs what was posted before this tick; what those post in turn waits for the next one.
  void Tick() override;
  int order() const override { return -100; }
  size_t pendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace Tessarine::Platform
