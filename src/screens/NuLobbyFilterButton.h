#pragma once
// One button of the lobby's filter row (all, emojis, favourites, new releases): icon, label,
// count and a selected look.
#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Screens {

class NuLobbyScreenManager;

class FilterButton : public Platform::Component {
 public:
  // Takes the type's icon and label; starts unselected.
  void Init(NuLobbyScreenManager* nuLobbyScreenManager, Core::Constants::CategoryFilterType filterType);
  void SetLabelText();
  // The count in decimal, "99+" from 100 on.
  void SetCountText(int count);
  // Blue with a white label when selected, grey when not; only a change acts.
  void SetIsSelected(bool isSelected);
  void OnUpdateLanguage();
  void OnClick();

  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Core::Constants::CategoryFilterType type = Core::Constants::CategoryFilterType::ALL;
  bool isSelected = false;
  Platform::SpritePtr allIconSprite, emojisIconSprite, favoritesIconSprite, newReleasesIconSprite;
};

}  // namespace Tessarine::Screens
