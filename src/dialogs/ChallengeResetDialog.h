#pragma once
// Offers to swap the three daily challenges for a new set. Its button stays green whatever the
// videos do: the dialog takes no part in their availability.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ChallengeResetDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // The green of the reset button.
  static inline const Platform::Color RESET_GREEN = Platform::Color::FromBytes(126, 190, 34);

  // The label shows and the reset button is enabled and green, then the slide-in.
  void Show() override;
};

}  // namespace Tessarine::DialogsScreen
