#pragma once
// What follows a confirmed exit from a game that a side-menu entry asked for, shared by the
// exit dialogs of every mode.
#include "core/Constants.h"

namespace Tessarine::DialogsScreen {

class DialogsScreenManager;

// Carries out a side-menu exit: the dialog it asked for queued at the end, then the lobby, or
// the statistics screen. False for NONE (the header's exit button), whose outcome each dialog
// decides by its mode.
bool RunCustomExitGameAction(DialogsScreenManager& manager, Core::Constants::CustomExitGameAction action);

}  // namespace Tessarine::DialogsScreen
