#include "core/DeepLinkManager.h"

namespace Tessarine::Core {

void DeepLinkManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
