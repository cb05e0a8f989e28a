#pragma once
// A newer version is required: a link to the store page, and a close that lets the player go on
// until the next lobby entry. Its texts come with its layout.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class CriticalUpdateDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // The store page opens; the dialog stays open.
  void OnUpdateButtonClicked();
};

}  // namespace Tessarine::DialogsScreen
