#pragma once
// The answers of a local stand-in service, delivered on a later frame as a real service's
// callbacks would be. A test may hold them back to keep a service "busy" and release them later.
#include <cstddef>
#include <functional>
#include <vector>

namespace Tessarine::Platform {

class AnswerGate {
 public:
  // Queues an answer for the next delivery.
  void Post(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
  // Queues an answer for the delivery that many deliveries after the next one (a stand-in that
  // answers after a short delay, as a provider's own screen would).
  void PostLater(int deliveries, std::function<void()> answer) {
    if (deliveries <= 0) return Post(std::move(answer));
    Post([this, deliveries, answer = std::move(answer)]() mutable { PostLater(deliveries - 1, std::move(answer)); });
  }
  // Keeps every answer back until Release.
  void Hold() { held_ = true; }
  void Release() { held_ = false; }
  bool held() const { return held_; }
  size_t pendingCount() const { return pending_.size(); }
  // Runs what was queued before the call, unless held; what those queue waits for the next one.
  void Deliver() {
    if (held_ || pending_.empty()) return;
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& answer : now) answer();
  }

 private:
  std::vector<std::function<void()>> pending_;
  bool held_ = false;
};

}  // namespace Tessarine::Platform
