#pragma once
// Once a day the player opens one of the gift boxes: 3 to 5 highlighters, then a video that
// doubles them. Every close records the day's reward as received.
#include <vector>

#include "dialogs/Dialog.h"

namespace Tessarine::Platform {
class SkeletonGraphic;
}

namespace Tessarine::DialogsScreen {

class DailyRewardDialog;

// One gift box: a tap draws its amount and plays the opening.
class DailyRewardDialogGiftButton : public Platform::Component {
 public:
  // The clip the box plays while it is selected.
  static constexpr const char* OPEN_CLIP = "open";

  // Keeps the dialog, wires the button and hides the amount.
  void Init(DailyRewardDialog* dialog);
  // Draws the amount and reveals it.
  void OnButtonClicked();
  // Further taps do nothing.
  void DisableClick();
  // Closed again, the amount hidden, the button enabled.
  void Clear();

  DailyRewardDialog* dailyRewardDialog = nullptr;
  Platform::SkeletonGraphic* animator = nullptr;
  Platform::Button* button = nullptr;
  Platform::Image* overlay = nullptr;
  Platform::Text* amountText = nullptr;

 private:
  void SetIsSelected(bool isSelected);
};

class DailyRewardDialog : public Dialog {
 public:
  static constexpr int MIN_REWARD = 3;
  static constexpr int MAX_REWARD_EXCLUSIVE = 6;
  // From a gift's tap to the doubling offer, in seconds.
  static constexpr float POST_REWARD_DELAY_SECONDS = 1.5f;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // Closed gifts, no amount, the doubling offer hidden.
  void Init(DialogsScreenManager* manager) override;
  // The watch-video button follows whether a video is ready.
  void Show() override;
  bool IsBusy() const override { return isBusy; }
  // A gift was chosen: the others stop reacting; the doubling offer follows after a pause.
  void OnRewardSelected(int amount);
  // Back to the closed gifts.
  void Clear();

  std::vector<DailyRewardDialogGiftButton*> giftButtons;
  Platform::GameObject* postRewardElements = nullptr;
  bool isBusy = false;
  int rewardAmount = 0;
};

}  // namespace Tessarine::DialogsScreen
