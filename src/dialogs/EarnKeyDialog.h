#pragma once
// Keys its opener has just credited: the count in the title and the key scaling in under the
// turning rays. It grants nothing itself; both buttons close it.
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class EarnKeyDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // "You Earned +2 Keys" in every language, with the count in red.
  static std::string TitleText(int earnCount);

  void Create() override;
  // The first keys and a banner key read the same apart from the count.
  void Set(int earnCount, bool isFirstKey);
  // Slides in; the key scales in from 0 once the slide has ended.
  void Show() override;
  void Hide() override;

  Platform::Transform* key = nullptr;
  Platform::Tween keyTween;
};

}  // namespace Tessarine::DialogsScreen
