/*
 * Shows who invites the player to a match and carries out the answer. Showing resets the picture,
 * then Set stores the room and the inviter, fills the card and looks for a picture in the cache or
 * through a coroutine. Hiding clears that state, so the hide call copies the two ids first and its
 * callback uses the copies to join the room or send the decline. The counter invitation_ ties the
 * coroutine to one showing: both Set and Hide raise it, and a reply carrying an older number is
 * ignored.
 */
#include "dialogs/MatchInviteDialog.h"

#include "content/AssetsManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "multiplayer/WebReqManager.h"
#include "platform/motion/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Action = Core::Constants::MatchInviteDialogOnHideAction;

const DialogDescriptor& MatchInviteDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideMatchInviteDialog;
  static const DialogDescriptor d{
      .className = "MatchInviteDialog",
      .layout = "Templates/Dialogs/MatchInviteDialog.json",
      .texts = {{"SubText", "dialog-matchinvite-would-like-play"},
                {"AcceptButton", "misc-accept"},
                {"DeclineButton", "misc-decline"}},
      // Closing the dialog declines.
      .buttons = {HideButton("ExitButton", hide, Action::DECLINE), HideButton("AcceptButton", hide, Action::ACCEPT),
                  HideButton("DeclineButton", hide, Action::DECLINE)},
  };
  return d;
}

void MatchInviteDialog::Create() {
  Dialog::Create();
  // Stays null when the layout has no such card; the methods that use badges check for this and
  // then skip the card.
  if (auto* card = Element("Card")) badges = card->GetComponent<Multiplayer::PlayerCardBadges>();
  // The title carries the inviter's name, shown as typed: no colour markup.
  if (auto* title = TextOf("TitleText")) title->richText = false;
}

void MatchInviteDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  if (!badges) return;
  // Handed over first, since InitBadges builds the card with it.
  if (defaultPicSprite) badges->defaultPicSprite = defaultPicSprite;
  badges->InitBadges(m->assetsManager, m->webReqManager);
}

void MatchInviteDialog::Set(const std::string& roomID_, const std::string& opponentID_, const std::string& opponentName,
                            int opponentXP, const std::string& opponentPlatform) {
  // Raised before SetPic, which passes the number to the lookup. The first invitation is 1, its
  // hide makes it 2 and the next showing 3, so a late reply still holding 1 fails the comparison.
  ++invitation_;
  roomID = roomID_;
  opponentID = opponentID_;
  if (auto* title = TextOf("TitleText")) title->text = opponentName + "\n" + LangString("dialog-matchinvite-wants-to-play");
  SetXPBadge(opponentXP);
  SetPlatformBadge(opponentPlatform);
  SetPic();
}

void MatchInviteDialog::Hide() {
  Dialog::Hide();
  ++invitation_;
  roomID.clear();
  opponentID.clear();
  // A download under way no longer reaches the card, which keeps its picture while it slides out.
  if (badges) badges->playerID.clear();
}

void MatchInviteDialog::SetXPBadge(int xp) {
  if (badges) badges->SetXPBadge(xp);
}

void MatchInviteDialog::SetPlatformBadge(const std::string& platform) {
  if (badges) badges->SetPlatformBadge(platform);
}

void MatchInviteDialog::SetPic() {
  if (!badges) return;
  auto* assets = manager().assetsManager;
  if (assets && assets->GetPlayerPicTexture(opponentID)) {
    badges->SetPic(opponentID, "");  // the cached picture, at once
    return;
  }
  if (!manager().webReqManager) return;
  // Set runs before the slide-in activates the dialog: the root manager runs the lookup.
  Platform::Component* host = manager().mainManager ? static_cast<Platform::Component*>(manager().mainManager) : &manager();
  host->StartRoutine(LookUpPic(invitation_, opponentID));
}

// Both parameters are taken by value because the coroutine can outlive the call that starts it,
// and Hide may clear opponentID while it is suspended. SetPic has already checked that
// webReqManager is there.
Platform::Routine MatchInviteDialog::LookUpPic(uint64_t invitation, std::string playerID) {
  auto* web = manager().webReqManager;
  std::optional<Platform::Json> details;
  try {
    details = co_await web->GetPlayerDetailsAsync(playerID);
  } catch (const Platform::TaskError&) {
    co_return;  // a reply that is not a record: the default picture stays
  }
  if (!details || invitation != invitation_) co_return;
  const auto* settings = scene().Service<Platform::Settings>();
  const auto fbPicURL = [&] { return settings ? Core::Helper::BuildFBProfilePicURL(*settings, playerID) : std::string(); };
  std::string address;
  // A picURL entry decides alone, even when it is not a string: then the address stays empty and
  // the default picture remains. Without it, an authP entry must be "fb" for an address to be
  // built from the player id; a record with neither entry gets that built address too.
  if (auto pic = details->find("picURL"); pic != details->end())
    address = pic->is_string() ? pic->get<std::string>() : "";
  else if (auto authP = details->find("authP"); authP != details->end())
    address = authP->is_string() && authP->get<std::string>() == "fb" ? fbPicURL() : "";
  else
    address = fbPicURL();
  // The card downloads it, and drops it once this invitation is answered.
  if (!address.empty() && badges) badges->SetPic(playerID, address);
}

// ---- its show and hide

void DialogsScreenManager::ShowMatchInviteDialog(const std::string& roomID, const std::string& opponentID,
                                                 const std::string& opponentName, int opponentXP,
                                                 const std::string& opponentPlatform) {
  if (!matchInviteDialog) return;
  ShowDialog(*matchInviteDialog, [=, this] {
    // The default picture goes in first, so the last inviter's picture does not show during a
    // lookup; after Set it would cover a cached picture.
    if (auto* badges = matchInviteDialog->badges) badges->ShowDefaultPic();
    matchInviteDialog->Set(roomID, opponentID, opponentName, opponentXP, opponentPlatform);
  });
}

void DialogsScreenManager::HideMatchInviteDialog(Action onHideAction) {
  if (!matchInviteDialog) return;
  // The dialog's hide forgets them.
  const std::string roomID = matchInviteDialog->roomID;
  const std::string opponentID = matchInviteDialog->opponentID;
  HideDialog(*matchInviteDialog, [this, onHideAction, roomID, opponentID] {
    // ACCEPT is the one action that joins; the exit and decline buttons both pass DECLINE and go
    // on to the push below.
    if (onHideAction == Action::ACCEPT) {
      if (mainManager) mainManager->ToMultiplayerQuickMatchScreen(roomID);
      return;
    }
    // Sent without waiting; its outcome is not looked at.
    if (webReqManager && retentionManager)
      (void)webReqManager->SendDeclineMatchPushNotifAsync(roomID, retentionManager->GetUserID(),
                                                          retentionManager->GetFullName(true), opponentID);
  });
}

}  // namespace Tessarine::DialogsScreen
