#pragma once
// The JSON model of the whole program: member order is kept, since file order is behaviour
// (display order, first match), and a member is found by name in log time however large its
// object. Compact printing is Json::dump() with no indent.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/system/JsonObject.h"

namespace Tessarine::Platform {
using Json = nlohmann::basic_json<IndexedOrderedMap>;

// How deeply arrays and objects may nest in JSON read from outside. Copying and printing a value
// recurse once per level (and so does parsing, which copies an object's members as it grows), so
// a document nested some tens of thousands of levels overflows the stack. The game's own files
// reach 11 levels (the game scene: objects within children arrays) and the save 5; 128 leaves
// room for layouts ten times deeper, while 128 levels take a small part of any thread's stack.
inline constexpr int JSON_MAX_DEPTH = 128;

// The largest JSON text read from outside, and the most members one object of it may hold. The
// game's own documents stay far below both (the largest layout is about 100 KB, the largest object
// a few hundred members); a stored file or a reply beyond them is damaged or hostile, and refusing
// it before parsing keeps a start from spending its memory and time on it.
inline constexpr size_t JSON_MAX_BYTES = 4u << 20;
inline constexpr size_t JSON_MAX_MEMBERS = 50000;

// Why a text was not taken as JSON: the parser's message and the byte it stopped at (from 1).
struct JsonError {
  std::string message;
  size_t byte = 0;
};

// Parses JSON that comes from outside the program (a file, a setting, the network, the other
// player): nothing, with the error when asked for, for a text that is not JSON, nests deeper
// than JSON_MAX_DEPTH, is longer than JSON_MAX_BYTES or has an object of more than
// JSON_MAX_MEMBERS members. A watch callback sees the parse as Json::parse's does.
std::optional<Json> ParseJson(std::string_view text, JsonError* error = nullptr,
                              const Json::parser_callback_t& watch = nullptr);

}  // namespace Tessarine::Platform
