#include "services/AchievementsManager.h"

#include "platform/GamingServices.h"
#include "platform/Ref.h"
#include "platform/Scene.h"

namespace Tessarine::Services {

void AchievementsManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void AchievementsManager::InitAchievements() {
  auto* playGames = scene().Service<Platform::PlayGamesService>();
  if (!playGames) return;
  isBusy = true;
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
