/*
 * Maps a side-menu exit to the screen change and, for some actions, the dialog that follows it.
 * The result tells the exit dialogs whether the action was dealt with or they must choose the way
 * out themselves.
 */
#include "dialogs/ExitGameSteps.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::CustomExitGameAction;
using Core::Constants::DialogType;

bool RunCustomExitGameAction(DialogsScreenManager& manager, CustomExitGameAction action) {
  auto* main = manager.mainManager;
  auto queueThenLobby = [&](DialogType type) {
    // Queued before the screen change, so the entry is already in the list when the lobby is asked
    // for.
    manager.AddToPendingDialogList(type, {}, false, false);
    if (main) main->ToLobbyScreen();
  };
  switch (action) {
    case CustomExitGameAction::NONE: return false;
    // Handled actions return true even without a main manager, so the caller's own fallback
    // doesn't run.
    case CustomExitGameAction::SHOW_LOBBY_SCREEN:
      if (main) main->ToLobbyScreen();
      return true;
    case CustomExitGameAction::SHOW_LANGUAGE_SELECT_DIALOG: queueThenLobby(DialogType::LANGUAGE_SELECT); return true;
    case CustomExitGameAction::SHOW_SIGN_IN_DIALOG: queueThenLobby(DialogType::SIGN_IN); return true;
    case CustomExitGameAction::SHOW_SIGN_OUT_DIALOG: queueThenLobby(DialogType::SIGN_OUT); return true;
    case CustomExitGameAction::SHOW_STATS_SCREEN:
      if (main) main->ToStatsScreen();
      return true;
  }
  return false;
}

}  // namespace Tessarine::DialogsScreen
