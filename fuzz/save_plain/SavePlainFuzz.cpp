// The saved state's start-up load on a state file of the input's bytes as they are: a plain
// JSON file of an earlier version, or text that is neither that nor encrypted.
#include <cstddef>
#include <cstdint>

#include "common/SaveStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tessarine::Fuzz::StartWithStateFile(
      [&](const auto&) { return std::string(reinterpret_cast<const char*>(data), size); });
  return 0;
}
