#include "retention/RetentionManager.h"

namespace Tessarine::Retention {

void RetentionManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Retention
