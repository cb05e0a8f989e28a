#pragma once
// The player card of the header: the picture in a round frame, the experience badge with its
// progress ring and level, and the double-rewards badge.
#include <functional>
#include <string>

#include "platform/motion/Task.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NavScreenManager;

class HeaderPlayerCard : public Platform::Component {
 public:
  // Finds its parts; the picture download goes to the web requests unless set before.
  void Init(NavScreenManager* navScreenManager);
  // Shows a player: the badge for the XP, and the guest picture or the player's own.
  void SetPicAndXPBadge(const std::string& id, const std::string& name, const std::string& pic, int xp);
  // The level, its colour and the ring's progress; negative XP hides the badge.
  void SetXPBadge(int xp);
  // The player's picture from the cache, else once downloaded (returns at once).
  void SetPic(const std::string& id, const std::string& picURL);
  // Switches the double-rewards badge when it differs.
  void SetDoubleRewardsBadgeIsActive(bool isActive);

  NavScreenManager* navScreenManager = nullptr;
  Platform::SpritePtr defaultPicSprite;
  Platform::Image* picImage = nullptr;
  Platform::GameObject* xpBadge = nullptr;
  Platform::Image* xpBadgeBG = nullptr;
  Platform::GameObject* ringRight = nullptr;
  Platform::GameObject* ringLeft = nullptr;
  Platform::Text* levelText = nullptr;
  Platform::GameObject* doubleRewardsBadge = nullptr;
  // The player the card shows, whose picture a download may still bring.
  std::string playerID;
  // Fetches a picture that is not cached.
  std::function<Platform::Task<Platform::TexturePtr>(const std::string& id, const std::string& picURL)> downloadPic;

 private:
  Platform::Routine ApplyDownloadedPic(std::string id, Platform::Task<Platform::TexturePtr> download);
  void ShowPicTexture(const Platform::TexturePtr& texture);
};

}  // namespace Tessarine::Screens
