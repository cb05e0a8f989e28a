#pragma once
// The strip the multiplayer screen shows over the board during a game: the two players' cards
// and "VS" between them.
//
// For now it keeps the cards as values; the drawn cards come with the scene's card template.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager;

struct HeaderPanelCard {
  std::string id, name, pic;
  int xp = 0;
  std::string platform;
};

class HeaderPanel : public Platform::Component {
 public:
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  // Both players' cards from the screen's identity and opponent fields, and "VS".
  void SetPlayerCards();
  // Removes the cards and hides "VS".
  void Clear();

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  std::vector<HeaderPanelCard> playerCardList;  // the local player's first
  bool isVSTextShown = false;
};

}  // namespace Tessarine::Multiplayer
