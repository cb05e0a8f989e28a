/*
 * Collects continuations under a mutex and runs them in posting order on Tick.
 */
#include "platform/motion/MainThreadQueue.h"

namespace Tessarine::Platform {

void MainThreadQueue::Post(std::function<void()> continuation) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(continuation));
}

void MainThreadQueue::Tick() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // Taking the list out lets continuations run unlocked; one that calls Post would otherwise
    // deadlock.
    due.swap(pending_);
  }
  for (auto& continuation : due)
    if (continuation) continuation();
}

size_t MainThreadQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace Tessarine::Platform
