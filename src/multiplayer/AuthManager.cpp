#include "multiplayer/AuthManager.h"

namespace Tessarine::Multiplayer {

void AuthManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

// No provider is signed in to yet, so there is nothing to sign out of.
void AuthManager::LogOut(const std::string&) {}

}  // namespace Tessarine::Multiplayer
