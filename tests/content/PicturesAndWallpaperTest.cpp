/*
 * Tests how the asset manager loads wallpapers, finds icons by name and caches player pictures and
 * statistics. The base fixture builds a manager in a harness scene; the derived one adds a small
 * store of good and bad wallpaper files. A wallpaper travels from the store through the scratch
 * buffer bytePool into a texture, which wallpaperSprite then shows. Loading is asynchronous, so
 * Load steps the harness until the task ends, and only then do the tests read the sprite and the
 * recorded alerts. Two helpers look beneath the manager, one at a texture's pixels and one at the
 * memory pages a buffer occupies.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>
#include <webp/decode.h>
#include <webp/encode.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/RoutineScheduler.h"
#include "support/Harness.h"

using namespace Tessarine;
using Content::AssetsManager;

namespace {

// A lossless WebP of one colour.
std::string EncodeWebP(int width, int height) {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 200;
    rgba[i + 1] = 40;
    rgba[i + 2] = 90;
    rgba[i + 3] = 255;
  }
  uint8_t* out = nullptr;
  // libwebp allocates the output itself, so the bytes are copied into the string before WebPFree
  // releases them.
  const size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  WebPFree(out);
  return bytes;
}

// Gives each test a fresh manager that no main manager has set up: Init receives null, and the
// alerts manager is attached by hand for the tests that expect an alert.
class AssetsPictures : public ::testing::Test {
 protected:
  AssetsPictures() {
    assets = harness.scene().CreateObject("AssetsManager")->AddComponent<AssetsManager>();
    assets->Init(nullptr);
    assets->alertsManager = harness.scene().CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
  }

  // The order of these members matters: routines is built from the harness's scene and clock, so
  // harness must be constructed first and destroyed last.
  Testing::Harness harness;
  Platform::RoutineScheduler routines{harness.scene(), harness.clock()};
  AssetsManager* assets = nullptr;
};

// Writes wallpapers 0 to 3 into a folder of its own: two small good ones of different sizes, one
// too large and one that is no image. Other indexes, such as 40, have no file.
class Wallpapers : public AssetsPictures {
 protected:
  Wallpapers() {
    folder = harness.dataDir() / "packaged";
    std::filesystem::create_directories(folder / "Wallpapers");
    Write(0, EncodeWebP(8, 12));
    Write(1, EncodeWebP(6, 4));
    // One row more than 1280 by 2048: 2,560 bytes beyond the scratch buffer.
    Write(2, EncodeWebP(1280, 2049));
    Write(3, "RIFF....WEBPVP8 not an image at all");
    store = std::make_unique<Platform::AssetStore>(folder, true);
    // The manager receives a plain pointer and the fixture keeps ownership, so the store has to
    // stay alive for as long as loads may run.
    assets->SetAssetStore(store.get());
  }

  // The index becomes the file name, so 2 is written to Wallpapers/2.bytes. The stream is a
  // temporary and closes at the end of the statement, which puts the bytes on file before a load
  // can ask for them.
  void Write(int index, const std::string& bytes) {
    std::ofstream(folder / "Wallpapers" / (std::to_string(index) + ".bytes"), std::ios::binary) << bytes;
  }

  // Returns the finished task rather than its result, so that a caller can tell a load that
  // faulted from one that ended with false.
  Platform::Task<bool> Load(int index) {
    Platform::Task<bool> task = assets->LoadWallpaperSprite(index);
    // The packaged store reads on a worker thread: allow for a machine busy with other tests.
    EXPECT_TRUE(harness.StepUntil([&] { return task.IsDone(); }, 100000));
    return task;
  }

  std::filesystem::path folder;
  std::unique_ptr<Platform::AssetStore> store;
};

TEST_F(Wallpapers, DecodesToATextureOfTheImageSizeAndReplacesThePreviousOne) {
  // 10,485,760 bytes is 1280 x 2048 x 4, exactly one full-size wallpaper in RGBA, so a picture of
  // that width with one more row does not fit.
  ASSERT_EQ(assets->bytePool.size(), 10485760u);
  ASSERT_TRUE(Load(0).Result());
  ASSERT_NE(assets->wallpaperSprite, nullptr);
  EXPECT_EQ(assets->wallpaperSprite->texture->width(), 8);
  EXPECT_EQ(assets->wallpaperSprite->texture->height(), 12);
  EXPECT_EQ(assets->wallpaperSprite->pivot.x, 0.5f);
  EXPECT_EQ(assets->wallpaperSprite->pivot.y, 0.5f);
  EXPECT_EQ(assets->wallpaperSprite->rect.width, 8);

  // Held weakly, because a shared pointer here would itself keep the old texture alive and the
  // expiry check after the second load could not pass.
  std::weak_ptr<Platform::Texture> first = assets->wallpaperSprite->texture;
  ASSERT_TRUE(Load(1).Result());
  EXPECT_EQ(assets->wallpaperSprite->texture->width(), 6);
  EXPECT_TRUE(first.expired()) << "one wallpaper texture at a time";
  EXPECT_TRUE(harness.engine().alerts().shown.empty());
}

TEST_F(Wallpapers, AFailedLoadKeepsThePreviousWallpaper) {
  ASSERT_TRUE(Load(0).Result());
  // A strong reference keeps the old sprite alive through the loop, so a new sprite can never be
  // given the same address and pass for it in the comparison.
  const Platform::SpritePtr before = assets->wallpaperSprite;
  // Failures come in two kinds. A picture that is too large or missing ends the task with false
  // and shows one alert; data that does not decode faults the task and shows none. The old
  // wallpaper stays in place either way.
  struct Case {
    const char* what;
    int index;
    bool faults;
    bool alerts;
  };
  const Case cases[] = {
      {"larger than the scratch buffer", 2, false, true},
      {"no such file", 40, false, true},
      {"not a WebP image", 3, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Alerts pile up in the harness, so they are cleared to let each case count only its own.
    harness.engine().alerts().shown.clear();
    Platform::Task<bool> task = Load(c.index);
    EXPECT_EQ(task.IsFaulted(), c.faults);
    if (!c.faults) {
      EXPECT_FALSE(task.Result());
    }
    EXPECT_EQ(assets->wallpaperSprite, before);
    EXPECT_EQ(assets->wallpaperSprite->texture->width(), 8);
    // Has to stop the test on a wrong count, since the first alert is read next.
    ASSERT_EQ(harness.engine().alerts().shown.size(), c.alerts ? 1u : 0u);
    if (c.alerts) {
      const auto& alert = harness.engine().alerts().shown[0];
      EXPECT_EQ(alert.title, "Error");
      EXPECT_EQ(alert.message, "Wallpaper asset failed to load.");
      EXPECT_EQ(alert.buttonTitle, "OK");
    }
  }
}

TEST_F(Wallpapers, PackagedWallpapersDecodeAtFullSize) {
  assets->SetAssetStore(nullptr);  // the packaged assets
  for (int index : {0, 79}) {
    SCOPED_TRACE(index);
    ASSERT_TRUE(Load(index).Result());
    EXPECT_EQ(assets->wallpaperSprite->texture->width(), 1280);
    EXPECT_EQ(assets->wallpaperSprite->texture->height(), 2048);
  }
}

// The texture's pixels, copied unblended onto a target of its size and read back as RGBA.
std::vector<uint8_t> TexturePixels(SDL_Renderer* renderer, const Platform::Texture& texture) {
  const int w = texture.width(), h = texture.height();
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // SDL reads pixels back from the current render target and not from an ordinary texture, hence
  // the copy. RGBA32 means the byte order R, G, B, A on any machine, the same layout that
  // WebPDecodeRGBA produces.
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, target);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture.sdl(), &mode);
  // With blending on, translucent pixels would mix with whatever the new target holds. The texture
  // belongs to the manager, so its own mode is put back straight after the copy.
  SDL_SetTextureBlendMode(texture.sdl(), SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer, texture.sdl(), nullptr, nullptr);
  SDL_SetTextureBlendMode(texture.sdl(), mode);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
  // Puts the earlier target back before the temporary one is destroyed, so that later drawing goes
  // where it did before.
  SDL_SetRenderTarget(renderer, previous);
  SDL_DestroyTexture(target);
  return pixels;
}

// The pages of the buffer the system holds in memory now.
size_t ResidentPages(const std::vector<uint8_t>& buffer) {
  const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  // Counts only pages that lie wholly inside the buffer, since those at its edges may be shared
  // with other data. With 4,096-byte pages, a buffer of 10,000 bytes at address 4,100 gives begin
  // 8,192 and end 12,288, which is one page.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(buffer.data()) + page - 1) / page * page;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(buffer.data()) + buffer.size()) / page * page;
  std::vector<unsigned char> resident((end - begin) / page);
  // mincore needs a page-aligned start and fills one byte per page, whose lowest bit tells whether
  // that page is in memory.
  EXPECT_EQ(mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()), 0);
  size_t count = 0;
  for (unsigned char r : resident) count += r & 1;
  return count;
}

// A full-size wallpaper is held once, by its texture: the scratch buffer keeps its size but
// none of its pages once the texture is made, and the texture shows the picture as decoded.
TEST_F(Wallpapers, TheTextureAloneHoldsTheDecodedPicture) {
  assets->SetAssetStore(nullptr);  // the packaged assets
  ASSERT_TRUE(Load(5).Result());
  EXPECT_EQ(assets->bytePool.size(), 10485760u);
  EXPECT_EQ(ResidentPages(assets->bytePool), 0u);

  std::string bytes;
  {
    std::ifstream in(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "Wallpapers" / "5.bytes", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  int width = 0, height = 0;
  // Decodes the same file without the manager, to have pixels to compare with. libwebp allocates
  // this buffer too, so it is copied and then released with WebPFree.
  uint8_t* decoded = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height);
  ASSERT_NE(decoded, nullptr);
  const std::vector<uint8_t> expected(decoded, decoded + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  WebPFree(decoded);
  const Platform::Texture& texture = *assets->wallpaperSprite->texture;
  ASSERT_EQ(texture.width(), width);
  ASSERT_EQ(texture.height(), height);
  EXPECT_TRUE(TexturePixels(harness.engine().renderer().sdl(), texture) == expected);
}

TEST_F(AssetsPictures, PicturesAreFoundByName) {
  assets->InitAssets();
  EXPECT_NE(assets->GetCategoryIconSprite("animals"), nullptr);
  EXPECT_EQ(assets->GetCategoryIconSprite("animals"), assets->GetCategoryIconSprite("animals")) << "read once";
  EXPECT_EQ(assets->GetCategoryIconSprite("nosuchcategory"), nullptr);
  EXPECT_NE(assets->GetCategoryIconLobbySprite("emoji"), nullptr);
  // A category can have an ordinary icon and no lobby icon, as "animals" does; the look-up then
  // gives null.
  EXPECT_EQ(assets->GetCategoryIconLobbySprite("animals"), nullptr);

  EXPECT_NE(assets->GetChallengeIconSprite("challenge-easy"), nullptr);
  EXPECT_NE(assets->GetChallengeBlurredButtonSprite("dialog-daily-challenge-blurred-button-rare-1"), nullptr);
  // Unknown names are treated differently here: the category look-ups return null, while the
  // challenge look-ups throw std::out_of_range.
  EXPECT_THROW(assets->GetChallengeIconSprite("challenge-unknown"), std::out_of_range);
  EXPECT_THROW(assets->GetChallengeBlurredButtonSprite("dialog-daily-challenge-blurred-button-rare-9"),
               std::out_of_range);

  // The set drops duplicates, so a size of 4 shows that no two platforms share a badge.
  std::set<Platform::Sprite*> badges;
  for (const char* platform : {"AMAZON", "ANDROID", "FACEBOOK", "IOS"}) {
    SCOPED_TRACE(platform);
    const auto badge = assets->GetPlatformIcon(platform);
    ASSERT_NE(badge, nullptr);
    badges.insert(badge.get());
  }
  EXPECT_EQ(badges.size(), 4u);
  // Names are matched with their case: "ANDROID" has a badge and "android" has none.
  EXPECT_EQ(assets->GetPlatformIcon("android"), nullptr);
  EXPECT_EQ(assets->GetPlatformIcon(""), nullptr);

  for (int index : {0, 79}) {
    EXPECT_NE(assets->GetWallpaperIconSprite(index), nullptr) << index;
  }
  // Valid indexes run from 0 to 79; one step beyond either end gives null instead of throwing.
  EXPECT_EQ(assets->GetWallpaperIconSprite(80), nullptr);
  EXPECT_EQ(assets->GetWallpaperIconSprite(-1), nullptr);
}

TEST_F(AssetsPictures, EmojiCategoriesHaveTheirOwnPictureSets) {
  assets->InitAssets();
  // Pictures are drawn when their category is first asked for, not at start.
  EXPECT_TRUE(assets->emojiCategoryIconArray.empty());
  EXPECT_TRUE(assets->symbolEmojisCategoryIconArray.empty());
  struct Case {
    const char* key;
    size_t count;  // 0: no set
  };
  // The counts are exact, so adding a picture to a set or removing one means changing its number
  // here. An ordinary word category and the empty key have no set and give a null pointer.
  const Case cases[] = {{"emoji", 46},      {"animalemojis", 50}, {"flagemojis", 47},
                        {"foodemojis", 54}, {"abc123emojis", 35}, {"outsideemojis", 47},
                        {"funemojis", 43},  {"symbolemojis", 47}, {"animals", 0},
                        {"", 0}};
  std::set<const void*> sets;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto* set = assets->GetEmojiCategoryIconSpriteArray(c.key);
    if (c.count == 0) {
      EXPECT_EQ(set, nullptr);
      continue;
    }
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->size(), c.count);
    for (const auto& sprite : *set) EXPECT_NE(sprite, nullptr);
    // Collects the address of each set; eight different ones show that no two keys fall back on
    // the same set.
    sets.insert(set);
  }
  EXPECT_EQ(sets.size(), 8u);
  EXPECT_EQ(assets->GetEmojiCategoryIconSpriteArray("emoji")->size(), 46u);  // a second look-up draws none again
  EXPECT_NE((*assets->GetEmojiCategoryIconSpriteArray("abc123emojis"))[0],
            (*assets->GetEmojiCategoryIconSpriteArray("emoji"))[0]);
}

TEST_F(AssetsPictures, PlayerCachesHoldPicturesAndStatisticsForTheRun) {
  assets->InitAssets();
  auto& textures = harness.engine().textures();
  const uint8_t pixel[4] = {1, 2, 3, 255};
  Platform::TexturePtr first = textures.FromRgba(pixel, 1, 1);
  std::weak_ptr<Platform::Texture> firstWatch = first;
  // Moving the pointer in leaves the test with only the weak reference, so the picture can be
  // freed when a second one is stored under the same id.
  assets->SetPlayerPicTexture("abc123xyz", std::move(first));
  EXPECT_EQ(assets->GetPlayerPicTexture("abc123xyz"), firstWatch.lock());
  assets->SetPlayerPicTexture("abc123xyz", textures.FromRgba(pixel, 1, 1));
  EXPECT_TRUE(firstWatch.expired()) << "the replaced picture is freed";
  for (const char* id : {"", "   ", "unknown"}) {
    EXPECT_EQ(assets->GetPlayerPicTexture(id), nullptr) << id;
  }

  int wins = -1, losses = -1, xp = -1;
  EXPECT_FALSE(assets->GetPlayerStats("abc123xyz", wins, losses, xp));
  // A failed look-up still writes its outputs, setting them to zero; left untouched, the three
  // values of -1 would add up to -3.
  EXPECT_EQ(wins + losses + xp, 0);
  assets->SetPlayerStats("abc123xyz", 3, 4, 50);
  // The second call replaces the first and does not add to it: wins become 5, not 8.
  assets->SetPlayerStats("abc123xyz", 5, 6, 70);
  ASSERT_TRUE(assets->GetPlayerStats("abc123xyz", wins, losses, xp));
  EXPECT_EQ(wins, 5);
  EXPECT_EQ(losses, 6);
  EXPECT_EQ(xp, 70);
  assets->RemovePlayerStats("abc123xyz");
  // Removing an id that was never stored has to be harmless.
  assets->RemovePlayerStats("never-cached");
  EXPECT_FALSE(assets->GetPlayerStats("abc123xyz", wins, losses, xp));
}

}  // namespace
