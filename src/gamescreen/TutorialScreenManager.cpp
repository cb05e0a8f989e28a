#include "gamescreen/TutorialScreenManager.h"

#include "core/Constants.h"
#include "core/MainManager.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

void TutorialScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void TutorialScreenManager::NextStep() { ++stepNum; }

void TutorialScreenManager::StartTutorial() {
  auto* firebase = mainManager ? mainManager->firebaseManager : nullptr;
  const int64_t configured =
      firebase ? firebase->RemoteConfigGetLongValue(Core::Constants::FRBS_RMTCFG_KEY_TUTFLOW_TYPE) : 1;
  // Flow 1 is the only one there is: any other value would leave a tutorial that never ends,
  // its clocks frozen and the exit hidden.
  flowType = configured == 0 ? 0 : 1;
  stepNum = 0;
  isTutorialActive = true;
  if (flowType == 0) {
    if (auto* retention = mainManager ? mainManager->retentionManager : nullptr) {
      retention->SetTutorialAsDone();
      retention->SaveLocalData();
    }
    isTutorialActive = false;
  }
}

}  // namespace Tessarine::GameScreen
