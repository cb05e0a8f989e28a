#pragma once
// The level-win dialog from stage 5 of a run on: the completed stage, the way to the next level
// reward, and 30 extra seconds on the next stage for a rewarded video.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgRewardProgressBar;

class ProgWinExtendTimeDialog : public Dialog {
 public:
  // The seconds a watched video adds to the next stage.
  static constexpr int EXTRA_SECONDS = 30;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // The sub-text from remote configuration, the rest from the language strings.
  void OnUpdateLanguage() override;
  // Prepares a showing from the category's stored progress.
  void Set(const Content::CategoryDef& categoryDef);
  // The watch-video button follows whether a video is ready; the reward bar starts once shown.
  void Show() override;
  // Stops the reward bar.
  void Clear();
  // Refused while a rewarded video plays.
  bool CheckIfBingoButtonBarClickAllowed() const override;

  Platform::Text* titleText = nullptr;
  Platform::Text* subText = nullptr;
  ProgRewardProgressBar* progRewardProgressBar = nullptr;
};

}  // namespace Tessarine::DialogsScreen
