#include "gamescreen/BoardGenerator.h"

#include <algorithm>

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

bool Contains(const std::vector<std::string>& list, const std::string& word) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool IsLateAppearanceWord(const std::string& word) {
  for (auto late : Core::Constants::ANIMALS_LATE_APPEARANCE_WORDS_ARRAY)
    if (word == late) return true;
  return false;
}

template <typename T>
void FillEmptyCells(std::vector<std::vector<T>>& grid, const T& empty, const std::function<T()>& draw) {
  for (auto& row : grid)
    for (auto& cell : row)
      if (cell == empty) cell = draw();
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

template <typename T>
std::optional<Placement> PlaceSequence(std::vector<std::vector<T>>& grid, const std::vector<T>& values, const T& empty,
                                       Platform::Random& random) {
  const int n = static_cast<int>(values.size());
  if (n == 0 || grid.empty()) return std::nullopt;
  const int maxRow = static_cast<int>(grid.size()) - 1;
  const int maxCol = static_cast<int>(grid[0].size()) - 1;
  std::vector<Direction> directions(std::begin(kPlacingOrder), std::end(kPlacingOrder));
  std::vector<std::pair<int, int>> candidates;
  while (!directions.empty()) {
    const int i = random.Range(0, static_cast<int>(directions.size()));
    const Direction direction = directions[static_cast<size_t>(i)];
    directions.erase(directions.begin() + i);
    const auto [dc, dr] = DirectionStep(direction);
    const auto [colLo, colHi] = StartRange(dc, n, maxCol);
    const auto [rowLo, rowHi] = StartRange(dr, n, maxRow);
    candidates.clear();
    for (int r = rowLo; r <= rowHi; ++r)
      for (int c = colLo; c <= colHi; ++c) candidates.emplace_back(c, r);
    while (!candidates.empty()) {
      const int j = random.Range(0, static_cast<int>(candidates.size()));
      const auto [startCol, startRow] = candidates[static_cast<size_t>(j)];
      candidates.erase(candidates.begin() + j);
      bool fits = true;
      for (int k = 0; k < n && fits; ++k) {
        const T& cell = grid[static_cast<size_t>(startRow + k * dr)][static_cast<size_t>(startCol + k * dc)];
        fits = cell == empty || cell == values[static_cast<size_t>(k)];
      }
      if (!fits) continue;
      for (int k = 0; k < n; ++k)
        grid[static_cast<size_t>(startRow + k * dr)][static_cast<size_t>(startCol + k * dc)] = values[static_cast<size_t>(k)];
      return Placement{startCol, startRow, startCol + (n - 1) * dc, startRow + (n - 1) * dr, direction};
    }
  }
  return std::nullopt;
}

template std::optional<Placement> PlaceSequence<std::string>(LetterMap&, const std::vector<std::string>&,
                                                             const std::string&, Platform::Random&);
template std::optional<Placement> PlaceSequence<int>(IndexMap&, const std::vector<int>&, const int&, Platform::Random&);

std::string WordValueString(const std::string& word) {
  std::string value;
  value.reserve(word.size());
  for (char ch : word)
    if (ch != ' ') value += ch;
  return value;
}

LetterMap BuildWordGrid(const WordGridRequest& request, Platform::Random& random) {
  const std::string empty(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE);
  LetterMap grid(static_cast<size_t>(request.totalRows),
                 std::vector<std::string>(static_cast<size_t>(request.totalCols), empty));
  const std::vector<std::string> noWords;
  const std::vector<std::string>& words = request.wordsArray ? *request.wordsArray : noWords;
  const std::string bingo = request.bingoLetter.value_or("");

  // Candidates that carry the bingo letter, taken from the last word to the first, then shuffled.
  std::vector<std::string> bingoCandidates;
  if (!bingo.empty())
    for (auto it = words.rbegin(); it != words.rend(); ++it)
      if (it->find(bingo) != std::string::npos) bingoCandidates.push_back(*it);
  Core::Helper::ShuffleList(bingoCandidates, random);
  bool isBingoWordWanted = !bingo.empty();

  int placed = 0;
  int refills = 0;
  bool isStopped = false;
  std::vector<std::string> placedWords;
  // Every draw that refills the bag counts, whatever becomes of its word, so that a list
  // shorter than the word count ends the build instead of drawing forever.
  auto drawWord = [&]() -> std::string {
    const auto [index, refilled] = request.drawWordIndex ? request.drawWordIndex() : std::pair<int, bool>{-1, true};
    if (refilled && ++refills >= 3) isStopped = true;
    if (index < 0 || index >= static_cast<int>(words.size())) return "";
    return words[static_cast<size_t>(index)];
  };

  // An empty list has nothing to draw: its bag never refills, so drawing would never end.
  while (placed < request.numOfWordsToAdd && !isStopped && !words.empty()) {
    std::string word = drawWord();
    if (isStopped) break;
    if (isBingoWordWanted && word.find(bingo) == std::string::npos) {
      if (!bingoCandidates.empty()) {
        word = bingoCandidates.front();
        bingoCandidates.erase(bingoCandidates.begin());
      } else {
        isBingoWordWanted = false;
      }
    }
    if (!isBingoWordWanted && request.isLateAppearanceRuleOn) {
      while (IsLateAppearanceWord(word) && !isStopped) word = drawWord();
      if (isStopped) break;
    }
    if (Contains(placedWords, word)) continue;
    const std::string valueString = WordValueString(word);
    if (IsBlank(valueString)) continue;
    const auto letters = Core::Utf8::SplitCodePoints(valueString);
    const auto placement = PlaceSequence(grid, letters, empty, random);
    if (!placement) continue;
    if (request.onWordPlaced) request.onWordPlaced(word, valueString, *placement);
    placedWords.push_back(word);
    ++placed;
    if (isBingoWordWanted && word.find(bingo) != std::string::npos) isBingoWordWanted = false;
  }

  const auto& alphabet = Core::Constants::ALPHABET_ARRAY;
  FillEmptyCells<std::string>(grid, empty, [&] {
    return std::string(alphabet[static_cast<size_t>(random.Range(0, static_cast<int>(alphabet.size())))]);
  });
  return grid;
}

IndexMap BuildEmojiGrid(const EmojiGridRequest& request, Platform::Random& random) {
  const int empty = Core::Constants::BOARD_TILE_EMOJI_EMPTY_VALUE;
  IndexMap grid(static_cast<size_t>(request.totalRows), std::vector<int>(static_cast<size_t>(request.totalCols), empty));
  const int spriteCount = request.spriteCount;
  if (spriteCount <= 0) return grid;  // no pictures: nothing to place or fill with
  int placed = 0;
  int tries = 5 * request.numOfEmojiWordsToAdd;
  std::vector<std::string> placedValues;
  while (placed < request.numOfEmojiWordsToAdd && tries > 0) {
    --tries;
    const int k = random.Range(2, 6);
    std::vector<int> indexes(static_cast<size_t>(k));
    for (auto& index : indexes) index = random.Range(0, spriteCount);
    auto join = [](auto first, auto last) {
      std::string s;
      for (auto it = first; it != last; ++it) s += (s.empty() ? "" : "-") + std::to_string(*it);
      return s;
    };
    const std::string valueString = join(indexes.begin(), indexes.end());
    const std::string reversed = join(indexes.rbegin(), indexes.rend());
    if (Contains(placedValues, valueString) || Contains(placedValues, reversed)) continue;
    const auto placement = PlaceSequence(grid, indexes, empty, random);
    if (!placement) continue;
    if (request.onEmojiWordPlaced) request.onEmojiWordPlaced(indexes, valueString, *placement);
    placedValues.push_back(valueString);
    ++placed;
  }
  FillEmptyCells<int>(grid, empty, [&] { return random.Range(0, spriteCount); });
  return grid;
}

}  // namespace Tessarine::GameScreen
