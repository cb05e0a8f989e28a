#pragma once
// The play-with-friends page of the multiplayer screen. For now only its object and the calls the
// screen makes; its rows of recent opponents and their statistics come with the friends page.
#include "platform/scene/Component.h"

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager;

class FriendsPanel : public Platform::Component {
 public:
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  void SetVisible(bool isVisible);
  bool GetVisible() const;
  // Fills the page (own invite id, recent opponents).
  void Set();
  // Empties the page.
  void Clear();
  void OnUpdateLanguage();

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  int setCount = 0;
};

}  // namespace Tessarine::Multiplayer
