#include "multiplayer/HeaderPanel.h"

#include "core/MainManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Multiplayer {

void HeaderPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  Clear();
}

void HeaderPanel::SetPlayerCards() {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  Core::MainManager* main = m.mainManager;
  const std::string lang = main && main->retentionManager ? main->retentionManager->GetLangCode() : "en";
  const Content::AssetsManager* assets = main ? main->assetsManager : nullptr;
  Clear();
  playerCardList.push_back({m.userID, CardName(m.userName, true, assets, lang), m.userPic, m.userXP, m.userPlatform});
  playerCardList.push_back(
      {m.opponentID, CardName(m.opponentName, false, assets, lang), m.opponentPic, m.opponentXP, m.opponentPlatform});
  isVSTextShown = true;
}

void HeaderPanel::Clear() {
  playerCardList.clear();
  isVSTextShown = false;
}

}  // namespace Tessarine::Multiplayer
