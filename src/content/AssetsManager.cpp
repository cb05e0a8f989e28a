#include "content/AssetsManager.h"

namespace Tessarine::Content {

void AssetsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Content
