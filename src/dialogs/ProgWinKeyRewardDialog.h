#pragma once
// One key after a won key level: either button grants it, flies it to the header and, after a
// short wait, closes; then the run goes on to its next result dialog or level.
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ProgWinKeyRewardDialog : public Dialog {
 public:
  // The wait between the granted key's flight and the closing.
  static constexpr float CLOSE_WAIT_SECONDS = 0.8f;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Prepares a showing: the won level and the key shown.
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  // Grants the key, sends it to the header, and closes after the wait.
  void OnExitButtonClicked();
  // Refused while the key is being granted.
  bool CheckIfBingoButtonBarClickAllowed() const override;
  bool IsBusy() const override { return isBusy; }

  const Content::CategoryDef* categoryDef = nullptr;
  bool isInfinityGame = false;
  int levelNum = 1;
  int rewardCount = 1;
  bool isBusy = false;
};

}  // namespace Tessarine::DialogsScreen
