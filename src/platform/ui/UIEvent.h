#pragma once
// A list of callbacks that a widget calls when something happens to it (a button's onClick, a
// scroll view's onEndDrag, an input field's onValueChanged).
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Tessarine::Platform {

template <typename... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Adds a callback; the id removes it again.
  uint64_t AddListener(Listener listener) {
    listeners_.push_back({++nextId_, std::move(listener)});
    return nextId_;
  }
  void RemoveListener(uint64_t id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener in the order added. A listener may add or remove listeners (the
  // change counts from the next call) or destroy the widget's object (that is deferred).
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const auto& e : snapshot)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 0;
};

}  // namespace Tessarine::Platform
