#pragma once
// The JSON model of the whole program: member order is kept, since file order is behaviour
// (display order, first match). Compact printing is Json::dump() with no indent.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Tessarine::Platform {
using Json = nlohmann::ordered_json;

// How deeply arrays and objects may nest in JSON read from outside. Copying and printing a value
// recurse once per level (and so does parsing, which copies an object's members as it grows), so
// a document nested some tens of thousands of levels overflows the stack. The game's own files
// reach 11 levels (the game scene: objects within children arrays) and the save 5; 128 leaves
// room for layouts ten times deeper, while 128 levels take a small part of any thread's stack.
inline constexpr int JSON_MAX_DEPTH = 128;

// Why a text was not taken as JSON: the parser's message and the byte it stopped at (from 1).
struct JsonError {
  std::string message;
  size_t byte = 0;
};

// Parses JSON that comes from outside the program (a file, a setting, the network, the other
// player): nothing, with the error when asked for, for a text that is not JSON or nests deeper
// than JSON_MAX_DEPTH. A watch callback sees the parse as Json::parse's does.
std::optional<Json> ParseJson(std::string_view text, JsonError* error = nullptr,
                              const Json::parser_callback_t& watch = nullptr);

}  // namespace Tessarine::Platform
