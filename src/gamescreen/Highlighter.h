#pragma once
// The game screen's highlighter (hint) button (its child "Highlighter"): where found
// highlighters fly to, and the count they add to.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Text;
class Transform;
}  // namespace Tessarine::Platform
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class Highlighter : public Platform::Component {
 public:
  // Keeps the game screen and the player's state; finds "CountText" and "PopupEndPos".
  void Init(GameScreenManager* gameScreenManager);
  // Where a flying highlighter ends (the child "PopupEndPos", else the button itself).
  Platform::Vec2 GetPopupEndWorldPos() const;
  // A flying highlighter arrived: one more, two in a double-rewards puzzle, saved and shown.
  void OnEarnHighlighterAnimDone();
  // The count shows the highlighter balance.
  void UpdateCountText();

  GameScreenManager* gameScreenManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Platform::Text* countText = nullptr;
  Platform::Transform* popupEndPosTransform = nullptr;
};

}  // namespace Tessarine::GameScreen
