#pragma once
// One player's card in the header panel over a match's board: the shared badges and the name.
#include <string>

#include "multiplayer/PlayerCardBadges.h"

namespace Tessarine::Multiplayer {

class HeaderPanel;

class HeaderPanelPlayerCard : public PlayerCardBadges {
 public:
  void Init(HeaderPanel* headerPanel);
  // The XP and platform badges, the name, and the picture unless the name is a guest's.
  void Set(const std::string& id, const std::string& name, const std::string& pic, int xp, const std::string& platform);

  HeaderPanel* headerPanel = nullptr;
  Platform::Text* nameText = nullptr;
};

}  // namespace Tessarine::Multiplayer
