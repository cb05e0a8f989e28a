#pragma once
// The three daily challenges.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class DailyChallengeManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // How many challenges today has, and how many of them are complete and rewarded. For now
  // there are none.
  void GetCompleteAndRewardedChallengesCount(int& totalCount, int& crCount) const;

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Screens
