#include "gamescreen/PuzzleSetup.h"

#include <algorithm>
#include <array>

#include "services/RemoteNumber.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;
using Constants::GameDifficulty;

namespace {

// Every progression and trial level starts with this much more than its table seconds.
constexpr int kStartExtraSeconds = 90;
// The replay lap gives an emoji level this much more than its table seconds.
constexpr int kEmojiReplayExtraSeconds = 30;

// R: the rows of a word board at a lap level.
int WordRows(int level) { return level <= 20 ? 11 : 12; }
// E: the emoji count at a lap level.
int EmojiCount(int level) { return level <= 10 ? 6 : (level <= 20 ? 8 : 12); }

GameDifficulty DifficultyOf(int level) {
  return level <= 10 ? GameDifficulty::EASY : (level <= 20 ? GameDifficulty::MEDIUM : GameDifficulty::HARD);
}

// A level outside the tables is brought into them, and marked so the caller can report it.
int ClampLapLevel(int level, PuzzleSetup& setup) {
  const int clamped = std::clamp(level, 1, 30);
  setup.isLevelClamped = clamped != level;
  setup.lapLevelNum = clamped;
  return clamped;
}

// The table value unless the override list has a usable entry for the level. A count below 1
// would leave a bank that can never be won, and seconds below 0 would stop or freeze the
// clock, so those keep the table value too.
enum class OverrideKind { Count, Seconds };
int Overridden(const RemoteStringLookup& remote, std::string_view key, int level, int tableValue, OverrideKind kind) {
  if (!remote) return tableValue;
  const auto entry = OverrideListEntry(remote(key), level - 1);
  if (!entry) return tableValue;
  const int minimum = kind == OverrideKind::Count ? 1 : 0;
  return *entry >= minimum ? *entry : tableValue;
}

// The first-lap word or emoji board at a lap level; shared by progression and the trial.
void FirstLapBoard(PuzzleSetup& s, int level, bool isEmojiCategory, bool isTutorialBoard,
                   const RemoteStringLookup& remote) {
  const int i = level - 1;
  if (isEmojiCategory) {
    s.cols = s.rows = 5;
    s.isExtraTilesAllowed = false;
    s.itemCount = EmojiCount(level);
    s.clockSeconds = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_EMOJI_SECONDS, level,
                                Constants::PROG_EMOJI_SECONDS_ARRAY[i], OverrideKind::Seconds);
  } else if (isTutorialBoard) {
    s.cols = 8;
    s.rows = WordRows(level) - 3;
    s.isExtraTilesAllowed = false;
    s.itemCount = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_WORDS_TUTORIAL_ITEM_COUNT, level,
                             Constants::PROG_WORDS_TUTORIAL_ITEM_COUNT_ARRAY[i], OverrideKind::Count);
    s.clockSeconds = Constants::PROG_WORDS_TUTORIAL_SECONDS_ARRAY[i];
  } else {
    s.cols = 11;
    s.rows = WordRows(level);
    s.isExtraTilesAllowed = level >= 10;
    s.itemCount = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_WORDS_ITEM_COUNT, level,
                             Constants::PROG_WORDS_ITEM_COUNT_ARRAY[i], OverrideKind::Count);
    s.clockSeconds = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_WORDS_SECONDS, level,
                                Constants::PROG_WORDS_SECONDS_ARRAY[i], OverrideKind::Seconds);
  }
}

}  // namespace

std::optional<int> OverrideListEntry(std::string_view list, int index) {
  if (index < 0) return std::nullopt;
  for (int i = 0; i < index; ++i) {
    const auto comma = list.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    list.remove_prefix(comma + 1);
  }
  return Services::ParseInteger<int>(list.substr(0, list.find(',')));
}

PuzzleSetup ProgressionSetup(const ProgressionSetupInput& input, const RemoteStringLookup& remote) {
  PuzzleSetup s;
  const bool isReset = input.storedLevelNum > 30;
  const int p = ClampLapLevel(isReset ? input.storedLevelNum - 30 : input.storedLevelNum, s);
  s.difficulty = DifficultyOf(p);
  s.clockExtraSeconds = input.extraSeconds + kStartExtraSeconds;
  if (input.isEmojiCategory) {
    FirstLapBoard(s, p, true, false, remote);
    if (isReset) {
      s.itemCount *= 2;
      s.clockSeconds += kEmojiReplayExtraSeconds;
    }
    return s;
  }
  if (isReset) {
    s.cols = 11;
    s.rows = WordRows(p);
    s.isExtraTilesAllowed = p >= 10;
    s.itemCount = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_WORDS_RESET_ITEM_COUNT, p,
                             Constants::PROG_WORDS_RESET_ITEM_COUNT_ARRAY[p - 1], OverrideKind::Count);
    s.clockSeconds = Overridden(remote, Constants::FRBS_RMTCFG_KEY_PROG_WORDS_RESET_SECONDS, p,
                                Constants::PROG_WORDS_RESET_SECONDS_ARRAY[p - 1], OverrideKind::Seconds);
  } else {
    FirstLapBoard(s, p, false, input.isTutorialBoard, remote);
  }
  if (input.isTutorialActive) s.clockSeconds = -2;
  return s;
}

PuzzleSetup TempProgressionUnlockSetup(int levelNum, bool isEmojiCategory, bool isTutorialBoard,
                                       const RemoteStringLookup& remote) {
  PuzzleSetup s;
  const int n = std::clamp(levelNum, 1, 30);
  s.lapLevelNum = n;
  s.difficulty = DifficultyOf(n);
  s.clockExtraSeconds = kStartExtraSeconds;
  FirstLapBoard(s, n, isEmojiCategory, isTutorialBoard, remote);
  return s;
}

PuzzleSetup InfiniteSetup(GameDifficulty difficulty, bool isEmojiCategory, bool isTimerOn) {
  PuzzleSetup s;
  s.difficulty = difficulty;
  const int index = difficulty == GameDifficulty::EASY ? 0 : (difficulty == GameDifficulty::MEDIUM ? 1 : 2);
  if (isEmojiCategory) {
    s.cols = s.rows = 5;
    s.itemCount = std::array{6, 8, 12}[index];
  } else {
    s.cols = 11;
    s.rows = difficulty == GameDifficulty::HARD ? 12 : 11;
    s.isExtraTilesAllowed = difficulty != GameDifficulty::EASY;
    s.itemCount = std::array{9, 14, 19}[index];
  }
  s.clockSeconds = isTimerOn ? 0 : -1;
  return s;
}

PuzzleSetup InfinitySetup(int infinityLevelNum, int extraSeconds) {
  PuzzleSetup s;
  const int n = ClampLapLevel(infinityLevelNum, s);
  s.difficulty = DifficultyOf(n);
  s.cols = 11;
  s.rows = WordRows(n);
  s.isExtraTilesAllowed = n >= 10;
  s.itemCount = Constants::PROG_WORDS_ITEM_COUNT_ARRAY[n - 1];
  s.clockSeconds = Constants::PROG_WORDS_SECONDS_ARRAY[n - 1];
  s.clockExtraSeconds = extraSeconds;
  return s;
}

PuzzleSetup UntimedSetup() { return PuzzleSetup{}; }

}  // namespace Tessarine::GameScreen
