#include "core/TermsScreenManager.h"

namespace Tessarine::Core {

void TermsScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::Core
