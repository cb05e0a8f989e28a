#pragma once
// The lobby's toggle that shows or hides the completed categories.
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Screens {

class NuLobbyScreenManager;

class ShowCompletedButton : public Platform::Component {
 public:
  // Starts selected: completed categories are shown.
  void Init(NuLobbyScreenManager* nuLobbyScreenManager);
  // Only a change acts: the on or off icon and the matching label.
  void SetIsSelected(bool isSelected);
  void SetLabelText();
  void OnUpdateLanguage();
  void OnClick();

  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  bool isSelected = true;
  Platform::SpritePtr offSprite, onSprite;

 private:
  bool isSet_ = false;
};

}  // namespace Tessarine::Screens
