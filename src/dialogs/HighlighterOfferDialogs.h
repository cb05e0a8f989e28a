#pragma once
// The two offers of highlighters for a rewarded video, one behaviour with two settings: the
// free hints of every third infinite puzzle (3 highlighters) and the out-of-highlighters offer
// of the game screen's highlighter button (1). Closing them credits nothing.
#include <string_view>

#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class HighlighterOfferDialog : public Dialog {
 public:
  // The watch-video button follows whether a video is ready.
  void Show() override;
};

class FreeHintsDialog : public HighlighterOfferDialog {
 public:
  static constexpr int GRANT = 3;
  static constexpr std::string_view PLACEMENT = "FREE_HIGHLIGHTERS";
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

class OutOfHighlightsDialog : public HighlighterOfferDialog {
 public:
  static constexpr int GRANT = 1;
  static constexpr std::string_view PLACEMENT = "FREE_HIGHLIGHTER";
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }
};

}  // namespace Tessarine::DialogsScreen
