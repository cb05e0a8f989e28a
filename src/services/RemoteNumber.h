#pragma once
// Remote-configuration numbers as the invariant culture reads them.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace Tessarine::Services {

inline bool IsRemoteBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A decimal integer: blanks around it and one optional sign; none when it does not fit T.
template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
  while (!text.empty() && IsRemoteBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsRemoteBlank(text.back())) text.remove_suffix(1);
  bool isNegative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    isNegative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  const std::string number = (isNegative ? "-" : "") + std::string(text);
  T value{};
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;  // out of range
  return value;
}

}  // namespace Tessarine::Services
