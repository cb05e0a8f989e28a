// Each new puzzle takes the stored dark mode: its board's background and every letter, with no
// switch flipped during it.
#include <gtest/gtest.h>

#include "gamescreen/BoardTile.h"
#include "gamescreen/GameBoard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Tests {
namespace {

using Platform::Color;

TEST(StoredDarkMode, EachNewPuzzleTakesTheStoredModeOnItsBoardAndLetters) {
  GameBoard g;
  // Dark, light, dark on one board covers the change in both directions, so colours left over from
  // the puzzle before would show.
  for (const bool isDark : {true, false, true}) {
    SCOPED_TRACE(isDark);
    // Stored before the puzzle is set, and nothing is called afterwards to recolour it.
    g.retention->SetIsDarkMode(isDark);
    ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
    const Color background = isDark ? Color::FromBytes(28, 28, 28) : Color::White();
    const Color& shown = g.board->backgroundSR->color;
    // Only the colour is compared; the background may be partly transparent.
    EXPECT_EQ(shown.WithAlpha(1), background);
    const Color letter = isDark ? Color::FromBytes(191, 191, 191) : Color::FromBytes(0, 0, 0);
    int unselected = 0, otherColour = 0;
    for (const auto& row : g.board->tileMap)
      for (auto* tile : row) {
        auto* t = dynamic_cast<GameScreen::BoardTileLetter*>(tile);
        ASSERT_NE(t, nullptr);
        // Tiles using the selected colour are left out, since it does not follow the mode's letter
        // colour.
        if (t->isUseSelectedColorForNot) continue;
        ++unselected;
        otherColour += t->letterText->color == letter ? 0 : 1;
      }
    // Without this, a board with every tile skipped would pass with zero mismatches.
    EXPECT_GT(unselected, 0);
    EXPECT_EQ(otherColour, 0) << "letters of another colour";
  }
}

}  // namespace
}  // namespace Tessarine::Tests
