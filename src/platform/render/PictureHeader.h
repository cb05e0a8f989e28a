#pragma once
// The width and height a picture file declares, read from its header without decoding it, so a
// picture from outside can be refused before the decoder spends its memory on it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tessarine::Platform {

struct PictureSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

// The size a PNG, JPEG, WebP or GIF file declares (for a GIF, the larger of its screen and its
// first frame); nothing for any other file or a header cut short.
std::optional<PictureSize> ReadPictureSize(std::string_view bytes);

}  // namespace Tessarine::Platform
