#pragma once
// The reward of a won level that carries one: the reward panel decides it, a chest opens, a
// rewarded video may multiply it once, the claim grants it, and the dialog leads on by the
// level: the category's progress on levels 1 to 4, an extra-time offer on 5 to 29, and on its
// own after level 30 and after every Infinity level.
#include <string>

#include "dialogs/Dialog.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgRewardProgressBar;
class ProgWinDialogLevelProgress;
class ProgWinRewardDialogMultiplyParticles;
class ProgWinRewardDialogReward;

class ProgWinRewardDialog : public Dialog {
 public:
  // The waits and grows of its steps, in seconds.
  static constexpr float SELF_CLOSE_SECONDS = 0.9f;
  static constexpr float PANEL_SHRINK_DELAY_SECONDS = 0.4f;
  static constexpr float GROW_SECONDS = 0.3f;
  static constexpr float POP_IN_DELAY_SECONDS = 0.15f;
  static constexpr float CHEST_ROOM_WAIT_SECONDS = 0.3f;
  // The seconds a watched extra-time video adds to the next level.
  static constexpr int EXTRA_SECONDS = 30;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // The base's, then the widgets, a clear, and the chest taps and open-chest button.
  void Init(DialogsScreenManager* manager) override;
  // Prepares a showing: the won level of the category (or of the Infinity run), its reward,
  // the title, the multiply offer and the way to the next reward.
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  // The watch-video buttons follow whether a video is ready.
  void Show() override;
  // Refused while busy.
  bool CheckIfBingoButtonBarClickAllowed() const override;
  bool IsBusy() const override { return isBusy; }
  // The reward panel's world position.
  Platform::Vec2 GetRewardPos() const;
  // "Double your reward?" and the like for the factor; empty for 1.
  void SetSubTextToMultiplyString();
  // The multiply offer goes for good: the plain sub text and the claim button lower down.
  void OnHideMultiplyCurrencyButton();
  // Stops every step and hides every element but the title, for the next showing.
  void Clear();

  // The button handlers.
  void OnClaimButtonClicked();
  void OnOpenChestButtonClicked();
  void OnMultiplyVideoReceived();
  void OnMultiplyVideoFailed();
  void OnExtendTimeVideoReceived();

  // The fixed texts, the same in every language.
  static std::string MultiplyString(int factor);
  static constexpr const char* KEY_RECEIVED_TEXT = "You received a key!";
  static constexpr const char* MORE_TIME_TEXT = "Start the next level\nwith more time?";
  static constexpr const char* ENTER_CHEST_ROOM_TEXT = "Enter Chest Room";
  static constexpr const char* OPEN_CHEST_TEXT = "Open Chest";

  Platform::Text* titleText = nullptr;
  Platform::Text* subText = nullptr;
  ProgWinRewardDialogReward* reward = nullptr;
  ProgWinRewardDialogMultiplyParticles* multiplyParticles = nullptr;
  ProgWinDialogLevelProgress* levelProgress = nullptr;
  ProgRewardProgressBar* progRewardProgressBar = nullptr;

  const Content::CategoryDef* categoryDef = nullptr;
  bool isInfinityGame = false;
  int levelNum = 1;
  bool isBusy = false;
  // Set by the claim: a reward is granted once a showing.
  bool isClaimed = false;
  Platform::Sequence animSeq;

 private:
  void SetActive(const char* path, bool isActive) const;
  // Scale 0 and shown, then each grows in: the first at once, the others after one delay.
  void AppendPopIn(std::initializer_list<const char*> paths);
  // The reward panel shrinks away before the follow-up state.
  void AppendPanelShrink();
  void OnChestOpened();
};

}  // namespace Tessarine::DialogsScreen
