/*
 * Asks whether to replace the daily challenges and does so only on the reset answer. Both buttons
 * call the same hide with a different action, and the work waits in the callback passed to
 * HideDialog. That callback sets the new challenges first and then queues the daily-challenge
 * dialog, so the dialog opens on the new set.
 */
#include "dialogs/ChallengeResetDialog.h"

#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/DailyChallengeManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::ChallengeResetDialogOnHideAction;
using Core::Constants::DialogType;

const DialogDescriptor& ChallengeResetDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideChallengeResetDialog;
  static const DialogDescriptor d{
      .className = "ChallengeResetDialog",
      .layout = "Templates/Dialogs/ChallengeResetDialog.json",
      .texts = {{"TitleText", "dialog-challengereset-title"},
                {"SubText", "dialog-challengereset-subtext"},
                {"ResetButton/AdRemovedLabelText", "misc-continue"}},
      .buttons = {HideButton("ExitButton", hide, ChallengeResetDialogOnHideAction::NONE),
                  HideButton("ResetButton", hide, ChallengeResetDialogOnHideAction::RESET)},
  };
  return d;
}

void ChallengeResetDialog::Show() {
  // Done before the base Show, so the label and button are already right as the dialog slides in.
  if (auto* label = Element("ResetButton/AdRemovedLabelText")) label->SetActive(true);
  if (auto* o = Element("ResetButton")) {
    // The colour is rewritten only together with re-enabling; a button that is already
    // interactable keeps the colour it has.
    if (auto* button = o->GetComponent<Platform::Button>(); button && !button->interactable) {
      button->interactable = true;
      if (auto* image = o->GetComponent<Platform::Image>()) image->color = RESET_GREEN;
    }
  }
  Dialog::Show();
}

// ---- its show and hide

void DialogsScreenManager::ShowChallengeResetDialog() {
  ShowDialog(*challengeResetDialog);
}

void DialogsScreenManager::HideChallengeResetDialog(ChallengeResetDialogOnHideAction onHideAction) {
  if (!challengeResetDialog) return;
  HideDialog(*challengeResetDialog, [this, onHideAction] {
    // Leaving by the exit button passes NONE and ends here, with the current challenges untouched.
    if (onHideAction != ChallengeResetDialogOnHideAction::RESET) return;
    if (dailyChallengeManager) dailyChallengeManager->SetNewChallenges(true);
    // The daily-challenge dialog opens next and plays the new set's reveal.
    AddToPendingDialogList(DialogType::DAILY_CHALLENGE, {}, true, false);
  });
}

}  // namespace Tessarine::DialogsScreen
