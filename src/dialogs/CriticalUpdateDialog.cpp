/*
 * Shows the update notice, whose buttons either open the game's store page or hide the dialog.
 */
#include "dialogs/CriticalUpdateDialog.h"

#include "core/StorePage.h"
#include "dialogs/DialogsScreenManager.h"

namespace Tessarine::DialogsScreen {

const DialogDescriptor& CriticalUpdateDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "CriticalUpdateDialog",
      .layout = "Templates/Dialogs/CriticalUpdateDialog.json",
      .buttons = {{"UpdateButton", GUARD_SLIDING,
                   [](Dialog& dialog) { static_cast<CriticalUpdateDialog&>(dialog).OnUpdateButtonClicked(); }},
                  {"ExitButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideCriticalUpdateDialog(); }}},
  };
  return d;
}

// Asks for no hide itself, unlike the exit button's handler. The dialog is passed along as the
// object through which the page is opened.
void CriticalUpdateDialog::OnUpdateButtonClicked() { Core::OpenAppStorePage(*this); }

// ---- its show and hide

void DialogsScreenManager::ShowCriticalUpdateDialog() {
  ShowDialog(*criticalUpdateDialog);
}

void DialogsScreenManager::HideCriticalUpdateDialog() {
  // The empty callback means that closing leads to no further step from here.
  if (criticalUpdateDialog) HideDialog(*criticalUpdateDialog, {});
}

}  // namespace Tessarine::DialogsScreen
