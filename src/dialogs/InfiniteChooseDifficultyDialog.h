#pragma once
// The door into infinite mode: one category at EASY, MEDIUM or HARD.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class InfiniteChooseDifficultyDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // The category's icon and title; whether it was chosen on the bingo card.
  void Set(const Content::CategoryDef& categoryDef, bool isFromBingoScreen);

  Platform::Image* iconImage = nullptr;
  Platform::Text* titleText = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isFromBingoScreen = false;
};

}  // namespace Tessarine::DialogsScreen
