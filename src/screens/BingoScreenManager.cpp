#include "screens/BingoScreenManager.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Screens {

void BingoScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  SetVisible(false);
}

void BingoScreenManager::InitElements() {}

bool BingoScreenManager::GetIsBingoEnabled() const { return false; }

std::optional<std::string> BingoScreenManager::GetLetter(const std::string&, int) const { return std::nullopt; }

void BingoScreenManager::Set(Core::Constants::ScreenState prevScreenState_, bool isOverlayBG_, bool isCollect_) {
  prevScreenState = prevScreenState_;
  isOverlayBG = isOverlayBG_;
  isCollect = isCollect_;
}

void BingoScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void BingoScreenManager::Clear() { ++clearCount; }

}  // namespace Tessarine::Screens
