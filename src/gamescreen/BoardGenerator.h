#pragma once
// The grid generators of the puzzle: placing one sequence of cell values in one of eight
// directions, the word grid drawn from a category's word bag, and the emoji grid of invented
// picture sequences. Pure functions over the game's one random source, so that two builds fed
// the same draws give the same grid.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "platform/system/Random.h"

namespace Tessarine::GameScreen {

using LetterMap = std::vector<std::vector<std::string>>;  // [row][column], row 0 at the top
using IndexMap = std::vector<std::vector<int>>;

// Where a placed sequence lies: its first and last cells and the direction between them.
struct Placement {
  int startCol = 0, startRow = 0, endCol = 0, endRow = 0;
  Core::Constants::Direction direction = Core::Constants::Direction::NONE;
  bool operator==(const Placement&) const = default;
};

// Column and row step of a direction (UP decreases the row, RIGHT increases the column).
std::pair<int, int> DirectionStep(Core::Constants::Direction direction);

// The direction from one cell to another on a straight line (NONE for a single cell).
Core::Constants::Direction DirectionBetween(int startCol, int startRow, int endCol, int endRow);

// Places the values in a free stretch of the grid (free: the empty value or the same value),
// trying directions and start cells in random order without repetition; the first fit wins.
// Nothing when it fits nowhere, and the grid is then unchanged.
template <typename T>
std::optional<Placement> PlaceSequence(std::vector<std::vector<T>>& grid, const std::vector<T>& values, const T& empty,
                                       Platform::Random& random);

struct WordGridRequest {
  int totalCols = 0;
  int totalRows = 0;
  int numOfWordsToAdd = 0;
  const std::vector<std::string>* wordsArray = nullptr;
  // One draw of the category's word bag: the word index and whether that draw refilled the bag.
  std::function<std::pair<int, bool>()> drawWordIndex;
  std::optional<std::string> bingoLetter;
  bool isLateAppearanceRuleOn = false;
  // The word as drawn (with its blanks), its value string and where it lies.
  std::function<void(const std::string& word, const std::string& valueString, const Placement& placement)> onWordPlaced;
};

// Builds a letter grid, handing every placed word to onWordPlaced, then fills the rest with
// random capital letters. Stops placing at the third refill of the bag.
LetterMap BuildWordGrid(const WordGridRequest& request, Platform::Random& random);

struct EmojiGridRequest {
  int totalCols = 0;
  int totalRows = 0;
  int numOfEmojiWordsToAdd = 0;
  int spriteCount = 0;  // pictures available; indexes are drawn in [0, spriteCount)
  std::function<void(const std::vector<int>& indexes, const std::string& valueString, const Placement& placement)>
      onEmojiWordPlaced;
};

// Builds a picture-index grid of invented sequences of 2 to 5 pictures, with five attempts per
// sequence asked for, then fills the rest with random pictures.
IndexMap BuildEmojiGrid(const EmojiGridRequest& request, Platform::Random& random);

// The word without its blanks: what a selection must spell.
std::string WordValueString(const std::string& word);

}  // namespace Tessarine::GameScreen
