#include "dialogs/MatchInviteDialog.h"

#include "content/AssetsManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/WebReqManager.h"
#include "platform/motion/Task.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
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
  if (auto* o = Element("Card/PicMask/Pic")) picImage = o->GetComponent<Platform::Image>();
  // The title carries the inviter's name, shown as typed: no colour markup.
  if (auto* title = TextOf("TitleText")) title->richText = false;
}

void MatchInviteDialog::Set(const std::string& roomID_, const std::string& opponentID_, const std::string& opponentName,
                            int opponentXP, const std::string& opponentPlatform) {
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
}

// Drawn by the badge maths every player card shares.
void MatchInviteDialog::SetXPBadge(int xp) {
  auto* badge = Element("Card/XPBadge");
  if (!badge) return;
  const Multiplayer::XPBadgeLook look = Multiplayer::XPBadgeFor(xp);
  badge->SetActive(look.isVisible);
  if (!look.isVisible) return;
  if (auto* o = badge->FindChild("Background"))
    if (auto* image = o->GetComponent<Platform::Image>()) image->color = look.color;
  if (auto* level = TextOf("Card/XPBadge/LevelText")) level->text = std::to_string(look.level);
  if (auto* o = badge->FindChild("RightMask/RightRing")) o->transform().localRotationZ = look.rightRingZ;
  if (auto* o = badge->FindChild("LeftMask/LeftRing")) o->transform().localRotationZ = look.leftRingZ;
}

void MatchInviteDialog::SetPlatformBadge(const std::string& platform) {
  auto* o = Element("Card/PlatformBadge/Platform");
  auto* image = o ? o->GetComponent<Platform::Image>() : nullptr;
  if (!image) return;
  auto* assets = manager().assetsManager;
  image->sprite = assets ? assets->GetPlatformIcon(platform) : nullptr;
  o->SetActive(image->sprite != nullptr);
}

void MatchInviteDialog::ShowPic(const Platform::SpritePtr& sprite) {
  if (picImage) picImage->sprite = sprite;
}

void MatchInviteDialog::SetPic() {
  auto* assets = manager().assetsManager;
  if (assets)
    if (Platform::TexturePtr cached = assets->GetPlayerPicTexture(opponentID)) {
      ShowPic(Platform::Sprite::Create(cached, 100));
      return;
    }
  if (!manager().webReqManager) return;
  // Set runs before the slide-in activates the dialog: the root manager runs the lookup.
  Platform::Component* host = manager().mainManager ? static_cast<Platform::Component*>(manager().mainManager) : &manager();
  host->StartRoutine(LookUpPic(invitation_, opponentID));
}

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
  if (auto pic = details->find("picURL"); pic != details->end())
    address = pic->is_string() ? pic->get<std::string>() : "";
  else if (auto authP = details->find("authP"); authP != details->end())
    address = authP->is_string() && authP->get<std::string>() == "fb" ? fbPicURL() : "";
  else
    address = fbPicURL();
  if (address.empty()) co_return;
  Platform::TexturePtr texture;
  try {
    texture = co_await web->DownloadPlayerPicAsync(playerID, address);
  } catch (const Platform::TaskError&) {
    co_return;
  }
  if (texture && invitation == invitation_) ShowPic(Platform::Sprite::Create(texture, 100));
}

// ---- its show and hide

void DialogsScreenManager::ShowMatchInviteDialog(const std::string& roomID, const std::string& opponentID,
                                                 const std::string& opponentName, int opponentXP,
                                                 const std::string& opponentPlatform) {
  if (!matchInviteDialog) return;
  ShowDialog(*matchInviteDialog, [=, this] {
    matchInviteDialog->ShowPic(matchInviteDialog->defaultPicSprite);
    matchInviteDialog->Set(roomID, opponentID, opponentName, opponentXP, opponentPlatform);
  });
}

void DialogsScreenManager::HideMatchInviteDialog(Action onHideAction) {
  if (!matchInviteDialog) return;
  // The dialog's hide forgets them.
  const std::string roomID = matchInviteDialog->roomID;
  const std::string opponentID = matchInviteDialog->opponentID;
  HideDialog(*matchInviteDialog, [this, onHideAction, roomID, opponentID] {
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
