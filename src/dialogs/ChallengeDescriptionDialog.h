#pragma once
// How to advance a challenge whose Go button has no screen to lead to. Its title and OK label
// are fixed in its layout; the description follows the challenge's action.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class ChallengeDescriptionDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // The language key describing an action; empty for an action outside the table.
  static std::string DescriptionKey(const std::string& action);

  // The description of the action in the player's language (empty outside the table).
  void Set(const std::string& action);
};

}  // namespace Tessarine::DialogsScreen
