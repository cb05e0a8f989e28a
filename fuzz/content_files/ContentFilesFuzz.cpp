// A packaged content file of the input's bytes through the loader's parse, then through the
// reader of every kind of content file, as each would read it. A reader may refuse the file
// only with the error that names it: anything else escapes and is a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/ContentFiles.h"
#include "platform/motion/Clock.h"

using namespace Tessarine;
using namespace Tessarine::Content;

namespace {

template <typename Read>
void Refusable(Read read) {
  try {
    read();
  } catch (const ContentFileError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string address = CategoryDefsAddress("en");
  Platform::Json file;
  try {
    file = ParseContentJson(std::string_view(reinterpret_cast<const char*>(data), size), address);
  } catch (const ContentFileError&) {
    return 0;
  }
  const Platform::VirtualClock clock;
  Refusable([&] { ParseCategoryDefs(file, address); });
  Refusable([&] { ParseStringTable(file, address); });
  Refusable([&] { ParseCategoryWords(file, address); });
  Refusable([&] { ParseReleaseSchedule(file, address, clock); });
  Refusable([&] { ParseChallenges(file, address); });
  return 0;
}
