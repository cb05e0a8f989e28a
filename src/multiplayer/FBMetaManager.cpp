#include "multiplayer/FBMetaManager.h"

#include "platform/services/FacebookSdk.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Multiplayer {

void FBMetaManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void FBMetaManager::InitFBMeta() {
  auto* sdk = scene().Service<Platform::FacebookSdk>();
  if (!sdk) return;
  if (sdk->IsInitialized()) {
    sdk->ActivateApp();
    isFBMetaInitialized = true;
    return;
  }
  Platform::Ref<FBMetaManager> self(this);
  sdk->Init([self, sdk] {
    if (!self) return;
    sdk->ActivateApp();
    self->isFBMetaInitialized = true;
  });
}

}  // namespace Tessarine::Multiplayer
