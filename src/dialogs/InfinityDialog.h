#pragma once
// The door into an Infinity run: unlock a new run with a key, or play the run under way. Its
// halo turns while it is shown.
#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class InfinityDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // The halo's turn, degrees per second.
  static constexpr float HALO_DEGREES_PER_SECOND = 30.0f;

  void Create() override;
  // Locked when no run is under way (0) or the last one is finished (31): the unlock group
  // shows, else the play text.
  void Set();

  Platform::Transform* halo = nullptr;
  bool isLocked = true;

 protected:
  void Update() override;
};

}  // namespace Tessarine::DialogsScreen
