#pragma once
// The badges every player card shows the same way, on one component: the XP disc with its
// two-half ring and level, the platform badge, and the picture.
//
// The parts come from one template (PARTS_TEMPLATE), built by InitBadges over the card's child
// "Badges" when it has one (a square sized and scaled by the card's template), else over the
// card itself, and found by name: "XPBadge" ("Background", "RightMask/RightRing",
// "LeftMask/LeftRing", "LevelText"), "PlatformBadge/Platform" and "PicMask/Pic". A card class
// derives from this component (the header's, the panels' cards) or finds it on its object
// (a list row, a dialog). Downloaded pictures are rounded before they are cached (RoundPicture).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/motion/Task.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Platform {
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Multiplayer {

class WebReqManager;

class PlayerCardBadges : public Platform::Component {
 public:
  static constexpr const char* PARTS_TEMPLATE = "Templates/PlayerBadges.json";

  // Builds the parts over the card once and finds them. Pictures come from the cache of assets
  // and, when not cached, are downloaded through web; either may be null (no picture then).
  void InitBadges(Content::AssetsManager* assets, WebReqManager* web);
  // The level, its colour and the ring; a negative xp (missing) hides the badge, nothing else.
  void SetXPBadge(int xp);
  // The platform's icon; a platform without one hides the badge.
  void SetPlatformBadge(const std::string& platform);
  // The player's picture: the cached one at once, else once downloaded (returns at once). A
  // download that ends after the card moved on to another player, or is gone, changes nothing.
  void SetPic(const std::string& id, const std::string& picURL);
  // The default (guest) picture, dropping any download under way.
  void ShowDefaultPic();

  Content::AssetsManager* assetsManager = nullptr;
  Platform::SpritePtr defaultPicSprite;  // the picture's sprite in the template, unless set before
  Platform::GameObject* xpBadge = nullptr;
  Platform::Image* xpBadgeBG = nullptr;
  Platform::GameObject* ringRight = nullptr;
  Platform::GameObject* ringLeft = nullptr;
  Platform::Text* levelText = nullptr;
  Platform::GameObject* platformBadge = nullptr;
  Platform::Image* platformImage = nullptr;
  Platform::GameObject* picMask = nullptr;
  Platform::Image* picImage = nullptr;
  // The player whose picture the card shows or awaits.
  std::string playerID;
  // Fetches a picture that is not cached (set by InitBadges; tests put their own).
  std::function<Platform::Task<Platform::TexturePtr>(const std::string& id, const std::string& picURL)> downloadPic;

 private:
  Platform::Routine ApplyDownloadedPic(std::string id, Platform::Task<Platform::TexturePtr> download);
  void ShowPicTexture(const Platform::TexturePtr& texture);
};

// Makes tightly packed RGBA pixels round: what lies outside the circle inscribed in the picture
// becomes transparent, with a one-pixel soft edge. The engine clips only to rectangles.
void RoundPicture(uint8_t* rgba, int width, int height);

}  // namespace Tessarine::Multiplayer
