#pragma once
// The one reader of JSON that comes from outside the program (a stored record, a reply, the
// other player, the relay): it never throws. A member that is missing, a value of another type or
// a number its type does not hold all read as the caller's default, so a damaged record behaves
// as an absent one. Json's own value(), at() and get<>() throw on such input and are not used on it.
#include <cmath>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/Json.h"
#include "platform/system/Numbers.h"

namespace Tessarine::Platform {

// The member named key, or nothing when value is not an object or has no such member.
inline const Json* JsonMember(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  const auto found = value.find(key);
  return found == value.end() ? nullptr : &*found;
}

// The member named key when it is an object (or an array), or nothing.
inline const Json* JsonObjectMember(const Json& value, std::string_view key) {
  const Json* member = JsonMember(value, key);
  return member && member->is_object() ? member : nullptr;
}
inline const Json* JsonArrayMember(const Json& value, std::string_view key) {
  const Json* member = JsonMember(value, key);
  return member && member->is_array() ? member : nullptr;
}

// value as a T, or fallback when it is not one: a bool only from true/false, a string only from a
// string, an integer only from a whole number the integer type holds (3 or 3.0, not 3.5, "3" or
// 2^31 for an int), a floating-point number from any finite number.
template <typename T>
T JsonAs(const Json& value, T fallback) {
  if constexpr (std::same_as<T, bool>) {
    return value.is_boolean() ? value.get<bool>() : fallback;
  } else if constexpr (std::same_as<T, std::string>) {
    return value.is_string() ? value.get<std::string>() : fallback;
  } else if constexpr (WholeNumberType<T>) {
    return WholeNumberFromJson<T>(value).value_or(fallback);
  } else if constexpr (std::floating_point<T>) {
    if (!value.is_number()) return fallback;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return fallback;
    return static_cast<T>(d);
  } else {
    static_assert(!sizeof(T), "JsonAs reads bools, strings and numbers");
  }
}
inline std::string JsonAs(const Json& value, const char* fallback) { return JsonAs(value, std::string(fallback)); }

// The member named key as a T, or fallback when it is missing or not a T (see JsonAs).
template <typename T>
T JsonRead(const Json& value, std::string_view key, T fallback) {
  const Json* member = JsonMember(value, key);
  return member ? JsonAs(*member, std::move(fallback)) : fallback;
}
inline std::string JsonRead(const Json& value, std::string_view key, const char* fallback) {
  return JsonRead(value, key, std::string(fallback));
}

}  // namespace Tessarine::Platform
