#include "screens/HeaderPlayerCard.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

void HeaderPlayerCard::Init(NavScreenManager* navScreenManager_) {
  navScreenManager = navScreenManager_;
  if (auto* o = gameObject().FindChild("Pic")) picImage = o->GetComponent<Platform::Image>();
  xpBadge = gameObject().FindChild("XPBadge");
  if (auto* o = gameObject().FindChild("XPBadge/BG")) xpBadgeBG = o->GetComponent<Platform::Image>();
  ringRight = gameObject().FindChild("XPBadge/RightHalf/Ring");
  ringLeft = gameObject().FindChild("XPBadge/LeftHalf/Ring");
  if (auto* o = gameObject().FindChild("XPBadge/Level")) levelText = o->GetComponent<Platform::Text>();
  doubleRewardsBadge = gameObject().FindChild("DoubleRewardsBadge");
  if (!defaultPicSprite && picImage) defaultPicSprite = picImage->sprite;
  if (!downloadPic) {
    auto* main = navScreenManager ? navScreenManager->mainManager : nullptr;
    downloadPic = [main](const std::string& id, const std::string& picURL) {
      if (!main || !main->webReqManager) return Platform::Task<Platform::TexturePtr>::FromResult(nullptr);
      return main->webReqManager->DownloadPlayerPicAsync(id, picURL);
    };
  }
}

void HeaderPlayerCard::SetPicAndXPBadge(const std::string& id, const std::string& name, const std::string& pic,
                                        int xp) {
  SetXPBadge(xp);
  playerID = id;
  const auto& guests = Core::Constants::GUEST_LANG_TRANSLATIONS_ARRAY;
  if (std::find(guests.begin(), guests.end(), name) != guests.end()) {
    if (picImage) picImage->sprite = defaultPicSprite;
    return;
  }
  SetPic(id, pic);
}

void HeaderPlayerCard::SetXPBadge(int xp) {
  if (xp < 0) {
    if (xpBadge) xpBadge->SetActive(false);
    return;
  }
  const int level = Core::Helper::GetLevelNumFromXP(xp);
  if (xpBadgeBG) xpBadgeBG->color = Core::Helper::GetColorFromLevelNum(level);
  if (levelText) levelText->text = std::to_string(level);
  const float min = static_cast<float>(Core::Helper::GetMinXPFromLevelNum(level));
  const float max = static_cast<float>(Core::Helper::GetMaxXPFromLevelNum(level));
  float progress = (static_cast<float>(xp) - min) / (max - min);
  // A level just begun shows a full ring, not an empty one.
  if (progress == 0) progress = 1;
  if (ringRight) ringRight->transform().localRotationZ = progress <= 0.5f ? 180 - 360 * progress : 0;
  if (ringLeft) ringLeft->transform().localRotationZ = progress <= 0.5f ? 180 : 180 - 360 * (progress - 0.5f);
  if (xpBadge) xpBadge->SetActive(true);
}

void HeaderPlayerCard::SetPic(const std::string& id, const std::string& picURL) {
  auto* main = navScreenManager ? navScreenManager->mainManager : nullptr;
  if (main && main->assetsManager) {
    if (Platform::TexturePtr cached = main->assetsManager->GetPlayerPicTexture(id)) {
      ShowPicTexture(cached);
      return;
    }
  }
  if (!downloadPic) return;
  StartRoutine(ApplyDownloadedPic(id, downloadPic(id, picURL)));
}

Platform::Routine HeaderPlayerCard::ApplyDownloadedPic(std::string id, Platform::Task<Platform::TexturePtr> download) {
  Platform::TexturePtr texture;
  try {
    texture = co_await download;
  } catch (const Platform::TaskError&) {
    co_return;
  }
  // A download for a player the card no longer shows is dropped.
  if (texture && id == playerID) ShowPicTexture(texture);
}

void HeaderPlayerCard::ShowPicTexture(const Platform::TexturePtr& texture) {
  if (picImage) picImage->sprite = Platform::Sprite::Create(texture, 100);
}

void HeaderPlayerCard::SetDoubleRewardsBadgeIsActive(bool isActive) {
  if (doubleRewardsBadge && doubleRewardsBadge->activeSelf() != isActive) doubleRewardsBadge->SetActive(isActive);
}

}  // namespace Tessarine::Screens
