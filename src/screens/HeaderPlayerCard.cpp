#include "screens/HeaderPlayerCard.h"

#include "core/MainManager.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/GameObject.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Screens {

void HeaderPlayerCard::Init(NavScreenManager* navScreenManager_) {
  navScreenManager = navScreenManager_;
  auto* main = navScreenManager ? navScreenManager->mainManager : nullptr;
  // The web requests may start after the header: they are looked up when a picture is wanted.
  if (!downloadPic && main) {
    downloadPic = [main](const std::string& id, const std::string& picURL) {
      if (!main->webReqManager) return Platform::Task<Platform::TexturePtr>::FromResult(nullptr);
      return main->webReqManager->DownloadPlayerPicAsync(id, picURL);
    };
  }
  InitBadges(main ? main->assetsManager : nullptr, nullptr);
  doubleRewardsBadge = gameObject().FindChild("DoubleRewardsBadge");
  // The badges are built over the card; the double-rewards badge stays on top of them.
  if (doubleRewardsBadge) doubleRewardsBadge->SetAsLastSibling();
}

void HeaderPlayerCard::SetPicAndXPBadge(const std::string& id, const std::string& name, const std::string& pic,
                                        int xp) {
  SetXPBadge(xp);
  if (Multiplayer::IsGuestName(name)) {
    ShowDefaultPic();
    playerID = id;
    return;
  }
  SetPic(id, pic);
}

void HeaderPlayerCard::SetDoubleRewardsBadgeIsActive(bool isActive) {
  if (doubleRewardsBadge && doubleRewardsBadge->activeSelf() != isActive) doubleRewardsBadge->SetActive(isActive);
}

}  // namespace Tessarine::Screens
