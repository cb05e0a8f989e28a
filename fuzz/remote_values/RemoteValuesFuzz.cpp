// The remote configuration's values file, the desktop's stand-in for the server's answer, as
// the input's bytes, with no cache.
#include <cstddef>
#include <cstdint>

#include "common/RemoteFetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tessarine::Fuzz::FetchAndActivate(std::nullopt, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
