#include "dialogs/DialogsScreenManager.h"

namespace Tessarine::DialogsScreen {

void DialogsScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

}  // namespace Tessarine::DialogsScreen
