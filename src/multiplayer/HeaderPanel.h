#pragma once
// The strip the multiplayer screen shows over the board during a game: the two players' cards
// and "VS" between them.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager;
class HeaderPanelPlayerCard;

// What one card shows.
struct HeaderPanelCard {
  std::string id, name, pic;
  int xp = 0;
  std::string platform;
};

class HeaderPanel : public Platform::Component {
 public:
  static constexpr const char* CARD_TEMPLATE = "Templates/HeaderPanelPlayerCard.json";

  // Takes the header's scale and hides "VS"; once, when the screen sets up.
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  // Both players' cards from the screen's identity and opponent fields, and "VS".
  void SetPlayerCards();
  // Removes the cards and hides "VS".
  void Clear();

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Platform::GameObject* vsText = nullptr;
  float scale = 1;
  Platform::Vec3 scaleVector{1, 1, 1};
  Platform::Vec3 playerCardScaleVector{0.35f, 0.35f, 1};
  float midYPos = 0;
  std::vector<HeaderPanelCard> playerCardList;  // the local player's first
  std::vector<HeaderPanelPlayerCard*> playerCards;  // the drawn cards, in the same order
  bool isVSTextShown = false;

 private:
  void CreatePlayerCard(const HeaderPanelCard& card, float x);
};

}  // namespace Tessarine::Multiplayer
