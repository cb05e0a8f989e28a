// The robot's pace and the badges every player card shows, as tables.
#include <gtest/gtest.h>

#include "core/Constants.h"
#include "core/Helper.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/PlayerBadge.h"
#include "multiplayer/RobotPlayer.h"

namespace Tessarine::Tests {
namespace {

using Multiplayer::MultiplayerRobotMode;
using Multiplayer::RobotPlayer;
using Mode = MultiplayerRobotMode;

// The draw picks a point between the bounds of a range: low + (high - low) × draw, rounded to
// whole seconds. Passing it in, rather than drawing it at random, makes each delay exact, and
// draws of 0 and 1 give the bounds themselves.
TEST(RobotPace, TheDelayFollowsModeAndWordsFoundAndRoundsHalvesToEven) {
  struct Case {
    Mode mode;
    int n;
    double draw;
    int seconds;
  };
  // The last two rows tell the rounding rules apart: halves up would give 13 and 14, halves down
  // 12 and 13, to even 12 and 14. Both draws are exact in binary, so the products are true halves.
  const Case cases[] = {
      // n = 0 and n from 4 on: the slow range.
      {Mode::EASY, 0, 0, 25},    {Mode::EASY, 0, 1, 35},   {Mode::MEDIUM, 0, 0, 20}, {Mode::HARD, 0, 1, 25},
      {Mode::HARD, 4, 0, 15},    {Mode::MEDIUM, 9, 1, 30},
      // n = 1 and 3: the upper bound grows by 5; n = 2: the base range.
      {Mode::EASY, 1, 1, 20},    {Mode::MEDIUM, 3, 0, 7},  {Mode::HARD, 3, 1, 10},   {Mode::EASY, 2, 0, 12},
      {Mode::MEDIUM, 2, 1, 10},  {Mode::HARD, 2, 0, 2},
      // 12 + 8 × 0.0625 = 12.5 → 12 and 12 + 8 × 0.1875 = 13.5 → 14.
      {Mode::EASY, 1, 0.0625, 12}, {Mode::EASY, 1, 0.1875, 14},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RobotPlayer::WordDelaySeconds(c.mode, c.n, c.draw), c.seconds)
        << "mode " << static_cast<int>(c.mode) << ", n " << c.n << ", draw " << c.draw;
}

// Level 1 runs from 0 to 6 XP; from level 2 on, level n begins at n × (n + 1), so level 2 begins
// at 6 and level 3 at 12.
TEST(PlayerBadges, TheXPBadgeShowsLevelColourAndRing) {
  struct Case {
    int xp;
    bool visible;
    int level;
    // Angles of the two half rings: 180 is empty and 0 is full, and the right half fills first. 5
    // of 6 points fill the right half, and the left stands at 180 - 120 = 60.
    float right, left;
  };
  const Case cases[] = {
      {0, true, 1, 0, 0},             // the first point of a level: a full ring
      {5, true, 1, 0, 180 - 360 * (5.0f / 6 - 0.5f)},
      {6, true, 2, 0, 0},
      {7, true, 2, 180 - 360.0f / 6, 180},
      {-1, false, 0, 180, 180},       // missing: hidden
      {10100, true, 100, 0, 0},       // 100 × 101 begins level 100
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    const auto look = Multiplayer::XPBadgeFor(c.xp);
    EXPECT_EQ(look.isVisible, c.visible);
    // A hidden badge has no further look to keep, so its other values are not compared.
    if (!c.visible) continue;
    EXPECT_EQ(look.level, c.level);
    EXPECT_EQ(look.color, Core::Helper::GetColorFromLevelNum(c.level));
    EXPECT_NEAR(look.rightRingZ, c.right, 1e-3);
    EXPECT_NEAR(look.leftRingZ, c.left, 1e-3);
  }
}

// Both ends are measured against the level of the start XP, so 13 counts as a full level 2 and not
// as the beginning of level 3.
TEST(PlayerBadges, TheResultsRingCountsUpAgainstTheStartLevel) {
  struct Case {
    const char* name;
    int startXP, endXP;
    // The start is an angle, but the targets are the filled share of each half, from 0 to 1. Going
    // from 7 to 10 starts at 180 - 60 = 120, fills the right half to 1 and the left to 2 × (4/6 -
    // 1/2) = 1/3. At 6 the count starts from an empty ring, where the badge above shows a full
    // one.
    float startRightZ, rightTarget, leftTarget;
    bool movesRight, movesLeft, levelUp;
  };
  const Case cases[] = {
      // Level 2 runs from 6 to 12.
      {"within a level", 7, 10, 180 - 180 * (2.0f / 6), 1, 2 * (4.0f / 6 - 0.5f), true, true, false},
      {"within the first half", 6, 7, 180, 2.0f / 6, 0, true, false, false},
      {"over a level-up", 10, 13, 180 - 180, 1, 1, false, true, true},
      {"with nothing gained", 8, 8, 180 - 180 * (4.0f / 6), 2 * (2.0f / 6), 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ring = Multiplayer::XPRingCountUpFor(c.startXP, c.endXP);
    EXPECT_NEAR(ring.startRightZ, c.startRightZ, 1e-3);
    EXPECT_NEAR(ring.rightTarget, c.rightTarget, 1e-3);
    EXPECT_NEAR(ring.leftTarget, c.leftTarget, 1e-3);
    EXPECT_EQ(ring.movesRight, c.movesRight);
    EXPECT_EQ(ring.movesLeft, c.movesLeft);
    EXPECT_EQ(ring.isLevelUp(), c.levelUp);
  }
}

// The match is exact: another case or a trailing space makes it an ordinary name.
TEST(PlayerBadges, GuestNamesAreTheThreeLanguagesExactly) {
  for (const char* name : {"Guest", "Invitado", "Invité"}) EXPECT_TRUE(Multiplayer::IsGuestName(name)) << name;
  for (const char* name : {"guest", "Guest ", "", "Ann"}) EXPECT_FALSE(Multiplayer::IsGuestName(name)) << name;
  // With nullptr as the third argument the language key comes back instead of a text. The local
  // player's card says "you" even under a guest name.
  EXPECT_EQ(Multiplayer::CardName("Invitado", true, nullptr, "en"), "screen-multiplayer-you");
  EXPECT_EQ(Multiplayer::CardName("Guest", false, nullptr, "en"), "misc-guest");
  EXPECT_EQ(Multiplayer::CardName("Ann", false, nullptr, "en"), "Ann");
}

TEST(MatchPanelButtons, EachTypeHasItsLabelAndColour) {
  using Type = Multiplayer::MultiplayerMatchPanelActionButtonType;
  namespace C = Core::Constants;
  // The labels are language keys, not shown texts. Accepting and requesting share green, so the
  // colour alone does not tell the types apart.
  const std::tuple<Type, std::string, Platform::Color> cases[] = {
      {Type::ACCEPT_REMATCH, "misc-accept", C::COLOR_GREEN},
      {Type::DECLINE_REMATCH, "misc-decline", C::COLOR_RED},
      {Type::FIND_NEW_OPPONENT, "screen-multiplayer-find-new-opponent", C::COLOR_PURPLE},
      {Type::REQUEST_REMATCH, "screen-multiplayer-request-rematch", C::COLOR_GREEN},
  };
  for (const auto& [type, key, color] : cases) {
    const auto look = Multiplayer::ActionButtonLookFor(type);
    EXPECT_EQ(look.labelKey, key);
    EXPECT_EQ(look.color, color);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
