#include "multiplayer/FBMetaManager.h"

#include "platform/FacebookSdk.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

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
