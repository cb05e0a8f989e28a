// The helpers' checks of texts from outside: a JSON document, the win or loss counts of a
// player's record, and an https address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/Helper.h"
#include "platform/system/Log.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::Log::SetQuiet(true);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Core::Helper::CheckIfValidJSON(text);
  (void)Core::Helper::GetTotalWinOrLossCountFromObj(text);
  (void)Core::Helper::CheckIfValidHttpsURL(text);
  return 0;
}
