#pragma once
// HTML colour texts ("#RRGGBB", "#RGB", "#RRGGBBAA", "#RGBA" or a colour name) read at compile
// time, so the colour tables of Constants are plain data.
#include <array>
#include <optional>
#include <string_view>

#include "platform/scene/Math.h"

namespace Tessarine::Core {

namespace HtmlColorDetail {

constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

struct NamedColor {
  std::string_view name;
  std::string_view hex;
};

// The colour names an HTML colour text may use.
inline constexpr std::array<NamedColor, 22> NAMED_COLORS{{
    {"red", "#ff0000"},    {"cyan", "#00ffff"},      {"blue", "#0000ff"},    {"darkblue", "#0000a0"},
    {"lightblue", "#add8e6"}, {"purple", "#800080"}, {"yellow", "#ffff00"},  {"lime", "#00ff00"},
    {"fuchsia", "#ff00ff"}, {"white", "#ffffff"},    {"silver", "#c0c0c0"},  {"grey", "#808080"},
    {"black", "#000000"},  {"orange", "#ffa500"},    {"brown", "#a52a2a"},   {"maroon", "#800000"},
    {"green", "#008000"},  {"olive", "#808000"},     {"navy", "#000080"},    {"teal", "#008080"},
    {"aqua", "#00ffff"},   {"magenta", "#ff00ff"},
}};

constexpr std::optional<Platform::Color> ParseHex(std::string_view hex) {
  if (hex.empty() || hex[0] != '#') return std::nullopt;
  hex.remove_prefix(1);
  const size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::array<int, 4> bytes{0, 0, 0, 255};
  const bool shortForm = n <= 4;
  const size_t components = shortForm ? n : n / 2;
  for (size_t i = 0; i < components; ++i) {
    if (shortForm) {
      const int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      bytes[i] = d * 17;
    } else {
      const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i] = hi * 16 + lo;
    }
  }
  return Platform::Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                    static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
}

}  // namespace HtmlColorDetail

// The colour of an HTML colour text, or nothing when the text is not one.
constexpr std::optional<Platform::Color> ParseHtmlColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') return HtmlColorDetail::ParseHex(text);
  for (const auto& named : HtmlColorDetail::NAMED_COLORS)
    if (HtmlColorDetail::EqualsIgnoreCase(named.name, text)) return HtmlColorDetail::ParseHex(named.hex);
  return std::nullopt;
}

// A colour text that must be valid: a typo in a table fails the build.
consteval Platform::Color HtmlColor(std::string_view text) {
  const auto color = ParseHtmlColor(text);
  if (!color) throw "not an HTML colour";
  return *color;
}

}  // namespace Tessarine::Core
