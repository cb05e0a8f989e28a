#pragma once
// The JSON model of the whole program: member order is kept, since file order is behaviour
// (display order, first match). Compact printing is Json::dump() with no indent.
#include <nlohmann/json.hpp>

namespace Tessarine::Platform {
using Json = nlohmann::ordered_json;
}  // namespace Tessarine::Platform
