#include "core/AudioManager.h"

namespace Tessarine::Core {

void AudioManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void AudioManager::InitElements() {}

}  // namespace Tessarine::Core
