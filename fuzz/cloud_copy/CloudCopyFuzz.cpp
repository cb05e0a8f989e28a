// The cloud-save reply body of a sign-in, as text: parsed, then applied to a new player's state
// through the setters as the account's sign-in does, and saved.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "common/Scratch.h"
#include "platform/system/Json.h"
#include "retention/RetentionHarness.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto copy = Platform::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!copy || !copy->is_object()) return 0;
  Tests::RetentionRun run(Fuzz::Scratch().Fresh("cloud"));
  run.WithNewRecord();
  try {
    run.retention->OverwriteLocalGamePropsWithCloudData(*copy);
  } catch (const Retention::CloudCopyError&) {
    return 0;  // refused whole, as the sign-in refuses it
  }
  run.retention->SaveLocalData();
  return 0;
}
