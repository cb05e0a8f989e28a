#include "services/AchievementsManager.h"

#include "core/MainManager.h"
#include "platform/services/GamingServices.h"
#include "platform/system/Json.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Services {

void AchievementsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void AchievementsManager::InitAchievements() {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (!playGames) return;
  isBusy = true;
  // The stored achievements record starts empty; its content belongs to the achievements.
  if (auto* retention = mainManager ? mainManager->retentionManager : nullptr;
      retention && retention->localData && retention->GetAchievementsData().is_null()) {
    retention->SetAchievementsData(Platform::Json::object());
    retention->SaveLocalData();
  }
  playGames->Activate();
  Platform::Ref<AchievementsManager> self(this);
  playGames->Authenticate([self, playGames](bool isSignedIn) {
    if (!self) return;
    if (!isSignedIn) {
      self->isBusy = false;
      return;
    }
    playGames->LoadAchievements([self](bool) {
      if (self) self->isBusy = false;
    });
  });
}

}  // namespace Tessarine::Services
