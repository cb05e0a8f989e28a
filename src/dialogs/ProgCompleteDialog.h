#pragma once
// A run of thirty levels is complete: what was completed, a share of the game, and the way back
// to the lobby. Closing it after an infinity run locks that run again.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ProgCompleteDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Names what was completed: the title, a blank, then "progression complete".
  void Set(const std::string& categoryTitle);
  // Opens the share sheet with the game's store page; the dialog stays open.
  void OnShareButtonClicked();
};

}  // namespace Tessarine::DialogsScreen
