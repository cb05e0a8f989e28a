/*
 * Confirms leaving a match and acts only if the game screen is still up once the dialog has been
 * hidden. ShowExitMultiplayerDialog stores the requested action, and HideExitMultiplayerDialog
 * hands it to the callback. There a side-menu action has precedence, and OnUserLeaveGame handles
 * the plain exit.
 */
#include "dialogs/ExitMultiplayerDialog.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ExitGameSteps.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::CustomExitGameAction;
using Action = Core::Constants::ExitMultiplayerDialogOnHideAction;

const DialogDescriptor& ExitMultiplayerDialog::Descriptor() {
  // One hide method serves the three buttons; only ExitPuzzleButton passes EXIT, the other two
  // just close the dialog.
  constexpr auto hide = &DialogsScreenManager::HideExitMultiplayerDialog;
  static const DialogDescriptor d{
      .className = "ExitMultiplayerDialog",
      .layout = "Templates/Dialogs/ExitMultiplayerDialog.json",
      .texts = {{"TitleText", "dialog-exitmultiplayer-title"},
                {"SubText", "dialog-exitmultiplayer-subtext"},
                {"KeepPlayingButton", "misc-keep-playing"},
                {"ExitPuzzleButton", "misc-exit-puzzle"}},
      .buttons = {HideButton("ExitButton", hide, Action::NONE), HideButton("KeepPlayingButton", hide, Action::NONE),
                  HideButton("ExitPuzzleButton", hide, Action::EXIT)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowExitMultiplayerDialog(CustomExitGameAction action) {
  ShowDialog(*exitMultiplayerDialog, [this, action] { exitMultiplayerDialog->Set(action); });
}

void DialogsScreenManager::HideExitMultiplayerDialog(Action onHideAction) {
  if (!exitMultiplayerDialog) return;
  // Taken by value before the hide, so a later Set cannot change what this exit does.
  const CustomExitGameAction action = exitMultiplayerDialog->customExitGameAction;
  // The screen is checked inside the callback, not at the press, because the match can end in
  // between. A missing navScreenManager counts as not being in a game.
  HideDialog(*exitMultiplayerDialog, [this, onHideAction, action] {
    // A match that ended while the dialog was up is left as it is.
    if (onHideAction != Action::EXIT || !navScreenManager ||
        navScreenManager->screenState != Core::Constants::ScreenState::GAME)
      return;
    // A side-menu exit leaves by the screen change alone, which records no loss.
    if (!RunCustomExitGameAction(*this, action) && multiplayerScreenManager) multiplayerScreenManager->OnUserLeaveGame();
  });
}

}  // namespace Tessarine::DialogsScreen
