/*
 * Scales a grid of tiles to the tighter of the two limits, then, where allowed, spends the
 * leftover space on whole extra columns and rows at that same tile size, so adding them leaves the
 * scale alone.
 */
#include "gamescreen/BoardLayout.h"

#include <algorithm>

namespace Tessarine::GameScreen {

namespace {
constexpr int kMaxColsWithExtras = 13;
constexpr int kMaxRowsWithExtras = 15;
constexpr float kBackgroundMargin = 1.04f;
}  // namespace

BoardLayout ComputeBoardLayout(float maxWidth, float maxHeight, int totalCols, int totalRows, float tileFactor,
                               bool isExtraTilesAllowed) {
  BoardLayout l;
  l.totalCols = totalCols;
  l.totalRows = totalRows;
  const float w = tileFactor * static_cast<float>(totalCols) * kBackgroundMargin;
  const float h = tileFactor * static_cast<float>(totalRows) * kBackgroundMargin;
  l.tileScale = std::min(maxWidth / w, maxHeight / h);
  l.tileSize = tileFactor * l.tileScale;
  l.tileHalfSize = l.tileSize / 2;
  l.boardWidth = w * l.tileScale;
  l.boardHeight = h * l.tileScale;
  if (isExtraTilesAllowed) {
    if (l.boardWidth < maxWidth)
      while (l.totalCols < kMaxColsWithExtras && l.boardWidth + l.tileSize < maxWidth) {
        ++l.totalCols;
        l.boardWidth += l.tileSize;
      }
    // With 100 by 200 of space, 5 by 5 tiles and factor 1.9, a tile is about 19.2 and the board
    // 100 by 100; five more rows reach 196.2 and a sixth would not fit.
    if (l.boardHeight < maxHeight)
      while (l.totalRows < kMaxRowsWithExtras && l.boardHeight + l.tileSize < maxHeight) {
        ++l.totalRows;
        l.boardHeight += l.tileSize;
      }
  }
  l.tilesWidth = l.tileSize * static_cast<float>(l.totalCols);
  l.tilesHeight = l.tileSize * static_cast<float>(l.totalRows);
  return l;
}

}  // namespace Tessarine::GameScreen
