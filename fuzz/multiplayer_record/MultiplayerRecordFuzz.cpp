// The match record received from the other player, as text: parsed, then read into a board.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gamescreen/MultiplayerGameData.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)GameScreen::ParseMultiplayerGameDataText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
