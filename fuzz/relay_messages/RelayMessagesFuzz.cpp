// A message received from the push relay, as text: read into a registration, a push or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/MessagingRelay.h"
#include "platform/system/Log.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::Log::SetQuiet(true);
  (void)Platform::MessagingRelay::Read(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
