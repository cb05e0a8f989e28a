#pragma once
// One button of the lobby's feature row: bingo, the daily puzzle, Infinity, multiplayer or a
// random play-now level. Its marks follow the player's state; the bingo button's sheen sweeps
// across it, without end while a chest is ready.
#include "core/Constants.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NuLobbyScreenManager;

namespace NuLobby {

class FeatureButton : public Platform::Component {
 public:
  // The sheen waits this long, then crosses the button in the second figure, in seconds.
  static constexpr float SHEEN_WAIT = 3;
  static constexpr float SHEEN_CROSS = 1;

  // The type named by the button's object name ("DailyPuzzle", "PlayNow", ...); NONE otherwise.
  static Core::Constants::NuLobbyFeatureButtonType TypeOfName(const std::string& name);

  void Init(NuLobbyScreenManager* nuLobbyScreenManager, Core::Constants::NuLobbyFeatureButtonType type);
  void UpdateState();
  void SetTitleText();
  void OnClick();

  Core::Constants::NuLobbyFeatureButtonType type = Core::Constants::NuLobbyFeatureButtonType::NONE;
  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Platform::Text* label = nullptr;
  Platform::GameObject* lockGO = nullptr;
  Platform::GameObject* exclamationGO = nullptr;
  Platform::GameObject* checkmarkGO = nullptr;
  Platform::RectTransform* sheenRT = nullptr;
  Platform::Sequence sheenSequence;
};

}  // namespace NuLobby
}  // namespace Tessarine::Screens
