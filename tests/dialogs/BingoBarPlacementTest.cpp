// Where the bingo button bar and the level-win dialog under it sit on a phone whose notch takes
// the top of the screen: the bar's bottom edge 100 units (scaled) below its centre, and a dialog
// too tall for the room below moved down until its top edge meets that edge.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/BingoButtonBar.h"
#include "dialogs/ProgWinDialog.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Tests {
namespace {

TEST(BingoBarPlacement, UnderANotchTheWinDialogsTopEdgeMeetsTheBarsBottomEdge) {
  struct Case {
    int width, notch;  // pixels of a 720-pixel-high screen
  };
  for (const Case c : {Case{450, 60}, Case{450, 120}, Case{360, 180}}) {
    SCOPED_TRACE(std::to_string(c.width) + " wide, notch " + std::to_string(c.notch));
    DialogsRigOptions o;
    o.width = c.width;
    o.addDialogs = [c](Platform::Engine& engine, Platform::GameObject&) {
      engine.screen().SetSafeArea({0, 0, static_cast<float>(c.width), static_cast<float>(720 - c.notch)});
    };
    DialogsRig rig(o);
    auto& m = rig.dialogs();
    auto& bar = *m.bingoButtonBar;
    const float barScale = bar.transform().localScale.y;
    const float barBottom = bar.rt->anchoredPosition.y - 100 * barScale;
    EXPECT_FLOAT_EQ(bar.GetAnchoredPosBottomOffestYPos(), barBottom);

    const auto& def = rig.Category(4);
    rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    auto& dialog = *m.progWinDialog;
    const float halfHeight = 0.5f * dialog.rectTransform->size().y * dialog.transform().localScale.y;
    for (const bool isBarShown : {false, true}) {
      rig.retention().SetIsBingo(rig.lang(), isBarShown);  // the free centre's chest waits
      m.ShowProgWinDialog(def);
      ASSERT_TRUE(rig.StepUntilShown(dialog));
      ASSERT_EQ(m.CheckIfBingoButtonBarVisible(), isBarShown);
      const float top = dialog.rectTransform->anchoredPosition.y + halfHeight;
      if (isBarShown) {
        EXPECT_NEAR(top, barBottom, 0.5f) << "the top edge meets the bar";
        rig.Picture("prog-win-bingo-bar-notch-" + std::to_string(c.width) + "-" + std::to_string(c.notch));
      } else {
        EXPECT_FLOAT_EQ(dialog.rectTransform->anchoredPosition.y, 0) << "centred without the bar";
        EXPECT_GT(top, barBottom) << "this screen needs the move";
      }
      m.HideDialog(dialog, {});
      ASSERT_TRUE(rig.StepUntilClosed());
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests
