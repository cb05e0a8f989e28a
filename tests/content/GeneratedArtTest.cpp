#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

// The pictures the art generator draws are each a real drawing: a PNG that decodes, of a sane
// size, with more than one colour in it; and together they stay small enough to ship.
TEST(GeneratedArt, EveryPictureDecodesIsSmallAndIsDrawn) {
  namespace fs = std::filesystem;
  const fs::path art = fs::path(TESSARINE_SOURCE_ASSETS) / "Art";
  uintmax_t total = 0;
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(art)) {
    if (entry.path().extension() != ".png") continue;
    SCOPED_TRACE(entry.path().string());
    ++pictures;
    total += entry.file_size();
    EXPECT_LE(entry.file_size(), 512u * 1024u);
    SDL_Surface* loaded = IMG_Load(entry.path().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(s->w, 2048);
    EXPECT_LE(s->h, 2048);
    bool isDrawn = false;
    const auto* first = static_cast<const uint32_t*>(s->pixels);
    for (int y = 0; y < s->h && !isDrawn; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w && !isDrawn; ++x) isDrawn = row[x] != *first;
    }
    // The dialogs' dimming cover is a plain fill on purpose: the dialogs tint it.
    const bool isPlainByDesign = entry.path().filename() == "cover.png";
    EXPECT_TRUE(isDrawn || isPlainByDesign) << "one colour only";
    SDL_FreeSurface(s);
  }
  EXPECT_GT(pictures, 300);
  EXPECT_LE(total, 8u * 1024u * 1024u);  // the packaged art: a few megabytes
}
