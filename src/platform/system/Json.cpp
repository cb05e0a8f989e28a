#include "platform/system/Json.h"

namespace Tessarine::Platform {

namespace {

// The byte (from 1) at which arrays and objects first nest deeper than the limit, if they do.
// Brackets inside strings do not count. The scan agrees with the parser on every text the parser
// reads without error, so the parser never goes deeper than a scan that passed.
std::optional<size_t> FirstTooDeep(std::string_view text) {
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
      if (++depth > JSON_MAX_DEPTH) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, JsonError* error, const Json::parser_callback_t& watch) {
  // Checked before parsing: the parser copies the members of an object that grows, and a copy of
  // a deep member would overflow the stack before the parse ends.
  if (const auto byte = FirstTooDeep(text)) {
    if (error)
      *error = {"parse error at byte " + std::to_string(*byte) + ": arrays and objects nest deeper than " +
                    std::to_string(JSON_MAX_DEPTH) + " levels",
                *byte};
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
