#include "platform/render/PictureHeader.h"

#include <webp/decode.h>

#include <algorithm>

namespace Tessarine::Platform {

namespace {

uint32_t Byte(std::string_view b, size_t at) { return static_cast<uint8_t>(b[at]); }
uint32_t BigEndian16(std::string_view b, size_t at) { return Byte(b, at) << 8 | Byte(b, at + 1); }
uint32_t BigEndian32(std::string_view b, size_t at) { return BigEndian16(b, at) << 16 | BigEndian16(b, at + 2); }
uint32_t LittleEndian16(std::string_view b, size_t at) { return Byte(b, at) | Byte(b, at + 1) << 8; }

std::optional<PictureSize> PngSize(std::string_view b) {
  // The signature, then the IHDR chunk first: length, type, width, height.
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  return PictureSize{BigEndian32(b, 16), BigEndian32(b, 20)};
}

std::optional<PictureSize> JpegSize(std::string_view b) {
  // Markers after the start of image, each with its length, up to the frame header (SOFn).
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xFF) return std::nullopt;
    const uint32_t marker = Byte(b, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (isFrame) {
      if (at + 9 > b.size()) return std::nullopt;
      return PictureSize{BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // end of image or data before a frame
    at += 2 + BigEndian16(b, at + 2);
  }
  return std::nullopt;
}

std::optional<PictureSize> GifSize(std::string_view b) {
  if (b.size() < 13) return std::nullopt;
  PictureSize size{LittleEndian16(b, 6), LittleEndian16(b, 8)};
  // The global colour table, then extension blocks up to the first image descriptor.
  size_t at = 13;
  if (Byte(b, 10) & 0x80) at += 3u << ((Byte(b, 10) & 0x07) + 1);
  while (at < b.size()) {
    if (Byte(b, at) == 0x2C) {
      if (at + 9 > b.size()) return std::nullopt;
      // The frame may reach past the screen: the decoder makes room for where it ends.
      size.width = std::max(size.width, LittleEndian16(b, at + 1) + LittleEndian16(b, at + 5));
      size.height = std::max(size.height, LittleEndian16(b, at + 3) + LittleEndian16(b, at + 7));
      return size;
    }
    if (Byte(b, at) != 0x21 || at + 2 > b.size()) return std::nullopt;
    at += 2;  // introducer and label, then sub-blocks up to an empty one
    while (at < b.size() && Byte(b, at) != 0) at += 1 + Byte(b, at);
    ++at;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::string_view bytes) {
  if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return PngSize(bytes);
  if (bytes.size() >= 3 && Byte(bytes, 0) == 0xFF && Byte(bytes, 1) == 0xD8 && Byte(bytes, 2) == 0xFF)
    return JpegSize(bytes);
  if (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a") return GifSize(bytes);
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") {
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height)) return std::nullopt;
    return PictureSize{static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  }
  return std::nullopt;
}

}  // namespace Tessarine::Platform
