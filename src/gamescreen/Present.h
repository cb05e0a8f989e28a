#pragma once
// The game screen's present button (its child "Present"): where found presents fly to, and
// the count they add to.
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Text;
}
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class Present : public Platform::Component {
 public:
  // Keeps the game screen and the player's state; finds "CountText".
  void Init(GameScreenManager* gameScreenManager);
  // Where a flying present ends, and the button's scale it ends at.
  Platform::Vec2 GetWorldPos() const;
  Platform::Vec3 GetScale() const;
  // A present was found while the button was hidden: it pops in.
  void ShowIfNotVisible();
  // A flying present arrived: one more, saved and shown.
  void OnEarnPresentAnimDone();
  // The count shows the present balance.
  void UpdateCountText();

  GameScreenManager* gameScreenManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Platform::Text* countText = nullptr;
  Platform::Tween currentAnim;
};

}  // namespace Tessarine::GameScreen
