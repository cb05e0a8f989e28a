#pragma once
// A trial level of a category not yet opened was won: a rewarded video plays the next trial
// level, a key opens the category at that level with the trial's totals, and the cross goes
// back to the lobby. Without a key the unlock button only buzzes.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class CategoryKeepGoingDialog : public Dialog {
 public:
  static constexpr int UNLOCK_KEYS = 1;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void OnUpdateLanguage() override;
  // Prepares a showing for the trial's category and the level just won.
  void Set(const Content::CategoryDef& categoryDef, int wonLevelNum);
  // The watch-video button follows whether a video is ready.
  void Show() override;
  // Refused while a rewarded video plays.
  bool CheckIfBingoButtonBarClickAllowed() const override;

  const Content::CategoryDef* categoryDef = nullptr;
  int wonLevelNum = 0;
  bool isUnlockKeysEnough = false;
};

}  // namespace Tessarine::DialogsScreen
