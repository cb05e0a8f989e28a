#include "screens/ChestRoomScreenManager.h"

#include "core/MainManager.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void ChestRoomScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void ChestRoomScreenManager::InitElements() {}

void ChestRoomScreenManager::Set(Core::Constants::ChestRoomSource source_,
                                 const Content::CategoryDef* progSourceCategoryDef_, bool isProgDoubleRewards_) {
  source = source_;
  progSourceCategoryDef = progSourceCategoryDef_;
  isProgDoubleRewards = isProgDoubleRewards_;
}

void ChestRoomScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void ChestRoomScreenManager::Clear() { ++clearCount; }

void ChestRoomScreenManager::Exit() { mainManager->ToLobbyScreen(); }

}  // namespace Tessarine::Screens
