/*
 * Lets the player open one gift box, offers to double its amount for a video, and pays out when
 * the dialog closes. A tapped box draws the amount and passes it to OnRewardSelected, which stores
 * it, disables the boxes and shows the offer after a pause. Nothing is granted until
 * HideDailyRewardDialog, reached from the exit button or from the video's reward; it grants,
 * records the day, saves, and then clears the dialog in the hide's callback. On the game screen
 * the same callback goes on to start the category's next level.
 */
#include "dialogs/DailyRewardDialog.h"

#include <exception>
#include <string>

#include "platform/system/Numbers.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;

namespace {
// Delay and fade add up to 1.5 s, the same as POST_REWARD_DELAY_SECONDS, so the amount is fully
// visible just as the doubling offer appears. Change them together.
constexpr float AMOUNT_FADE_DELAY_SECONDS = 1;
constexpr float AMOUNT_FADE_SECONDS = 0.5f;
constexpr const char* WATCH_AD_BUTTON = "PostRewardElements/WatchAdButton";

DailyRewardDialog& Self(Dialog& dialog) { return static_cast<DailyRewardDialog&>(dialog); }

// Alpha 0 at once, then a linear fade in after the delay.
void FadeInLater(Platform::Graphic& graphic) {
  graphic.color.a = 0;
  Platform::Fade(graphic, 1, AMOUNT_FADE_SECONDS).SetDelay(AMOUNT_FADE_DELAY_SECONDS).SetEase(Platform::Ease::Linear);
}
}  // namespace

// ---- a gift box

void DailyRewardDialogGiftButton::Init(DailyRewardDialog* dialog) {
  dailyRewardDialog = dialog;
  animator = gameObject().GetComponentInChildren<Platform::SkeletonGraphic>(true);
  button = gameObject().GetComponent<Platform::Button>();
  if (auto* o = gameObject().FindChild("Overlay")) overlay = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("AmountText")) amountText = o->GetComponent<Platform::Text>();
  // Each Init adds a listener, so it is not the way to reset a box: after a second Init one tap
  // would draw twice. Clear does the reset between showings.
  if (button) button->onClick.AddListener([this] { OnButtonClicked(); });
  if (overlay) overlay->gameObject().SetActive(false);
  if (amountText) amountText->gameObject().SetActive(false);
}

void DailyRewardDialogGiftButton::OnButtonClicked() {
  auto* random = scene().Service<Platform::Random>();
  // The upper bound is exclusive: Range(3, 6) gives 3, 4 or 5. Without a random service the box
  // holds the minimum, 3.
  const int amount = random ? random->Range(DailyRewardDialog::MIN_REWARD, DailyRewardDialog::MAX_REWARD_EXCLUSIVE)
                            : DailyRewardDialog::MIN_REWARD;
  // Goes to the dialog before the box's own effects: this disables all the boxes, this one
  // included, so no second amount can be drawn.
  if (dailyRewardDialog) dailyRewardDialog->OnRewardSelected(amount);
  SetIsSelected(true);
  if (overlay) {
    overlay->gameObject().SetActive(true);
    // Sets alpha to 0 in the same call that activated the overlay, so it does not flash at full
    // strength before the fade.
    FadeInLater(*overlay);
  }
  if (amountText) {
    amountText->gameObject().SetActive(true);
    amountText->text = std::to_string(amount);
    FadeInLater(*amountText);
  }
}

void DailyRewardDialogGiftButton::DisableClick() {
  if (button) button->interactable = false;
}

void DailyRewardDialogGiftButton::Clear() {
  SetIsSelected(false);
  if (overlay) overlay->gameObject().SetActive(false);
  if (amountText) amountText->gameObject().SetActive(false);
  if (button) button->interactable = true;
}

void DailyRewardDialogGiftButton::SetIsSelected(bool isSelected) {
  if (!animator) return;
  if (isSelected)
    animator->SetAnimation(OPEN_CLIP);
  else
    animator->ClearTracks();
}

// ---- the dialog

const DialogDescriptor& DailyRewardDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "DailyRewardDialog",
      .layout = "Templates/Dialogs/DailyRewardDialog.json",
      .texts = {{"TitleText", "dialog-dailyreward-title"},
                {"SubText", "dialog-dailyreward-subtext"},
                {"PostRewardElements/DoubleYourRewardText", "misc-double-reward"},
                {std::string(WATCH_AD_BUTTON) + "/Text", "misc-watch-video-ad"}},
      // Not under a playing video either: its reward would reach a closed dialog.
      .buttons = {{"ExitButton", GUARD_SLIDING | GUARD_BUSY | GUARD_VIDEO_PLAYING,
                   [](Dialog& dialog) { dialog.manager().HideDailyRewardDialog(Self(dialog).rewardAmount); }}},
      .watchVideoButtons = {{.element = WATCH_AD_BUTTON,
                             .placement = std::string(Constants::ADS_RWD_PLACEMENT_DAILY_REWARD),
                             .enabledColor = Platform::Color::FromBytes(29, 114, 240),
                             .onReward =
                                 [](Dialog& dialog) {
                                   auto& self = Self(dialog);
                                   auto& m = dialog.manager();
                                   // Checked before the amount changes. HideDailyRewardDialog
                                   // refuses a dialog that is not hideable, so doubling first
                                   // would leave a raised amount behind with nothing closed or
                                   // paid.
                                   if (!self.IsHideable()) return;
                                   if (m.gameScreenManager) m.gameScreenManager->OnWatchRewardedAd();
                                   // A drawn 4 becomes 8. The product saturates instead of
                                   // overflowing, and it is stored so that the field and the
                                   // amount paid agree.
                                   self.rewardAmount = Platform::SaturatingMul(self.rewardAmount, 2);
                                   m.HideDailyRewardDialog(self.rewardAmount);
                                 }}},
  };
  return d;
}

void DailyRewardDialog::Create() {
  Dialog::Create();
  // Emptied first, so that a layout without GiftButtons leaves no pointers from an earlier Create.
  giftButtons.clear();
  if (auto* gifts = Element("GiftButtons")) giftButtons = gifts->GetComponentsInChildren<DailyRewardDialogGiftButton>(true);
  postRewardElements = Element("PostRewardElements");
}

void DailyRewardDialog::Init(DialogsScreenManager* manager) {
  Dialog::Init(manager);
  for (auto* gift : giftButtons) gift->Init(this);
  if (postRewardElements) postRewardElements->SetActive(false);
  isBusy = false;
  rewardAmount = 0;
}

void DailyRewardDialog::Show() {
  // Set before the base shows the dialog, so the button already has its state when the dialog
  // comes into view.
  SetWatchAdButtonByAvailability();
  Dialog::Show();
}

void DailyRewardDialog::OnRewardSelected(int amount) {
  // Busy until the offer appears, which blocks the exit button through GUARD_BUSY: once a box is
  // opened, the dialog cannot be left before the 1.5 s are over.
  isBusy = true;
  if (audioManager) audioManager->PlayClick();
  if (vibrationManager) vibrationManager->Vibrate();
  rewardAmount = amount;
  for (auto* gift : giftButtons) gift->DisableClick();
  StartRoutine([this]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(POST_REWARD_DELAY_SECONDS);
    if (postRewardElements) postRewardElements->SetActive(true);
    isBusy = false;
  });
}

void DailyRewardDialog::Clear() {
  // Comes first, so that a pending pause from OnRewardSelected cannot bring the offer back after
  // it has been hidden here.
  StopAllRoutines();
  for (auto* gift : giftButtons) gift->Clear();
  if (postRewardElements) postRewardElements->SetActive(false);
  isBusy = false;
  rewardAmount = 0;
}

// ---- its show and hide

void DialogsScreenManager::ShowDailyRewardDialog() {
  ShowDialog(*dailyRewardDialog);
}

void DialogsScreenManager::HideDailyRewardDialog(int rewardAmount) {
  // Without a retention manager the dialog does not close either, since the reward could not be
  // recorded.
  if (!dailyRewardDialog || !dailyRewardDialog->IsHideable() || !retentionManager) return;
  // Closing without opening a box arrives here with 0: nothing is granted, but the day still
  // counts as received below.
  if (rewardAmount > 0) {
    // The balance expected after the grant, used only in the error report. It is worked out
    // beforehand, so it does not depend on how far a failing grant got.
    const int count = Platform::Granted(retentionManager->GetHighlighterCount(), rewardAmount);
    try {
      retentionManager->GrantCurrency(Constants::CurrencyType::HIGHLIGHTER, rewardAmount);
    } catch (const std::exception& e) {
      // The error is logged and goes no further: the header is still refreshed, the day recorded
      // and the dialog closed.
      if (firebaseManager)
        firebaseManager->CrashlyticsLogException("caught HideDailyRewardDialog error - message: " + std::string(e.what()) +
                                                 ", retentionManager: RetentionManager, hCount: " +
                                                 std::to_string(count) + ", rewardAmount: " + std::to_string(rewardAmount));
    }
    if (navScreenManager) navScreenManager->UpdateHeaderInfoButtonCountTexts();
  }
  retentionManager->SetDailyRewardReceivedTime();
  if (!retentionManager->GetIsFirstDailyRewardDone()) retentionManager->SetFirstDailyRewardAsDone();
  // Locally only: the balance travels with the next cloud upload.
  retentionManager->SaveLocalData();
  // By now the grant, the time and the first-reward flag are all in the one save above, so the
  // reward does not depend on the hide running to its end.
  HideDialog(*dailyRewardDialog, [this] {
    dailyRewardDialog->Clear();
    // Anywhere but on the game screen with a category set, the close ends here.
    if (!navScreenManager || navScreenManager->screenState != Constants::ScreenState::GAME || !gameScreenManager ||
        !gameScreenManager->categoryDef)
      return;
    // The category's stored level, already advanced by the win, starts in place.
    const Content::CategoryDef* def = gameScreenManager->categoryDef;
    gameScreenManager->Clear();
    gameScreenManager->SetProgressionGame(*def, 0, false, false, false);
    gameScreenManager->SetGameAsActive();
  });
}

}  // namespace Tessarine::DialogsScreen
