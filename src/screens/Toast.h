#pragma once
// A toast: a panel that slides up from below the screen into view and back.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class RectTransform;
}

namespace Tessarine::Screens {

class ToastsScreenManager;

class Toast : public Platform::Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.2f;
  static constexpr float MAX_PARENT_SHARE = 0.95f;

  // Finds its own rectangle.
  void Awake() override;
  // Fits itself, takes its hidden and shown places from the overlay and hides.
  virtual void Init(ToastsScreenManager* toastsScreenManager);
  // Shrinks to at most 95 % of its parent either way.
  virtual void FitInParent();
  // Slides into view, with the toast sound.
  virtual void Show();
  // Slides out of view and hides.
  virtual void Hide();

  ToastsScreenManager* toastsScreenManager = nullptr;
  Platform::RectTransform* rectTransform = nullptr;
  Platform::Vec2 hiddenPos;
  Platform::Vec2 shownPos;
  bool isTransitioning = false;
  bool isShowing = false;
};

}  // namespace Tessarine::Screens
