/*
 * Checks what flies, rises or fades over the board after a find: rewards heading for their
 * buttons, the found word, and a quest badge. Each test builds a fresh GameBoard and sets a puzzle
 * before creating popups, then steps game time and looks at positions, scales and counts between
 * the steps. The small helpers take a Reward and choose the matching counter, container or target,
 * so one test body serves presents and highlighters alike. A reward is credited on arrival, not on
 * creation, so the steps are sized to land just before and just after the computed arrival time.
 */
#include <gtest/gtest.h>

#include "GameBoard.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

using namespace Tessarine;
using Platform::Vec2;
using Platform::Vec3;
using Tests::GameBoard;

namespace {

namespace Constants = Core::Constants;

enum class Reward { PRESENT, HIGHLIGHTER };

// Reads one reward's count from three places: the live manager, the local file and the text on the
// button. It holds a reference to the board and no number of its own, so a call made after a step
// sees the new value, and it must not outlive the board.
struct Balance {
  GameBoard& g;
  Reward reward;
  int Now() const {
    return reward == Reward::PRESENT ? g.retention->GetPresentCount() : g.retention->GetHighlighterCount();
  }
  // What the local file holds.
  int Saved() const {
    const auto saved = g.retention->RetrieveLocalData();
    EXPECT_TRUE(saved.has_value());
    // EXPECT lets the test run on after a failure, so a missing save has to return here before the
    // empty optional is read.
    if (!saved) return -1;
    return reward == Reward::PRESENT ? saved->presentCount : saved->highlighterCount;
  }
  std::string Shown() const {
    const auto* text = reward == Reward::PRESENT ? g.screen->present->countText : g.screen->highlighter->countText;
    return text ? text->text : "<no count>";
  }
};

// The point where a flight ends. Tests subtract an offset from it to get a start at a known
// distance, and so a known arrival time.
Vec2 Target(GameBoard& g, Reward reward) {
  return reward == Reward::PRESENT ? g.screen->present->GetWorldPos() : g.screen->highlighter->GetPopupEndWorldPos();
}

void Create(GameBoard& g, Reward reward, Vec2 start) {
  if (reward == Reward::PRESENT) g.popup->CreatePresent(start);
  else g.popup->CreateHighlighter(start);
}

Platform::GameObject* Container(GameBoard& g, Reward reward) {
  return reward == Reward::PRESENT ? g.popup->presentsContainer : g.popup->highlightersContainer;
}

// Looks at one kind of reward, whereas CheckIfEmpty on the popup also reports words and quest
// badges that are still showing.
bool NoneOfTheKind(GameBoard& g, Reward reward) {
  return reward == Reward::PRESENT ? g.popup->CheckIfPresentsEmpty() : g.popup->CheckIfHighlightersEmpty();
}

}  // namespace

// Arrival is the scaling time plus 9 units at 18 units a second: 0.4 + 0.5 = 0.9 s for a present,
// 0.6 + 0.5 = 1.1 s for a highlighter. The three steps stop at the end of the scaling, 0.05 s
// before arrival and 0.05 s after it.
TEST(Popup, FlightFromNineUnitsEndsHalfASecondAfterItsScalingAndCreditsOnArrival) {
  struct Case {
    const char* name;
    const char* category;
    int cols, rows, count;
    Reward reward;
    bool isDoubleRewards;
    float sizeFactor;  // of the tile scale, once popped
    double scalingSeconds;
    int credited;
  };
  const Case cases[] = {
      {"present", "animals", 11, 11, 10, Reward::PRESENT, false, 0.5f, 0.4, 1},
      {"present on an emoji board", "animalemojis", 5, 5, 6, Reward::PRESENT, false, 0.13f, 0.4, 1},
      {"highlighter", "animals", 11, 11, 10, Reward::HIGHLIGHTER, false, 2, 0.6, 1},
      {"highlighter on an emoji board", "animalemojis", 5, 5, 6, Reward::HIGHLIGHTER, false, 0.52f, 0.6, 1},
      {"highlighter, double rewards", "animals", 11, 11, 10, Reward::HIGHLIGHTER, true, 2, 0.6, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle(c.category, c.cols, c.rows, c.count));
    g.screen->isProgressionDoubleRewards = c.isDoubleRewards;
    const Balance balance{g, c.reward};
    const int before = balance.Now();
    const Vec2 target = Target(g, c.reward);
    // The offset is slanted so that both axes take part in the flight: 5.4² + 7.2² = 29.16 + 51.84
    // = 81, and the root of 81 is 9.
    const Vec2 start = target - Vec2{5.4f, 7.2f};  // 9 units away
    Create(g, c.reward, start);
    ASSERT_EQ(Container(g, c.reward)->childCount(), 1);
    // A reference into the live popup. It may be read only until the arrival, when the container
    // empties.
    const auto& flying = Container(g, c.reward)->GetChild(0)->transform();
    EXPECT_FALSE(g.popup->CheckIfEmpty());

    // Popped and settled where the word was, not yet on its way.
    g.StepSeconds(c.scalingSeconds);
    const float s = g.board->tileScale * c.sizeFactor;
    EXPECT_NEAR(flying.position().x, start.x, 0.05f);
    EXPECT_NEAR(flying.position().y, start.y, 0.05f);
    EXPECT_NEAR(flying.localScale.x, s, 0.02f * s);
    EXPECT_NEAR(flying.localScale.y, s, 0.02f * s);
    EXPECT_EQ(balance.Now(), before);

    g.StepSeconds(0.45);
    EXPECT_FALSE(NoneOfTheKind(g, c.reward));
    // 0.05 s out at 18 units a second, along the curve.
    const float left = (flying.position().xy() - target).Length();
    EXPECT_GT(left, 0.4f);
    EXPECT_LT(left, 1.4f);
    EXPECT_EQ(balance.Now(), before);

    g.StepSeconds(0.1);
    EXPECT_TRUE(NoneOfTheKind(g, c.reward));
    EXPECT_TRUE(g.popup->CheckIfEmpty());
    EXPECT_EQ(balance.Now(), before + c.credited);
    EXPECT_EQ(balance.Saved(), before + c.credited);
    EXPECT_EQ(balance.Shown(), std::to_string(before + c.credited));
    // Another second without a change shows that the credit is given once and not again in later
    // frames.
    g.StepSeconds(1);
    EXPECT_EQ(balance.Now(), before + c.credited);
  }
}

TEST(Popup, PresentButtonPopsInWhenAPresentIsFoundWhileItIsHidden) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  auto& button = g.screen->present->gameObject();
  ASSERT_FALSE(button.activeSelf());
  // Taken before CreatePresent, which shows the button and sets its scale to 0 for the pop.
  const Vec3 restingScale = button.transform().localScale;
  g.popup->CreatePresent(Target(g, Reward::PRESENT) - Vec2{0, 9});
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(button.transform().localScale.x, 0);
  g.StepSeconds(0.3);
  EXPECT_NEAR(button.transform().localScale.x, restingScale.x, 1e-4f);
  // The flight aims at the button's resting scale, not the 0 it popped from.
  g.StepSeconds(0.55);
  // 0.3 + 0.55 = 0.85 s have passed, 0.05 s short of the arrival at 0.9 s, so the present still
  // exists and is close to its final size.
  ASSERT_EQ(g.popup->presentsContainer->childCount(), 1);
  EXPECT_NEAR(g.popup->presentsContainer->GetChild(0)->transform().localScale.x, 0.9f * restingScale.x,
              0.05f * restingScale.x);
}

TEST(Popup, ClearInFlightCreditsNothing) {
  struct Case {
    const char* name;
    Reward reward;
    double clearAfter;  // seconds; the flight from 9 units ends at 0.9 or 1.1 s
  };
  // One frame at 60 steps a second. 0.9 - 1/60 is about 0.883 s, the last moment at which a
  // present can still be cleared.
  const double frame = 1.0 / 60;
  const Case cases[] = {
      {"present while popping", Reward::PRESENT, 0.2},
      {"present in the frame before it arrives", Reward::PRESENT, 0.9 - frame},
      {"highlighter in flight", Reward::HIGHLIGHTER, 0.8},
      {"highlighter in the frame before it arrives", Reward::HIGHLIGHTER, 1.1 - frame},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
    const Balance balance{g, c.reward};
    const int before = balance.Now();
    const int savedBefore = balance.Saved();
    Create(g, c.reward, Target(g, c.reward) - Vec2{9, 0});
    // A word and a quest badge join the reward so that Clear has several kinds to remove at once.
    g.popup->OnCorrectSelection("MONKEY", Constants::COLOR_GREEN);
    g.popup->CreateQuest({0, 0});
    g.StepSeconds(c.clearAfter);
    // The reward must still be under way here, or Clear would have nothing to cancel and the
    // checks below would prove nothing.
    ASSERT_FALSE(NoneOfTheKind(g, c.reward));
    g.popup->Clear();
    // Emptiness is checked after one more frame, not right after Clear returns.
    g.game.harness().Step();
    EXPECT_TRUE(g.popup->CheckIfEmpty());
    // Two seconds outlast both arrival times, so a credit that survived Clear would show up by
    // now.
    g.StepSeconds(2);
    EXPECT_EQ(balance.Now(), before);
    EXPECT_EQ(balance.Saved(), savedBefore);
  }
}

TEST(Popup, TwoQuickFindsAreCreditedEachOnItsOwnArrival) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  const Balance presents{g, Reward::PRESENT};
  const int before = presents.Now();
  const Vec2 target = Target(g, Reward::PRESENT);
  g.popup->CreatePresent(target - Vec2{9, 0});  // arrives at 0.9 s
  g.StepSeconds(0.1);
  g.popup->CreatePresent(target - Vec2{0, 18});  // 0.1 + 0.4 + 1 = 1.5 s
  // Now at 1.05 s: the first present has landed and the second, which has 18 units to cover, is
  // still flying.
  g.StepSeconds(0.95);
  EXPECT_EQ(presents.Now(), before + 1);
  EXPECT_EQ(g.popup->presentsContainer->childCount(), 1);
  EXPECT_FALSE(g.popup->CheckIfPresentsEmpty());
  // At 1.45 s, 0.05 s before the second arrival, the count must not have moved yet.
  g.StepSeconds(0.4);
  EXPECT_EQ(presents.Now(), before + 1);
  g.StepSeconds(0.15);
  EXPECT_EQ(presents.Now(), before + 2);
  EXPECT_TRUE(g.popup->CheckIfPresentsEmpty());
}

TEST(Popup, FoundWordRisesOutOfWordBoardsOnly) {
  struct Case {
    const char* category;
    int cols, rows, count;
    bool isShown;
  };
  for (const Case& c : {Case{"animals", 11, 11, 10, true}, Case{"animalemojis", 5, 5, 6, false}}) {
    SCOPED_TRACE(c.category);
    GameBoard g;
    ASSERT_TRUE(g.SetPuzzle(c.category, c.cols, c.rows, c.count));
    // On the emoji board the call is made all the same; what is checked is that it leaves the
    // words container empty.
    g.popup->OnCorrectSelection(c.isShown ? "MONKEY" : "3-12", Constants::COLOR_ORANGE);
    ASSERT_EQ(g.popup->wordsContainer->childCount(), c.isShown ? 1 : 0);
    EXPECT_EQ(g.popup->CheckIfEmpty(), !c.isShown);
    if (!c.isShown) continue;
    auto* word = g.popup->wordsContainer->GetChild(0)->GetComponent<GameScreen::PopupWord>();
    ASSERT_NE(word, nullptr);
    ASSERT_NE(word->text, nullptr);
    EXPECT_EQ(word->text->text, "MONKEY");
    EXPECT_EQ(word->text->color, Constants::COLOR_ORANGE);
    const float t = g.board->tileScale;
    EXPECT_FLOAT_EQ(word->transform().localScale.x, t);
    const Vec3 boardPos = g.board->transform().position();
    // The rise goes from the board's centre to 0.9 of its half height, so the midpoint checked
    // below lies 0.45 of the half height above the centre.
    const float top = boardPos.y + 0.9f * g.board->halfHeight;
    EXPECT_NEAR(word->transform().position().y, boardPos.y, 1e-4f);
    g.StepSeconds(0.5);  // halfway up, still whole
    EXPECT_NEAR(word->transform().position().y, (boardPos.y + top) / 2, 0.1f);
    EXPECT_NEAR(word->text->color.a, 1.0f, 0.05f);
    // 0.75 s in total. The word is whole at 0.5 s and half faded here, and the last step to 1.05 s
    // goes past its end.
    g.StepSeconds(0.25);  // fading
    EXPECT_NEAR(word->text->color.a, 0.5f, 0.1f);
    g.StepSeconds(0.3);
    EXPECT_TRUE(g.popup->CheckIfEmpty());
  }
}

TEST(Popup, QuestBadgeWaitsRisesAndFadesCreditingNothing) {
  GameBoard g;
  ASSERT_TRUE(g.SetPuzzle("animals", 11, 11, 10));
  const int presents = g.retention->GetPresentCount(), highlighters = g.retention->GetHighlighterCount();
  const Vec2 start{1.5f, -2};
  g.popup->CreateQuest(start);
  ASSERT_EQ(g.popup->questsContainer->childCount(), 1);
  auto* quest = g.popup->questsContainer->GetChild(0)->GetComponent<GameScreen::PopupQuest>();
  ASSERT_NE(quest, nullptr);
  // The badge is 0.2 larger than the tile scale by addition, not by a factor, and its rise is
  // measured in this size.
  const float q = g.board->tileScale + 0.2f;
  EXPECT_FLOAT_EQ(quest->transform().localScale.x, q);
  // The badge has to stay put and opaque for this long. Rise and fade then run together: half done
  // at 0.85 s, gone at 1.05 s.
  g.StepSeconds(0.65);
  EXPECT_NEAR(quest->transform().position().y, start.y, 1e-4f);
  EXPECT_EQ(quest->sprite->color.a, 1.0f);
  g.StepSeconds(0.2);  // half of the rise
  EXPECT_NEAR(quest->transform().position().y, start.y + 1.25f * q, 0.15f * q);
  EXPECT_NEAR(quest->sprite->color.a, 0.5f, 0.15f);
  EXPECT_FALSE(g.popup->CheckIfEmpty());
  g.StepSeconds(0.2);
  EXPECT_TRUE(g.popup->CheckIfEmpty());
  EXPECT_EQ(g.retention->GetPresentCount(), presents);
  EXPECT_EQ(g.retention->GetHighlighterCount(), highlighters);
}
