#pragma once
// The three daily challenges as cards (title, icon, progress, reward and a Go button that leads
// where the challenge advances), a reset card under them and the time until they expire. A new
// set is revealed once, slot-machine style: blurred cards run across each row, then the real
// card lands, over a looping spin sound.
#include <string>
#include <vector>

#include "dialogs/Dialog.h"
#include "gamescreen/ObjectTemplate.h"
#include "platform/motion/Routine.h"
#include "platform/system/Json.h"
#include "screens/DailyChallengeManager.h"

namespace Tessarine::DialogsScreen {

class DailyChallengeDialog;

// One challenge card.
class DailyChallengeDialogChallengeButton : public Platform::Component {
 public:
  // The look of a card by rarity: its background child and its text colours. Any other rarity
  // looks common.
  struct Look {
    const char* background;
    Platform::Color titleColor;
    Platform::Color countColor;
  };
  static Look LookOf(const std::string& rarity);

  // Fills the card from the record and its catalogue info: a rewarded record shows the
  // completed background and the tick, its Go button off.
  void Init(DailyChallengeDialog* dialog, const Screens::StoredChallenge& challenge, const Screens::ChallengeInfo& info);
  // Go: the record's action, and its category for "complete_category", to the dialog.
  void OnGoButtonClicked();

  DailyChallengeDialog* dailyChallengeDialog = nullptr;
  Screens::StoredChallenge challengeObj;
  std::string rarity;
};

// The reset card: its button asks the dialog for the reset dialog.
class DailyChallengeDialogChallengeResetButton : public Platform::Component {
 public:
  void Init(DailyChallengeDialog* dialog);
  void OnButtonClicked();

  DailyChallengeDialog* dailyChallengeDialog = nullptr;
};

// A blurred card of the reveal: only a picture.
class DailyChallengeDialogChallengeBlurredButton : public Platform::Component {
 public:
  void Init(Platform::SpritePtr sprite);
};

class DailyChallengeDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // Where a blurred card starts, beyond the dialog's right edge.
  static constexpr float REVEAL_START_OFFSET = 700;
  static constexpr float BLURRED_CROSS_SECONDS = 0.35f;
  static constexpr float BLURRED_INTERVAL_SECONDS = 0.175f;
  static constexpr float CARD_LAND_SECONDS = 0.7f;
  static constexpr float RARITY_SOUND_DELAY_SECONDS = 0.14f;
  static constexpr float RESET_CARD_GROW_SECONDS = 0.5f;

  void Create() override;
  // The base, then half the dialog's width.
  void Init(DialogsScreenManager* manager) override;
  // Slides in with the reset time; reveals a pending set, else lays the cards out at rest.
  void Show() override;
  // Stops the reveal where it is (routines, tagged tweens, spin sound), then slides out.
  void Hide() override;
  void SetResetTime();
  // Clears the pending flag and saves, then reveals the stored set once the slide-in has ended.
  void StartButtonsAnimation();
  // multiplier copies of the slot names, shuffled.
  std::vector<std::string> BuildAndReturnSlotList(int multiplier);
  // The poll's look: while shown and idle, refreshes the reset time and reveals a new set.
  void OnResetTimeUpdate();
  void OnChallengeGoButtonClicked(std::vector<std::string> paramsList);
  void OnChallengeResetButtonClicked();
  // Destroys every card.
  void Clear();

  Platform::Text* resetText = nullptr;
  Platform::GameObject* elements = nullptr;
  float halfWidth = 0;
  std::vector<std::string> clickedButtonParamsList;
  GameScreen::ObjectTemplate challengeButtonTemplate;
  GameScreen::ObjectTemplate blurredButtonTemplate;
  GameScreen::ObjectTemplate resetButtonTemplate;

 private:
  Platform::Routine Reveal(std::vector<Platform::Json> challenges);
  Platform::Routine PlayChallengeButtonSFXAfterDelay(std::string rarity, float delay);
  DailyChallengeDialogChallengeButton* AddChallengeCard(const Screens::StoredChallenge& challenge, Platform::Vec2 pos);
  Platform::RectTransform* AddResetCard();
  bool IsRevealing() const;
  void KillTweens();
};

}  // namespace Tessarine::DialogsScreen
