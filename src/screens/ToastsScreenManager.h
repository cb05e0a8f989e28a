#pragma once
// The overlay of the toasts over a dimmed cover.
#include <functional>

#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class Image;
}

namespace Tessarine::Screens {

class HighlighterToast;

class ToastsScreenManager : public Platform::Component {
 public:
  static constexpr float COVER_ALPHA = 0.45f;
  static constexpr float COVER_SECONDS = 0.2f;

  // Keeps the root manager, fits the safe area, measures the toasts' places and hides the
  // overlay; called once at start.
  void Init(Core::MainManager* mainManager);
  // After start-up: the highlighter toast.
  void InitElements();
  // Dims the screen and slides the highlighter toast in.
  void ShowHighlighterToast();
  // Slides it out and lifts the cover.
  void HideHighlighterToast();
  // A rewarded video became ready or stopped being so: the toast's button follows.
  void OnRAAvailabilityChanged(bool isAvailable);

  Core::MainManager* mainManager = nullptr;
  Platform::Image* coverImage = nullptr;
  Platform::GameObject* safeArea = nullptr;
  float toastBaseHiddenYPos = 0;
  float toastBaseShownYPos = 0;
  bool isShowing = false;
  HighlighterToast* highlighterToast = nullptr;

 private:
  void FadeCoverIn();
  void FadeCoverOut(std::function<void()> onComplete = {});
  Platform::Tween coverTween;
};

}  // namespace Tessarine::Screens
