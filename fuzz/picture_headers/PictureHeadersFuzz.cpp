// A picture file from another player: the size its header declares, and for a small one the
// decoder's own reading of it, which must never be larger than what the header declared.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/render/PictureHeader.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto declared = Platform::ReadPictureSize(bytes);
  // Only what the header bounds is decoded, as the game does, and only small pictures here.
  if (!declared || declared->width == 0 || declared->height == 0 || declared->width > 256 || declared->height > 256)
    return 0;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return 0;
  if (SDL_Surface* loaded = IMG_Load_RW(rw, 1)) {
    if (static_cast<uint32_t>(loaded->w) > declared->width || static_cast<uint32_t>(loaded->h) > declared->height)
      std::abort();
    SDL_FreeSurface(loaded);
  }
  return 0;
}
