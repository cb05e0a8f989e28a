#pragma once
// The whole game booted headless to the lobby, with a puzzle of the packaged content set up
// on its game screen: the board, its lines and the pop-up layer as the game's scene and
// templates make them. A find or a hint is played on the board's layers as the selection
// plays it; the pictures go to the build folder's pictures/.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameHarness.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardLines.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

class GameBoard {
 public:
  GameBoard() {
    Platform::Log::SetQuiet(true);
    game.Start();
    booted = game.StepUntilLobby();
    EXPECT_TRUE(booted);
    screen = game.main().gameScreenManager;
    board = screen->board;
    lines = board->lines;
    popup = screen->popup;
    retention = game.main().retentionManager;
    // The game screen replaces the lobby, as going to a puzzle does.
    if (auto* lobby = scene().FindPath("CanvasUI/NuLobbyScreen")) lobby->SetActive(false);
    screen->SetVisible(true);
  }

  Platform::Scene& scene() { return game.engine().scene(); }

  // A puzzle of a category of the packaged content ("animals", "emoji"...), in English.
  bool SetPuzzle(const std::string& categoryKey, int cols, int rows, int count,
                 Core::Constants::GameMode mode = Core::Constants::GameMode::INFINITE) {
    screen->categoryDef = game.main().assetsManager->GetCategoryDef(categoryKey, "en");
    screen->mode = mode;
    return screen->Set(cols, rows, count, false, 0, 0);
  }

  // The board's look for a puzzle, as the game screen sets it: opaque, light or dark.
  void ShowBoard(bool isDarkMode) {
    board->OnUpdateIsDarkMode(isDarkMode);
    board->SetBackgroundOpaque(true);
  }

  // Prepares the lines again, the player's first colour drawn as scripted (no draw at all
  // when none is given: a match's lines are red).
  void SetLines(std::optional<int> firstColorIndex) {
    Platform::ScriptedRandom scripted;
    if (firstColorIndex) scripted.Int(*firstColorIndex);
    scene().Provide<Platform::Random>(&scripted);
    lines->Set(board->categoryItemType);
    scene().Provide<Platform::Random>(&game.engine().random());
    EXPECT_EQ(scripted.Remaining(), 0u);
  }

  GameScreen::BoardTile* Tile(int col, int row) const {
    return board->tileMap[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  Platform::Vec2 TilePos(int col, int row) const { return Tile(col, row)->GetPos(); }

  // A drag over an item, from its first tile to its last, ended found or wrong; a found one's
  // tiles stay selected.
  void Drag(const GameScreen::BankItem& item, bool isFound) {
    lines->OnStartSelection(TilePos(item.startCol, item.startRow));
    lines->OnUpdateSelection(TilePos(item.startCol, item.startRow), TilePos(item.endCol, item.endRow),
                             item.direction);
    ForEachTile(item, [&](GameScreen::BoardTile* tile) { tile->SetIsSelected(true, isFound); });
    if (!isFound) ForEachTile(item, [](GameScreen::BoardTile* tile) { tile->SetIsSelected(false, false); });
    lines->OnEndSelection(isFound);
  }
  void Find(const GameScreen::BankItem& item) { Drag(item, true); }
  void Hint(const GameScreen::BankItem& item) {
    lines->SetHighlightLine(TilePos(item.startCol, item.startRow), TilePos(item.endCol, item.endRow),
                            item.direction);
  }

  template <typename F>
  void ForEachTile(const GameScreen::BankItem& item, F&& f) const {
    const auto [dc, dr] = GameScreen::DirectionStep(item.direction);
    for (int c = item.startCol, r = item.startRow;; c += dc, r += dr) {
      f(Tile(c, r));
      if (c == item.endCol && r == item.endRow) break;
    }
  }

  void StepSeconds(double seconds) { game.StepSeconds(seconds); }

  // The current frame as a PNG in the build folder's pictures/. The bank is hidden: it is not
  // laid out beside the board yet, and its words would lie over the tiles.
  bool Picture(const std::string& name) {
    board->bank->gameObject().SetActive(false);
    game.harness().Step();
    return game.harness().Screenshot(PictureFile(name));
  }

  GameHarness game;
  bool booted = false;
  GameScreen::GameScreenManager* screen = nullptr;
  GameScreen::Board* board = nullptr;
  GameScreen::BoardLines* lines = nullptr;
  GameScreen::Popup* popup = nullptr;
  Retention::RetentionManager* retention = nullptr;
};

}  // namespace Tessarine::Tests
