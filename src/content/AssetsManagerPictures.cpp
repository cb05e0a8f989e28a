// AssetsManager: pictures by name, the emoji picture sets, the wallpaper decoded from WebP and
// the caches of other players' pictures and statistics.
#include <webp/decode.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Log.h"
#include "platform/system/MemoryPages.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextEngine.h"
#include "platform/render/TextureCache.h"

namespace Tessarine::Content {

namespace {

// Finds pictures by name and keeps them once loaded, so start-up lists files without decoding
// them. InitAssets fills the name tables and reads the emoji texts; the getters then load or
// render a picture on first request and reuse it. The wallpaper takes its own path: its bytes load
// asynchronously, are checked as WebP, and are decoded later through a deferred texture. Pictures
// and statistics of other players are held in memory by player ID, and InitAssets empties them.
constexpr std::string_view CATEGORY_ICONS_FOLDER = "Art/CategoryIcons";
constexpr std::string_view CATEGORY_ICONS_LOBBY_FOLDER = "Art/CategoryIconsLobby";
constexpr std::string_view CHALLENGE_ICONS_FOLDER = "Art/ChallengeIcons";
constexpr std::string_view CHALLENGE_CARDS_FOLDER = "Art/ChallengeCards";
constexpr std::string_view EMOJI_SETS_ADDRESS = "EmojiSets/emoji-sets.json";

// Index 3 gives "Wallpapers/3.bytes"; despite the extension, the content is read as WebP by
// CreateSpriteFromWebP.
std::string WallpaperAddress(int wallpaperIndex) { return "Wallpapers/" + std::to_string(wallpaperIndex) + ".bytes"; }
std::string WallpaperThumbAddress(int wallpaperIndex) {
  return "Wallpapers/Thumbs/" + std::to_string(wallpaperIndex) + ".webp";
}

bool IsBlank(const std::string& text) {
  // An empty text counts as blank, since all_of is true for an empty range. The unsigned char
  // parameter matters because isspace is undefined for negative values, which a plain char above
  // 127 can become.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// ---- Start-up

void AssetsManager::InitAssets() {
  BuildPictureTables();
  BuildEmojiPictureSets();
  // One slot more than the highest index, so that WALLPAPER_MAX_INDEX itself is a valid position.
  wallpaperIconSpriteArray.assign(static_cast<size_t>(Core::Constants::WALLPAPER_MAX_INDEX) + 1, nullptr);
  platformIconAmazon = platformIconAndroid = platformIconFacebook = platformIconIOS = nullptr;
  playerPicTextureDict.clear();
  playerStatsObjDict.clear();
}

// Lists the picture files of each folder without loading any. The file name without its extension
// becomes the key: "Art/CategoryIcons/food.png" is found as "food", with a null sprite until
// LookUpPicture asks for it.
void AssetsManager::BuildPictureTables() {
  Platform::AssetStore* store = assetStore();
  auto build = [store](PictureTable& table, std::string_view folder) {
    table.clear();
    // With no asset store the tables stay empty: category icons then come back as null, while the
    // challenge getters throw for any name.
    if (!store) return;
    std::error_code ec;
    const std::filesystem::path dir = store->Resolve(std::string(folder));
    // Passing ec makes a folder that cannot be opened give an empty iteration and a warning
    // instead of an exception. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
      const std::string name = entry.path().stem().string();
      table[name] = PictureSlot{std::string(folder) + "/" + entry.path().filename().string(), nullptr};
    }
    if (ec) Platform::Log::Warn("picture folder not read: " + std::string(folder) + " (" + ec.message() + ")");
  };
  build(categoryIconSpriteDict, CATEGORY_ICONS_FOLDER);
  build(categoryIconLobbySpriteDict, CATEGORY_ICONS_LOBBY_FOLDER);
  build(challengeIconSpriteDict, CHALLENGE_ICONS_FOLDER);
  build(challengeBlurredButtonSpriteDict, CHALLENGE_CARDS_FOLDER);
}

// Reads the emoji texts of each set but renders nothing; that waits for
// GetEmojiCategoryIconSpriteArray. A missing file is logged and accepted, whereas a file that
// exists but is unreadable or malformed throws.
void AssetsManager::BuildEmojiPictureSets() {
  // These keys must match both the names in the JSON file and the ones compared in
  // GetEmojiCategoryIconSpriteArray. A set added here alone would be read but never returned.
  const std::pair<std::string_view, std::vector<Platform::SpritePtr>*> sets[] = {
      {"emoji", &emojiCategoryIconArray},           {"animalemojis", &animalEmojisCategoryIconArray},
      {"flagemojis", &flagEmojisCategoryIconArray}, {"foodemojis", &foodEmojisCategoryIconArray},
      {"abc123emojis", &abc123EmojisCategoryIconArray}, {"outsideemojis", &outsideEmojisCategoryIconArray},
      {"funemojis", &funEmojisCategoryIconArray},   {"symbolemojis", &symbolEmojisCategoryIconArray}};
  for (auto& [key, set] : sets) set->clear();

  Platform::AssetStore* store = assetStore();
  if (!store) throw std::logic_error("AssetsManager: the scene provides no AssetStore");
  const std::string address(EMOJI_SETS_ADDRESS);
  if (!store->Exists(address)) {
    // The pictures come with the app rather than with the content: without them the emoji
    // categories show no pictures, and the text content is still usable.
    Platform::Log::Error("no emoji picture sets: " + address + " is missing");
    return;
  }
  const auto load = store->LoadNow(address);
  if (!load->Succeeded()) throw ContentFileError(address, "the file could not be loaded: " + load->error());
  const Platform::Json file = ParseContentJson(load->Bytes(), address);
  const auto categories = file.find("categories");
  // The test against end() has to come before the iterator is dereferenced.
  if (!file.is_object() || categories == file.end() || !categories->is_object())
    throw ContentFileError(address, "the file must hold an object \"categories\"");

  emojiSetTexts_.clear();
  for (auto& [key, set] : sets) {
    const auto list = categories->find(std::string(key));
    // Each key of the table is required, so a file lacking one set is rejected as a whole. An
    // empty array is accepted and gives a set without pictures.
    if (list == categories->end() || !list->is_array())
      throw ContentFileError(address, "\"" + std::string(key) + "\" must be an array of emoji");
    auto& texts = emojiSetTexts_[std::string(key)];
    for (const auto& emoji : *list) {
      if (!emoji.is_string()) throw ContentFileError(address, "\"" + std::string(key) + "\" holds a non-text entry");
      texts.push_back(emoji.get<std::string>());
    }
  }
}

// ---- Pictures

Platform::SpritePtr AssetsManager::LoadPicture(const std::string& address) {
  // Failures are logged and returned as null rather than thrown, so a missing picture does not
  // stop the caller.
  auto* textures = scene().Service<Platform::TextureCache>();
  if (!textures) {
    Platform::Log::Warn("no texture cache: picture not loaded: " + address);
    return nullptr;
  }
  std::string error;
  Platform::TexturePtr texture = textures->LoadNow(address, error);
  if (!texture) {
    Platform::Log::Error("picture not loaded: " + error);
    return nullptr;
  }
  return Platform::Sprite::Create(std::move(texture));
}

// The first successful load is stored in the slot and shared by later calls. A failed load leaves
// the slot null, so the next request tries again. An unknown name gives null without a load.
Platform::SpritePtr AssetsManager::LookUpPicture(PictureTable& table, const std::string& name) {
  auto it = table.find(name);
  if (it == table.end()) return nullptr;
  if (!it->second.sprite) it->second.sprite = LoadPicture(it->second.address);
  return it->second.sprite;
}

// A category without an icon file is not an error here; callers receive null.
Platform::SpritePtr AssetsManager::GetCategoryIconSprite(const std::string& categoryKey) {
  return LookUpPicture(categoryIconSpriteDict, categoryKey);
}

Platform::SpritePtr AssetsManager::GetCategoryIconLobbySprite(const std::string& categoryKey) {
  return LookUpPicture(categoryIconLobbySpriteDict, categoryKey);
}

Platform::SpritePtr AssetsManager::GetChallengeIconSprite(const std::string& iconName) {
  // Unlike a category icon, an unknown challenge name is treated as an error in the content and
  // throws. A listed file that fails to load still returns null, so callers must handle both
  // outcomes.
  if (!challengeIconSpriteDict.count(iconName))
    throw std::out_of_range("Content error: no challenge icon \"" + iconName + "\"");
  return LookUpPicture(challengeIconSpriteDict, iconName);
}

Platform::SpritePtr AssetsManager::GetChallengeBlurredButtonSprite(const std::string& spriteName) {
  if (!challengeBlurredButtonSpriteDict.count(spriteName))
    throw std::out_of_range("Content error: no challenge card picture \"" + spriteName + "\"");
  return LookUpPicture(challengeBlurredButtonSpriteDict, spriteName);
}

// Returns null for a key that is not an emoji category, otherwise a pointer to the member array,
// so it must not be kept across a rebuild of the sets. The first call renders the pictures; later
// calls find no waiting texts and return the array as it is.
const std::vector<Platform::SpritePtr>* AssetsManager::GetEmojiCategoryIconSpriteArray(const std::string& categoryKey) {
  std::vector<Platform::SpritePtr>* set = nullptr;
  if (categoryKey == "emoji") set = &emojiCategoryIconArray;
  else if (categoryKey == "animalemojis") set = &animalEmojisCategoryIconArray;
  else if (categoryKey == "flagemojis") set = &flagEmojisCategoryIconArray;
  else if (categoryKey == "foodemojis") set = &foodEmojisCategoryIconArray;
  else if (categoryKey == "abc123emojis") set = &abc123EmojisCategoryIconArray;
  else if (categoryKey == "outsideemojis") set = &outsideEmojisCategoryIconArray;
  else if (categoryKey == "funemojis") set = &funEmojisCategoryIconArray;
  else if (categoryKey == "symbolemojis") set = &symbolEmojisCategoryIconArray;
  if (!set) return nullptr;
  const auto texts = emojiSetTexts_.find(categoryKey);
  if (texts != emojiSetTexts_.end()) {
    auto* text = scene().Service<Platform::TextEngine>();
    if (!text) Platform::Log::Warn("no text engine: the emoji categories have no pictures");
    for (const auto& emoji : texts->second) {
      // Without a text engine nothing is rendered, but the texts are still dropped below, so the
      // warning is not repeated for this set.
      if (!text) break;
      // The picture numbers of a set are its positions, so a picture the font lacks keeps its place.
      Platform::SpritePtr sprite = text->RenderEmoji(emoji);
      if (!sprite) Platform::Log::Warn("the emoji font has no picture for an entry of " + categoryKey);
      // A null sprite is stored too: if the second of three emoji has no picture, the set is
      // picture, null, picture. Users of the array must check each entry.
      set->push_back(std::move(sprite));
    }
    // Has to follow the loop, which reads from this entry. Its absence is what marks the set as
    // done.
    emojiSetTexts_.erase(texts);
  }
  return set;
}

Platform::SpritePtr AssetsManager::GetWallpaperIconSprite(int wallpaperIndex) {
  if (wallpaperIndex < 0 || wallpaperIndex > Core::Constants::WALLPAPER_MAX_INDEX) return nullptr;
  // Covers a manager used before InitAssets. The resize must come before the reference below is
  // taken, because growing the vector would leave that reference dangling.
  if (wallpaperIconSpriteArray.size() <= static_cast<size_t>(wallpaperIndex))
    wallpaperIconSpriteArray.resize(static_cast<size_t>(Core::Constants::WALLPAPER_MAX_INDEX) + 1);
  Platform::SpritePtr& thumb = wallpaperIconSpriteArray[static_cast<size_t>(wallpaperIndex)];
  if (!thumb) thumb = LoadPicture(WallpaperThumbAddress(wallpaperIndex));
  return thumb;
}

Platform::SpritePtr AssetsManager::GetPlatformIcon(const std::string& platform) {
  // Loads a badge on first use and keeps it in the given member; after a failure the member stays
  // null and the next call tries again.
  auto badge = [this](Platform::SpritePtr& slot, const char* file) {
    if (!slot) slot = LoadPicture(std::string("Art/Badges/") + file);
    return slot;
  };
  using namespace Core::Constants;
  if (platform == MULTIPLAYER_PLATFORM_AMAZON) return badge(platformIconAmazon, "platform-amazon.png");
  if (platform == MULTIPLAYER_PLATFORM_ANDROID) return badge(platformIconAndroid, "platform-android.png");
  if (platform == MULTIPLAYER_PLATFORM_FACEBOOK) return badge(platformIconFacebook, "platform-facebook.png");
  if (platform == MULTIPLAYER_PLATFORM_IOS) return badge(platformIconIOS, "platform-ios.png");
  // An unknown platform name has no badge, and callers get null.
  return nullptr;
}

// ---- Wallpaper

Platform::Task<bool> AssetsManager::LoadWallpaperSprite(int wallpaperIndex) {
  Platform::AssetStore* store = assetStore();
  if (!store) throw std::logic_error("AssetsManager: the scene provides no AssetStore");
  // Loading runs in steps: wait for the bytes, build the sprite, then swap it in. Until the swap,
  // wallpaperSprite keeps its old value.
  const std::string address = WallpaperAddress(wallpaperIndex);
  std::shared_ptr<Platform::AssetLoad> load = store->LoadAsync(address);
  // The condition holds a plain pointer: the load outlives the wait in this frame.
  const Platform::AssetLoad* pending = load.get();
  co_await Platform::WaitUntil([pending] { return pending->IsDone(); });
  Platform::SpritePtr sprite;
  if (load->Succeeded()) {
    // The sprite must be built before Release, since the bytes belong to the load.
    // CreateSpriteFromWebP makes its own copy for the later decoding.
    sprite = CreateSpriteFromWebP(load->Bytes(), address);
    load->Release();
  } else {
    Platform::Log::Warn("wallpaper not loaded: " + load->error());
  }
  // Null stands for either a failed load or a picture too large for the buffer. Bytes that are not
  // a WebP image do not get here, because CreateSpriteFromWebP throws for them.
  if (!sprite) {
    if (alertsManager) {
      alertsManager->ShowAlert("Error", "Wallpaper asset failed to load.", "OK");
    } else {
      Platform::Log::Error("Wallpaper asset failed to load.");
    }
    co_return false;
  }
  // The old picture goes only now that the new one exists, so a failure above keeps it.
  wallpaperSprite = std::move(sprite);
  co_return true;
}

// Checks the image now and leaves the decoding to a callback held by the texture. Unusable data
// and a missing texture cache throw, while a picture over the size limit is logged and returned as
// null.
Platform::SpritePtr AssetsManager::CreateSpriteFromWebP(const std::string& bytes, const std::string& address) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  int width = 0, height = 0;
  if (!WebPGetInfo(data, bytes.size(), &width, &height) || width <= 0 || height <= 0)
    throw std::runtime_error("wallpaper is not a WebP image: " + address);
  if (bytePool.empty()) bytePool.assign(BYTE_POOL_SIZE, 0);  // a manager used without Init
  // RGBA takes 4 bytes per pixel, so 1080 x 2400 needs 10,368,000 bytes. The factors are widened
  // to 64 bits first, since a product of ints could overflow and slip past the limit below.
  const uint64_t needed = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
  // In this method the pool serves as the size limit; the pixels themselves are written to the
  // buffer that the texture cache hands to the callback.
  if (needed > bytePool.size()) {
    Platform::Log::Error("wallpaper " + address + " is " + std::to_string(width) + "x" + std::to_string(height) +
                         ", larger than the decoding buffer");
    return nullptr;
  }
  // The picture is decoded once, when first drawn or just before on a worker: the wallpaper shows
  // only on the game screen, so the lobby never holds its ten megabytes. Its stream is checked now.
  WebPBitstreamFeatures features{};
  if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK)
    throw std::runtime_error("wallpaper does not decode: " + address);
  Platform::ReleasePages(bytePool.data(), bytePool.size());  // the scratch space holds no memory meanwhile
  auto* textures = scene().Service<Platform::TextureCache>();
  if (!textures) throw std::logic_error("AssetsManager: the scene provides no TextureCache");
  // The callback can run after the load has released its bytes, so it shares ownership of this
  // copy, which lives as long as the callback does.
  auto file = std::make_shared<const std::string>(bytes);
  Platform::TexturePtr texture = textures->DeferredRgba(width, height, [file, width, needed](uint8_t* rgba) {
    // The row stride is width * 4 with no padding, so the buffer must hold at least needed bytes.
    // WebPDecodeRGBAInto returns null on failure, which the comparison turns into false.
    return WebPDecodeRGBAInto(reinterpret_cast<const uint8_t*>(file->data()), file->size(), rgba,
                              static_cast<size_t>(needed), width * 4) != nullptr;
  });
  if (!texture) throw std::runtime_error("wallpaper texture could not be made: " + address);
  return Platform::Sprite::Create(std::move(texture));
}

// ---- Caches of other players

Platform::TexturePtr AssetsManager::GetPlayerPicTexture(const std::string& playerID) const {
  // A blank ID is answered before the lookup; an ID without a stored picture gives null as well.
  if (IsBlank(playerID)) return nullptr;
  auto it = playerPicTextureDict.find(playerID);
  return it == playerPicTextureDict.end() ? nullptr : it->second;
}

void AssetsManager::SetPlayerPicTexture(const std::string& playerID, Platform::TexturePtr texture) {
  playerPicTextureDict[playerID] = std::move(texture);  // the old picture is freed with its last user
}

bool AssetsManager::GetPlayerStats(const std::string& playerID, int& winCount, int& lossCount, int& xp) const {
  // The outputs are cleared first, so an unknown player gives zeros. The return value tells that
  // case from a known player whose counts really are 0.
  winCount = lossCount = xp = 0;
  auto it = playerStatsObjDict.find(playerID);
  if (it == playerStatsObjDict.end()) return false;
  // A missing field reads as 0. The field names must match those written by SetPlayerStats.
  winCount = it->second.value("wins", 0);
  lossCount = it->second.value("losses", 0);
  xp = it->second.value("xp", 0);
  return true;
}

void AssetsManager::SetPlayerStats(const std::string& playerID, int winCount, int lossCount, int xp) {
  // Replaces the whole entry, so nothing from earlier statistics remains.
  playerStatsObjDict[playerID] = Platform::Json{{"wins", winCount}, {"losses", lossCount}, {"xp", xp}};
}

// Afterwards GetPlayerStats returns false for this player. Removing an ID that is not stored does
// nothing.
void AssetsManager::RemovePlayerStats(const std::string& playerID) { playerStatsObjDict.erase(playerID); }

}  // namespace Tessarine::Content
