#pragma once
// Asks before the player leaves an Infinity level: leaving loses the run.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ExitInfinityDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // What a confirmed exit is for.
  void Set(Core::Constants::CustomExitGameAction action) { customExitGameAction = action; }

  Core::Constants::CustomExitGameAction customExitGameAction = Core::Constants::CustomExitGameAction::NONE;
};

}  // namespace Tessarine::DialogsScreen
