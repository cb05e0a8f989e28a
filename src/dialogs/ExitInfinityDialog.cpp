/*
 * Confirms leaving an Infinity level and, on EXIT, clears the stored level before the screen
 * changes. ShowExitInfinityDialog stores the requested action in the dialog, and
 * HideExitInfinityDialog acts on it in the callback it gives to HideDialog. NONE closes the dialog
 * and changes nothing else.
 */
#include "dialogs/ExitInfinityDialog.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ExitGameSteps.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::CustomExitGameAction;
using Core::Constants::ExitInfinityDialogOnHideAction;

const DialogDescriptor& ExitInfinityDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideExitInfinityDialog;
  static const DialogDescriptor d{
      .className = "ExitInfinityDialog",
      .layout = "Templates/Dialogs/ExitInfinityDialog.json",
      .texts = {{"TitleText", "dialog-exitinfinity-title"},
                {"SubText1", "dialog-exitinfinity-subtext1"},
                {"SubText2", "dialog-exitinfinity-subtext2"},
                {"ExitConfirmButton", "misc-exit"}},
      .buttons = {HideButton("ExitButton", hide, ExitInfinityDialogOnHideAction::NONE),
                  HideButton("ExitConfirmButton", hide, ExitInfinityDialogOnHideAction::EXIT)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowExitInfinityDialog(CustomExitGameAction action) {
  ShowDialog(*exitInfinityDialog, [this, action] { exitInfinityDialog->Set(action); });
}

void DialogsScreenManager::HideExitInfinityDialog(ExitInfinityDialogOnHideAction onHideAction) {
  if (!exitInfinityDialog) return;
  // Copied before the hide starts, so the callback keeps this exit's action even if the dialog is
  // set again meanwhile.
  const CustomExitGameAction action = exitInfinityDialog->customExitGameAction;
  HideDialog(*exitInfinityDialog, [this, onHideAction, action] {
    if (onHideAction == ExitInfinityDialogOnHideAction::NONE) return;
    // The run is lost.
    if (retentionManager) {
      // Reset and saved before either way out, so a side-menu exit gives up the run just as the
      // header's does.
      retentionManager->SetInfinityLevelNum(0);
      retentionManager->SaveLocalData();
    }
    // The lobby is the fallback for NONE, where RunCustomExitGameAction returns false.
    if (!RunCustomExitGameAction(*this, action) && mainManager) mainManager->ToLobbyScreen();
  });
}

}  // namespace Tessarine::DialogsScreen
