/*
 * Fills a player card's badge parts and keeps its picture in step with the player shown.
 * InitBadges comes first: it finds or builds the parts and stores pointers to them, and the
 * setters skip whichever pointer is null. A picture goes from SetPic either straight from the
 * cache to ShowPicTexture, or through downloadPic and ApplyDownloadedPic. The shared playerID
 * decides whether a late download may still be drawn.
 */
#include "multiplayer/PlayerCardBadges.h"

#include <algorithm>
#include <cmath>

#include "content/AssetsManager.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/WebReqManager.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace Tessarine::Multiplayer {

namespace {

constexpr const char* PARTS_NAME = "BadgeParts";
// A card may give the badges their own square (sized and scaled in its template).
constexpr const char* HOST_NAME = "Badges";

}  // namespace

void PlayerCardBadges::InitBadges(Content::AssetsManager* assets, WebReqManager* web) {
  assetsManager = assets;
  Platform::GameObject* host = gameObject().FindChild(HOST_NAME);
  if (!host) host = &gameObject();
  Platform::GameObject* parts = host->FindChild(PARTS_NAME);
  // Parts left by an earlier call are reused, so a second InitBadges looks them up again and
  // doesn't stack another copy on the card.
  if (!parts) {
    auto* engine = scene().Service<Platform::Engine>();
    std::string error;
    parts = engine ? engine->sceneBuilder().Instantiate(PARTS_TEMPLATE, host, error) : nullptr;
    if (!parts) {
      Platform::Log::Error("player badges: " + error);
      return;
    }
  }
  xpBadge = parts->FindChild("XPBadge");
  xpBadgeBG = parts->GetComponentAt<Platform::Image>("XPBadge/Background");
  ringRight = parts->FindChild("XPBadge/RightMask/RightRing");
  ringLeft = parts->FindChild("XPBadge/LeftMask/LeftRing");
  levelText = parts->GetComponentAt<Platform::Text>("XPBadge/LevelText");
  platformBadge = parts->FindChild("PlatformBadge");
  platformImage = parts->GetComponentAt<Platform::Image>("PlatformBadge/Platform");
  picMask = parts->FindChild("PicMask");
  picImage = parts->GetComponentAt<Platform::Image>("PicMask/Pic");
  // A default sprite set before this call wins over the template's. Otherwise the template's is
  // remembered here, before SetPic can replace it, so that ShowDefaultPic can bring it back.
  if (picImage) {
    if (defaultPicSprite) picImage->sprite = defaultPicSprite;
    else defaultPicSprite = picImage->sprite;
  }
  // A downloader that is already set is kept. The lambda holds the bare web pointer, so web has to
  // outlive its use.
  if (!downloadPic && web) {
    downloadPic = [web](const std::string& id, const std::string& picURL) {
      return web->DownloadPlayerPicAsync(id, picURL);
    };
  }
}

void PlayerCardBadges::SetXPBadge(int xp) {
  const XPBadgeLook look = XPBadgeFor(xp);
  if (!look.isVisible) {
    if (xpBadge) xpBadge->SetActive(false);
    return;
  }
  if (xpBadgeBG) xpBadgeBG->color = look.color;
  if (levelText) levelText->text = std::to_string(look.level);
  if (ringRight) ringRight->transform().localRotationZ = look.rightRingZ;
  if (ringLeft) ringLeft->transform().localRotationZ = look.leftRingZ;
  if (xpBadge) xpBadge->SetActive(true);
}

void PlayerCardBadges::SetPlatformBadge(const std::string& platform) {
  Platform::SpritePtr icon = assetsManager ? assetsManager->GetPlatformIcon(platform) : nullptr;
  if (platformImage) platformImage->sprite = icon;
  if (platformBadge) platformBadge->SetActive(icon != nullptr);
}

// playerID changes before the cache is asked, so a download still running for the previous player
// no longer matches and is dropped, even when this picture comes from the cache.
void PlayerCardBadges::SetPic(const std::string& id, const std::string& picURL) {
  playerID = id;
  if (assetsManager) {
    if (Platform::TexturePtr cached = assetsManager->GetPlayerPicTexture(id)) {
      ShowPicTexture(cached);
      return;
    }
  }
  if (downloadPic) StartRoutine(ApplyDownloadedPic(id, downloadPic(id, picURL)));
}

void PlayerCardBadges::ShowDefaultPic() {
  playerID.clear();
  if (picImage) picImage->sprite = defaultPicSprite;
}

// Both parameters are taken by value because the coroutine goes on after SetPic has returned. A
// failed download ends quietly with the present picture left in place.
Platform::Routine PlayerCardBadges::ApplyDownloadedPic(std::string id, Platform::Task<Platform::TexturePtr> download) {
  Platform::TexturePtr texture;
  try {
    texture = co_await download;
  } catch (const Platform::TaskError&) {
    co_return;
  }
  // The routine dies with the card; a card now showing someone else keeps its picture.
  if (texture && id == playerID) ShowPicTexture(texture);
}

void PlayerCardBadges::ShowPicTexture(const Platform::TexturePtr& texture) {
  if (picImage) picImage->sprite = Platform::Sprite::Create(texture, 100);
}

void RoundPicture(uint8_t* rgba, int width, int height) {
  const float radius = 0.5f * static_cast<float>(std::min(width, height));
  const float cx = 0.5f * static_cast<float>(width), cy = 0.5f * static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Measured from the pixel's centre, hence the 0.5. In a 4x4 picture the radius is 2, and the
      // corner pixel lies 2.12 from the centre: its coverage is 2 - 2.12 + 0.5 = 0.38, so an alpha
      // of 255 becomes 97.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
      const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      uint8_t& alpha = rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
      alpha = static_cast<uint8_t>(std::lround(alpha * coverage));
    }
  }
}

}  // namespace Tessarine::Multiplayer
