// The remote configuration's cache of the last fetch as the input's bytes; a cache that is not
// used sends the fetch on to a small values file, which then replaces it.
#include <cstddef>
#include <cstdint>

#include "common/RemoteFetch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tessarine::Fuzz::FetchAndActivate(std::string(reinterpret_cast<const char*>(data), size),
                                    R"({"present_frequency": 20, "message_text": "Hello"})");
  return 0;
}
