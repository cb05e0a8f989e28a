#pragma once
// The lobby's way into multiplayer: a quick match against a random opponent, or playing with
// friends.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class MultiplayerDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

}  // namespace Tessarine::DialogsScreen
