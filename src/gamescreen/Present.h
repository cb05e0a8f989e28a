#pragma once
// The game screen's present button (its child "Present"): shown while the player has presents,
// its tap opens the present screen; found presents fly to it and add to its count.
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
  static constexpr float TOUCH_DOWN_GROWTH = 1.05f;

  // Keeps the game screen and the player's state; finds "CountText".
  void Init(GameScreenManager* gameScreenManager);
  // For a new puzzle: the resting scale, the count, and the button shown only with presents
  // in the balance in a mode that has presents.
  void Set(Platform::Vec3 touchUpScale);
  // The pressed look (ending the pop-in) and the resting look.
  void OnTouchDown();
  void OnTouchUp();
  // A tap: the present screen, then the click and a vibration.
  void OnClick();
  // Where a flying present ends, and the button's scale it ends at.
  Platform::Vec2 GetWorldPos() const;
  Platform::Vec3 GetScale() const;
  // A present was found while the button was hidden: it pops in.
  void ShowIfNotVisible();
  // A flying present arrived: one more, saved and shown.
  void OnEarnPresentAnimDone();
  // The count shows the present balance.
  void UpdateCountText();
  // Stops the pop-in.
  void Clear();

  GameScreenManager* gameScreenManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Platform::Text* countText = nullptr;
  Platform::Tween currentAnim;
  Platform::Vec3 touchUpScale{1, 1, 1};
  Platform::Vec3 touchDownScale{TOUCH_DOWN_GROWTH, TOUCH_DOWN_GROWTH, 1};
};

}  // namespace Tessarine::GameScreen
