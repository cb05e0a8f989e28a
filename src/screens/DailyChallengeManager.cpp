/*
 * Stores the root manager; the count method overwrites both outputs with 0, so a caller's earlier
 * values never survive.
 */
#include "screens/DailyChallengeManager.h"

namespace Tessarine::Screens {

void DailyChallengeManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void DailyChallengeManager::InitElements() {}

void DailyChallengeManager::GetCompleteAndRewardedChallengesCount(int& totalCount, int& crCount) const {
  totalCount = 0;
  crCount = 0;
}

}  // namespace Tessarine::Screens
