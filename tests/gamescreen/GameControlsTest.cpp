// The controls around the board of the booted game, played by taps and drags through the
// scene: the highlighter and present buttons, the tape with words and emoji, and the daily
// chest bar.
#include <gtest/gtest.h>

#include "dialogs/HighlighterOfferDialogs.h"

#include <string>
#include <vector>

#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/BoardLines.h"
#include "gamescreen/Chest.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/LivePuzzle.h"
#include "gamescreen/Popup.h"
#include "gamescreen/Present.h"
#include "gamescreen/HeaderClock.h"
#include "screens/NavScreenManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/scene/Camera.h"
#include "retention/RetentionManager.h"
#include "support/TestFiles.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::Direction;
using Core::Constants::GameMode;
using Platform::Vec2;

// Plays the controls of a live puzzle with engine touches, then reads back balances, texts,
// transforms and the screen state. A fixture test starts from its own newly booted game, so no
// balance or puzzle carries over from another test. The usual path is to set a balance through
// retention, lay out a board with SetPuzzle, tap, and step frames until a flight or an animation
// has ended. Balances are read from retention and compared with what the button shows. The
// held-button test stands outside the fixture because it boots a separate game for each of its
// cases.
class GameControls : public ::testing::Test {
 protected:
  // puzzle has already booted the game when this body runs, so main is there to read. retention
  // points into that game and is not deleted here.
  GameControls() { retention = puzzle.main->retentionManager; }
  // Three words on the board, live.
  void SetPuzzle(GameMode mode = GameMode::INFINITE) {
    // The words take columns 0 to 2 of rows 0, 2 and 4. The rest of the 11 by 11 board is the
    // filler X, so row 5 holds no word and serves the tests as empty ground.
    puzzle.SetWordPuzzle(
        {{"CAT", 0, 0, Direction::RIGHT}, {"DOG", 0, 2, Direction::RIGHT}, {"OWL", 0, 4, Direction::RIGHT}}, mode);
  }
  // The centre of the highlighter button, whose picture sits left of its right-edge pivot.
  Vec2 HighlighterCentre() const {
    const auto& t = puzzle.screen->highlighter->transform();
    // The picture is 1.4 units wide at scale 1, so its middle lies 0.7 of a scaled unit left of
    // the pivot. The current scale is read on each call, so a pressed button, at 1.05 times its
    // size, gives a slightly different point.
    return t.position().xy() - Vec2{0.7f * t.localScale.x, 0};
  }
  void TapHighlighter() { puzzle.harness().Tap(HighlighterCentre()); }
  // 1 while the out-of-highlighters offer is up, else 0.
  int OutOfHighlightsAsks() const {
    const auto* dialog = puzzle.main->dialogsScreenManager->outOfHighlightsDialog;
    // A dialog that is null counts as not up, and so does one whose parent is inactive.
    return dialog && dialog->gameObject().activeInHierarchy() ? 1 : 0;
  }
  bool IsHintShown() const { return puzzle.board->lines && puzzle.board->lines->highlightLine.Get() != nullptr; }

  LivePuzzle puzzle;
  Retention::RetentionManager* retention = nullptr;
};

TEST_F(GameControls, HighlighterOfOneRevealsAWordThenAsksForMore) {
  retention->SetHighlighterCount(1);
  SetPuzzle();
  // Puts the 1 into the saved copy first, so the 0 read back below can only come from a save made
  // by the tap itself.
  retention->SaveLocalData();
  TapHighlighter();
  EXPECT_TRUE(IsHintShown());
  EXPECT_EQ(retention->GetHighlighterCount(), 0);
  EXPECT_EQ(retention->RetrieveLocalData()->highlighterCount, 0) << "the spend is saved at once";
  EXPECT_EQ(puzzle.screen->highlighter->countText->text, "0");
  EXPECT_EQ(OutOfHighlightsAsks(), 0);
  // The balance is now 0 and nothing is flying in, so this tap has to open the offer.
  TapHighlighter();
  EXPECT_EQ(OutOfHighlightsAsks(), 1);
}

TEST_F(GameControls, EmptyHighlighterWaitsForOneStillFlyingToIt) {
  retention->SetHighlighterCount(0);
  SetPuzzle();
  // Sends a highlighter from the tile at (5, 5) towards the button. It is not in the balance yet,
  // so the tap that follows finds a count of 0.
  puzzle.screen->popup->CreateHighlighter(puzzle.At(5, 5));
  TapHighlighter();
  EXPECT_EQ(OutOfHighlightsAsks(), 0) << "the flying one can be used instead";
  // The balance grows on arrival, not at the start of the flight: once the popup has none left in
  // the air, 0 has become 1, and the next tap can spend it.
  ASSERT_TRUE(puzzle.harness().StepUntil([&] { return puzzle.screen->popup->CheckIfHighlightersEmpty(); }));
  EXPECT_EQ(retention->GetHighlighterCount(), 1);
  TapHighlighter();
  EXPECT_TRUE(IsHintShown());
  EXPECT_EQ(retention->GetHighlighterCount(), 0);
}

TEST_F(GameControls, HighlighterSpendsNothingWhenNoWordIsLeftToReveal) {
  retention->SetHighlighterCount(2);
  SetPuzzle();
  TapHighlighter();  // one hint at a time: the second tap has nothing to show
  TapHighlighter();
  // The first tap takes 2 down to 1. A second tap that charged without revealing a word would
  // leave 0.
  EXPECT_EQ(retention->GetHighlighterCount(), 1);
}

TEST_F(GameControls, TutorialHighlighterIsFreeAndLeavesItsStep) {
  retention->SetHighlighterCount(0);
  SetPuzzle(GameMode::PROGRESSION);
  auto* tutorial = puzzle.main->tutorialScreenManager;
  // LivePuzzle boots with the tutorial done, so the test puts it on step 5 by hand. With a balance
  // of 0, the reveal can only come from the tutorial's free use.
  tutorial->isTutorialActive = true;
  tutorial->stepNum = 5;
  TapHighlighter();
  EXPECT_TRUE(IsHintShown());
  EXPECT_EQ(retention->GetHighlighterCount(), 0);
  EXPECT_EQ(OutOfHighlightsAsks(), 0);
  EXPECT_EQ(tutorial->stepNum, 6);
}

TEST_F(GameControls, FoundHighlighterCountsTwiceInADoubleRewardsLevel) {
  retention->SetHighlighterCount(0);
  SetPuzzle(GameMode::PROGRESSION);
  puzzle.screen->isProgressionDoubleRewards = true;
  // Calls the arrival handler directly, with no flight to wait for. One arrival in a double
  // rewards level gives 0 + 2 = 2.
  puzzle.screen->highlighter->OnEarnHighlighterAnimDone();
  EXPECT_EQ(retention->GetHighlighterCount(), 2);
  EXPECT_EQ(puzzle.screen->highlighter->countText->text, "2");
}

TEST_F(GameControls, PresentButtonHidesInADailyPuzzleAndWaitsForOneFlying) {
  // Two presents are held, so the hidden button below is due to the daily mode and not to a lack
  // of presents.
  retention->SetPresentCount(2);
  SetPuzzle(GameMode::DAILY_PUZZLE);
  EXPECT_FALSE(puzzle.screen->present->gameObject().activeSelf());
  SetPuzzle(GameMode::INFINITE);
  auto& present = puzzle.screen->present->gameObject();
  ASSERT_TRUE(present.activeSelf());
  EXPECT_EQ(puzzle.screen->present->countText->text, "2");
  puzzle.screen->popup->CreatePresent(puzzle.At(5, 5));
  // The present button is tapped at its own position, without the sideways shift that the
  // highlighter needs.
  puzzle.harness().Tap(present.transform().position().xy());
  EXPECT_EQ(puzzle.main->navScreenManager->screenState, Core::Constants::ScreenState::GAME) << "one is still flying";
  ASSERT_TRUE(puzzle.harness().StepUntil([&] { return puzzle.screen->popup->CheckIfPresentsEmpty(); }));
  EXPECT_EQ(retention->GetPresentCount(), 3);
  puzzle.harness().Tap(present.transform().position().xy());
  EXPECT_EQ(puzzle.main->navScreenManager->screenState, Core::Constants::ScreenState::PRESENT);
}

TEST_F(GameControls, ReleasingOffTheButtonOnlyRestoresItsSize) {
  retention->SetHighlighterCount(3);
  SetPuzzle();
  const auto rest = puzzle.screen->highlighter->transform().localScale;
  puzzle.harness().Press(HighlighterCentre());
  EXPECT_NEAR(puzzle.screen->highlighter->transform().localScale.x, rest.x * 1.05f, 1e-4f);
  puzzle.harness().Release(puzzle.At(5, 5));
  // The comparison is exact: the old size itself has to come back, not a value near it.
  EXPECT_EQ(puzzle.screen->highlighter->transform().localScale.x, rest.x);
  EXPECT_EQ(retention->GetHighlighterCount(), 3);
  EXPECT_FALSE(IsHintShown());
}

TEST(GameControlsHeld, AButtonHeldWhenThePuzzlePausesReturnsToRestAndIsNotClicked) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so a plain function pointer can hold them. They return void, as
    // ASSERT_TRUE requires of the function it is used in.
    void (*close)(LivePuzzle&);
  };
  const Case gates[] = {
      {"a dialog opens", [](LivePuzzle& p) { p.main->dialogsScreenManager->ShowSettingsDialog(); }},
      {"the time runs out",
       [](LivePuzzle& p) {
         p.main->navScreenManager->headerClock->Set(1, 0);
         ASSERT_TRUE(p.harness().StepUntil([&] { return !p.screen->isGameActive; }, 600));
       }},
  };
  for (const auto& gate : gates)
    for (const bool isHighlighter : {true, false}) {
      SCOPED_TRACE(std::string(gate.name) + (isHighlighter ? ", highlighter" : ", present"));
      // Each of the four pairs of gate and button boots its own game, since a gate leaves the
      // puzzle paused.
      LivePuzzle puzzle;
      puzzle.main->retentionManager->SetHighlighterCount(3);
      puzzle.main->retentionManager->SetPresentCount(2);  // the present button shows
      puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}}, GameMode::PROGRESSION);
      auto& button = isHighlighter ? puzzle.screen->highlighter->transform() : puzzle.screen->present->transform();
      const auto rest = button.localScale;
      // Worked out at the rest size, before the press enlarges the button. The same point serves
      // for the release, so the finger lifts over the button and only the pause can keep it from
      // being a click.
      const Vec2 at = isHighlighter ? button.position().xy() - Vec2{0.7f * rest.x, 0} : button.position().xy();
      puzzle.harness().Press(at);
      // Stops the test if the press did not take hold, as the return to rest would then prove
      // nothing.
      ASSERT_NEAR(button.localScale.x, rest.x * 1.05f, 1e-4f) << "pressed";
      gate.close(puzzle);
      puzzle.harness().Step();
      EXPECT_EQ(button.localScale.x, rest.x);
      EXPECT_EQ(button.localScale.y, rest.y);
      puzzle.harness().Release(at);
      EXPECT_EQ(puzzle.main->retentionManager->GetHighlighterCount(), 3) << "the lift is no click";
      EXPECT_NE(puzzle.main->navScreenManager->screenState, Core::Constants::ScreenState::PRESENT);
    }
}

TEST_F(GameControls, EmojiTapeLaysOutOneSlotPerPicture) {
  puzzle.SetEmojiPuzzle({{0, 0, 3}, {1, 0, 12}, {2, 0, 7}}, {{"3-12-7", 0, 0, 2, 0}});
  auto* tape = puzzle.tape;
  struct Case {
    int toCol;
    std::vector<float> xs;
    float width;
  };
  // Pictures sit one unit apart around the centre, and the background is 1.5 wider than their
  // number: one gives 2.5, three give 4.5 with places -1, 0 and 1.
  for (const Case& c : {Case{0, {0}, 2.5f}, Case{2, {-1, 0, 1}, 4.5f}}) {
    puzzle.Press(0, 0);
    puzzle.MoveTo(c.toCol, 0);
    // A wrong count ends the test here, before the loop indexes the list by the expected places.
    ASSERT_EQ(tape->emojiList.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) EXPECT_FLOAT_EQ(tape->emojiList[i]->transform().localPosition.x, c.xs[i]);
    EXPECT_FLOAT_EQ(tape->background->size.x, c.width);
    // The tile at (0, 0) was given picture index 3, so the first slot has to show sprite 3.
    EXPECT_EQ(tape->emojiList.front()->GetComponent<Platform::SpriteRenderer>()->sprite,
              puzzle.board->emojiSpriteArray[3]);
    puzzle.Release(c.toCol, 0);
    puzzle.harness().StepSeconds(0.5);
  }
}

TEST_F(GameControls, NewDragStopsTheShakeWithTheTapeAtRest) {
  SetPuzzle();
  auto* tape = puzzle.tape;
  const auto rest = tape->elementsContainer->transform().localPosition;
  puzzle.Drag(5, 5, 7, 5);  // nothing there: the tape shakes
  // Three frames in, the shake is still under way, so the press below interrupts it instead of
  // following its end.
  puzzle.harness().Step(3);
  EXPECT_NE(tape->elementsContainer->transform().localPosition.x, rest.x);
  puzzle.Press(0, 0);
  EXPECT_EQ(tape->elementsContainer->transform().localPosition.x, rest.x);
  EXPECT_EQ(tape->elementsContainer->transform().localScale.x, 1);
  EXPECT_TRUE(tape->elementsContainer->activeSelf());
  puzzle.MoveTo(2, 0);
  puzzle.Release(2, 0);
  EXPECT_EQ(tape->text->text, "CAT");
  puzzle.harness().StepSeconds(1);
  EXPECT_EQ(tape->elementsContainer->transform().localScale.x, 1) << "the pulse ends at rest";
  EXPECT_TRUE(tape->elementsContainer->activeSelf()) << "the found word stays until the next drag";
}

TEST_F(GameControls, DailyChestBarFillsWithTheShareFound) {
  std::vector<PlacedWord> words;
  // All rows start as CAT, then rows 1 to 8 get words of their own. Each has three letters, so a
  // drag over columns 0 to 2 covers any of them.
  for (int row = 0; row < 9; ++row) words.push_back({"CAT", 0, row, Direction::RIGHT});
  words[1].word = "DOG";
  words[2].word = "OWL";
  words[3].word = "EEL";
  words[4].word = "APE";
  words[5].word = "BEE";
  words[6].word = "COW";
  words[7].word = "ELK";
  words[8].word = "YAK";
  puzzle.SetWordPuzzle(words, GameMode::DAILY_PUZZLE);
  auto* chest = puzzle.screen->chest;
  ASSERT_TRUE(chest->gameObject().activeSelf());
  EXPECT_EQ(chest->percMaskTransform->localScale.y, 0) << "empty at the start";
  for (int row = 0; row < 4; ++row) puzzle.Drag(0, row, 2, row);
  // Four of nine words fill 4/9 of the full width of 23.6, about 10.49. The height goes from 0 to
  // 1 as soon as there is a share to show.
  EXPECT_NEAR(chest->percMaskTransform->localScale.x, 23.6f * 4 / 9, 1e-4f);
  EXPECT_EQ(chest->percMaskTransform->localScale.y, 1);
  puzzle.SetWordPuzzle(words, GameMode::INFINITE);
  EXPECT_FALSE(chest->gameObject().activeSelf());
}

}  // namespace
}  // namespace Tessarine::Tests

namespace Tessarine::Tests {
namespace {

// The highlighter button's count sits on the button, inside the screen and readable, at any
// count up to 9999.
TEST_F(GameControls, TheHighlighterCountSitsOnItsButtonUpToFourDigits) {
  SetPuzzle();
  auto& h = puzzle.harness();
  const auto* camera = Platform::Camera::main(puzzle.scene());
  auto* count = puzzle.screen->highlighter->gameObject().FindChild("CountText")->GetComponent<Platform::Text>();
  // The default window size of LivePuzzle, which this test does not change.
  const Vec2 screen{450, 720};
  for (int n : {0, 22, 1234, 9999}) {
    SCOPED_TRACE(n);
    retention->SetHighlighterCount(n);
    // The balance was set directly and not by a tap, so the test asks for the new text itself,
    // then steps a frame before measuring it.
    puzzle.screen->UpdateHighlighterCountText();
    h.Step();
    ASSERT_EQ(count->text, std::to_string(n));
    const auto& t = puzzle.screen->highlighter->transform();
    const Vec2 centre = HighlighterCentre();
    // The box runs from -1.4 to 0 across and from -0.7 to 0.7 upwards in the button's own units,
    // so its middle is the point HighlighterCentre returns.
    const Platform::Rect button =
        Testing::ScreenBox(*camera, t, {-1.4f, -0.7f, 1.4f, 1.4f});  // 1.4 units across, left of its pivot
    const Platform::Rect drawn =
        Testing::ScreenBox(*camera, count->transform(), count->DrawnRect());
    EXPECT_TRUE(Testing::Inside(drawn, button)) << "off the button";
    EXPECT_TRUE(Testing::Inside(drawn, {0, 0, screen.x, screen.y})) << "cut by the window's edge";
    EXPECT_GT(drawn.height, 0.2f * button.height) << "too small to read";
    // The middle of the drawn digits may stray from the button's middle by at most 6% of the
    // button's width.
    EXPECT_NEAR(drawn.x + drawn.width / 2, h.ToScreen(centre).x, 0.06f * button.width) << "centred on the button";
    if (n == 22 || n == 1234) h.Screenshot(PictureFile("game/highlighter-count-" + std::to_string(n) + ".png"));
  }
}

// A wheel's turn over the board is no touch: the board stays where it is, nothing is selected
// or found, and the lobby's grid behind the game keeps its place.
TEST_F(GameControls, TheWheelOverTheBoardDoesNothing) {
  SetPuzzle();
  const Vec2 boardAt = puzzle.board->transform().position().xy();
  const Vec2 tileAt = puzzle.At(1, 2);
  auto* grid = puzzle.main->nuLobbyScreenManager->categoriesContentRT;
  const Vec2 gridAt = grid->anchoredPosition;
  // Turns the wheel both ways and sideways, since a scrolling view could answer to either axis.
  for (Vec2 notches : {Vec2{0, -3}, Vec2{0, 3}, Vec2{2, 0}}) puzzle.harness().Wheel(tileAt, notches);
  // Gives a scroll that eases in over several frames time to show before the positions are
  // compared.
  puzzle.harness().StepSeconds(0.5);
  EXPECT_EQ(puzzle.board->transform().position().xy(), boardAt);
  EXPECT_EQ(puzzle.At(1, 2), tileAt);
  EXPECT_TRUE(puzzle.SelectedCells().empty());
  EXPECT_TRUE(puzzle.FoundValues().empty());
  EXPECT_EQ(grid->anchoredPosition, gridAt);
}

}  // namespace
}  // namespace Tessarine::Tests
