#pragma once
// Asks before the player leaves a running match, from the header's exit button or a side-menu
// entry, then carries out what the exit was for.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ExitMultiplayerDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // What the exit is for.
  void Set(Core::Constants::CustomExitGameAction action) { customExitGameAction = action; }

  Core::Constants::CustomExitGameAction customExitGameAction = Core::Constants::CustomExitGameAction::NONE;
};

}  // namespace Tessarine::DialogsScreen
