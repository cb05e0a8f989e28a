#pragma once
// The whole game of a returning player booted headless to the lobby, then a puzzle of a board laid out by hand made
// live on the game screen, the way the navigation leaves it: screen state GAME, game active.
// Touches go in through the engine's input at tile centres and are routed by the game screen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "core/Utf8.h"
#include "gamescreen/Bank.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/Cheers.h"
#include "gamescreen/Chest.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/MultiplayerGameData.h"
#include "gamescreen/Tape.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/Random.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {

// A word laid on the board: as shown (blanks kept), from its first cell in a direction.
struct PlacedWord {
  std::string word;
  int col, row;
  Core::Constants::Direction direction;
};

class LivePuzzle {
 public:
  static constexpr const char* kFiller = "X";

  // The game in a window of that size.
  explicit LivePuzzle(int width = 450, int height = 720) : game(GameSettings(), width, height) {
    game.WriteSavedState({{"isTutorialDone", true}});  // a returning player: no tutorial
    main = &game.Start();
    EXPECT_TRUE(game.StepUntilLobby());
    screen = main->gameScreenManager;
    board = screen->board;
    bank = screen->bank;
    tape = screen->tape;
    EXPECT_TRUE(board && bank && tape && screen->cheers && screen->chest) << "the game screen lacks a part";
  }

  Testing::Harness& harness() { return game.harness(); }
  Platform::Scene& scene() { return game.engine().scene(); }

  // A cols x rows word board of filler letters with the words laid on it, set up in the mode
  // (on the category "animals" outside a match) and made live. Returns the bank's items in
  // the order of the words.
  std::vector<GameScreen::BankItem*> SetWordPuzzle(const std::vector<PlacedWord>& words,
                                                   Core::Constants::GameMode mode = Core::Constants::GameMode::INFINITE,
                                                   int cols = 11, int rows = 11) {
    ClearPuzzle();
    GameScreen::LetterMap letters(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols), kFiller));
    std::vector<GameScreen::WordProps> props;
    for (const auto& w : words) {
      const auto [dc, dr] = GameScreen::DirectionStep(w.direction);
      const auto codePoints = Core::Utf8::SplitCodePoints(GameScreen::WordValueString(w.word));
      int c = w.col, r = w.row;
      for (size_t k = 0; k < codePoints.size(); ++k, c += dc, r += dr)
        letters.at(static_cast<size_t>(r)).at(static_cast<size_t>(c)) = codePoints[k];
      props.push_back({w.word, w.col, w.row, c - dc, r - dr});
    }
    screen->mode = mode;
    screen->categoryDef = mode == Core::Constants::GameMode::MULTIPLAYER
                              ? nullptr
                              : main->assetsManager->GetCategoryDef("animals", "en", true);
    EXPECT_TRUE(screen->Set(cols, rows, static_cast<int>(words.size()), false, 0, 0, &letters, &props));
    MakeLive();
    return bank->itemList;
  }

  // An emoji board of the real content whose tiles at the given cells are given other picture
  // indexes, with a bank of exactly the items given (value string, first and last cell).
  void SetEmojiPuzzle(const std::vector<std::tuple<int, int, int>>& cellIndexes,
                      const std::vector<std::tuple<std::string, int, int, int, int>>& items) {
    ClearPuzzle();
    screen->mode = Core::Constants::GameMode::INFINITE;
    screen->categoryDef = main->assetsManager->GetCategoryDef("emoji", "en", true);
    EXPECT_TRUE(screen->Set(5, 5, 4, false, 0, 0));
    for (const auto& [col, row, index] : cellIndexes)
      dynamic_cast<GameScreen::BoardTileEmoji&>(*Tile(col, row)).Set(index, board->emojiSpriteArray.front());
    bank->Clear();
    bank->Set(Core::Constants::CategoryItemType::EMOJIS, static_cast<int>(items.size()));
    for (const auto& [value, sc, sr, ec, er] : items)
      bank->AddEmojiWord({}, value, sc, sr, ec, er, GameScreen::DirectionBetween(sc, sr, ec, er));
    MakeLive();
  }

  GameScreen::BoardTile* Tile(int col, int row) const {
    return board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
  }
  // The world centre of a tile.
  Platform::Vec2 At(int col, int row) const { return Tile(col, row)->GetWorldPos(); }

  void Press(int col, int row, int finger = 0) { harness().Press(At(col, row), finger); }
  void MoveTo(int col, int row, int finger = 0) { harness().MoveTo(At(col, row), finger); }
  void Release(int col, int row, int finger = 0) { harness().Release(At(col, row), finger); }
  // A press on one tile, a move onto another, a release there.
  void Drag(int fromCol, int fromRow, int toCol, int toRow) {
    Press(fromCol, fromRow);
    MoveTo(toCol, toRow);
    Release(toCol, toRow);
  }

  // The cells of the current selection, from its first tile.
  std::vector<std::pair<int, int>> SelectedCells() const {
    std::vector<std::pair<int, int>> cells;
    for (const auto* tile : board->selectedTilesList) cells.emplace_back(tile->col, tile->row);
    return cells;
  }
  std::vector<std::string> FoundValues() const {
    std::vector<std::string> found;
    for (const auto* item : bank->itemList)
      if (item->isFound) found.push_back(item->valueString);
    return found;
  }

  // Draws from the script until the returned guard goes, then from the engine's source again.
  struct ScriptedDraws {
    explicit ScriptedDraws(LivePuzzle& puzzle) : puzzle_(puzzle) { puzzle_.scene().Provide<Platform::Random>(&random); }
    ~ScriptedDraws() { puzzle_.scene().Provide<Platform::Random>(&puzzle_.game.engine().random()); }
    Platform::ScriptedRandom random;

   private:
    LivePuzzle& puzzle_;
  };

  int CountPlayed(const std::string& clip) {
    int n = 0;
    for (const auto& played : harness().audio().PlayedClips()) n += played.find(clip) != std::string::npos;
    return n;
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  GameScreen::GameScreenManager* screen = nullptr;
  GameScreen::Board* board = nullptr;
  GameScreen::Bank* bank = nullptr;
  GameScreen::Tape* tape = nullptr;

 private:
  void ClearPuzzle() {
    screen->isGameActive = false;
    screen->isPuzzleCompleted = false;
    board->Clear();
    bank->Clear();
    harness().Step();  // the old tiles and items go at the end of the frame
    tape->calls.clear();
  }
  // The game screen takes the lobby's place, as the navigation leaves it.
  void MakeLive() {
    main->nuLobbyScreenManager->SetVisible(false);
    screen->SetVisible(true);
    main->navScreenManager->SetScreenState(Core::Constants::ScreenState::GAME);
    screen->SetGameAsActive();
  }
};

}  // namespace Tessarine::Tests
