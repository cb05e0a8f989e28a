#pragma once
// One row of the friends page: a recent opponent's picture and XP badge (the shared player
// badges), name, win-loss record and the play button that invites them.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Multiplayer {

class FriendsPanel;
class PlayerCardBadges;

class FriendsPanelOpponentTab : public Platform::Component {
 public:
  // Fills a new row: the name as typed, "misc-play", and ". . ." until the statistics come.
  void Init(FriendsPanel* friendsPanel, const std::string& id, const std::string& name);
  // The record "wins - losses" and, for an xp of 0 or more, the XP badge.
  void SetStats(int winCount, int lossCount, int xp);
  // The opponent's picture once it is cached.
  void ShowCachedPic();
  // Invites this opponent.
  void OnPlayButtonClicked();

  FriendsPanel* friendsPanel = nullptr;
  // The card's picture and XP badge.
  PlayerCardBadges* badges = nullptr;
  std::string oppID;
  std::string oppName;
};

}  // namespace Tessarine::Multiplayer
