#pragma once
// A non-owning reference that knows when its target was destroyed, so that tweens, routines
// and callbacks that outlive an object never touch freed memory.
#include <memory>

namespace Tessarine::Platform {

// Base of everything a Ref can point at: holds the life token that Refs observe.
class Lifetime {
 public:
  Lifetime() : life_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : life_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;
  std::weak_ptr<char> LifeToken() const { return life_; }

 protected:
  // Ends the life early (when an object is marked destroyed, before its memory goes).
  void EndLife() { life_.reset(); }
  bool IsAlive() const { return life_ != nullptr; }

 private:
  std::shared_ptr<char> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target), token_(target ? target->LifeToken() : std::weak_ptr<char>()) {}
  template <typename U>
  Ref(const Ref<U>& other) : ptr_(other.Get()), token_(other.Token()) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Expired() const { return token_.expired(); }
  const std::weak_ptr<char>& Token() const { return token_; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace Tessarine::Platform
