#include "core/WebViewManager.h"

namespace Tessarine::Core {

void WebViewManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
