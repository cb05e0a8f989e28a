#pragma once
// Time is up in a progression stage: 90 more seconds on the same puzzle, the stage again from
// the start, or leave (which counts the failure and opens the level-lose dialog). Its texts
// come with its layout.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ProgContinueNoAdsDialog : public Dialog {
 public:
  // The seconds a continue adds to the clock.
  static constexpr int CONTINUE_SECONDS = 90;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

}  // namespace Tessarine::DialogsScreen
