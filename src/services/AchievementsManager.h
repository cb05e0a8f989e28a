#pragma once
// Achievements and leaderboards over Google Play Games.
//
// For now: the start-up sign-in; the achievements themselves come later.
#include <string>
#include <vector>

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

  // A solved puzzle of the category ("*infinity*" for an Infinity level), a completed progression
  // category, an INFINITE puzzle solved in so many seconds. Until the achievements are built each
  // is only recorded, as "name:argument".
  void OnCompletePuzzle(const std::string& categoryKey) { reports.push_back("OnCompletePuzzle:" + categoryKey); }
  void OnCompleteProgressionCategory(const std::string& categoryKey) {
    reports.push_back("OnCompleteProgressionCategory:" + categoryKey);
  }
  void OnCompleteInfinitePuzzle(int seconds) { reports.push_back("OnCompleteInfinitePuzzle:" + std::to_string(seconds)); }

  Core::MainManager* mainManager = nullptr;
  bool isBusy = false;
  int sideMenuOpenCount = 0;
  std::vector<std::string> reports;
};

}  // namespace Tessarine::Services
