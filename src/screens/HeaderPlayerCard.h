#pragma once
// The player card of the header: the shared player badges (picture in a round frame, the
// experience badge with its progress ring and level) and the double-rewards badge.
#include <string>

#include "multiplayer/PlayerCardBadges.h"

namespace Tessarine::Screens {

class NavScreenManager;

class HeaderPlayerCard : public Multiplayer::PlayerCardBadges {
 public:
  // Finds its parts; the picture download goes to the web requests unless set before.
  void Init(NavScreenManager* navScreenManager);
  // Shows a player: the badge for the XP, and the guest picture or the player's own.
  void SetPicAndXPBadge(const std::string& id, const std::string& name, const std::string& pic, int xp);
  // Switches the double-rewards badge when it differs.
  void SetDoubleRewardsBadgeIsActive(bool isActive);

  NavScreenManager* navScreenManager = nullptr;
  Platform::GameObject* doubleRewardsBadge = nullptr;
};

}  // namespace Tessarine::Screens
