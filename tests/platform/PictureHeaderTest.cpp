// The size a picture declares, read from its header alone for each format a player's picture
// may come in; anything else, or a header cut short, declares nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/PictureHeader.h"

using namespace Tessarine::Platform;

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

std::string Png(uint32_t w, uint32_t h) {
  return Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                static_cast<int>(w >> 24), static_cast<int>(w >> 16 & 255), static_cast<int>(w >> 8 & 255),
                static_cast<int>(w & 255), static_cast<int>(h >> 24), static_cast<int>(h >> 16 & 255),
                static_cast<int>(h >> 8 & 255), static_cast<int>(h & 255), 8, 6, 0, 0, 0});
}

// A JPEG with an application segment before its frame header.
std::string Jpeg(int w, int h) {
  return Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC2, 0, 11, 8, h >> 8, h & 255, w >> 8, w & 255, 1, 1,
                0x11, 0});
}

// A GIF of a screen sw by sh, a comment, then a frame of fw by fh at (x, y).
std::string Gif(int sw, int sh, int x, int y, int fw, int fh) {
  return "GIF89a" + Bytes({sw & 255, sw >> 8, sh & 255, sh >> 8, 0, 0, 0, 0x21, 0xFE, 2, 'h', 'i', 0, 0x2C, x & 255,
                           x >> 8, y & 255, y >> 8, fw & 255, fw >> 8, fh & 255, fh >> 8, 0});
}

// A lossless WebP of w by h (the header of its bit stream).
std::string WebP(uint32_t w, uint32_t h) {
  const uint32_t bits = (w - 1) | (h - 1) << 14;
  std::string chunk = "VP8L" + Bytes({5, 0, 0, 0, 0x2F, static_cast<int>(bits & 255), static_cast<int>(bits >> 8 & 255),
                                      static_cast<int>(bits >> 16 & 255), static_cast<int>(bits >> 24), 0});
  const uint32_t size = static_cast<uint32_t>(4 + chunk.size());
  return "RIFF" + Bytes({static_cast<int>(size & 255), static_cast<int>(size >> 8 & 255), 0, 0}) + "WEBP" + chunk;
}

}  // namespace

TEST(PictureHeader, EachFormatDeclaresItsSizeAndAnyOtherFileNone) {
  struct Case {
    const char* name;
    std::string bytes;
    uint32_t width;  // 0: nothing declared
    uint32_t height;
  };
  const Case cases[] = {
      {"PNG", Png(10000, 10000), 10000, 10000},
      {"PNG 3 by 2", Png(3, 2), 3, 2},
      {"PNG cut short", Png(3, 2).substr(0, 20), 0, 0},
      {"JPEG after a segment", Jpeg(640, 480), 640, 480},
      {"JPEG of the largest size", Jpeg(65535, 65535), 65535, 65535},
      {"JPEG cut in its frame header", Jpeg(640, 480).substr(0, 14), 0, 0},
      {"GIF", Gif(100, 50, 0, 0, 100, 50), 100, 50},
      {"GIF whose frame reaches past its screen", Gif(1, 1, 60000, 0, 60000, 9000), 120000, 9000},
      {"GIF cut before its frame", Gif(1, 1, 0, 0, 1, 1).substr(0, 18), 0, 0},
      {"WebP", WebP(4000, 3), 4000, 3},
      {"text", "not a picture", 0, 0},
      {"nothing", "", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<PictureSize> size = ReadPictureSize(c.bytes);
    ASSERT_EQ(size.has_value(), c.width != 0) << c.name;
    if (!size) continue;
    EXPECT_EQ(size->width, c.width) << c.name;
    EXPECT_EQ(size->height, c.height) << c.name;
  }
}
