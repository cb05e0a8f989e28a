#pragma once
// An Infinity level's clock ran out: keep going on the same board for two keys, start the run
// over for one, or lose the run. A button the keys do not cover only vibrates.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class InfinityLoseDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  static constexpr int KEEP_GOING_KEYS = 2;
  static constexpr int START_OVER_KEYS = 1;
  // The seconds keep going grants at an Infinity level; a level outside 1 to 30 (a damaged
  // save) is read at the nearest end of the table, with a report.
  static int KeepGoingSeconds(int infinityLevelNum, DialogsScreenManager& manager);

  // The labels' outlines, then the base.
  void Init(DialogsScreenManager* manager) override;
  // Which buttons the key balance covers; their key elements show exactly then.
  void Set();

  bool isKeepGoingKeysEnough = false;
  bool isStartOverKeysEnough = false;
};

}  // namespace Tessarine::DialogsScreen
