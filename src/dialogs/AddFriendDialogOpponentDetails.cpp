/*
 * Fills the card for a found friend from the reply's fields and hands the invite tap back to the
 * dialog. Init stores the fields and prepares the badges, then SetPic chooses the picture's source
 * from them. The dialog pointer also gives access to the language strings and the shared managers.
 */
#include "dialogs/AddFriendDialogOpponentDetails.h"

#include "content/AssetsManager.h"
#include "core/Helper.h"
#include "dialogs/AddFriendDialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"

namespace Tessarine::DialogsScreen {

namespace {

// Gives null when either the child or its Text component is missing, and callers then leave that
// part out.
Platform::Text* TextAt(const Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void AddFriendDialogOpponentDetails::Init(AddFriendDialog* dialog, const std::string& id, const std::string& authP,
                                          const std::string& name, const std::string& picURL, const std::string& uid) {
  addFriendDialog = dialog;
  if (auto* t = TextAt(gameObject(), "InviteButton/LabelText"))
    t->text = dialog ? dialog->Lang("dialog-addfriend-send-invite") : std::string();
  if (auto* t = TextAt(gameObject(), "Name")) {
    // Another player's name is shown as typed, never read as colour markup.
    t->richText = false;
    t->text = name;
  }
  if (auto* t = TextAt(gameObject(), "UID")) {
    t->richText = false;
    t->text = Core::Helper::PrettifyUID(uid);
  }
  oppID = id;
  oppAuthP = authP;
  oppName = name;
  oppPicURL = picURL;
  if (auto* invite = gameObject().FindChild("InviteButton"))
    if (auto* button = invite->GetComponent<Platform::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { OnInviteButtonClicked(); });
    }
  if (auto* pic = gameObject().FindChild("Pic")) badges = pic->GetComponent<Multiplayer::PlayerCardBadges>();
  if (badges && dialog) {
    badges->InitBadges(dialog->manager().assetsManager, dialog->manager().webReqManager);
    badges->SetXPBadge(-1);
  }
  // Comes last, as it reads the account fields and needs the badges already initialised.
  SetPic();
}

void AddFriendDialogOpponentDetails::SetPic() {
  if (oppAuthP == "a" || !badges || !addFriendDialog) return;
  // A texture already held by the assets manager wins over the reply's address, and the empty
  // address passed on says that none is needed.
  if (auto* assets = addFriendDialog->manager().assetsManager; assets && assets->GetPlayerPicTexture(oppID)) {
    badges->SetPic(oppID, "");
    return;
  }
  std::string address = oppPicURL;
  const auto* settings = scene().Service<Platform::Settings>();
  // Only an empty account type or "fb" gets a built address. With another type and no picture
  // address, no picture is requested.
  if (address.empty() && (oppAuthP.empty() || oppAuthP == "fb") && settings)
    address = Core::Helper::BuildFBProfilePicURL(*settings, oppID);
  // The download ends with the card: a picture that comes back finds it still there.
  if (!address.empty()) badges->SetPic(oppID, address);
}

void AddFriendDialogOpponentDetails::OnInviteButtonClicked() {
  // Taps while the dialog is sliding or fading are ignored, so one invitation cannot start a
  // second hide.
  if (addFriendDialog && !addFriendDialog->isTransitioning) addFriendDialog->OnInviteButtonClicked(oppID, oppName);
}

}  // namespace Tessarine::DialogsScreen
