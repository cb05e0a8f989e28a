/*
 * Offers the two ways into multiplayer and acts on the choice once the dialog has been hidden. The
 * three buttons share one hide method and differ in the action they hand to it; the callback then
 * either opens a screen, queues the sign-in dialog or does nothing.
 */
#include "dialogs/MultiplayerDialog.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::DialogType;
using Action = Core::Constants::MultiplayerDialogOnHideAction;

const DialogDescriptor& MultiplayerDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideMultiplayerDialog;
  static const DialogDescriptor d{
      .className = "MultiplayerDialog",
      .layout = "Templates/Dialogs/MultiplayerDialog.json",
      .texts = {{"TitleText", "misc-multiplayer"},
                {"QuickMatchButton", "misc-quick-match"},
                {"PlayFriendsButton", "misc-play-friends"}},
      .buttons = {HideButton("ExitButton", hide, Action::NONE), HideButton("QuickMatchButton", hide, Action::QUICK_MATCH),
                  HideButton("PlayFriendsButton", hide, Action::PLAY_FRIENDS)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowMultiplayerDialog() {
  ShowDialog(*multiplayerDialog);
}

// NONE matches neither branch, so the exit button just closes. A quick match needs the player
// details to be ready, and otherwise an alert takes the place of the screen change. Playing with
// friends checks the sign-in first, so a player without it gets the sign-in dialog and not the
// alert. A missing retention manager counts as not signed in.
void DialogsScreenManager::HideMultiplayerDialog(Action onHideAction) {
  if (!multiplayerDialog) return;
  HideDialog(*multiplayerDialog, [this, onHideAction] {
    auto* screen = multiplayerScreenManager;
    if (!mainManager || !screen) return;
    if (onHideAction == Action::QUICK_MATCH) {
      if (!screen->ShowAlertIfPlayerDetailsNotReady()) mainManager->ToMultiplayerQuickMatchScreen("");
    } else if (onHideAction == Action::PLAY_FRIENDS) {
      // The pending check that ends the fade-out opens the sign-in dialog at once.
      if (!retentionManager || !retentionManager->CheckIfAuthPropsSet())
        AddToPendingDialogList(DialogType::SIGN_IN, {}, true, false);
      else if (!screen->ShowAlertIfPlayerDetailsNotReady())
        mainManager->ToMultiplayerPlayFriendsScreen();
    }
  });
}

}  // namespace Tessarine::DialogsScreen
