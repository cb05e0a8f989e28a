#include "gamescreen/BoardGenerator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <memory>

#include "core/Helper.h"
#include "core/Utf8.h"
#include "platform/system/Bits.h"

namespace Tessarine::GameScreen {

using Core::Constants::Direction;

namespace {

constexpr Direction kPlacingOrder[] = {Direction::UP,       Direction::DOWN,    Direction::LEFT,       Direction::RIGHT,
                                       Direction::UP_RIGHT, Direction::UP_LEFT, Direction::DOWN_RIGHT, Direction::DOWN_LEFT};

// Inclusive range of start positions along one axis for a run of n cells with the given step.
// Selects rather than branches: the step comes from a randomly drawn direction.
std::pair<int, int> StartRange(int step, int n, int maxIndex) {
  return {(n - 1) * (step < 0), maxIndex - (n - 1) * (step > 0)};
}

bool IsLateAppearanceWord(const std::string& word) {
  for (auto late : Core::Constants::ANIMALS_LATE_APPEARANCE_WORDS_ARRAY)
    if (word == late) return true;
  return false;
}

}  // namespace

std::pair<int, int> DirectionStep(Direction direction) {
  // By table: a grid's directions come in random order, and a switch on them mispredicts.
  static constexpr std::pair<int, int> kSteps[] = {{0, 0}, {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                                   {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  const auto i = static_cast<size_t>(direction);
  return i < std::size(kSteps) ? kSteps[i] : std::pair<int, int>{0, 0};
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

// Sets of grid cells hold one bit per cell, cell row * cols + col, 64 cells to a word.
using Word = uint64_t;

using Platform::BitCount;

// The cells below x (x from 0 to the grid's size), word j of that set.
Word CellsBelow(int j, int x) {
  const int inWord = std::clamp(x - 64 * j, 0, 64);
  return inWord == 64 ? ~Word{0} : (Word{1} << inWord) - 1;
}

// The start cells of one direction are taken in cell order (row by row), and each draw picks the
// n-th of those not yet tried. A draw's n lands on a start that nothing about the grid predicts,
// so finding it takes no branch on n: the word is chosen by comparing n with every word's running
// count, and the bit within the word without a loop. Reused across the placements of one grid.
template <int kWords>
class Candidates {
 public:
  explicit Candidates(int wordCount) : words_(static_cast<size_t>(wordCount)), block_(2 * words()) {}
  // Every start untried: their set, then the count of each of its words.
  void Reset(const Word* startsAndCounts) { std::copy_n(startsAndCounts, 2 * words(), block_.begin()); }
  // The cell of the n-th untried start (from 0), marked tried.
  int TakeNth(int n) {
    size_t w = 0;
    int before = 0, through = 0;  // untried starts before word w, and through word i
    for (size_t i = 0; i + 1 < words(); ++i) {
      through += static_cast<int>(UntriedCount()[i]);
      const bool isPast = n >= through;
      w += isPast;
      before = isPast ? through : before;
    }
    const int bit = Platform::NthSetBit(Untried()[w], n - before);
    Untried()[w] &= ~(Word{1} << bit);
    --UntriedCount()[w];
    return static_cast<int>(w) * 64 + bit;
  }

 private:
  Word* Untried() { return block_.data(); }
  Word* UntriedCount() { return block_.data() + words(); }  // set bits in each word of Untried()

  size_t words() const { return kWords > 0 ? kWords : words_; }

  size_t words_;
  std::vector<Word> block_;
};

// The steps of kPlacingOrder's directions.
const auto kPlacingSteps = [] {
  std::array<std::pair<int, int>, std::size(kPlacingOrder)> steps;
  for (size_t d = 0; d < steps.size(); ++d) steps[d] = DirectionStep(kPlacingOrder[d]);
  return steps;
}();

// The directions of one placement of n cells, drawn in random order without repetition, each
// with its start cells.
class DirectionDraws {
 public:
  struct Drawn {
    int order;  // the direction's place in kPlacingOrder
    Direction direction;
    int dc, dr;
    int colLo, rowLo, width, height;  // the start cells: width columns from colLo, height rows from rowLo
    int total;                        // how many start cells
  };
  DirectionDraws(int n, int maxCol, int maxRow) : n_(n), maxCol_(maxCol), maxRow_(maxRow) {}
  bool done() const { return left_ == 0; }
  template <typename R>
  Drawn Draw(R& random) {
    const int i = random.Range(0, left_);
    const auto d = static_cast<size_t>((order_ >> (8 * i)) & 0xFF);
    // The bytes above the drawn one move down a place.
    const Word below = (Word{1} << (8 * i)) - 1;
    order_ = (order_ & below) | ((order_ >> 8) & ~below);
    --left_;
    const auto [dc, dr] = kPlacingSteps[d];
    const auto [colLo, colHi] = StartRange(dc, n_, maxCol_);
    const auto [rowLo, rowHi] = StartRange(dr, n_, maxRow_);
    const int width = colHi - colLo + 1, height = rowHi - rowLo + 1;
    return {static_cast<int>(d), kPlacingOrder[d], dc, dr, colLo, rowLo, width, height,
            width > 0 && height > 0 ? width * height : 0};
  }

 private:
  static_assert(std::size(kPlacingOrder) == 8, "one byte of order_ per direction");
  int n_, maxCol_, maxRow_;
  Word order_ = 0x0706050403020100;  // left to draw, a byte each, as places in kPlacingOrder
  int left_ = 8;
};

// Draws where sequences go on one grid of cols x rows cells. A placement draws its directions in
// random order and, under each, its start cells in random order without repetition, until every
// cell from the start along the direction is free for its value (empty, or holding that value).
// The caller hands over, for each value of the sequence, the set of cells free for it; the cells
// where the whole sequence fits are then worked out for all starts of a direction at once, by
// shifting those sets, and each draw only looks its start up. A direction where nothing fits makes
// its draws without trying a start. Reused across the placements of one grid, and a word grid's
// across the grids of its size.
template <int kWords>
class Placer {
 public:
  Placer(int cols, int rows) : cols_(cols), rows_(rows), words_((cols * rows + 63) / 64), candidates_(words_) {
    // One block: the fit set, colsBelow_ and the free cells of the longest sequence that can fit.
    ReserveFreeCells(std::max(cols, rows));
    runStarts_.resize(static_cast<size_t>((std::max(cols, rows) + 1) * kDirections * 2 * words()));
    hasRunStarts_.assign(static_cast<size_t>((std::max(cols, rows) + 1) * kDirections), 0);
    // colsBelow_[c]: the cells of the columns before c; those of column c are those of column 0
    // moved c cells on, and no cell of column 0 moves past its row's end.
    if (cols == 0) return;
    Word* firstColumn = colsBelow_ + words();
    for (int cell = 0; cell < cols * rows; cell += cols) firstColumn[cell / 64] |= Word{1} << (cell % 64);
    for (int c = 2; c <= cols; ++c) {
      const Word* before = colsBelow_ + (c - 1) * words();
      Word* set = colsBelow_ + c * words();
      for (int j = 0; j < words(); ++j) set[j] = before[j] | MovedOn(firstColumn, j, c - 1);
    }
  }
  // The word count of a set: fixed at compile time where the grid's size is known then.
  int words() const { return kWords > 0 ? kWords : words_; }

  // Room for the free cells of a sequence of n values; set k is FreeCells(k), words() words,
  // each written whole by the caller.
  void ReserveFreeCells(int n) {
    if (n <= freeCapacity_) return;
    // A sequence longer than the grid fits nowhere and is never looked at: only the rare list
    // with such a word grows the block.
    std::vector<Word> sets(static_cast<size_t>((FirstFreeSet() + 3 * n) * words()), 0);
    std::copy_n(sets_.begin(), std::min(sets_.size(), static_cast<size_t>(FirstFreeSet() * words())), sets.begin());
    sets_ = std::move(sets);
    freeCapacity_ = n;
    fits_ = Sets(0);
    colsBelow_ = Sets(1);
  }
  // A grid's worth of zero words lies on either side, so the set can be read shifted by any
  // offset within the grid.
  Word* FreeCells(int k) { return Sets(FirstFreeSet() + 3 * k + 1); }

  // Where a sequence of n values, whose free cells are set, goes: nothing when it fits nowhere.
  // The grid is left to the caller to write.
  template <typename R>
  std::optional<Placement> Draw(int n, R& random) {
    if (n == 0 || rows_ == 0) return std::nullopt;
    for (DirectionDraws directions(n, cols_ - 1, rows_ - 1); !directions.done();) {
      const auto drawn = directions.Draw(random);
      if (drawn.total == 0) continue;
      const Word* starts = RunStarts(n, drawn);
      if (!FindFits(n, drawn, starts)) {
        DrawEveryStart(drawn.total, random);
        continue;
      }
      candidates_.Reset(starts);
      for (int left = drawn.total; left > 0; --left) {
        const int cell = candidates_.TakeNth(random.Range(0, left));
        if (!((fits_[cell / 64] >> (cell % 64)) & 1)) continue;
        const int startCol = cell % cols_, startRow = cell / cols_;
        return Placement{startCol, startRow, startCol + (n - 1) * drawn.dc, startRow + (n - 1) * drawn.dr,
                         drawn.direction};
      }
    }
    return std::nullopt;
  }

  // The draws Draw makes for a sequence of n values known to fit nowhere.
  template <typename R>
  void DrawNowhere(int n, R& random) {
    if (n == 0 || rows_ == 0) return;
    for (DirectionDraws directions(n, cols_ - 1, rows_ - 1); !directions.done();)
      DrawEveryStart(directions.Draw(random).total, random);
  }

 private:
  // The draws of trying every one of total starts in turn, none fitting.
  template <typename R>
  static void DrawEveryStart(int total, R& random) {
    for (int left = total; left > 0; --left) random.Range(0, left);
  }

  // The start cells of a run of n in the drawn direction, then the count in each of their words;
  // worked out once for the grid's size, which a kept placer serves many grids of.
  const Word* RunStarts(int n, const DirectionDraws::Drawn& drawn) {
    const size_t key = static_cast<size_t>(n * kDirections + drawn.order);
    Word* starts = &runStarts_[key * 2 * static_cast<size_t>(words())];
    if (hasRunStarts_[key]) return starts;
    const Word* colsFrom = colsBelow_ + drawn.colLo * words();
    const Word* colsTo = colsBelow_ + (drawn.colLo + drawn.width) * words();
    const int rowsFrom = drawn.rowLo * cols_, rowsTo = (drawn.rowLo + drawn.height) * cols_;
    for (int j = 0; j < words(); ++j) {
      starts[j] = (CellsBelow(j, rowsTo) & ~CellsBelow(j, rowsFrom)) & colsTo[j] & ~colsFrom[j];
      starts[words() + j] = static_cast<Word>(BitCount(starts[j]));
    }
    hasRunStarts_[key] = 1;
    return starts;
  }

  // The drawn direction's start cells where all n values fit, into fits_; whether any fits.
  bool FindFits(int n, const DirectionDraws::Drawn& drawn, const Word* starts) {
    for (int j = 0; j < words(); ++j) fits_[j] = starts[j];
    // Value k lies k steps on from its start: the start's bit comes from the free cells read
    // that many cells on, a whole-word part and a part within the word.
    const int step = drawn.dr * cols_ + drawn.dc;
    for (int k = 0; k < n; ++k) {
      const int offset = k * step;
      const Word* from = FreeCells(k) + (offset >> 6);
      const int bit = offset & 63;
      for (int j = 0; j < words(); ++j)
        fits_[j] &= (from[j] >> bit) | ((from[j + 1] << 1) << (63 - bit));
    }
    Word any = 0;
    for (int j = 0; j < words(); ++j) any |= fits_[j];
    return any != 0;
  }

  // Word j of the set moved `shift` cells on (bit i holds the set's bit i - shift).
  Word MovedOn(const Word* set, int j, int shift) const {
    const int whole = j - shift / 64, bit = shift % 64;
    const Word at = whole >= 0 ? set[whole] : 0, below = whole >= 1 ? set[whole - 1] : 0;
    return (at << bit) | ((below >> 1) >> (63 - bit));
  }

  // The i-th set of words() words in sets_.
  Word* Sets(int i) { return sets_.data() + i * words(); }
  int FirstFreeSet() const { return 1 + cols_ + 1; }

  static constexpr int kDirections = static_cast<int>(std::size(kPlacingOrder));

  int cols_, rows_, words_;
  Candidates<kWords> candidates_;
  // The fit set, then cols_ + 1 sets of colsBelow_, then per value of a sequence a set between
  // two of zeros.
  std::vector<Word> sets_;
  Word *fits_ = nullptr, *colsBelow_ = nullptr;
  int freeCapacity_ = -1;
  std::vector<Word> runStarts_;      // by run length and direction: RunStarts' sets and counts
  std::vector<uint8_t> hasRunStarts_;
};

// A grid in one block, row by row.
template <typename T>
struct FlatGrid {
  FlatGrid(int cols, int rows, const T& empty) : cols(cols), rows(rows), cells(static_cast<size_t>(cols * rows), empty) {}
  T& operator()(int col, int row) { return cells[static_cast<size_t>(row * cols + col)]; }
  int cols, rows;
  std::vector<T> cells;
};

// The free cells of each value, found by looking at every cell: for grids placed on once, or
// small ones.
template <typename T, typename CellAt, int kWords>
void FindFreeCells(CellAt&& cellAt, int cols, int rows, const T* values, int n, const T& empty, Placer<kWords>& placer) {
  placer.ReserveFreeCells(n);
  for (int k = 0; k < n; ++k) {
    Word* set = placer.FreeCells(k);
    std::fill_n(set, placer.words(), 0);
    for (int r = 0, cell = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c, ++cell) {
        const T& value = cellAt(c, r);
        set[cell / 64] |= static_cast<Word>((value == empty) | (value == values[k])) << (cell % 64);
      }
  }
}

template <typename CellAt, typename T>
void WriteAlong(CellAt&& cellAt, const Placement& placement, const T* values, int n) {
  const auto [dc, dr] = DirectionStep(placement.direction);
  for (int k = 0; k < n; ++k) cellAt(placement.startCol + k * dc, placement.startRow + k * dr) = values[k];
}

}  // namespace

template <typename T>
std::optional<Placement> PlaceSequence(std::vector<std::vector<T>>& grid, const std::vector<T>& values, const T& empty,
                                       Platform::Random& random) {
  const int n = static_cast<int>(values.size());
  if (n == 0 || grid.empty()) return std::nullopt;
  const int cols = static_cast<int>(grid[0].size()), rows = static_cast<int>(grid.size());
  auto cellAt = [&grid](int col, int row) -> T& { return grid[static_cast<size_t>(row)][static_cast<size_t>(col)]; };
  Placer<0> placer(cols, rows);
  FindFreeCells(cellAt, cols, rows, values.data(), n, empty, placer);
  const auto placement = placer.Draw(n, random);
  if (placement) WriteAlong(cellAt, *placement, values.data(), n);
  return placement;
}

template std::optional<Placement> PlaceSequence<std::string>(LetterMap&, const std::vector<std::string>&,
                                                             const std::string&, Platform::Random&);
template std::optional<Placement> PlaceSequence<int>(IndexMap&, const std::vector<int>&, const int&, Platform::Random&);

namespace {

// The empty cells and the cells of each letter of a word grid, kept up as words are placed, so
// that a word's free cells are a few words of bits per letter. Letters get their set when first
// placed; those of the first 256 code points, every Latin letter the word lists use, are found by
// table, and which letters are new, which follows the words drawn, is selected without a branch.
template <int kWords>
class LetterCells {
 public:
  LetterCells(int cells, char32_t emptyValue)
      : cells_(cells), words_((cells + 63) / 64), emptyValue_(emptyValue),
        sets_(static_cast<size_t>((kFirstLetter + kLettersAtFirst) * words()), 0) {
    Reset();
  }
  // Every cell empty again.
  void Reset() {
    std::fill_n(sets_.begin(), slotCount_ * words(), 0);
    for (int j = 0; j < words(); ++j) sets_[static_cast<size_t>(j)] = CellsBelow(j, cells_);
    slotCount_ = kFirstLetter;
    latinSlots_.fill(kNone);
    otherSlots_.clear();
  }
  const Word* EmptyCells() const { return Set(kEmpty); }
  // Letter's free cells: the empty ones and those holding it.
  void FreeFor(char32_t letter, Word* out) const {
    const Word* empty = Set(kEmpty);
    const Word* held = Set(SlotOf(letter));
    for (int j = 0; j < words(); ++j) out[j] = empty[j] | held[j];
  }
  // The cell now holds the letter (the empty value leaves it empty).
  void Take(int cell, char32_t letter) {
    if (letter == emptyValue_) return;
    const Word bit = Word{1} << (cell % 64);
    Set(SlotFor(letter))[cell / 64] |= bit;
    Set(kEmpty)[cell / 64] &= ~bit;
  }

 private:
  static constexpr int kEmpty = 0, kNone = 1, kFirstLetter = 2;  // kNone: the set of no cell
  static constexpr int kLettersAtFirst = 30;                      // an alphabet's worth; more grow the block
  Word* Set(int slot) { return sets_.data() + static_cast<size_t>(slot * words()); }
  const Word* Set(int slot) const { return sets_.data() + static_cast<size_t>(slot * words()); }
  int SlotOf(char32_t letter) const {
    if (letter < latinSlots_.size()) return latinSlots_[letter];
    for (const auto& [other, slot] : otherSlots_)
      if (other == letter) return slot;
    return kNone;
  }
  // The letter's slot, given one if it has none.
  int SlotFor(char32_t letter) {
    int slot = SlotOf(letter);
    const int isNew = slot == kNone;
    slot += (slotCount_ - slot) * isNew;  // by arithmetic: the compiler would branch on a select
    slotCount_ += isNew;
    if (letter < latinSlots_.size()) latinSlots_[letter] = static_cast<uint16_t>(slot);
    else if (isNew) otherSlots_.emplace_back(letter, slot);
    if (static_cast<size_t>(slotCount_ * words()) > sets_.size()) sets_.resize(2 * sets_.size(), 0);
    return slot;
  }
  int words() const { return kWords > 0 ? kWords : words_; }

  int cells_, words_;
  char32_t emptyValue_;
  std::vector<Word> sets_;  // words() words per slot
  int slotCount_ = kFirstLetter;
  std::array<uint16_t, 256> latinSlots_;
  std::vector<std::pair<char32_t, int>> otherSlots_;
};

// What a word grid is built in, kept by each thread for its next grid of the same size: a session
// builds many boards, and their buffers and column sets are the same each time.
template <int kWords>
struct WordGridWork {
  WordGridWork(int cols, int rows, char32_t empty)
      : grid(cols, rows, empty), placer(cols, rows), letterCells(cols * rows, empty) {
    letters.reserve(32);
  }
  void Reset(char32_t empty) {
    std::fill(grid.cells.begin(), grid.cells.end(), empty);
    letterCells.Reset();
    placedWords.clear();
  }
  FlatGrid<char32_t> grid;
  Placer<kWords> placer;
  LetterCells<kWords> letterCells;
  std::u32string letters;
  std::vector<const std::string*> placedWords;
};

}  // namespace

std::string WordValueString(const std::string& word) {
  std::string value;
  std::copy_if(word.begin(), word.end(), std::back_inserter(value), [](char ch) { return ch != ' '; });
  return value;
}

namespace {

// Optimised builds inline the whole of a grid's build into one body: with a body per grid size in
// this file, the compiler's own limits would leave its hottest small calls (a draw, a string
// append) out of line.
#if defined(__OPTIMIZE__)
#define TESSARINE_INLINE_ALL [[gnu::flatten]]
#else
#define TESSARINE_INLINE_ALL
#endif

// kWords: the words of bits a set of the grid's cells takes, where fixed at compile time (0: any).
template <int kWords, typename R>
TESSARINE_INLINE_ALL LetterMap BuildWordGridOn(const WordGridRequest& request, R& random) {
  // Placing works on code points; the strings callers read are made once at the end.
  const char32_t empty = Core::Utf8::ToCodePoints(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE).front();
  const int cols = std::max(request.totalCols, 0), rows = std::max(request.totalRows, 0);
  // Taken out while in use, so that a build started from a callback gets its own.
  thread_local std::unique_ptr<WordGridWork<kWords>> kept;
  std::unique_ptr<WordGridWork<kWords>> work = std::move(kept);
  if (work && work->grid.cols == cols && work->grid.rows == rows) work->Reset(empty);
  else work = std::make_unique<WordGridWork<kWords>>(cols, rows, empty);
  auto& [grid, placer, letterCells, letters, placedWords] = *work;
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
    // The value string and, for the plain ASCII most words are, its code points in one pass.
    valueString.clear();
    letters.clear();
    bool isAscii = true, isBlank = true;
    for (const char ch : *word) {
      if (ch == ' ') continue;
      valueString.push_back(ch);
      letters.push_back(static_cast<unsigned char>(ch));
      isAscii &= static_cast<unsigned char>(ch) < 0x80;
      isBlank &= ch == '\t' || ch == '\n' || ch == '\r';
    }
    if (isBlank) continue;
    if (!isAscii) Core::Utf8::ToCodePoints(valueString, letters);
    const int n = static_cast<int>(letters.size());
    placer.ReserveFreeCells(n);
    for (int k = 0; k < n; ++k) letterCells.FreeFor(letters[static_cast<size_t>(k)], placer.FreeCells(k));
    const auto placement = placer.Draw(n, random);
    if (!placement) continue;
    const auto [dc, dr] = DirectionStep(placement->direction);
    for (int k = 0, cell = placement->startRow * grid.cols + placement->startCol; k < n; ++k, cell += dr * grid.cols + dc) {
      grid.cells[static_cast<size_t>(cell)] = letters[static_cast<size_t>(k)];
      letterCells.Take(cell, letters[static_cast<size_t>(k)]);
    }
    if (request.onWordPlaced) request.onWordPlaced(*word, valueString, *placement);
    placedWords.push_back(word);
    ++placed;
    if (isBingoWordWanted && word->find(bingo) != std::string::npos) isBingoWordWanted = false;
  }

  // The empty cells take random letters in row order.
  static constexpr auto kAlphabet = [] {
    std::array<char32_t, Core::Constants::ALPHABET_ARRAY.size()> letters{};
    for (size_t i = 0; i < letters.size(); ++i) {
      const auto& letter = Core::Constants::ALPHABET_ARRAY[i];
      if (letter.size() != 1 || static_cast<unsigned char>(letter[0]) >= 0x80) throw "the fill letters are single ASCII letters";
      letters[i] = static_cast<char32_t>(letter[0]);
    }
    return letters;
  }();
  const Word* emptyCells = letterCells.EmptyCells();
  for (int j = 0; j < placer.words(); ++j)
    for (Word bits = emptyCells[j]; bits != 0; bits &= bits - 1)
      grid.cells[static_cast<size_t>(64 * j + std::countr_zero(bits))] =
          kAlphabet[static_cast<size_t>(random.Range(0, static_cast<int>(kAlphabet.size())))];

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
  kept = std::move(work);
  return out;
}

}  // namespace

LetterMap BuildWordGrid(const WordGridRequest& request, Platform::Random& random) {
  // Hundreds of draws a grid, made on the seeded source itself where it is one, without a
  // virtual call each; and the sets of cells of the common grid sizes, up to 16 x 16, with their
  // word count fixed, so that their loops unroll.
  if (auto* seeded = dynamic_cast<Platform::SeededRandom*>(&random)) {
    switch ((std::max(request.totalCols, 0) * std::max(request.totalRows, 0) + 63) / 64) {
      case 1: return BuildWordGridOn<1>(request, *seeded);
      case 2: return BuildWordGridOn<2>(request, *seeded);
      case 3: return BuildWordGridOn<3>(request, *seeded);
      case 4: return BuildWordGridOn<4>(request, *seeded);
      default: return BuildWordGridOn<0>(request, *seeded);
    }
  }
  return BuildWordGridOn<0>(request, random);
}

namespace {

// Whether values[0..n) fits anywhere: from some cell free for its first value, in some
// direction, every cell free (empty or holding the same value). Once a small emoji grid is
// full, most sequences fit nowhere, and this is cheaper than finding every free cell.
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
  Placer<0> placer(cols, rows);
  // The draws of a placement are made on the seeded source itself where it is one: a crowded
  // grid makes thousands of them, most for sequences that fit nowhere, without a virtual call each.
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
    if (!FitsAnywhere(grid, indexes.data(), k, empty)) {
      if (seeded) placer.DrawNowhere(k, *seeded);
      else placer.DrawNowhere(k, random);
      continue;
    }
    FindFreeCells(grid, cols, rows, indexes.data(), k, empty, placer);
    const auto placement = seeded ? placer.Draw(k, *seeded) : placer.Draw(k, random);
    if (!placement) continue;
    WriteAlong(grid, *placement, indexes.data(), k);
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
