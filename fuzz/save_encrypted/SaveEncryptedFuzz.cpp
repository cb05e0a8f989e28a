// The saved state's start-up load on a state file encrypted under the game's key, whose
// decrypted text is the input: what the reader meets after a successful decryption.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/SaveStart.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tessarine::Fuzz::StartWithStateFile([&](const Tessarine::Retention::RetentionManager& retention) {
    return retention.EncryptAES(std::string_view(reinterpret_cast<const char*>(data), size));
  });
  return 0;
}
