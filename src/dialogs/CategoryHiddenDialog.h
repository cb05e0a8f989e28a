#pragma once
// A deep link named a category that is not released yet: its icon on one of the lobby's tile
// backgrounds and the time left until it unlocks. One button closes it; nothing follows.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::Content {
class AssetsManager;
struct CategoryDef;
}  // namespace Tessarine::Content
namespace Tessarine::Screens {
class NuLobbyScreenManager;
}

namespace Tessarine::DialogsScreen {

class CategoryHiddenDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // The time left rounded up to whole days, hours or minutes, in fixed English whatever the
  // player's language: "UNLOCKS IN 2 DAYS".
  static std::string UnlockText(float minutesRemaining);

  void Create() override;
  void Init(DialogsScreenManager* manager) override;
  // A random lobby background, the category's icon and the unlock text.
  void Set(const Content::CategoryDef& categoryDef, float minutesRemaining);

  Content::AssetsManager* assetsManager = nullptr;
  Screens::NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Platform::Image* iconBGImage = nullptr;
  Platform::Image* iconImage = nullptr;
  Platform::Text* unlockText = nullptr;
};

}  // namespace Tessarine::DialogsScreen
