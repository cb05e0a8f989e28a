#pragma once
// A friend's invitation to a match, opened by a push message: the inviter's card, and accept
// (join the inviter's room) or decline (the inviter is told by a push).
#include <cstdint>
#include <string>

#include "dialogs/Dialog.h"
#include "platform/motion/Routine.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Multiplayer {
class PlayerCardBadges;
}

namespace Tessarine::DialogsScreen {

class MatchInviteDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // Builds the card's badges with the default picture.
  void Init(DialogsScreenManager* manager) override;
  // Keeps the room and the inviter, writes the title and the badges, starts the picture.
  void Set(const std::string& roomID, const std::string& opponentID, const std::string& opponentName, int opponentXP,
           const std::string& opponentPlatform);
  // The base hide; the invitation is forgotten.
  void Hide() override;
  // The inviter's level badge; hidden for a negative xp.
  void SetXPBadge(int xp);
  // The inviter's platform icon; none for a platform without one.
  void SetPlatformBadge(const std::string& platform);
  // The cached picture at once, else the details' address downloaded; a reply that comes after
  // this invitation was answered is dropped.
  void SetPic();

  Platform::SpritePtr defaultPicSprite;
  // The card's XP badge, platform badge and picture, as every player card shows them.
  Multiplayer::PlayerCardBadges* badges = nullptr;
  std::string roomID;
  std::string opponentID;

 private:
  Platform::Routine LookUpPic(uint64_t invitation, std::string playerID);
  // Each invitation shown, and each hide, gets a new number; a picture reply for an older number
  // is dropped.
  uint64_t invitation_ = 0;
};

}  // namespace Tessarine::DialogsScreen
