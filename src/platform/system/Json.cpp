#include "platform/system/Json.h"

#include <array>

namespace Tessarine::Platform {

namespace {

// Where a text passes a limit before it is parsed: the byte (from 1) and what was passed.
struct OverLimit {
  size_t byte;
  std::string what;
};

// The first byte at which arrays and objects nest deeper than the limit, or an object holds more
// members than the limit, if there is one. Brackets and commas inside strings do not count. The
// scan agrees with the parser on every text the parser reads without error, so the parser never
// goes deeper or wider than a scan that passed.
std::optional<OverLimit> FirstOverLimit(std::string_view text) {
  // Per open level: whether it is an object, and the commas seen in it so far.
  std::array<std::pair<bool, size_t>, JSON_MAX_DEPTH + 1> levels{};
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JSON_MAX_DEPTH)
        return OverLimit{i + 1, "arrays and objects nest deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels"};
      levels[static_cast<size_t>(depth)] = {c == '{', 0};
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (c == ',' && depth > 0) {
      auto& [isObject, commas] = levels[static_cast<size_t>(depth)];
      if (isObject && ++commas >= JSON_MAX_MEMBERS)
        return OverLimit{i + 1, "an object holds more than " + std::to_string(JSON_MAX_MEMBERS) + " members"};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonError* error, const Json::parser_callback_t& watch) {
  if (text.size() > JSON_MAX_BYTES) {
    if (error)
      *error = {"the text is longer than " + std::to_string(JSON_MAX_BYTES) + " bytes", JSON_MAX_BYTES + 1};
    return std::nullopt;
  }
  // Checked before parsing: the parser copies the members of an object that grows, and a copy of
  // a deep member would overflow the stack before the parse ends.
  if (const auto over = FirstOverLimit(text)) {
    if (error) *error = {"parse error at byte " + std::to_string(over->byte) + ": " + over->what, over->byte};
    return std::nullopt;
  }
  try {
    return Json::parse(text.begin(), text.end(), watch);
  } catch (const Json::parse_error& e) {
    if (error) *error = {e.what(), e.byte};
  } catch (const Json::exception& e) {
    if (error) *error = {e.what(), 0};
  }
  return std::nullopt;
}

}  // namespace Tessarine::Platform
