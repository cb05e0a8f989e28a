// The match record received from the other player, as text: parsed, then read into a board.
#include <cstddef>
#include <cstdint>

#include "gamescreen/MultiplayerGameData.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Platform::Json record = Platform::Json::parse(data, data + size, nullptr, false);
  if (record.is_discarded()) return 0;
  (void)GameScreen::ParseMultiplayerGameData(record);
  return 0;
}
