/*
 * Checks the two random sources that stand behind one drawing interface, and the engine under the
 * seeded one. SeededRandom is tested by drawing many values and checking bounds, coverage and
 * repeatability. MersenneTwister64 is run in step with std::mt19937_64, so a wrong number shows at
 * the draw where it first appears. ScriptedRandom hands back a list prepared beforehand and throws
 * std::logic_error when a draw does not fit the next entry.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <stdexcept>

#include "platform/system/MersenneTwister64.h"
#include "platform/system/Random.h"

using namespace Tessarine::Platform;

namespace {

TEST(SeededRandom, IntegerDrawsCoverTheRangeAndNeverItsUpperBound) {
  struct Case {
    int min, max;
  };
  // The ranges include one that crosses zero and one with a single value: {-3, 4} must yield the
  // seven values -3 to 3, and {10, 11} only 10.
  for (const Case& c : {Case{0, 2}, Case{-3, 4}, Case{10, 11}, Case{0, 30}}) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    SeededRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Every draw has already passed the bounds, so the set reaches max - min only if no value was
    // missed. The seed is fixed, so the outcome is the same on every run.
    EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min);
  }
  SeededRandom random(7);
  EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives its lower bound";
  EXPECT_EQ(random.Range(5, 3), 5);
}

TEST(SeededRandom, FloatDrawsStayWithinZeroAndOneAndTheSameSeedRepeats) {
  SeededRandom a(42), b(42);
  // Each starts at the opposite end of the range, so the draws themselves have to pull them apart.
  float low = 1, high = 0;
  for (int i = 0; i < 5000; ++i) {
    const float v = a.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    ASSERT_EQ(v, b.Value());
    low = std::min(low, v);
    high = std::max(high, v);
    // Both generators must make this draw, or b would fall out of step with a and the next Value
    // comparison would fail.
    const float r = a.Range(2.0f, 4.0f);
    ASSERT_GE(r, 2.0f);
    ASSERT_LE(r, 4.0f);
    (void)b.Range(2.0f, 4.0f);
  }
  EXPECT_LT(low, 0.01f);
  EXPECT_GT(high, 0.99f);
  a.Seed(3);
  b.Seed(3);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

// The game's engine must hand out the standard twister's numbers, or every seed would give new
// boards: several twists' worth for seeds at the edges, after a reseed, and the standard's own
// check that the 10000th number from the default seed is 9981545732273789042.
TEST(SeededRandom, EngineGivesTheStandardTwistersNumbers) {
  for (const uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{5489}, uint64_t{0x9E3779B97F4A7C15}, ~uint64_t{0}}) {
    SCOPED_TRACE(seed);
    MersenneTwister64 engine(seed);
    std::mt19937_64 reference(seed);
    // The twister refills 312 numbers at a time, so 1000 draws reach into the fourth block.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(engine(), reference()) << "number " << i;
    // The reseed comes in the middle of a block (1000 = 3 * 312 + 64), so leftover numbers must be
    // dropped. For the largest seed the unsigned sum wraps round to 6.
    engine.seed(seed + 7);
    reference.seed(seed + 7);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(engine(), reference()) << "number " << i << " after a reseed";
  }
  MersenneTwister64 standard;
  for (int i = 1; i < 10000; ++i) standard();
  EXPECT_EQ(standard(), 9981545732273789042u);
}

TEST(ScriptedRandom, ReturnsItsScriptAndChecksEveryDraw) {
  ScriptedRandom random;
  // Entries are used up in the order they were added, so the draws below must follow the same
  // order and kinds.
  random.Int(2).Float(1.0f).Int(0).Float(0.0f);
  EXPECT_EQ(random.Range(0, 3), 2);
  // A scripted float is a fraction of the range, not the result: 2 + 1.0 * (4 - 2) = 4.
  EXPECT_EQ(random.Range(2.0f, 4.0f), 4.0f) << "a float range includes its upper end";
  EXPECT_EQ(random.Range(0, 1), 0);
  EXPECT_EQ(random.Value(), 0.0f);
  EXPECT_EQ(random.Remaining(), 0u);
  EXPECT_EQ(random.drawCount(), 4);

  struct Case {
    const char* what;
    void (*script)(ScriptedRandom&);
    void (*draw)(ScriptedRandom&);
  };
  const Case faults[] = {
      {"the upper bound of an integer range", [](ScriptedRandom& r) { r.Int(3); },
       [](ScriptedRandom& r) { (void)r.Range(0, 3); }},
      {"below the range", [](ScriptedRandom& r) { r.Int(-1); }, [](ScriptedRandom& r) { (void)r.Range(0, 3); }},
      {"an empty range scripted to anything but its lower bound", [](ScriptedRandom& r) { r.Int(5); },
       [](ScriptedRandom& r) { (void)r.Range(4, 4); }},
      {"a float where an integer is drawn", [](ScriptedRandom& r) { r.Float(0.5f); },
       [](ScriptedRandom& r) { (void)r.Range(0, 3); }},
      {"an integer where a float is drawn", [](ScriptedRandom& r) { r.Int(1); },
       [](ScriptedRandom& r) { (void)r.Value(); }},
      {"a float above 1", [](ScriptedRandom& r) { r.Float(1.5f); }, [](ScriptedRandom& r) { (void)r.Value(); }},
      {"a draw past the end of the script", [](ScriptedRandom&) {}, [](ScriptedRandom& r) { (void)r.Value(); }},
  };
  for (const Case& c : faults) {
    SCOPED_TRACE(c.what);
    ScriptedRandom r;
    c.script(r);
    EXPECT_THROW(c.draw(r), std::logic_error);
  }
}

}  // namespace
