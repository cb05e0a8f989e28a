#pragma once
// One row of the friends page: a recent opponent's picture, XP badge, name, win-loss record and
// the play button that invites them.
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class GameObject;
}

namespace Tessarine::Multiplayer {

class FriendsPanel;

class FriendsPanelOpponentTab : public Platform::Component {
 public:
  // Fills a new row: the name as typed, "misc-play", and ". . ." until the statistics come.
  void Init(FriendsPanel* friendsPanel, const std::string& id, const std::string& name);
  // The record "wins - losses" and, for an xp of 0 or more, the XP badge.
  void SetStats(int winCount, int lossCount, int xp);
  // The opponent's picture, the whole texture.
  void SetPic(const Platform::TexturePtr& texture);
  // Invites this opponent.
  void OnPlayButtonClicked();

  FriendsPanel* friendsPanel = nullptr;
  std::string oppID;
  std::string oppName;
};

// Shows a player's XP badge on a card's "XPBadge" parts: level, colour and the two half rings.
void ApplyXPBadge(Platform::GameObject& badge, int xp);

}  // namespace Tessarine::Multiplayer
