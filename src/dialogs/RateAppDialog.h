#pragma once
// Asks the player once, between two progression levels, what they think of the game. The best
// answer starts the store's in-app review; every answer ends the prompt for good, and the next
// level starts. Its question and answers are fixed English texts of its layout.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class RateAppDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Keeps the category whose next level follows.
  void Set(const Content::CategoryDef& categoryDef);

  const Content::CategoryDef* categoryDef = nullptr;
};

}  // namespace Tessarine::DialogsScreen
