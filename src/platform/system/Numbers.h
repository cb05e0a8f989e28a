#pragma once
// Numbers read from files and from other players, turned into integers exactly or not at all
// (no rounding, wrapping or undefined cast), and counters that stop at their bounds.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/system/Json.h"

namespace Tessarine::Platform {

template <typename T>
concept WholeNumberType = std::integral<T> && !std::same_as<T, bool>;

// d as an Int when it is a whole number inside Int's range. The bounds are exact powers of two:
// (double)INT64_MAX rounds up to 2^63, which no int64 holds.
template <WholeNumberType Int>
std::optional<Int> WholeNumberFromDouble(double d) {
  constexpr int bits = std::numeric_limits<Int>::digits;  // value bits: 63 for int64, 64 for uint64
  constexpr double end = static_cast<double>(std::make_unsigned_t<Int>{1} << (bits - 1)) * 2.0;  // 2^bits
  constexpr double start = std::is_signed_v<Int> ? -end : 0.0;
  if (!(d >= start && d < end)) return std::nullopt;  // NaN fails here too
  if (std::trunc(d) != d) return std::nullopt;
  return static_cast<Int>(d);
}

// A JSON integer as an Int when Int holds it; a float or any other value gives nothing.
template <WholeNumberType Int>
std::optional<Int> IntegerFromJson(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto u = value.get<uint64_t>();
    return std::in_range<Int>(u) ? std::optional<Int>(static_cast<Int>(u)) : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto i = value.get<int64_t>();
    return std::in_range<Int>(i) ? std::optional<Int>(static_cast<Int>(i)) : std::nullopt;
  }
  return std::nullopt;
}

// A JSON number as an Int when it is a whole number Int holds: an integer, or a float with no
// fraction part (3.0). A float beyond 2^53 is refused: it stands for many whole numbers (the
// parser reads -9223372036854775809 as -2^63), so which one was written is not known.
template <WholeNumberType Int>
std::optional<Int> WholeNumberFromJson(const Json& value) {
  if (!value.is_number_float()) return IntegerFromJson<Int>(value);
  constexpr double exactLimit = 9007199254740992.0;  // 2^53
  const double d = value.get<double>();
  if (!(std::fabs(d) <= exactLimit)) return std::nullopt;
  return WholeNumberFromDouble<Int>(d);
}

// a + b held at Int's bounds instead of overflowing.
template <WholeNumberType Int>
Int SaturatingAdd(Int a, std::type_identity_t<Int> b) {
  constexpr Int hi = std::numeric_limits<Int>::max();
  if (b > 0 && a > hi - b) return hi;
  if constexpr (std::is_signed_v<Int>) {
    constexpr Int lo = std::numeric_limits<Int>::min();
    if (b < 0 && a < lo - b) return lo;
  }
  return static_cast<Int>(a + b);
}

// a - b held at Int's bounds instead of overflowing.
template <WholeNumberType Int>
Int SaturatingSub(Int a, std::type_identity_t<Int> b) {
  if constexpr (std::is_signed_v<Int>) {
    constexpr Int lo = std::numeric_limits<Int>::min();
    constexpr Int hi = std::numeric_limits<Int>::max();
    if (b < 0 && a > hi + b) return hi;
    if (b > 0 && a < lo + b) return lo;
    return static_cast<Int>(a - b);
  } else {
    return a < b ? Int{0} : static_cast<Int>(a - b);
  }
}

// a * b held at Int's bounds instead of overflowing.
template <WholeNumberType Int>
Int SaturatingMul(Int a, std::type_identity_t<Int> b) {
  Int product{};
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  if constexpr (std::is_signed_v<Int>)
    if ((a < 0) != (b < 0)) return std::numeric_limits<Int>::min();
  return std::numeric_limits<Int>::max();
}

// A balance after a grant: a grant of 0 or less changes nothing (it never takes away), and the
// balance stops at Int's maximum.
template <WholeNumberType Int>
Int Granted(Int balance, std::type_identity_t<Int> amount) {
  return amount > 0 ? SaturatingAdd(balance, amount) : balance;
}

// A balance after a spend: a spend of 0 or less changes nothing, and the balance stops at 0.
template <WholeNumberType Int>
Int Spent(Int balance, std::type_identity_t<Int> amount) {
  if (amount <= 0) return balance;
  return balance > amount ? static_cast<Int>(balance - amount) : Int{0};
}

}  // namespace Tessarine::Platform
