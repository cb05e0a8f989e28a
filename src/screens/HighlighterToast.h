#pragma once
// The toast that offers highlighters for watching a rewarded video, with a remotely set message.
#include "screens/Toast.h"

namespace Tessarine::Platform {
class Button;
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class HighlighterToast : public Toast {
 public:
  static constexpr const char* REWARD_PLACEMENT = "DEEPLINK_HIGHLIGHTER_X";
  static constexpr Platform::Color USABLE_COLOR{92 / 255.0f, 38 / 255.0f, 11 / 255.0f, 1};
  static constexpr Platform::Color UNUSABLE_COLOR{105 / 255.0f, 105 / 255.0f, 105 / 255.0f, 1};

  // Finds its message and buttons.
  void Awake() override;
  // Wires its three buttons, then the toast's own set-up.
  void Init(ToastsScreenManager* toastsScreenManager) override;
  // The remote message and reward; the watch-video button shown, the close button hidden.
  void Set();
  // The watch-video button follows whether a video is ready, then the slide in.
  void Show() override;
  // Greys the watch-video button or gives it back its colour, when that changes.
  void SetWatchAdButtonIsInteractable(bool isInteractable);
  // The exit and close buttons: the toast goes, unless it slides or a video plays.
  void OnExitButtonClicked();
  // The watch-video button: a rewarded video, whose reward grants the highlighters.
  void OnWatchAdButtonClicked();

  Platform::Text* messageText = nullptr;
  Platform::Button* watchAdButton = nullptr;
  Platform::Image* watchAdButtonImage = nullptr;
  Platform::GameObject* exitButton = nullptr;
  Platform::GameObject* closeButton = nullptr;
  int rewardCount = 3;
  bool isWatchAdButtonInteractable = true;

 private:
  void OnReward();
  bool isWired = false;
};

}  // namespace Tessarine::Screens
