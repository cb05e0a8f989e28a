#pragma once
// Sign-in with Facebook or Google.
//
// For now: set-up and sign-out; the providers' sign-in comes later.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class AuthManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Signs out of the provider of that code ("g" Google, "fb" Facebook; others do nothing).
  void LogOut(const std::string& authP);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Multiplayer
