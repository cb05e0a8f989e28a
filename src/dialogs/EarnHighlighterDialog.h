#pragma once
// Highlighters its opener has just credited: the count in the title, the new balance, the
// highlighter scaling in under the turning rays and, when allowed, a video that adds the same
// amount once more. It never credits the base amount itself.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class EarnHighlighterDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
  // "You Earned +3 Highlighters" in every language, with the count in red.
  static std::string TitleText(int earnCount);

  void Create() override;
  // The watch-video label is the upper-case "watch an ad".
  void OnUpdateLanguage() override;
  // The title, the balance, and the doubling offer or the close button.
  void Set(int earnCount, bool isAllowDoubleReward);
  // Slides in; the highlighter scales in from 0 once the slide has ended.
  void Show() override;
  void Hide() override;

  int earnCount = 0;
  Platform::Transform* highlighter = nullptr;
  Platform::Tween highlighterTween;
};

}  // namespace Tessarine::DialogsScreen
