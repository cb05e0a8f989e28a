#include "multiplayer/WebReqManager.h"

namespace Tessarine::Multiplayer {

void WebReqManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Multiplayer

namespace Tessarine::Multiplayer {

Platform::Task<Platform::TexturePtr> WebReqManager::DownloadPlayerPicAsync(const std::string&, const std::string&) {
  return Platform::Task<Platform::TexturePtr>::FromResult(nullptr);
}

}  // namespace Tessarine::Multiplayer
