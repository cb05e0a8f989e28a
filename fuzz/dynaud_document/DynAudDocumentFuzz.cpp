// The promotional dialog's document from remote configuration, read and checked as a parse of
// the dialog does, with the colouring of its texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/DynAudDocument.h"
#include "platform/system/Log.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Platform::Log::SetQuiet(true);
  DialogsScreen::DynAudDocument document;
  (void)DialogsScreen::ParseDynAudDocument(std::string_view(reinterpret_cast<const char*>(data), size), document);
  return 0;
}
