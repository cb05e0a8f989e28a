#include "gamescreen/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "core/Helper.h"
#include "core/Utf8.h"

namespace Tessarine::GameScreen {

using Core::Constants::Direction;

namespace {

constexpr Direction kPlacingOrder[] = {Direction::UP,       Direction::DOWN,    Direction::LEFT,       Direction::RIGHT,
                                       Direction::UP_RIGHT, Direction::UP_LEFT, Direction::DOWN_RIGHT, Direction::DOWN_LEFT};

// Inclusive range of start positions along one axis for a run of n cells with the given step.
std::pair<int, int> StartRange(int step, int n, int maxIndex) {
  if (step > 0) return {0, maxIndex - (n - 1)};
  if (step < 0) return {n - 1, maxIndex};
  return {0, maxIndex};
}

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

bool IsLateAppearanceWord(const std::string& word) {
  for (auto late : Core::Constants::ANIMALS_LATE_APPEARANCE_WORDS_ARRAY)
    if (word == late) return true;
  return false;
}

}  // namespace

std::pair<int, int> DirectionStep(Direction direction) {
  switch (direction) {
    case Direction::UP: return {0, -1};
    case Direction::DOWN: return {0, 1};
    case Direction::LEFT: return {-1, 0};
    case Direction::RIGHT: return {1, 0};
    case Direction::UP_RIGHT: return {1, -1};
    case Direction::UP_LEFT: return {-1, -1};
    case Direction::DOWN_RIGHT: return {1, 1};
    case Direction::DOWN_LEFT: return {-1, 1};
    default: return {0, 0};
  }
}

Direction DirectionBetween(int sc, int sr, int ec, int er) {
  if (sc == ec && er < sr) return Direction::UP;
  if (sc == ec && sr < er) return Direction::DOWN;
  if (sr == er && sc < ec) return Direction::RIGHT;
  if (sr == er && ec < sc) return Direction::LEFT;
  if (er < sr && sc < ec) return Direction::UP_RIGHT;
  if (er < sr && ec < sc) return Direction::UP_LEFT;
  if (sr < er && sc < ec) return Direction::DOWN_RIGHT;
  if (ec < sc && sr < er) return Direction::DOWN_LEFT;
  return Direction::NONE;
}

namespace {

// The start cells of one direction are numbered row by row, and each draw picks the n-th of those
// not yet tried, in that order. The tried ones are bits of a mask with a count of untried starts
// per 64-bit word. A draw's n lands on a start that nothing about the grid predicts, so finding it
// takes no branch on n: the word is chosen by comparing n with every word's running count, and
// the bit within the word by counting bits a byte at a time in one register, then looking the
// place up within its byte. Reused across the placements of one grid.
class Candidates {
 public:
  void Reset(int total) {
    const size_t words = static_cast<size_t>((total + 63) / 64);
    tried_.assign(words, 0);
    untried_.assign(words, 64);
    if (words > 0) untried_.back() = total - 64 * static_cast<int>(words - 1);
  }
  // The number of the n-th untried start (from 0), marked tried.
  int TakeNth(int n) {
    size_t w = 0;
    int before = 0, through = 0;  // untried starts before word w, and through word i
    for (size_t i = 0; i + 1 < untried_.size(); ++i) {
      through += untried_[i];
      const bool isPast = n >= through;
      w += isPast;
      before = isPast ? through : before;
    }
    const int bit = NthSetBit(~tried_[w], n - before);
    tried_[w] |= uint64_t{1} << bit;
    --untried_[w];
    return static_cast<int>(w) * 64 + bit;
  }

 private:
  // The place of the n-th set bit (from 0) of bits, which has more than n.
  static int NthSetBit(uint64_t bits, int n) {
    // [byte][k]: the place of the byte's k-th set bit.
    static constexpr auto kPlaces = [] {
      std::array<std::array<uint8_t, 8>, 256> places{};
      for (int b = 0; b < 256; ++b)
        for (int bit = 0, k = 0; bit < 8; ++bit)
          if (b & (1 << bit)) places[static_cast<size_t>(b)][static_cast<size_t>(k++)] = static_cast<uint8_t>(bit);
      return places;
    }();
    constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555);
    counts = (counts & 0x3333333333333333) + ((counts >> 2) & 0x3333333333333333);
    counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0F;  // set bits in each byte
    const uint64_t through = counts * kOnes;                  // byte i: set bits in bytes 0..i
    // A byte's high bit stays set where n >= its running count: the bytes wholly before the bit.
    const uint64_t passed = ((static_cast<uint64_t>(n) * kOnes | kHighs) - through) & kHighs;
    const int byte = static_cast<int>(((passed >> 7) * kOnes) >> 56);
    const int shift = 8 * byte;
    const int rank = n - static_cast<int>(((through << 8) >> shift) & 0xFF);
    return shift + kPlaces[(bits >> shift) & 0xFF][static_cast<size_t>(rank)];
  }

  std::vector<uint64_t> tried_;
  std::vector<int> untried_;  // untried starts in each word of tried_
};

// Places values[0..n) on a grid read through cellAt(col, row); the draws are the same whatever
// the cell type, so a grid of code points and a grid of strings fill alike.
// The steps of kPlacingOrder's directions, read from a table: DirectionStep's switch, taken in a
// random order thousands of times a grid, mispredicts.
const auto kPlacingSteps = [] {
  std::array<std::pair<int, int>, std::size(kPlacingOrder)> steps;
  for (size_t d = 0; d < steps.size(); ++d) steps[d] = DirectionStep(kPlacingOrder[d]);
  return steps;
}();

// The directions of one placement of n cells, drawn in random order without repetition, each
// with its start cells. Every placement draws them so, also one known to fit nowhere, whose
// draws are made without trying the starts: one piece keeps both making the same draws.
class DirectionDraws {
 public:
  struct Drawn {
    Direction direction;
    int dc, dr;
    int colLo, rowLo, width;  // the start cells: width columns from colLo, rows from rowLo
    int total;                // how many start cells
  };
  DirectionDraws(int n, int maxCol, int maxRow) : n_(n), maxCol_(maxCol), maxRow_(maxRow) {
    for (size_t d = 0; d < left_; ++d) order_[d] = static_cast<uint8_t>(d);
  }
  bool done() const { return left_ == 0; }
  template <typename R>
  Drawn Draw(R& random) {
    const int i = random.Range(0, static_cast<int>(left_));
    const uint8_t d = order_[static_cast<size_t>(i)];
    std::copy(order_.begin() + i + 1, order_.begin() + static_cast<std::ptrdiff_t>(left_), order_.begin() + i);
    --left_;
    const auto [dc, dr] = kPlacingSteps[d];
    const auto [colLo, colHi] = StartRange(dc, n_, maxCol_);
    const auto [rowLo, rowHi] = StartRange(dr, n_, maxRow_);
    const int width = colHi - colLo + 1, height = rowHi - rowLo + 1;
    return {kPlacingOrder[d], dc, dr, colLo, rowLo, width, width > 0 && height > 0 ? width * height : 0};
  }

 private:
  int n_, maxCol_, maxRow_;
  std::array<uint8_t, std::size(kPlacingOrder)> order_;  // left to draw, as places in kPlacingOrder
  size_t left_ = std::size(kPlacingOrder);
};

template <typename T, typename CellAt>
std::optional<Placement> PlaceOnGrid(CellAt&& cellAt, int maxCol, int maxRow, const T* values, int n, const T& empty,
                                     Platform::Random& random, Candidates& candidates) {
  for (DirectionDraws directions(n, maxCol, maxRow); !directions.done();) {
    const auto [direction, dc, dr, colLo, rowLo, width, total] = directions.Draw(random);
    candidates.Reset(total);
    for (int left = total; left > 0; --left) {
      const int index = candidates.TakeNth(random.Range(0, left));
      const int startCol = colLo + index % width, startRow = rowLo + index / width;
      // Every cell is looked at, with no early way out: where a word fits is as unpredictable
      // as the draw, and a few more compares cost less than a mispredicted branch per cell.
      bool fits = true;
      for (int k = 0; k < n; ++k) {
        const T& cell = cellAt(startCol + k * dc, startRow + k * dr);
        fits &= (cell == empty) | (cell == values[k]);
      }
      if (!fits) continue;
      for (int k = 0; k < n; ++k) cellAt(startCol + k * dc, startRow + k * dr) = values[k];
      return Placement{startCol, startRow, startCol + (n - 1) * dc, startRow + (n - 1) * dr, direction};
    }
  }
  return std::nullopt;
}

// A grid in one block, row by row.
template <typename T>
struct FlatGrid {
  FlatGrid(int cols, int rows, const T& empty) : cols(cols), rows(rows), cells(static_cast<size_t>(cols * rows), empty) {}
  T& operator()(int col, int row) { return cells[static_cast<size_t>(row * cols + col)]; }
  std::optional<Placement> Place(const T* values, int n, const T& empty, Platform::Random& random, Candidates& scratch) {
    if (n == 0 || rows == 0) return std::nullopt;
    return PlaceOnGrid<T>(*this, cols - 1, rows - 1, values, n, empty, random, scratch);
  }
  int cols, rows;
  std::vector<T> cells;
};

}  // namespace

template <typename T>
std::optional<Placement> PlaceSequence(std::vector<std::vector<T>>& grid, const std::vector<T>& values, const T& empty,
                                       Platform::Random& random) {
  const int n = static_cast<int>(values.size());
  if (n == 0 || grid.empty()) return std::nullopt;
  Candidates candidates;
  auto cellAt = [&grid](int col, int row) -> T& { return grid[static_cast<size_t>(row)][static_cast<size_t>(col)]; };
  return PlaceOnGrid<T>(cellAt, static_cast<int>(grid[0].size()) - 1, static_cast<int>(grid.size()) - 1, values.data(),
                        n, empty, random, candidates);
}

template std::optional<Placement> PlaceSequence<std::string>(LetterMap&, const std::vector<std::string>&,
                                                             const std::string&, Platform::Random&);
template std::optional<Placement> PlaceSequence<int>(IndexMap&, const std::vector<int>&, const int&, Platform::Random&);

namespace {

void AssignValueString(const std::string& word, std::string& value) {
  value.clear();
  std::copy_if(word.begin(), word.end(), std::back_inserter(value), [](char ch) { return ch != ' '; });
}

}  // namespace

std::string WordValueString(const std::string& word) {
  std::string value;
  AssignValueString(word, value);
  return value;
}

LetterMap BuildWordGrid(const WordGridRequest& request, Platform::Random& random) {
  // Placing works on code points; the strings callers read are made once at the end.
  const char32_t empty = Core::Utf8::ToCodePoints(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE).front();
  FlatGrid<char32_t> grid(std::max(request.totalCols, 0), std::max(request.totalRows, 0), empty);
  Candidates scratch;
  std::u32string letters;
  const std::vector<std::string> noWords;
  const std::vector<std::string>& words = request.wordsArray ? *request.wordsArray : noWords;
  const std::string bingo = request.bingoLetter.value_or("");

  // Candidates that carry the bingo letter, taken from the last word to the first, then shuffled.
  // Words are held by address into the list: no copy per draw.
  std::vector<const std::string*> bingoCandidates;
  if (!bingo.empty())
    for (auto it = words.rbegin(); it != words.rend(); ++it)
      if (it->find(bingo) != std::string::npos) bingoCandidates.push_back(&*it);
  Core::Helper::ShuffleList(bingoCandidates, random);
  size_t nextBingoCandidate = 0;
  bool isBingoWordWanted = !bingo.empty();

  int placed = 0;
  int refills = 0;
  bool isStopped = false;
  std::vector<const std::string*> placedWords;
  placedWords.reserve(std::min(static_cast<size_t>(std::max(request.numOfWordsToAdd, 0)), words.size()));  // each word once
  static const std::string noWord;
  std::string valueString;
  // Every draw that refills the bag counts, whatever becomes of its word, so that a list
  // shorter than the word count ends the build instead of drawing forever.
  auto drawWord = [&]() -> const std::string* {
    const auto [index, refilled] = request.drawWordIndex ? request.drawWordIndex() : std::pair<int, bool>{-1, true};
    if (refilled && ++refills >= 3) isStopped = true;
    if (index < 0 || index >= static_cast<int>(words.size())) return &noWord;
    return &words[static_cast<size_t>(index)];
  };

  // An empty list has nothing to draw: its bag never refills, so drawing would never end.
  while (placed < request.numOfWordsToAdd && !isStopped && !words.empty()) {
    const std::string* word = drawWord();
    if (isStopped) break;
    if (isBingoWordWanted && word->find(bingo) == std::string::npos) {
      if (nextBingoCandidate < bingoCandidates.size()) {
        word = bingoCandidates[nextBingoCandidate++];
      } else {
        isBingoWordWanted = false;
      }
    }
    if (!isBingoWordWanted && request.isLateAppearanceRuleOn) {
      while (IsLateAppearanceWord(*word) && !isStopped) word = drawWord();
      if (isStopped) break;
    }
    if (std::any_of(placedWords.begin(), placedWords.end(), [&](const std::string* p) { return *p == *word; })) continue;
    AssignValueString(*word, valueString);
    if (IsBlank(valueString)) continue;
    Core::Utf8::ToCodePoints(valueString, letters);
    const auto placement = grid.Place(letters.data(), static_cast<int>(letters.size()), empty, random, scratch);
    if (!placement) continue;
    if (request.onWordPlaced) request.onWordPlaced(*word, valueString, *placement);
    placedWords.push_back(word);
    ++placed;
    if (isBingoWordWanted && word->find(bingo) != std::string::npos) isBingoWordWanted = false;
  }

  // The free cells take random letters in row order. Which cells are free follows no pattern a
  // branch could learn, so they are listed first without one, then drawn for in that order.
  static constexpr auto kAlphabet = [] {
    std::array<char32_t, Core::Constants::ALPHABET_ARRAY.size()> letters{};
    for (size_t i = 0; i < letters.size(); ++i) {
      const auto& letter = Core::Constants::ALPHABET_ARRAY[i];
      if (letter.size() != 1 || static_cast<unsigned char>(letter[0]) >= 0x80) throw "the fill letters are single ASCII letters";
      letters[i] = static_cast<char32_t>(letter[0]);
    }
    return letters;
  }();
  std::vector<int> freeCells(grid.cells.size());
  size_t freeCount = 0;
  for (size_t i = 0; i < grid.cells.size(); ++i) {
    freeCells[freeCount] = static_cast<int>(i);
    freeCount += grid.cells[i] == empty;
  }
  for (size_t i = 0; i < freeCount; ++i)
    grid.cells[static_cast<size_t>(freeCells[i])] = kAlphabet[static_cast<size_t>(random.Range(0, static_cast<int>(kAlphabet.size())))];

  LetterMap out(static_cast<size_t>(grid.rows));
  for (int r = 0; r < grid.rows; ++r) {
    auto& row = out[static_cast<size_t>(r)];
    row.reserve(static_cast<size_t>(grid.cols));
    for (int c = 0; c < grid.cols; ++c) {
      const char32_t cell = grid(c, r);
      if (cell < 0x80) row.emplace_back(1, static_cast<char>(cell));
      else Core::Utf8::Append(row.emplace_back(), cell);
    }
  }
  return out;
}

namespace {

// Whether values[0..n) fits anywhere: from some cell free for its first value, in some
// direction, every cell free (empty or holding the same value). Once a small emoji grid is
// full, most sequences fit nowhere, and this is far cheaper than drawing and trying every start.
bool FitsAnywhere(FlatGrid<int>& grid, const int* values, int n, int empty) {
  for (int r = 0; r < grid.rows; ++r)
    for (int c = 0; c < grid.cols; ++c) {
      if (const int first = grid(c, r); first != empty && first != values[0]) continue;
      for (const auto& [dc, dr] : kPlacingSteps) {
        const int lastCol = c + (n - 1) * dc, lastRow = r + (n - 1) * dr;
        if (lastCol < 0 || lastCol >= grid.cols || lastRow < 0 || lastRow >= grid.rows) continue;
        bool fits = true;
        for (int k = 1; k < n && fits; ++k) {
          const int cell = grid(c + k * dc, r + k * dr);
          fits = cell == empty || cell == values[k];
        }
        if (fits) return true;
      }
    }
  return false;
}

// The draws of a placement of n values that fits nowhere, in the order PlaceOnGrid makes them:
// every direction, and under each every start cell, in random order without repetition.
template <typename R>
void DrawUnplaceable(int n, int maxCol, int maxRow, R& random) {
  for (DirectionDraws directions(n, maxCol, maxRow); !directions.done();)
    for (int left = directions.Draw(random).total; left > 0; --left) random.Range(0, left);
}

// "3-17-4": the indexes joined by dashes.
std::string JoinIndexes(const std::vector<int>& indexes) {
  std::string out;
  for (size_t k = 0; k < indexes.size(); ++k) {
    if (k > 0) out += '-';
    char digits[12];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, indexes[k]).ptr);
  }
  return out;
}

}  // namespace

IndexMap BuildEmojiGrid(const EmojiGridRequest& request, Platform::Random& random) {
  const int empty = Core::Constants::BOARD_TILE_EMOJI_EMPTY_VALUE;
  const int cols = std::max(request.totalCols, 0), rows = std::max(request.totalRows, 0);
  const int spriteCount = request.spriteCount;
  // no pictures: nothing to place or fill with
  if (spriteCount <= 0) return IndexMap(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols), empty));
  FlatGrid<int> grid(cols, rows, empty);
  Candidates scratch;
  // The draws of a sequence that fits nowhere are made on the seeded source itself where it
  // is one: thousands of them per grid, without a virtual call each.
  auto* seeded = dynamic_cast<Platform::SeededRandom*>(&random);
  int placed = 0;
  int tries = 5 * request.numOfEmojiWordsToAdd;
  // The placed sequences, compared as indexes: the same as comparing their value strings,
  // without making two strings per attempt.
  std::vector<std::vector<int>> placedIndexes;
  std::vector<int> indexes;
  while (placed < request.numOfEmojiWordsToAdd && tries > 0) {
    --tries;
    const int k = random.Range(2, 6);
    indexes.resize(static_cast<size_t>(k));
    for (auto& index : indexes) index = random.Range(0, spriteCount);
    const bool isRepeat = std::any_of(placedIndexes.begin(), placedIndexes.end(), [&](const std::vector<int>& p) {
      return p == indexes || std::equal(p.rbegin(), p.rend(), indexes.begin(), indexes.end());
    });
    if (isRepeat) continue;
    if (rows == 0) continue;  // as FlatGrid::Place, which draws nothing then
    if (!FitsAnywhere(grid, indexes.data(), k, empty)) {
      if (seeded) DrawUnplaceable(k, cols - 1, rows - 1, *seeded);
      else DrawUnplaceable(k, cols - 1, rows - 1, random);
      continue;
    }
    const auto placement = grid.Place(indexes.data(), k, empty, random, scratch);
    if (!placement) continue;
    if (request.onEmojiWordPlaced) request.onEmojiWordPlaced(indexes, JoinIndexes(indexes), *placement);
    placedIndexes.push_back(indexes);
    ++placed;
  }
  IndexMap out(static_cast<size_t>(rows), std::vector<int>(static_cast<size_t>(cols)));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int cell = grid(c, r);
      out[static_cast<size_t>(r)][static_cast<size_t>(c)] = cell == empty ? random.Range(0, spriteCount) : cell;
    }
  return out;
}

}  // namespace Tessarine::GameScreen
