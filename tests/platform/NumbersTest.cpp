/*
 * Checks the number helpers at the edges of their integer types, where a plain cast or operation
 * would overflow, wrap or round. Conversions from a double or from JSON answer with an empty
 * optional when the value doesn't fit, while sums, differences, products and balances are clamped
 * to the nearest bound. The tables and single checks are independent of each other and share only
 * the constants below.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/system/Numbers.h"

using namespace Tessarine::Platform;

namespace {

// Powers of two are exact as doubles, whereas I64_MAX and U64_MAX would round up to these very
// values. That makes them the first doubles too large for the two types.
constexpr double TWO_63 = 9223372036854775808.0;
constexpr double TWO_64 = 18446744073709551616.0;
constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();
constexpr int32_t I32_MIN = std::numeric_limits<int32_t>::min();
constexpr int32_t I32_MAX = std::numeric_limits<int32_t>::max();
constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();

}  // namespace

// Checked by value: the g++ sanitizer does not catch a double cast to an integer it overflows.
TEST(Numbers, DoubleBecomesAnIntegerOnlyWhenTheTypeHoldsItExactly) {
  // An empty optional means that the type must refuse the value.
  struct Case {
    const char* name;
    double value;
    std::optional<int32_t> asInt32;
    std::optional<int64_t> asInt64;
    std::optional<uint64_t> asUint64;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each bound is tested together with a neighbouring value. Doubles just below 2^63 lie 1024
  // apart, so the nearest is 9223372036854774784; just below 2^64 they lie 2048 apart, which gives
  // 18446744073709549568. Negative zero counts as 0 even for the unsigned type.
  const Case cases[] = {
      {"2^63, which (double)INT64_MAX rounds to", TWO_63, std::nullopt, std::nullopt, 9223372036854775808ULL},
      {"the largest double below 2^63", std::nextafter(TWO_63, 0.0), std::nullopt, 9223372036854774784LL,
       9223372036854774784ULL},
      {"-2^63", -TWO_63, std::nullopt, I64_MIN, std::nullopt},
      {"the next double below -2^63", std::nextafter(-TWO_63, -inf), std::nullopt, std::nullopt, std::nullopt},
      {"2^64", TWO_64, std::nullopt, std::nullopt, std::nullopt},
      {"the largest double below 2^64", std::nextafter(TWO_64, 0.0), std::nullopt, std::nullopt,
       18446744073709549568ULL},
      {"2^31", 2147483648.0, std::nullopt, 2147483648LL, 2147483648ULL},
      {"2^31 - 1", 2147483647.0, I32_MAX, 2147483647LL, 2147483647ULL},
      {"-2^31", -2147483648.0, I32_MIN, -2147483648LL, std::nullopt},
      {"-2^31 - 1", -2147483649.0, std::nullopt, -2147483649LL, std::nullopt},
      {"-1", -1.0, -1, -1, std::nullopt},
      {"-0.0", -0.0, 0, 0, 0},
      {"a fraction", 2.5, std::nullopt, std::nullopt, std::nullopt},
      {"1e300", 1e300, std::nullopt, std::nullopt, std::nullopt},
      {"infinity", inf, std::nullopt, std::nullopt, std::nullopt},
      {"NaN", nan, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // Names the case in a failure of any of the three checks below.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WholeNumberFromDouble<int32_t>(c.value), c.asInt32);
    EXPECT_EQ(WholeNumberFromDouble<int64_t>(c.value), c.asInt64);
    EXPECT_EQ(WholeNumberFromDouble<uint64_t>(c.value), c.asUint64);
  }
}

TEST(Numbers, JsonNumberBecomesAnIntegerOnlyWhenItNamesOneTheTypeHolds) {
  struct Case {
    const char* text;
    std::optional<int64_t> integer;  // IntegerFromJson<int64_t>: JSON integers only
    std::optional<int64_t> whole;    // WholeNumberFromJson<int64_t>: whole floats too
    std::optional<uint64_t> unsignedWhole;
  };
  // How the number is written matters: "3" would be a JSON integer, but "3.0" is a float and is
  // taken by the whole-number reader alone. Floats are taken up to 2^53, past which neighbouring
  // integers share one double, so 1e17 is refused although it would fit in an int64_t. Text,
  // booleans and null are never converted.
  const Case cases[] = {
      {"9223372036854775807", I64_MAX, I64_MAX, 9223372036854775807ULL},
      {"9223372036854775808", std::nullopt, std::nullopt, 9223372036854775808ULL},
      {"18446744073709551615", std::nullopt, std::nullopt, U64_MAX},
      {"-9223372036854775808", I64_MIN, I64_MIN, std::nullopt},
      {"-9223372036854775809", std::nullopt, std::nullopt, std::nullopt},  // parsed as the float -2^63
      {"9223372036854775808.0", std::nullopt, std::nullopt, std::nullopt},
      {"9007199254740992.0", std::nullopt, 9007199254740992LL, 9007199254740992ULL},  // 2^53: still exact
      {"1e17", std::nullopt, std::nullopt, std::nullopt},  // whole, but so are its neighbours
      {"-1", -1, -1, std::nullopt},
      {"3.0", std::nullopt, 3, 3},
      {"-0.0", std::nullopt, 0, 0},
      {"3.5", std::nullopt, std::nullopt, std::nullopt},
      {"1e300", std::nullopt, std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const Json value = Json::parse(c.text);
    EXPECT_EQ(IntegerFromJson<int64_t>(value), c.integer);
    EXPECT_EQ(WholeNumberFromJson<int64_t>(value), c.whole);
    EXPECT_EQ(WholeNumberFromJson<uint64_t>(value), c.unsignedWhole);
  }
  // 2^31 is a valid JSON integer but one more than int32_t holds; -2^31 is exactly its minimum.
  EXPECT_EQ(IntegerFromJson<int32_t>(Json::parse("2147483648")), std::nullopt);
  EXPECT_EQ(IntegerFromJson<int32_t>(Json::parse("-2147483648")), I32_MIN);
}

TEST(Numbers, SaturatingAddStopsAtTheBounds) {
  EXPECT_EQ(SaturatingAdd(I64_MAX, 1), I64_MAX);
  EXPECT_EQ(SaturatingAdd(I64_MAX - 1, 1), I64_MAX);
  EXPECT_EQ(SaturatingAdd(I64_MIN, -1), I64_MIN);
  EXPECT_EQ(SaturatingAdd(I32_MAX, 25), I32_MAX);
  // The maximum isn't sticky: adding a negative number comes back down from it.
  EXPECT_EQ(SaturatingAdd(I32_MAX, -25), I32_MAX - 25);
  // The exact sum would be I32_MIN - 7.
  EXPECT_EQ(SaturatingAdd(I32_MIN + 3, -10), I32_MIN);
  EXPECT_EQ(SaturatingAdd(40, 2), 42);
  EXPECT_EQ(SaturatingAdd(U64_MAX, uint64_t{1}), U64_MAX);
}

TEST(Numbers, DifferencesAndProductsStopAtTheBounds) {
  EXPECT_EQ(SaturatingSub(I64_MIN, 1), I64_MIN);
  EXPECT_EQ(SaturatingSub(I64_MAX, -1), I64_MAX);
  // Subtracting I64_MIN can't be done by adding its negation, since 2^63 doesn't fit in int64_t.
  // The exact result, 0 + 2^63, is one above the maximum and is clamped to it.
  EXPECT_EQ(SaturatingSub(int64_t{0}, I64_MIN), I64_MAX);
  EXPECT_EQ(SaturatingSub(int64_t{5}, I64_MIN), I64_MAX);
  EXPECT_EQ(SaturatingSub(I32_MIN + 1, 2), I32_MIN);
  EXPECT_EQ(SaturatingSub(10, 3), 7);
  // Plain unsigned arithmetic would wrap round to 2^64 - 2 here.
  EXPECT_EQ(SaturatingSub(uint64_t{3}, uint64_t{5}), 0u);
  // 46341 * 46342 = 2147534622, a little above I32_MAX = 2147483647; with one sign changed the
  // product falls below I32_MIN instead.
  EXPECT_EQ(SaturatingMul(46341, 46342), I32_MAX);
  EXPECT_EQ(SaturatingMul(-46341, 46342), I32_MIN);
  // The exact product is 2^31, one more than int32_t holds.
  EXPECT_EQ(SaturatingMul(I32_MIN, -1), I32_MAX);
  EXPECT_EQ(SaturatingMul(I64_MAX, int64_t{2}), I64_MAX);
  EXPECT_EQ(SaturatingMul(6, 7), 42);
}

// A grant never lowers a balance and stops at the maximum; a spend stops at 0.
TEST(Numbers, GrantsAndSpendsKeepABalanceInRange) {
  EXPECT_EQ(Granted(5, 3), 8);
  EXPECT_EQ(Granted(I32_MAX - 1, 3), I32_MAX);
  EXPECT_EQ(Granted(I32_MAX, I32_MAX), I32_MAX);
  // A negative grant is ignored and doesn't act as a spend; I32_MIN is included because it has no
  // positive counterpart in int32_t.
  EXPECT_EQ(Granted(5, -5), 5);
  EXPECT_EQ(Granted(5, I32_MIN), 5);
  EXPECT_EQ(Granted(5, 0), 5);
  EXPECT_EQ(Spent(5, 3), 2);
  // Spending more than the balance empties it: 5 - 9 gives 0, not -4.
  EXPECT_EQ(Spent(5, 9), 0);
  EXPECT_EQ(Spent(0, I32_MAX), 0);
  // Likewise a negative spend must not add to the balance.
  EXPECT_EQ(Spent(5, -3), 5);
  EXPECT_EQ(Spent(5, I32_MIN), 5);
}
