#pragma once
// Offers a signed-in player to sign out, or to delete their cloud progress (which asks again
// in its own dialog).
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class SignOutDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

}  // namespace Tessarine::DialogsScreen
