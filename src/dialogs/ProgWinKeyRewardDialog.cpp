/*
 * Grants the key won on a key level and leads the run on. Set records the category, the mode and
 * the won level, which the hide operation later reads back from the dialog. Both buttons share
 * OnExitButtonClicked, which grants at once, starts the flight to the header and closes from a
 * routine after the wait. isBusy spans that time and blocks the buttons and the bingo bar.
 */
#include "dialogs/ProgWinKeyRewardDialog.h"

#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "screens/RewardsPopUpOverlayManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;

namespace {
constexpr const char* KEY_ICON = "Key/Normal";
}

const DialogDescriptor& ProgWinKeyRewardDialog::Descriptor() {
  auto claim = [](Dialog& dialog) { static_cast<ProgWinKeyRewardDialog&>(dialog).OnExitButtonClicked(); };
  static const DialogDescriptor d{
      .className = "ProgWinKeyRewardDialog",
      .layout = "Templates/Dialogs/ProgWinKeyRewardDialog.json",
      .texts = {{"TitleText", "dialog-progwinkeyreward-title"},
                {"SubText", "misc-key-unlock-category"},
                {"ThanksButton", "misc-thanks"}},
      .buttons = {{"ExitButton", GUARD_SLIDING | GUARD_BUSY, claim}, {"ThanksButton", GUARD_SLIDING | GUARD_BUSY, claim}},
      .hasSunray = true,
      .carriesBingoBar = true,
  };
  return d;
}

void ProgWinKeyRewardDialog::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_) {
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  isBusy = false;
  PickBingoBarShownPos();
  levelNum = GetWonLevel(manager(), categoryDef, isInfinityGame).levelNum;
  rewardCount = 1;
  SetTexts();
  if (auto* key = Element(KEY_ICON)) key->SetActive(true);
}

void ProgWinKeyRewardDialog::OnExitButtonClicked() {
  // Raised before the grant: both buttons carry GUARD_BUSY, so a second press during the 0.8
  // second wait cannot grant another key.
  isBusy = true;
  auto& m = manager();
  GrantCurrency(m, Constants::CurrencyType::KEY, rewardCount);
  if (auto* key = Element(KEY_ICON)) {
    // The icon gives way to the flying pop-up; Set turns it on again for the next showing.
    key->SetActive(false);
    if (m.rewardsPopUpOverlayManager)
      m.rewardsPopUpOverlayManager->CreatePopUpAndAnimateToHeaderInfoButton(*key, key->transform().localScale.x,
                                                                          Constants::CurrencyType::KEY, 0);
  }
  // The key is already granted at this point; the routine only delays the release of isBusy and
  // the closing.
  StartRoutine([this]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(CLOSE_WAIT_SECONDS);
    isBusy = false;
    manager().HideProgWinKeyRewardDialog();
  });
}

bool ProgWinKeyRewardDialog::CheckIfBingoButtonBarClickAllowed() const {
  return !isBusy && Dialog::CheckIfBingoButtonBarClickAllowed();
}

// ---- its show and hide

void DialogsScreenManager::ShowProgWinKeyRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame) {
  ShowDialog(*progWinKeyRewardDialog,
             [this, categoryDef, isInfinityGame] { progWinKeyRewardDialog->Set(categoryDef, isInfinityGame); });
}

void DialogsScreenManager::HideProgWinKeyRewardDialog() {
  if (auto* d = progWinKeyRewardDialog) HideAndLeadOnAfterLevelReward(*this, *d, d->categoryDef, d->levelNum, d->isInfinityGame);
}

}  // namespace Tessarine::DialogsScreen
