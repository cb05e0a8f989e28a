// The header clock of the booted game, driven by the game screen's frame routine on the virtual
// clock: its formats, a countdown with its warning, time-up and pause, the bars and the pie, the
// time a continue adds, and the frozen and hidden clocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gamescreen/HeaderClock.h"
#include "gamescreen/LivePuzzle.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Audio.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::Direction;
using Core::Constants::GameMode;
using GameScreen::HeaderClock;

TEST(GameClockText, ShowsSecondsAsTwoDigitsBelowAMinuteAndMinutesWithoutHours) {
  // The form changes at 60, so 59 and 60 are the border pair. Hours are dropped and not carried
  // into the minutes: 3605 is one hour and five seconds and shows as "0:05".
  const std::vector<std::pair<int, std::string>> cases = {{0, "00"},     {5, "05"},     {9, "09"},     {59, "59"},
                                                          {60, "1:00"},  {75, "1:15"},  {3600, "0:00"}, {3605, "0:05"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(HeaderClock::SecondsToTimeString(seconds), shown) << seconds;
  // Every other shown duration keeps the minutes below a minute too.
  EXPECT_EQ(HeaderClock::SecondsToTimeSpanString(45), "0:45");
  // 3675 is 1 h 1 min 15 s, so this form loses the hour as well.
  EXPECT_EQ(HeaderClock::SecondsToTimeSpanString(3675), "1:15");
}

// GoogleTest builds a new fixture for each test, so clock state and recorded audio events don't
// carry over. StartPuzzle has to run before the other helpers, because clock is null until then.
class GameClock : public ::testing::Test {
 protected:
  // Must return void because ASSERT_TRUE does. The clock is set after the puzzle, so the seconds
  // passed here are the ones the test starts from.
  void StartPuzzle(GameMode mode, int seconds, int extraSeconds = 0) {
    puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}}, mode);
    clock = puzzle.main->navScreenManager->headerClock;
    ASSERT_TRUE(clock);
    clock->Set(seconds, extraSeconds);
  }
  // A missing text gives a placeholder that matches no expected time, so a comparison fails with a
  // readable message instead of dereferencing null.
  std::string Shown() const { return clock->timeText ? clock->timeText->text : "<no text>"; }
  // Whether the countdown loop plays now: its last start was not stopped.
  bool IsWarningLoopPlaying() {
    // The recorded events are replayed in order, with 0 meaning that no loop is running. A start
    // stores its voice and only a stop of that same voice clears it, so other sounds ending in
    // between don't count.
    int voice = 0;
    for (const auto& e : puzzle.harness().audio().events) {
      using Kind = Platform::SilentAudioBackend::Event::Kind;
      // The first letter is left out of the search so that the clip name matches with either a
      // capital or a small one.
      if (e.kind == Kind::Play && e.loop && e.clip.find("ountdown") != std::string::npos) voice = e.voice;
      if (e.kind == Kind::Stop && e.voice == voice) voice = 0;
    }
    return voice != 0;
  }
  float BarWidth(Platform::GameObject* bar) const {
    return bar->FindChild("Fill")->GetComponent<Platform::RectTransform>()->sizeDelta.x;
  }
  // Stops at the first frame showing the text, so the checks that follow see the moment of the
  // change. Gives false when maxFrames pass without it, hence the ASSERT_TRUE around the calls.
  bool StepUntilShown(const std::string& text, int maxFrames = 2000) {
    return puzzle.harness().StepUntil([&] { return Shown() == text; }, maxFrames);
  }

  LivePuzzle puzzle;
  // Not owned: it points into the game held by puzzle.
  HeaderClock* clock = nullptr;
};

TEST_F(GameClock, CountdownWarnsFromFifteenAndReportsTheTimeUpOnce) {
  StartPuzzle(GameMode::PROGRESSION, 20);
  EXPECT_EQ(Shown(), "20");
  // 16 is the last silent second and 15 the first with the warning, so both sides of the threshold
  // are checked.
  ASSERT_TRUE(StepUntilShown("16"));
  EXPECT_FALSE(IsWarningLoopPlaying());
  ASSERT_TRUE(StepUntilShown("15"));
  EXPECT_TRUE(IsWarningLoopPlaying());
  EXPECT_EQ(clock->timeText->color, Core::Constants::HEADER_CLOCK_COLOR_COUNTDOWN);

  // A rewarded video pauses the puzzle: the loop stops, the red stays, the time stands.
  puzzle.main->adsManager->isShowingRewardedAd = true;
  const float left = clock->currentSeconds;
  puzzle.harness().StepSeconds(3);
  EXPECT_FALSE(IsWarningLoopPlaying());
  EXPECT_EQ(clock->timeText->color, Core::Constants::HEADER_CLOCK_COLOR_COUNTDOWN);
  // Compared exactly, since a pause may not take even one frame's time off the clock.
  EXPECT_EQ(clock->currentSeconds, left);
  puzzle.main->adsManager->isShowingRewardedAd = false;
  ASSERT_TRUE(StepUntilShown("14"));
  EXPECT_TRUE(IsWarningLoopPlaying()) << "the loop comes back at the next change of the display";

  ASSERT_TRUE(StepUntilShown("00"));
  EXPECT_FALSE(puzzle.screen->isGameActive);
  // These further seconds at zero would let a second report show up in the count below.
  puzzle.harness().StepSeconds(4);
  EXPECT_EQ(puzzle.game.CountEvents("puzzle_failed"), 1);
  EXPECT_EQ(clock->currentSeconds, 0);
}

TEST_F(GameClock, TouchInTheFrameTheTimeRunsOutStartsNothing) {
  StartPuzzle(GameMode::PROGRESSION, 20);
  // Less than a frame's time is left, so the clock runs out in the very frame that handles the
  // press.
  clock->currentSeconds = 0.001f;
  puzzle.Press(0, 0);
  EXPECT_FALSE(puzzle.screen->isGameActive);
  EXPECT_FALSE(puzzle.board->isSelectionActive);
  EXPECT_TRUE(puzzle.tape->calls.empty());
}

TEST_F(GameClock, BarsAndPieShowTheShareOfTimeLeft) {
  StartPuzzle(GameMode::PROGRESSION, 100);
  puzzle.screen->isGameActive = false;  // the frames below advance only by hand
  struct Case {
    float initial, left;
    float leftBar, rightBar;  // shares of the full widths
  };
  // Each bar stands for half of the time and the right one empties first: 75 of 100 leaves the
  // right bar half full and the left untouched, 25 leaves the right empty and the left half full.
  // The 0 of 0 row covers a total of zero, which must give empty bars and not a division by zero.
  const std::vector<Case> cases = {{100, 100, 1, 1},  {100, 75, 1, 0.5f}, {100, 50, 1, 0},
                                   {100, 25, 0.5f, 0}, {100, 0, 0, 0},    {0, 0, 0, 0}};
  const float dt = static_cast<float>(puzzle.harness().clock().frameStep);
  for (const auto& c : cases) {
    clock->initialSeconds = c.initial;
    // UpdateTime takes one frame off before it draws, so that frame is added first and the bars
    // are measured at exactly c.left.
    clock->currentSeconds = c.left > 0 ? c.left + dt : 0;
    clock->UpdateTime();
    const std::string row = std::to_string(c.left) + " of " + std::to_string(c.initial);
    EXPECT_NEAR(BarWidth(clock->barLeft), c.leftBar * clock->progBarLeftMaxWidth, 0.5f) << row;
    EXPECT_NEAR(BarWidth(clock->barRight), c.rightBar * clock->progBarRightMaxWidth, 0.5f) << row;
    // The left half of the pie follows the right bar, and the right half the left bar.
    EXPECT_NEAR(clock->iconFillLeft->transform().localRotationZ, (1 - c.rightBar) * 180, 0.1f) << row;
    // Each half turns up to 180 degrees as its bar empties: at 75 of 100 the left half stands at
    // 90 and the right half still at 0.
    EXPECT_NEAR(clock->iconFillRight->transform().localRotationZ, (1 - c.leftBar) * 180, 0.1f) << row;
  }
  // With zero widths the bar checks above would pass for empty bars whatever the share, so a real
  // width is required.
  EXPECT_GT(clock->progBarLeftMaxWidth, 0);
}

TEST_F(GameClock, TimeAddedAtZeroRefillsTheBarsAndFlashes) {
  StartPuzzle(GameMode::PROGRESSION, 16);
  ASSERT_TRUE(StepUntilShown("15"));
  ASSERT_TRUE(IsWarningLoopPlaying());
  // Running out of time leaves the game inactive, and the continue is tried from that same state.
  puzzle.screen->isGameActive = false;
  clock->currentSeconds = 0;
  clock->ExtendTime(30);
  EXPECT_FALSE(IsWarningLoopPlaying()) << "the warning stops at once";
  EXPECT_EQ(clock->timeText->color, Core::Constants::HEADER_CLOCK_COLOR_NORMAL);
  puzzle.screen->isGameActive = true;
  puzzle.harness().Step();
  // One frame has already gone from the 30 seconds, so the display rounds up. The same frame is
  // why the bar check below allows a wider tolerance.
  EXPECT_EQ(Shown(), "30");
  EXPECT_NEAR(BarWidth(clock->barRight), clock->progBarRightMaxWidth, 1.5f);
  ASSERT_TRUE(clock->extraTimeText->gameObject().activeSelf());
  EXPECT_EQ(clock->extraTimeText->text, "+30");
  EXPECT_TRUE(clock->extraTimeBackground->gameObject().activeSelf());
  puzzle.harness().StepSeconds(2.5);
  EXPECT_FALSE(clock->extraTimeText->gameObject().activeSelf()) << "the flash is over after 2.15 s";
  EXPECT_FALSE(clock->extraTimeBackground->gameObject().activeSelf());
  // The added time must arm the warning again: silent at 16, playing at 15, as in the first
  // countdown.
  ASSERT_TRUE(StepUntilShown("16"));
  EXPECT_FALSE(IsWarningLoopPlaying());
  ASSERT_TRUE(StepUntilShown("15"));
  EXPECT_TRUE(IsWarningLoopPlaying());
}

// The flash holds 1.8 s at full strength, then fades and shrinks for 0.35 s and is gone.
TEST_F(GameClock, ExtraTimeFlashHoldsItsSecondsBeforeItFades) {
  StartPuzzle(GameMode::PROGRESSION, 40, 30);
  puzzle.harness().Step();
  ASSERT_TRUE(clock->extraTimeText->gameObject().activeSelf());
  // Taken after the frame that started the flash, so the times below count from its first visible
  // frame.
  const double start = puzzle.game.Now();
  auto& text = clock->extraTimeText->gameObject();
  auto& flash = *clock->extraTimeBackground;
  puzzle.harness().StepUntil([&] { return puzzle.game.Now() >= start + 1.75; });
  EXPECT_TRUE(text.activeSelf());
  EXPECT_FLOAT_EQ(text.transform().localScale.x, 1) << "still held at 1.75 s";
  EXPECT_FLOAT_EQ(flash.color.a, 1);
  // 0.2 s into the 0.35 s fade, so the alpha must lie strictly between 0 and 1.
  puzzle.harness().StepUntil([&] { return puzzle.game.Now() >= start + 1.8 + 0.2; });
  EXPECT_TRUE(text.activeSelf());
  EXPECT_LT(flash.color.a, 1) << "fading at 2.0 s";
  EXPECT_GT(flash.color.a, 0);
  // The extra 0.05 s leaves room for the fade to end on a whole frame.
  puzzle.harness().StepUntil([&] { return puzzle.game.Now() >= start + 1.8 + 0.35 + 0.05; });
  EXPECT_FALSE(text.activeSelf());
  EXPECT_FALSE(flash.gameObject().activeSelf());
}

TEST_F(GameClock, StartBonusFlashesAtTheFirstRunningFrame) {
  StartPuzzle(GameMode::PROGRESSION, 30, 90);
  // The bonus is in the total at once, 30 + 90 = 120 seconds, while its flash waits for a running
  // frame.
  EXPECT_EQ(Shown(), "2:00");
  EXPECT_FALSE(clock->extraTimeText->gameObject().activeSelf());
  puzzle.harness().Step();
  EXPECT_EQ(clock->extraTimeText->text, "+1:30");
  EXPECT_TRUE(clock->extraTimeText->gameObject().activeSelf());
}

TEST_F(GameClock, TutorialClockIsHiddenAndFrozen) {
  puzzle.main->tutorialScreenManager->isTutorialActive = true;
  StartPuzzle(GameMode::PROGRESSION, -2, 90);
  puzzle.main->navScreenManager->SetScreenState(Core::Constants::ScreenState::GAME);
  EXPECT_FALSE(clock->gameObject().activeSelf());
  const float left = clock->currentSeconds;
  // Longer than the 90 bonus seconds, so a clock that counted them down would have run out by now.
  puzzle.harness().StepSeconds(200);
  EXPECT_EQ(clock->currentSeconds, left);
  EXPECT_TRUE(puzzle.screen->isGameActive) << "a frozen clock never runs out";
  EXPECT_FALSE(clock->extraTimeText->gameObject().activeSelf()) << "no bonus flashes";
  EXPECT_GE(clock->GetElapsedSeconds(), 200) << "the time played is still counted";
}

TEST_F(GameClock, HiddenInfiniteTimeCountsUpBehindTheInfinitySign) {
  StartPuzzle(GameMode::INFINITE, -1);
  EXPECT_TRUE(clock->infinityIcon->activeSelf());
  EXPECT_FALSE(clock->timeText->gameObject().activeSelf());
  puzzle.harness().StepSeconds(3);
  EXPECT_NEAR(clock->currentSeconds, 3, 0.05f);
  // The puzzle's mode is still INFINITE here, so it is the seconds given to Set that choose
  // between the sign and the digits. Setting the same clock again must also undo the earlier look.
  clock->Set(0, 0);
  EXPECT_FALSE(clock->infinityIcon->activeSelf());
  EXPECT_TRUE(clock->timeText->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tessarine::Tests
