#include "screens/BingoScreenManager.h"

#include "core/Constants.h"
#include "core/MainManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void BingoScreenManager::InitElements() {}

bool BingoScreenManager::GetIsBingoEnabled() const {
  const auto* firebase = mainManager ? mainManager->firebaseManager : nullptr;
  return firebase && firebase->RemoteConfigGetLongValue(Core::Constants::FRBS_RMTCFG_KEY_BINGO_ENABLE) == 1;
}

std::optional<std::string> BingoScreenManager::GetLetter(const std::string&, int) const { return std::nullopt; }

bool BingoScreenManager::GetIsChestReadyToOpen() const { return isChestReadyToOpen; }

void BingoScreenManager::SetSelectedBoardTileAsEarned() { ++earnedBoardTileCount; }

}  // namespace Tessarine::Screens
