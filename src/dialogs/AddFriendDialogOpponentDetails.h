#pragma once
// The friend found by the add-friend dialog: picture, name, invite id and the invite button.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Multiplayer {
class PlayerCardBadges;
}

namespace Tessarine::DialogsScreen {

class AddFriendDialog;

class AddFriendDialogOpponentDetails : public Platform::Component {
 public:
  // Fills the card (the name as typed, the id in three groups) and starts its picture.
  void Init(AddFriendDialog* addFriendDialog, const std::string& id, const std::string& authP, const std::string& name,
            const std::string& picURL, const std::string& uid);
  // The picture: none for an Apple account, the cached one, or a download from the reply's
  // address (a Facebook account's own address when it has none).
  void SetPic();
  void OnInviteButtonClicked();

  AddFriendDialog* addFriendDialog = nullptr;
  // The picture (the shared player badges, without the XP badge).
  Multiplayer::PlayerCardBadges* badges = nullptr;
  std::string oppID;
  std::string oppAuthP;
  std::string oppName;
  std::string oppPicURL;
};

}  // namespace Tessarine::DialogsScreen
