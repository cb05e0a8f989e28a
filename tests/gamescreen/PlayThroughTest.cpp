// Whole levels played through the real scene: the lobby-free entry to level 1 of a category,
// every word dragged across its tiles through the engine's input, a won level kept for the
// next start, and a lost level continued through the continue dialog to the win. Pictures of
// each state, and of an INFINITE puzzle without time, a daily puzzle's chest bar and an emoji
// tape, go to the build folder's pictures/game/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/DevEntry.h"
#include "core/GameHarness.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgContinueNoAdsDialog.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/Chest.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Popup.h"
#include "platform/services/LocalServices.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdjustManager.h"
#include "support/CrashReports.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// Boots the game straight into a chosen puzzle, plays it by dragging words, and reads the outcome
// from dialogs, recorded events and saved data. The constructor's order matters: saved state and
// remote values are written before Start, and the start-up entry is hooked before the frames that
// lead to the lobby. A test then takes the open words from Unfound, drags them from end to end and
// waits for a dialog to show. The manager pointers belong to the running game, so after a restart
// the first test takes main anew and reaches everything through it.
class PlayThrough {
 public:
  explicit PlayThrough(Core::DevStart start = {.mode = "progression", .categoryKey = "government"}) {
    Platform::Log::SetQuiet(true);
    game.WriteSavedState({{"isTutorialDone", true}});
    // With this value the first test expects a present for each word found, which lets it work out
    // the final balance exactly.
    WriteFile(game.harness().dataDir() / "remote-config-values.json", Json{{"present_frequency", "100"}}.dump());
    main = &game.Start();
    // The entry runs later, while the game is stepped, so it keeps its own copy of start. It also
    // keeps this, which is why the object has to stay where it was built.
    main->startUpEntry = [this, start] { EXPECT_TRUE(Core::StartDevPuzzle(*main, start)); };
    EXPECT_TRUE(game.StepUntilLobby());
    screen = main->gameScreenManager;
    retention = main->retentionManager;
    clock = main->navScreenManager->headerClock;
    // Reaching the lobby stage is not enough: the puzzle still has to go live before touches can
    // play it.
    EXPECT_TRUE(game.harness().StepUntil([&] { return screen->CheckIfPuzzleIsLive(); }, 120));
  }

  Platform::Vec2 At(int col, int row) const {
    // Rows come first in the map. A cell outside the board makes at() throw instead of reading
    // past the end.
    return screen->board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
  }
  // Every other word from its last tile to its first.
  void DragWord(const GameScreen::BankItem& item, bool isBackwards) {
    Platform::Vec2 from = At(item.startCol, item.startRow), to = At(item.endCol, item.endRow);
    // The touch runs over the same cells the other way, so a word has to count when drawn in
    // reverse too.
    if (isBackwards) std::swap(from, to);
    game.harness().Drag(from, to, 6);
  }
  // The list is a snapshot: words found afterwards stay in it, so a test can loop over it while
  // dragging. The items remain the bank's own, and their isFound changes as play goes on.
  std::vector<GameScreen::BankItem*> Unfound() const {
    std::vector<GameScreen::BankItem*> out;
    for (auto* item : screen->bank->itemList)
      if (!item->isFound) out.push_back(item);
    return out;
  }
  // Gives the first event of that name, or null. The pointer leads into the recorded events, so
  // the tests read it before playing on.
  const Platform::AnalyticsRecord* Event(const std::string& name) const {
    for (const auto& e : game.services().analytics.recorded)
      if (e.name == name) return &e;
    return nullptr;
  }
  DialogsScreen::Dialog* ShownDialog() const {
    auto* dialogs = main->dialogsScreenManager;
    // The manager's flag, a current dialog and that dialog's own flag must all hold. The null
    // otherwise returned doubles as the "keep waiting" answer in the StepUntil calls.
    return dialogs->isShowing && dialogs->currentDialog && dialogs->currentDialog->isShowing ? dialogs->currentDialog
                                                                                              : nullptr;
  }
  // With no dialog up this gives "none", so a failed comparison prints a readable name and no null
  // is followed.
  std::string ShownDialogName() const { return ShownDialog() ? ShownDialog()->descriptor().className : "none"; }
  void Picture(const std::string& name) {
    const auto file = PictureFile("game/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(game.harness().Screenshot(file));
  }

  // Mutable so that Event, which is const, can still call services() on it.
  mutable GameHarness game;
  Core::MainManager* main = nullptr;
  GameScreen::GameScreenManager* screen = nullptr;
  Retention::RetentionManager* retention = nullptr;
  GameScreen::HeaderClock* clock = nullptr;
};

// Keeps names in their order and drops the values, since one such as completion_time differs from
// run to run.
std::vector<std::string> Names(const std::vector<Platform::AnalyticsParameter>& params) {
  std::vector<std::string> names;
  for (const auto& [name, value] : params) names.push_back(name);
  return names;
}

TEST(PlayThrough, FirstLevelPlayedByDragsIsWonAndKeptForTheNextStart) {
  PlayThrough p;
  const auto* started = p.Event("puzzle_started");
  ASSERT_TRUE(started);
  // Names, order and value types must all match: the level number is an int64_t and the texts are
  // std::string, not bare literals.
  EXPECT_EQ(started->parameters, (std::vector<Platform::AnalyticsParameter>{
                                     {"puzzle_type", std::string("PROGRESSION")},
                                     {"puzzle_number", int64_t{1}},
                                     {"puzzle_category", std::string("government")},
                                     {"puzzle_difficulty", std::string("NORMAL")}}));
  p.game.harness().Step();
  EXPECT_EQ(p.clock->extraTimeText->text, "+1:30");
  p.Picture("progression-start-flash");

  const int presentsBefore = p.retention->GetPresentCount();
  const auto words = p.Unfound();
  ASSERT_GE(words.size(), 3u);
  // A drag held over the first word, for the picture.
  p.game.harness().Press(p.At(words[0]->startCol, words[0]->startRow));
  p.game.harness().MoveTo(p.At(words[0]->endCol, words[0]->endRow));
  p.Picture("progression-drag");
  p.game.harness().Release(p.At(words[0]->endCol, words[0]->endRow));
  ASSERT_TRUE(words[0]->isFound);
  // Twenty frames are enough to launch the present but not to land it, so the check and the
  // picture catch it in the air.
  p.game.harness().Step(20);
  EXPECT_FALSE(p.screen->popup->CheckIfPresentsEmpty());
  p.Picture("progression-present-flying");
  // Starts at 1 because the held drag has already found word 0. Odd words are drawn backwards: 1
  // backwards, 2 forwards, 3 backwards.
  for (size_t i = 1; i < words.size(); ++i) p.DragWord(*words[i], i % 2 == 1);
  EXPECT_TRUE(p.Unfound().empty());
  ASSERT_TRUE(p.game.harness().StepUntil([&] { return p.ShownDialog() != nullptr; }, 600));
  EXPECT_EQ(p.ShownDialogName(), "ProgWinDialog");
  // One present per word: with 2 before and 8 words, the balance has to be 10 by the time the
  // dialog shows.
  EXPECT_EQ(p.retention->GetPresentCount(), presentsBefore + static_cast<int>(words.size()))
      << "every present reached its button before the result";
  p.Picture("progression-win");

  const auto* completed = p.Event("puzzle_completed");
  ASSERT_TRUE(completed);
  EXPECT_EQ(Names(completed->parameters),
            (std::vector<std::string>{"puzzle_category", "puzzle_difficulty", "puzzle_type", "puzzle_number",
                                      "board_size", "completion_time", "word_count", "platform", "screen_size",
                                      "aspect_ratio"}));
  // Positions follow the list of names just checked: 0 is the category, 3 the level number, 6 the
  // word count, 8 the screen size and 9 the aspect ratio.
  const auto value = [&](size_t i) { return completed->parameters[i].second; };
  EXPECT_EQ(value(0), Platform::AnalyticsValue(std::string("government")));
  EXPECT_EQ(value(3), Platform::AnalyticsValue(int64_t{1}));
  EXPECT_EQ(value(6), Platform::AnalyticsValue(int64_t{static_cast<int64_t>(words.size())}));
  EXPECT_EQ(value(8), Platform::AnalyticsValue(std::string("450x720")));
  // 450 and 720 share the divisor 90, which reduces them to 5 and 8.
  EXPECT_EQ(value(9), Platform::AnalyticsValue(std::string("5:8")));
  const std::string levelToken = p.main->adjustManager->EventToken("ADJUST_EVENT_PROGRESSION_PUZZLE_COMPLETED");
  bool isLevelTracked = false;
  // If the token was sent more than once, the last such event decides. If it was never sent, the
  // flag stays false.
  for (const auto& e : p.game.services().attribution.events)
    if (e.token == levelToken)
      isLevelTracked = e.partnerParameters == std::vector<std::pair<std::string, std::string>>{{"level", "government-1"}};
  EXPECT_TRUE(isLevelTracked);
  EXPECT_TRUE(std::filesystem::exists(p.game.harness().dataDir() / "sdata" / "wordsindexes.json"));

  // Read before Stop, because retention belongs to the game that is about to end.
  const int spent = p.retention->GetProgressionTimeSpent("government", "en");
  EXPECT_GT(spent, 0);
  p.game.Stop();
  // The start-up entry is not hooked again, so this start stays in the lobby. The data folder is
  // the same, so the level and time checked below come from what the first run saved.
  p.main = &p.game.Start();
  ASSERT_TRUE(p.game.StepUntilLobby());
  EXPECT_EQ(p.main->retentionManager->GetProgressionLevelNum("government", "en"), 2);
  EXPECT_EQ(p.main->retentionManager->GetProgressionTimeSpent("government", "en"), spent);
}

TEST(PlayThrough, LostLevelContinuesThroughTheContinueDialogToTheWin) {
  PlayThrough p;
  auto words = p.Unfound();
  ASSERT_GE(words.size(), 3u);
  p.DragWord(*words[0], false);
  p.DragWord(*words[1], true);
  // Most of the level's time passes at once; the last 17 seconds run out on the clock.
  p.clock->currentSeconds = 17;
  // From 17 to 15 takes about two seconds of play, and by then the countdown warning has to be on.
  ASSERT_TRUE(p.game.harness().StepUntil([&] { return p.clock->displayedSeconds == 15; }, 300));
  EXPECT_TRUE(p.clock->isCountdownActive);
  p.Picture("progression-warning");
  auto* dialog = p.main->dialogsScreenManager->progContinueNoAdsDialog;
  ASSERT_TRUE(p.game.harness().StepUntil([&] { return dialog->isShowing; }, 1200));
  EXPECT_FALSE(p.screen->isGameActive);
  p.game.StepSeconds(1);
  // One failure is recorded here, and the same count at the end shows that continuing and winning
  // add no second one.
  EXPECT_EQ(p.game.CountEvents("puzzle_failed"), 1);
  p.Picture("progression-continue-dialog");

  ASSERT_TRUE(p.game.harness().Tap("CanvasUI/DialogsScreen/SafeArea/ProgContinueNoAdsDialog/ContinueButton"));
  ASSERT_TRUE(p.game.harness().StepUntil([&] { return p.screen->CheckIfPuzzleIsLive(); }, 120));
  p.game.harness().Step();
  EXPECT_EQ(p.clock->extraTimeText->text, "+1:30");
  // The clock had run out, so the extra 90 seconds are all the time there is: 1:30.
  EXPECT_EQ(p.clock->timeText->text, "1:30");
  EXPECT_TRUE(words[0]->isFound && words[1]->isFound) << "the same board goes on";
  EXPECT_EQ(p.game.CountEvents("puzzle_continued"), 1);
  p.Picture("progression-continued");
  // Words 0 and 1 were found before the time ran out and stay found, so only the rest are dragged.
  for (size_t i = 2; i < words.size(); ++i) p.DragWord(*words[i], i % 2 == 0);
  ASSERT_TRUE(p.game.harness().StepUntil([&] { return p.ShownDialog() != nullptr; }, 600));
  EXPECT_EQ(p.ShownDialogName(), "ProgWinDialog");
  EXPECT_EQ(p.game.CountEvents("puzzle_failed"), 1);
}

TEST(PlayThrough, AnInfinityStartOnAFreshFolderOpensTheRunAtLevelOne) {
  PlayThrough p({.mode = "infinity", .categoryKey = "animals"});
  // This is a different mode from INFINITE. Without its last underscore the name would be replaced
  // by the INFINITY macro of <cmath>.
  EXPECT_EQ(p.screen->mode, Core::Constants::GameMode::INFINITY_);
  EXPECT_EQ(p.retention->GetInfinityLevelNum(), 1);
  p.game.StepSeconds(1);
  EXPECT_EQ(WithoutDynAudReports(p.game.services().crashReports.recorded), std::vector<std::string>{})
      << "no crash report";
}

TEST(PlayThrough, PicturesOfTheOtherModes) {
  {
    PlayThrough p({.mode = "infinite", .categoryKey = "animals", .difficulty = Core::Constants::GameDifficulty::MEDIUM});
    // The setting and the clock's display are changed separately: the first turns the timer off in
    // the player's data, the second makes the open screen follow.
    p.retention->SetIsTimerOn(false);
    p.screen->SetIsClockTimeVisible(false);
    p.game.StepSeconds(2.5);
    EXPECT_TRUE(p.clock->infinityIcon->activeSelf());
    p.Picture("infinite-timer-off");
  }
  {
    // Each block has its own game, which is gone before the next one boots.
    PlayThrough p({.mode = "daily"});
    const auto words = p.Unfound();
    ASSERT_GE(words.size(), 4u);
    for (size_t i = 0; i < 4; ++i) p.DragWord(*words[i], i % 2 == 1);
    p.game.StepSeconds(1.5);
    EXPECT_TRUE(p.screen->chest->gameObject().activeSelf());
    p.Picture("daily-chest-bar");
  }
  {
    PlayThrough p({.mode = "infinite", .categoryKey = "emoji", .difficulty = Core::Constants::GameDifficulty::EASY});
    const auto words = p.Unfound();
    ASSERT_FALSE(words.empty());
    p.game.harness().Press(p.At(words[0]->startCol, words[0]->startRow));
    p.game.harness().MoveTo(p.At(words[0]->endCol, words[0]->endRow));
    // Taken between the move and the release, while the drag still holds the word's pictures on
    // the tape.
    p.Picture("emoji-tape");
    p.game.harness().Release(p.At(words[0]->endCol, words[0]->endRow));
  }
}

}  // namespace
}  // namespace Tessarine::Tests
