#include "screens/BingoScreenManager.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

void BingoScreenManager::InitElements() {}

bool BingoScreenManager::GetIsBingoEnabled() const { return false; }

std::optional<std::string> BingoScreenManager::GetLetter(const std::string&, int) const { return std::nullopt; }

bool BingoScreenManager::GetIsChestReadyToOpen() const { return isChestReadyToOpen; }

void BingoScreenManager::SetSelectedBoardTileAsEarned() { ++earnedBoardTileCount; }

}  // namespace Tessarine::Screens
