#pragma once
// A category's thirty stages are done: reset it for a second, harder run with higher rewards,
// free after the first run and for a watched video after the second. Its texts are the same in
// every language.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgResetDialog : public Dialog {
 public:
  static inline const std::string FREE_TEXT =
      "Resetting this category will allow you to play again with higher rewards, but increased difficulty!";
  static inline const std::string VIDEO_TEXT =
      "Watch a video to reset this category and play again with higher rewards, but increased difficulty!";

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Shows the category and either the free reset or the video that grants it.
  void Set(const Content::CategoryDef& categoryDef, bool isFree);

  const Content::CategoryDef* categoryDef = nullptr;
};

}  // namespace Tessarine::DialogsScreen
