#pragma once
// Asks before the player leaves a running single-player puzzle (every mode but Infinity and
// multiplayer): keep playing, or leave where the exit or the mode leads.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class ExitPuzzleDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // The game's category icon, and what the exit is for.
  void Set(const Content::CategoryDef& categoryDef, Core::Constants::CustomExitGameAction action);

  Platform::Image* iconImage = nullptr;
  Core::Constants::CustomExitGameAction customExitGameAction = Core::Constants::CustomExitGameAction::NONE;
};

}  // namespace Tessarine::DialogsScreen
