/*
 * Connects the shared badges to the managers reached through the header panel, then shows one
 * player's values on them. Init must precede Set, which writes the name only if Init found its
 * label.
 */
#include "multiplayer/HeaderPanelPlayerCard.h"

#include "core/MainManager.h"
#include "multiplayer/HeaderPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"

namespace Tessarine::Multiplayer {

void HeaderPanelPlayerCard::Init(HeaderPanel* headerPanel_) {
  headerPanel = headerPanel_;
  Core::MainManager* main = headerPanel && headerPanel->multiplayerScreenManager
                                ? headerPanel->multiplayerScreenManager->mainManager
                                : nullptr;
  InitBadges(main ? main->assetsManager : nullptr, main ? main->webReqManager : nullptr);
  if (auto* o = gameObject().FindChild("NameText")) nameText = o->GetComponent<Platform::Text>();
}

void HeaderPanelPlayerCard::Set(const std::string& id, const std::string& name, const std::string& pic, int xp,
                                const std::string& platform) {
  SetXPBadge(xp);
  SetPlatformBadge(platform);
  if (nameText) nameText->text = name;
  // For a guest name SetPic isn't called at all, so the id and pic passed in go unused.
  if (!IsGuestName(name)) SetPic(id, pic);
}

}  // namespace Tessarine::Multiplayer
