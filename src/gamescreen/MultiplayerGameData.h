#pragma once
// The shared 11 by 11 board of a match, as the record {"category", "words", "matrix"} that one
// client builds and the other receives: "matrix" holds the 121 letters from the bottom row up,
// and each "words" entry lists the cell index of each letter of a word (-1 for a blank).
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "gamescreen/BoardGenerator.h"
#include "platform/system/Json.h"
#include "platform/system/Random.h"

namespace Tessarine::GameScreen {

inline constexpr int MULTIPLAYER_BOARD_SIZE = 11;
inline constexpr int MULTIPLAYER_WORD_COUNT = 9;

// One word of a received record: the word with its blanks and its first and last cells.
struct WordProps {
  std::string word;
  int sc = 0, sr = 0, ec = 0, er = 0;
  Platform::Json ToJson() const;
  bool operator==(const WordProps&) const = default;
};

// A received record, checked and read back into a letter map (row 0 at the top).
struct MultiplayerBoard {
  LetterMap letterMap;
  std::vector<WordProps> words;
};

// The cell index of a cell: (10 - row) * 11 + column.
int MultiplayerCellIndex(int col, int row);

// Builds a new record from a category's words: at most nine words drawn without repetition
// from the list and placed on an 11 by 11 grid, the rest filled with random capital letters.
// A word with a blank at either end, or with the letters of a word already placed, is passed
// over. Null when no word of the list can be placed.
Platform::Json BuildMultiplayerGameData(const std::string& categoryTitle, std::vector<std::string> words,
                                        Platform::Random& random);

// Reads a record from the other player. A malformed record (no words or more than nine, a
// matrix that is not 121 letters, a number that does not parse, a cell outside the grid, cells
// that are not consecutive along one of the eight directions, a word that begins or ends with a
// blank, a word with the letters of an earlier one, a blank in a cell no word covers) gives the
// reason instead.
std::variant<MultiplayerBoard, std::string> ParseMultiplayerGameData(const Platform::Json& record);

// Reads a record from the other player as the text it came in: a text that is not JSON, or that
// nests deeper than Platform::JSON_MAX_DEPTH, gives the reason as a malformed record does.
std::variant<MultiplayerBoard, std::string> ParseMultiplayerGameDataText(std::string_view text);

}  // namespace Tessarine::GameScreen
