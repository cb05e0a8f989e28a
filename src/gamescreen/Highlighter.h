#pragma once
// The game screen's highlighter (hint) button (its child "Highlighter"): a tap reveals a word
// for one highlighter, found highlighters fly to it and add to its count.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Text;
class Transform;
}  // namespace Tessarine::Platform
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Screens {
class NavScreenManager;
}

namespace Tessarine::GameScreen {

class Board;
class GameScreenManager;
class Popup;
class TutorialScreenManager;

class Highlighter : public Platform::Component {
 public:
  // The pressed look: the resting scale grown by this in x and y.
  static constexpr float TOUCH_DOWN_GROWTH = 1.05f;

  // Keeps the game screen and its managers and parts; finds "CountText" and "PopupEndPos".
  void Init(GameScreenManager* gameScreenManager);
  // For a new puzzle: the resting scale, the count, and the button shown in every mode but a match.
  void Set(Platform::Vec3 touchUpScale);
  // The pressed and the resting look.
  void OnTouchDown();
  void OnTouchUp();
  // A tap: a word revealed for one highlighter (free in the tutorial), or at 0 the
  // out-of-highlights dialog once no found highlighter is still flying here.
  void OnClick();
  // Where a flying highlighter ends (the child "PopupEndPos", else the button itself).
  Platform::Vec2 GetPopupEndWorldPos() const;
  // A flying highlighter arrived: one more, two in a double-rewards puzzle, saved and shown.
  void OnEarnHighlighterAnimDone();
  // The count shows the highlighter balance.
  void UpdateCountText();
  void Clear() {}

  GameScreenManager* gameScreenManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  TutorialScreenManager* tutorialScreenManager = nullptr;
  Board* board = nullptr;
  Popup* popup = nullptr;
  Platform::Text* countText = nullptr;
  Platform::Transform* popupEndPosTransform = nullptr;
  Platform::Vec3 touchUpScale{1, 1, 1};
  Platform::Vec3 touchDownScale{TOUCH_DOWN_GROWTH, TOUCH_DOWN_GROWTH, 1};

 private:
  void SaveAndShow(int count);
};

}  // namespace Tessarine::GameScreen
