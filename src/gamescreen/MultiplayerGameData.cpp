/*
 * Turns a word list into the record of a shared board, and a received record back into a checked
 * board. Building draws words in random order, places each on a letter grid, fills the free cells
 * and writes the grid out as one string. Parsing goes the other way and trusts nothing: it checks
 * the record's shape, then the matrix, then each word, and gives the first reason it finds. Both
 * sides rest on one numbering, in which a cell's index is also the position of its letter in the
 * matrix.
 */
#include "gamescreen/MultiplayerGameData.h"

#include <array>
#include <charconv>
#include <unordered_set>

#include "core/Helper.h"
#include "core/Utf8.h"

namespace Tessarine::GameScreen {

namespace {

// 121 cells, so a valid cell index runs from 0 to 120.
constexpr int kCells = MULTIPLAYER_BOARD_SIZE * MULTIPLAYER_BOARD_SIZE;

int ColOf(int index) { return index % MULTIPLAYER_BOARD_SIZE; }
// The inverse of MultiplayerCellIndex. Indexes count from the bottom row while rows count from the
// top: index 25 is column 3, row 10 - 2 = 8, and (10 - 8) * 11 + 3 gives 25 again.
int RowOf(int index) { return MULTIPLAYER_BOARD_SIZE - 1 - index / MULTIPLAYER_BOARD_SIZE; }

// The whole text must be one number: from_chars takes "-1" but no leading space or plus sign, ptr
// == end refuses anything left over such as "12x", and a number too large for an int comes back as
// an error.
bool ParseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Looks at the first code point only, which is enough for a single matrix letter.
bool IsBlank(const std::string& letter) {
  const std::u32string codePoints = Core::Utf8::ToCodePoints(letter);
  return !codePoints.empty() && Core::Utf8::IsWhiteSpace(codePoints.front());
}

// A word whose first or last character is a blank cannot be written: its entry would start or
// end with -1, or a blank cell, which the receiver refuses. The content checker keeps such
// words out of the packaged lists.
bool HasBlankAtAnEnd(const std::string& word) {
  // An empty word counts as well, which also keeps front() and back() off an empty string.
  const std::u32string codePoints = Core::Utf8::ToCodePoints(word);
  return codePoints.empty() || Core::Utf8::IsWhiteSpace(codePoints.front()) ||
         Core::Utf8::IsWhiteSpace(codePoints.back());
}

}  // namespace

Platform::Json WordProps::ToJson() const {
  return Platform::Json{{"word", word}, {"sc", sc}, {"sr", sr}, {"ec", ec}, {"er", er}};
}

int MultiplayerCellIndex(int col, int row) { return (MULTIPLAYER_BOARD_SIZE - 1 - row) * MULTIPLAYER_BOARD_SIZE + col; }

Platform::Json BuildMultiplayerGameData(const std::string& categoryTitle, std::vector<std::string> words,
                                        Platform::Random& random) {
  const std::string empty(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE);
  // Indexed as grid[row][col] with row 0 at the top. The empty value marks a free cell until the
  // fill below.
  LetterMap grid(MULTIPLAYER_BOARD_SIZE, std::vector<std::string>(MULTIPLAYER_BOARD_SIZE, empty));
  Platform::Json wordStrings = Platform::Json::array();
  std::unordered_set<std::string> placedValues;
  int placed = 0;
  // Each pass removes the drawn word from this function's own copy of the list, placed or not, so
  // no entry is drawn twice and the loop ends even when nothing fits.
  while (placed < MULTIPLAYER_WORD_COUNT && !words.empty()) {
    const int i = random.Range(0, static_cast<int>(words.size()));
    const std::string word = words[static_cast<size_t>(i)];
    words.erase(words.begin() + i);
    if (HasBlankAtAnEnd(word)) continue;
    const std::string valueString = WordValueString(word);
    // The bank tells words apart by their letters, so two with the same letters would be one.
    if (placedValues.count(valueString)) continue;
    const auto placement = PlaceSequence(grid, Core::Utf8::SplitCodePoints(valueString), empty, random);
    if (!placement) continue;
    const auto [dc, dr] = DirectionStep(placement->direction);
    std::string cells;
    int col = placement->startCol, row = placement->startRow;
    // The walk follows the word with its blanks, but only a letter moves it on to the next cell.
    // "AB CD" starting at column 2, row 5 and running right gives "57,58,-1,59,60".
    for (const auto& ch : Core::Utf8::SplitCodePoints(word)) {
      if (!cells.empty()) cells += ",";
      if (ch == " ") {
        cells += "-1";  // a blank occupies no cell
        continue;
      }
      cells += std::to_string(MultiplayerCellIndex(col, row));
      col += dc;
      row += dr;
    }
    wordStrings.push_back(cells);
    placedValues.insert(valueString);
    ++placed;
  }
  if (placed == 0) return nullptr;
  const auto& alphabet = Core::Constants::ALPHABET_ARRAY;
  // The fill waits until every word is placed, since placement needs the empty value to tell free
  // cells from taken ones.
  for (auto& rowCells : grid)
    for (auto& cell : rowCells)
      if (cell == empty) cell = std::string(alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))]);
  // The bottom row goes first so that a letter's position equals its cell index: grid row 10
  // supplies cells 0 to 10, and grid row 0 supplies cells 110 to 120.
  std::string matrix;
  for (int row = MULTIPLAYER_BOARD_SIZE - 1; row >= 0; --row)
    for (const auto& cell : grid[static_cast<size_t>(row)]) matrix += cell;
  Platform::Json record = Platform::Json::object();
  record["category"] = categoryTitle;
  record["words"] = std::move(wordStrings);
  record["matrix"] = matrix;
  return record;
}

std::variant<MultiplayerBoard, std::string> ParseMultiplayerGameData(const Platform::Json& record) {
  if (!record.is_object()) return std::string("the record is not an object");
  auto matrixIt = record.find("matrix");
  auto wordsIt = record.find("words");
  if (matrixIt == record.end() || !matrixIt->is_string()) return std::string("the record has no matrix");
  if (wordsIt == record.end() || !wordsIt->is_array()) return std::string("the record has no words");
  if (wordsIt->empty()) return std::string("the record holds no words");
  if (wordsIt->size() > static_cast<size_t>(MULTIPLAYER_WORD_COUNT))
    return "the record holds " + std::to_string(wordsIt->size()) + " words, more than " +
           std::to_string(MULTIPLAYER_WORD_COUNT);
  // Counted in code points, not bytes, so a letter of several bytes is still one cell. With the
  // size fixed at 121, the range check on each word's cells is enough to index letters below.
  const auto letters = Core::Utf8::SplitCodePoints(matrixIt->get<std::string>());
  if (static_cast<int>(letters.size()) != kCells)
    return "the matrix holds " + std::to_string(letters.size()) + " letters instead of " + std::to_string(kCells);

  MultiplayerBoard board;
  // Groups of eleven from the start of the matrix are the rows from the bottom up.
  board.letterMap.assign(MULTIPLAYER_BOARD_SIZE, {});
  // Group 0, letters 0 to 10, becomes row 10; group 10, letters 110 to 120, becomes row 0.
  for (int g = 0; g < MULTIPLAYER_BOARD_SIZE; ++g)
    board.letterMap[static_cast<size_t>(MULTIPLAYER_BOARD_SIZE - 1 - g)] =
        std::vector<std::string>(letters.begin() + g * MULTIPLAYER_BOARD_SIZE, letters.begin() + (g + 1) * MULTIPLAYER_BOARD_SIZE);

  // Cells covered by at least one word; words that cross mark the same cell twice without harm.
  std::array<bool, kCells> isWordCell{};
  std::unordered_set<std::string> valueStrings;
  for (const auto& entry : *wordsIt) {
    if (!entry.is_string()) return std::string("a word is not a string");
    const std::string text = entry.get<std::string>();
    std::vector<int> cells;
    size_t start = 0;
    // Splits at the commas. An empty entry, a trailing comma or two commas in a row leave an empty
    // piece, which ParseInt refuses, so cells holds at least one number once the loop ends.
    while (true) {
      const size_t comma = text.find(',', start);
      int e = 0;
      if (!ParseInt(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), e))
        return "a word holds a number that does not parse: " + text;
      if (e < -1 || e >= kCells) return "a word holds a cell outside the grid: " + text;
      cells.push_back(e);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // The tests for -1 must come first: the letter lookups after them would otherwise index with
    // -1.
    if (cells.front() == -1 || cells.back() == -1 || IsBlank(letters[static_cast<size_t>(cells.front())]) ||
        IsBlank(letters[static_cast<size_t>(cells.back())]))
      return "a word begins or ends with a blank: " + text;
    // Consecutive cells along one straight line of the grid.
    int stepCol = 0, stepRow = 0, prev = -1;
    std::string word;
    for (int e : cells) {
      if (e == -1) {
        word += " ";
        continue;
      }
      if (prev != -1) {
        const int dc = ColOf(e) - ColOf(prev), dr = RowOf(e) - RowOf(prev);
        if (dc < -1 || dc > 1 || dr < -1 || dr > 1 || (dc == 0 && dr == 0) ||
            ((stepCol != 0 || stepRow != 0) && (dc != stepCol || dr != stepRow)))
          return "a word's cells are not consecutive on one line: " + text;
        stepCol = dc;
        stepRow = dr;
      }
      word += letters[static_cast<size_t>(e)];
      isWordCell[static_cast<size_t>(e)] = true;
      prev = e;
    }
    if (!valueStrings.insert(WordValueString(word)).second) return "a word repeats an earlier one: " + text;
    board.words.push_back({word, ColOf(cells.front()), RowOf(cells.front()), ColOf(cells.back()), RowOf(cells.back())});
  }
  // Every other cell was filled with a letter of the alphabet; a blank is a word's own character.
  for (int k = 0; k < kCells; ++k)
    if (!isWordCell[static_cast<size_t>(k)] && IsBlank(letters[static_cast<size_t>(k)]))
      return "the matrix holds a blank outside the words, at cell " + std::to_string(k);
  return board;
}

std::variant<MultiplayerBoard, std::string> ParseMultiplayerGameDataText(std::string_view text) {
  Platform::JsonError error;
  const auto record = Platform::ParseJson(text, &error);
  if (!record) return "the record is not JSON: " + error.message;
  return ParseMultiplayerGameData(*record);
}

}  // namespace Tessarine::GameScreen
