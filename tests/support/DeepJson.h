#pragma once
// JSON values nested deep, for the readers of files and records from outside: each reader places
// them inside its own document and expects an ordinary refusal, never a crash.
#include <string>
#include <vector>

#include "platform/system/Json.h"

namespace Tessarine::Tests {

// So many arrays one inside another round a 1: [[1]] for 2.
inline std::string NestedArrays(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// So many objects one inside another round a 1: {"d":{"d":1}} for 2.
inline std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"d":)";
  return text + "1" + std::string(depth, '}');
}

struct DeepValue {
  const char* name;
  std::string text;
};

// Values that make a document too deep when placed `outer` levels down in it (inside `outer`
// arrays and objects; 0 for the whole document).
inline std::vector<DeepValue> TooDeepValues(int outer) {
  const int pastTheLimit = Platform::JSON_MAX_DEPTH + 1 - outer;
  return {
      {"arrays 100,000 deep", NestedArrays(100'000)},
      {"objects 100,000 deep", NestedObjects(100'000)},
      {"arrays one level past the limit", NestedArrays(pastTheLimit)},
      {"objects one level past the limit", NestedObjects(pastTheLimit)},
  };
}

// The deepest value a document still reads with when placed `outer` levels down in it.
inline std::string DeepestReadableValue(int outer) { return NestedObjects(Platform::JSON_MAX_DEPTH - outer); }

}  // namespace Tessarine::Tests
