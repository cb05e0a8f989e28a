#pragma once
// Achievements and leaderboards over Google Play Games: the sign-in, 25 achievement slots
// counted in a record of the saved player state, unlocks kept for a retry when the service
// refuses them, and the two multiplayer-wins leaderboards. Nothing counts while the player is
// signed out or a sign-in or load is under way.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::Core {
class AlertsManager;
class MainManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::Services {

class AchievementsManager : public Platform::Component {
 public:
  // Takes the references and the 25 achievement and 2 leaderboard identifiers of the settings;
  // every slot starts open. Called once at start.
  void Init(Core::MainManager* mainManager);
  // Creates the stored record when missing, activates Play Games and signs in without asking;
  // busy until the sign-in failed or the achievements and leaderboards have loaded.
  void InitAchievements();
  // The side menu's achievements button: an interactive sign-in when signed out, else the
  // retry of refused unlocks when some are pending, else Play Games' achievements screen.
  void OnSideMenuAchievementsButtonClicked();
  // A solved puzzle of the infinite or progression modes ("*infinity*" for an Infinity level).
  void OnCompletePuzzle(const std::string& categoryKey);
  // Level 30 of a category's progression won.
  void OnCompleteProgressionCategory(const std::string& categoryKey);
  // A multiplayer match's results shown; a win also advances and posts the leaderboards.
  void OnCompleteMultiplayerGame(bool isUserWon);
  // A solved infinite-mode puzzle, with the seconds the game clock showed.
  void OnCompleteInfinitePuzzle(int seconds);
  void OnUnlockSocialCategory();
  // Reports the achievement complete; a refusal keeps it in "pending" for the side-menu retry.
  void UnlockAchievement(const std::string& achievementID);
  void PostScoreToLeaderboard(int64_t score, const std::string& leaderboardID);
  // Loads the achievements' states and both leaderboards' scores, then ends the busy state.
  void LoadAchievementsAndLeaderBoards();

  Core::MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;
  bool isSignedIn = false;
  bool isBusy = false;
  std::map<int, std::string> achIDDict;
  std::map<std::string, bool> completedAchDict;
  std::string multiplayerWinsLeaderboardID;
  std::string premiumMultiplayerWinsLeaderboardID;
  int64_t userMPWinsCount = 0;
  int64_t userPremiumMPWinsCount = 0;
  // How often the side menu's button was pressed in this run.
  int sideMenuOpenCount = 0;

 private:
  bool IsCounting() const { return isSignedIn && !isBusy; }
  // A slot with an identifier whose achievement is not complete yet.
  bool IsOpen(int slot) const;
  void OnSignedIn(bool signedIn);
  // Sends the queued slots' unlocks, the last queued first.
  void SendUnlocks(const std::vector<int>& slots);
};

}  // namespace Tessarine::Services
