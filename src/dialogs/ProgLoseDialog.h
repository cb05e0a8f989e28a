#pragma once
// A progression stage is lost: start it over, or leave to the level map or the lobby.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ProgLoseDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

}  // namespace Tessarine::DialogsScreen
