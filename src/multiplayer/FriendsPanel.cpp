#include "multiplayer/FriendsPanel.h"

#include "platform/scene/GameObject.h"

namespace Tessarine::Multiplayer {

void FriendsPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  SetVisible(false);
}

void FriendsPanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

bool FriendsPanel::GetVisible() const { return gameObject().activeSelf(); }

void FriendsPanel::Set() { ++setCount; }

void FriendsPanel::Clear() {}

void FriendsPanel::OnUpdateLanguage() {}

}  // namespace Tessarine::Multiplayer
