#include "screens/RewardsPopUpOverlayManager.h"

#include "core/MainManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

namespace Constants = Core::Constants;

void RewardsPopUpOverlayManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void RewardsPopUpOverlayManager::CreatePopUpAndAnimateToHeaderInfoButton(Platform::Transform*, float,
                                                                         Constants::CurrencyType currencyType, float) {
  flownCurrencies.push_back(currencyType);
  Constants::HeaderInfoButtonType button = Constants::HeaderInfoButtonType::NONE;
  switch (currencyType) {
    case Constants::CurrencyType::HIGHLIGHTER: button = Constants::HeaderInfoButtonType::HIGHLIGHTER; break;
    case Constants::CurrencyType::KEY: button = Constants::HeaderInfoButtonType::KEY; break;
    case Constants::CurrencyType::PRESENT: button = Constants::HeaderInfoButtonType::PRESENT; break;
    default: return;
  }
  if (mainManager && mainManager->navScreenManager) mainManager->navScreenManager->UpdateHeaderInfoButtonCountText(button);
}

void RewardsPopUpOverlayManager::CreateChestRoomPopUpAndTransitionToChestRoom(float, float,
                                                                              Constants::ChestRoomSource source,
                                                                              const Content::CategoryDef* categoryDef,
                                                                              bool isDoubleRewards) {
  if (mainManager) mainManager->ToChestRoomScreen(source, categoryDef, isDoubleRewards);
}

}  // namespace Tessarine::Screens
