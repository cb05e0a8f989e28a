#pragma once
// Sizing of the board: the tile scale that fits the grid into the space given, and the extra
// columns and rows that fill the space left over.

namespace Tessarine::GameScreen {

struct BoardLayout {
  int totalCols = 0, totalRows = 0;
  float tileScale = 0, tileSize = 0, tileHalfSize = 0;
  float boardWidth = 0, boardHeight = 0;
  float tilesWidth = 0, tilesHeight = 0;
};

// tileFactor: the pitch of one tile at scale 1 (letters 1.9, emoji 0.9). The board background
// is 4 % wider and higher than its tiles; extra tiles come without that margin.
BoardLayout ComputeBoardLayout(float maxWidth, float maxHeight, int totalCols, int totalRows, float tileFactor,
                               bool isExtraTilesAllowed);

}  // namespace Tessarine::GameScreen
