#pragma once
// A progression stage is complete: the category's progress, the way to the next level reward,
// and the next stage or the exit.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgRewardProgressBar;
class ProgWinDialogLevelProgress;

class ProgWinDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  void Init(DialogsScreenManager* manager) override;
  // Prepares a showing from the category's stored progress.
  void Set(const Content::CategoryDef& categoryDef);
  // Slides in; the two bars start once it is shown.
  void Show() override;
  // Stops the bars and empties them for the next showing.
  void Clear();

  Platform::Text* titleText = nullptr;
  ProgWinDialogLevelProgress* levelProgress = nullptr;
  ProgRewardProgressBar* progRewardProgressBar = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  // The won stage within its run.
  int levelNum = 1;
};

}  // namespace Tessarine::DialogsScreen
