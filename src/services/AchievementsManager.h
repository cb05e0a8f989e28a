#pragma once
// Achievements and leaderboards over Google Play Games.
//
// For now: the start-up sign-in; the achievements themselves come later.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

class AchievementsManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Activates Play Games and signs in; busy until the sign-in failed or the achievements and
  // leaderboards have loaded.
  void InitAchievements();
  // The side menu's achievements entry. For now it only counts the taps; the achievements
  // screen comes later.
  void OnSideMenuAchievementsButtonClicked() { ++sideMenuOpenCount; }
  // The player opened the "social" category. For now it only counts the openings; the
  // achievement comes with the game services.
  void OnUnlockSocialCategory() { ++socialCategoryUnlockCount; }

  Core::MainManager* mainManager = nullptr;
  bool isBusy = false;
  int sideMenuOpenCount = 0;
  int socialCategoryUnlockCount = 0;
};

}  // namespace Tessarine::Services
