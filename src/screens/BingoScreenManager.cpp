#include "screens/BingoScreenManager.h"

#include "core/Constants.h"
#include "core/MainManager.h"
#include "services/FirebaseManager.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void BingoScreenManager::InitElements() {}

bool BingoScreenManager::GetIsBingoEnabled() const {
  const auto* firebase = mainManager ? mainManager->firebaseManager : nullptr;
  return firebase && firebase->RemoteConfigGetLongValue(Core::Constants::FRBS_RMTCFG_KEY_BINGO_ENABLE) == 1;
}

std::optional<std::string> BingoScreenManager::GetLetter(const std::string&, int) const { return std::nullopt; }

bool BingoScreenManager::GetIsChestReadyToOpen() const { return isChestReadyToOpen; }

void BingoScreenManager::SetSelectedBoardTileAsEarned() { ++earnedBoardTileCount; }
void BingoScreenManager::Set(Core::Constants::ScreenState prevScreenState_, bool isOverlayBG_, bool isCollect_) {
  prevScreenState = prevScreenState_;
  isOverlayBG = isOverlayBG_;
  isCollect = isCollect_;
}

void BingoScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void BingoScreenManager::Clear() { ++clearCount; }

}  // namespace Tessarine::Screens
