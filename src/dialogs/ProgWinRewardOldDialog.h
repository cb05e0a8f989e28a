#pragma once
// The chest of the earlier reward mode: an open chest, the level's highlighters from the
// built-in tables, tripled, and a claim; then the run goes on to its next result dialog. It
// offers no video.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgWinRewardOldDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // The base's, then the chest held open on its clip's last frame.
  void Init(DialogsScreenManager* manager) override;
  // The won level and its highlighters (doubled for double rewards, then tripled).
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  // Its texts are all set by Set.
  void OnUpdateLanguage() override {}
  // Grants the highlighters once, then hides.
  void OnClaimButtonClicked();

  const Content::CategoryDef* categoryDef = nullptr;
  bool isInfinityGame = false;
  int levelNum = 1;
  int rewardCount = 0;
  bool isClaimed = false;
};

}  // namespace Tessarine::DialogsScreen
