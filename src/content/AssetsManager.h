#pragma once
// The game's text content: category definitions, word lists, the release schedule, the
// previous version's category names, the daily-challenge catalogue and the interface texts of
// every language, loaded once at start-up from the packaged JSON files; and the lookups the
// rest of the run makes. All three languages stay in memory.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/CategoryDef.h"
#include "content/ContentFiles.h"
#include "content/OrderedMap.h"
#include "content/WordBags.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"
#include "platform/render/Sprite.h"
#include "platform/motion/Task.h"
#include "platform/render/Texture.h"

namespace Tessarine::Core {
class MainManager;
class AlertsManager;
}  // namespace Tessarine::Core
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::Platform {
class AssetStore;
class Clock;
class Random;
}  // namespace Tessarine::Platform

namespace Tessarine::Content {

class AssetsManager : public Platform::Component {
 public:
  // Keeps the root manager and the retention, Firebase and alerts managers; called once at start.
  void Init(Core::MainManager* mainManager);
  // Where the packaged files come from; the scene's AssetStore service when none is set.
  void SetAssetStore(Platform::AssetStore* store) { assetStore_ = store; }

  // Loads all content, each step after the previous one: true when every step succeeded; false
  // after a file that could not be loaded (an alert names its kind). A file that loaded but
  // cannot be used ends the task with an error naming the file (ContentFileError's message).
  Platform::Task<bool> LoadInitialAssets();
  // The steps. Each empties its collection, then loads one file at a time in its language
  // order (fr, es, en; challenges es, en), releasing each once parsed.
  Platform::Task<bool> LoadCategoryDefs();
  Platform::Task<bool> LoadCategoryLegacyRefs();
  Platform::Task<bool> LoadCategoryReleaseSchedule();
  Platform::Task<bool> LoadCategoryWords();
  Platform::Task<bool> LoadCategoryWordsIndexes();
  Platform::Task<bool> LoadChallenges();
  Platform::Task<bool> LoadLanguageStrings();
  // Builds the sprite look-up tables.
  void InitAssets();

  // The category keys of a language in file order (the display order of lobby and statistics).
  const std::vector<std::string>& GetCategoryKeyArray(const std::string& langCode) const;
  // The definition of a key; when it is absent a safe lookup gives null and any other lookup
  // throws ContentKeyError.
  const CategoryDef* GetCategoryDef(const std::string& categoryKey, const std::string& langCode,
                                    bool isSafeLookup = false) const;
  // The key of the first category in file order that draws from the word list, or nothing.
  std::optional<std::string> GetCategoryKeyFromWordsKey(const std::string& wordsKey, const std::string& langCode) const;
  // The word list; null, with a crash report and an alert, when it is not loaded.
  const std::vector<std::string>* GetCategoryWordsArray(const std::string& wordsKey, const std::string& langCode);
  // The interface text of a key; throws ContentKeyError when the key is absent.
  const std::string& GetLangString(const std::string& stringKey, const std::string& langCode) const;
  // Every catalogue entry of "en" or "es", as a new list, in the reverse of the file's order.
  std::vector<Platform::Json> GetChallengeCollectionList(const std::string& langCode) const;
  // The catalogue entry with that id; throws ContentKeyError when absent.
  const Platform::Json& GetChallengeInfoObj(int id, const std::string& langCode) const;
  // The previous version's name of a legacy key, or nothing.
  std::optional<std::string> GetCategoryLegacyNameFromKey(const std::string& legacyKey,
                                                          const std::string& langCode) const;
  // The first legacy key in file order with that name, or nothing.
  std::optional<std::string> GetCategoryLegacyKeyFromName(const std::string& legacyName,
                                                          const std::string& langCode) const;
  // All legacy keys, or all legacy names, in file order.
  std::vector<std::string> GetCategoryLegacyKeyArray(const std::string& langCode) const;
  std::vector<std::string> GetCategoryLegacyNameArray(const std::string& langCode) const;

  // ---- Word bags

  // Draws one word index of a list from its bag, refilling the bag with every index of the
  // list when it is empty (isIndexesListRebuilt then says so). -1 when the list is missing or
  // has no word; such a draw counts as a refill, so a puzzle stops asking.
  int GetCategoryWordIndex(const std::string& wordsKey, const std::string& langCode, bool& isIndexesListRebuilt);
  // Writes every bag to "wordsindexes.json"; a failure is reported, the player told once a run,
  // and the bags stay as they are.
  void SaveCurrentCategoryWordsIndexesCollection();

  // ---- Release schedule

  // The free window that follows a release.
  static constexpr int64_t CATEGORY_FREE_UNLOCK_SECONDS = 432000;
  // Whether a scheduled category is still hidden, and the whole minutes (rounded up) left of
  // its free window; false and 0 for an unscheduled key.
  void GetCategoryScheduleDetails(const std::string& categoryKey, bool& isHidden, int& freeUnlockMinutesLeft) const;
  // The same, with the fraction of the free window left: 1 at the release, falling to 0.
  void GetCategoryScheduleDetails(const std::string& categoryKey, bool& isHidden, float& freeUnlockPercLeft) const;
  // Minutes (with their fraction) until a scheduled category is released; 0 once released or
  // for an unscheduled key.
  float GetCategoryReleaseMinutesRemaining(const std::string& categoryKey) const;
  // Hidden, or released and still in its free window: left out of the random draws.
  bool IsCategoryHiddenOrInFreeWindow(const std::string& categoryKey) const;

  // ---- Category draws (the game's one random source; candidates in file order)

  // A random word category of the language, or null when it has none.
  const CategoryDef* GetRandomWordCategoryDef(const std::string& langCode);
  // A random released category outside its free window, unlocked when asked, "social" only when
  // asked; null when none qualifies.
  const CategoryDef* GetRandomCategoryDef(const std::string& langCode, bool isUnlockedOnly, bool isIncludeSocial);
  // The categories of a bingo card: unlocked, locked and marked ones, shuffled together.
  std::vector<const CategoryDef*> GetRandomBingoCategoryDefs(const std::string& langCode, int unlockedCount,
                                                             int lockedCount, int subsCount);
  // The number of categories of the language, and of those that are emoji categories.
  void GetCategoryFilterCount(const std::string& langCode, int& allCount, int& emojiCount) const;

  // ---- Pictures

  // The category's icon, or its lobby icon; null when there is none of that name.
  Platform::SpritePtr GetCategoryIconSprite(const std::string& categoryKey);
  Platform::SpritePtr GetCategoryIconLobbySprite(const std::string& categoryKey);
  // A challenge icon, or a blurred challenge card; throws std::out_of_range naming an unknown name.
  Platform::SpritePtr GetChallengeIconSprite(const std::string& iconName);
  Platform::SpritePtr GetChallengeBlurredButtonSprite(const std::string& spriteName);
  // The pictures of an emoji category, in the order its puzzles number them; null for any key
  // that is not an emoji category's.
  // The pictures are drawn from the emoji font on the first look-up of their category.
  const std::vector<Platform::SpritePtr>* GetEmojiCategoryIconSpriteArray(const std::string& categoryKey);
  // The thumbnail of a wallpaper (0 to 79); null outside that range.
  Platform::SpritePtr GetWallpaperIconSprite(int wallpaperIndex);
  // The badge of "AMAZON", "ANDROID", "FACEBOOK" or "IOS"; null for any other text.
  Platform::SpritePtr GetPlatformIcon(const std::string& platform);

  // ---- Wallpaper

  // The scratch space of every wallpaper decode: 2,621,440 pixels of 4 bytes, whose pages go back
  // to the system once the texture is made (the texture alone holds the picture).
  static constexpr size_t BYTE_POOL_SIZE = 10485760;
  // Loads "Wallpapers/<index>.bytes" and makes it the wallpaper: true on success. A file that
  // does not load, or an image too large for the scratch buffer, shows an alert, answers false
  // and keeps the current wallpaper; an image that does not decode faults the task.
  Platform::Task<bool> LoadWallpaperSprite(int wallpaperIndex);
  // Decodes WebP bytes into a new picture through the scratch buffer; null when the image is
  // larger than the buffer; throws std::runtime_error naming the address when it does not decode.
  Platform::SpritePtr CreateSpriteFromWebP(const std::string& bytes, const std::string& address);

  // ---- Caches of other players, for the run

  // A downloaded player picture; null for a blank or uncached id.
  Platform::TexturePtr GetPlayerPicTexture(const std::string& playerID) const;
  // Stores a picture under an id, dropping the one cached before.
  void SetPlayerPicTexture(const std::string& playerID, Platform::TexturePtr texture);
  // A player's cached statistics: false and zeros when the id is not cached.
  bool GetPlayerStats(const std::string& playerID, int& winCount, int& lossCount, int& xp) const;
  void SetPlayerStats(const std::string& playerID, int winCount, int lossCount, int xp);
  void RemovePlayerStats(const std::string& playerID);

  Core::MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;

  // Each keyed first by language code.
  std::unordered_map<std::string, std::unordered_map<std::string, CategoryDef>> categoryDefsCollection;
  std::unordered_map<std::string, std::vector<std::string>> categoryKeyArrayCollection;
  std::unordered_map<std::string, OrderedMap<std::string, std::vector<std::string>>> categoryWordsCollection;
  std::unordered_map<std::string, OrderedMap<std::string, std::string>> categoryLegacyRefsCollection;
  // One schedule for all languages.
  OrderedMap<std::string, ReleaseDate> categoryReleaseScheduleDict;
  // Only "en" and "es".
  std::unordered_map<std::string, OrderedMap<int32_t, Platform::Json>> challengeInfoCollection;
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> langStringsCollection;

  // Per language and word list, the indexes not drawn since the bag was last filled.
  WordBags categoryWordsIndexesCollection;

  // Picture name -> picture, built by InitAssets; each picture is read on its first look-up.
  struct PictureSlot {
    std::string address;
    Platform::SpritePtr sprite;
  };
  using PictureTable = std::unordered_map<std::string, PictureSlot>;
  PictureTable categoryIconSpriteDict;
  PictureTable categoryIconLobbySpriteDict;
  PictureTable challengeIconSpriteDict;
  PictureTable challengeBlurredButtonSpriteDict;
  // The emoji pictures of each emoji category, drawn from the emoji font when first asked for
  // (InitAssets reads and checks the list; a lobby that shows none keeps none in memory).
  std::vector<Platform::SpritePtr> emojiCategoryIconArray;
  std::vector<Platform::SpritePtr> animalEmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> flagEmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> foodEmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> abc123EmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> outsideEmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> funEmojisCategoryIconArray;
  std::vector<Platform::SpritePtr> symbolEmojisCategoryIconArray;
  // Wallpaper thumbnails by index, read on first look-up.
  std::vector<Platform::SpritePtr> wallpaperIconSpriteArray;
  Platform::SpritePtr platformIconAmazon;
  Platform::SpritePtr platformIconAndroid;
  Platform::SpritePtr platformIconFacebook;
  Platform::SpritePtr platformIconIOS;

  // The one wallpaper picture loaded (or none); set only by LoadWallpaperSprite.
  Platform::SpritePtr wallpaperSprite;
  // Allocated once by Init.
  std::vector<uint8_t> bytePool;

  std::unordered_map<std::string, Platform::TexturePtr> playerPicTextureDict;
  // Player id -> {"wins", "losses", "xp"}.
  std::unordered_map<std::string, Platform::Json> playerStatsObjDict;

 private:
  using FileReader = std::function<void(const Platform::Json& file, const std::string& langCode,
                                        const std::string& address)>;
  // Loads one file per language, in the given order, handing each parsed file to read.
  Platform::Task<bool> LoadEachLanguage(std::string kind, std::vector<std::string> langCodes,
                                        std::function<std::string(std::string_view)> addressOf, FileReader read);
  // Loads, parses and releases one file; false, with the alert, when it cannot be loaded.
  Platform::Task<bool> LoadContentFile(std::string kind, std::string langCode, std::string address, FileReader read);
  void ShowLoadFailedAlert(const std::string& kind);
  Platform::AssetStore* assetStore() const;
  const Platform::Clock& clock() const;
  // Seconds from a category's release instant to now (negative before it); none when unscheduled.
  std::optional<int64_t> SecondsSinceRelease(const std::string& categoryKey) const;

  Platform::AssetStore* assetStore_ = nullptr;

  // Schedule, draws, pictures and wallpaper.
  Platform::Random& random();
  int ProgressionLevelNum(const std::string& categoryKey, const std::string& langCode) const;
  std::vector<const CategoryDef*> CategoriesInFileOrder(const std::string& langCode) const;
  Platform::SpritePtr LoadPicture(const std::string& address);
  Platform::SpritePtr LookUpPicture(PictureTable& table, const std::string& name);
  void BuildPictureTables();
  void BuildEmojiPictureSets();
  void CrashReport(const std::string& message);
  std::unique_ptr<Platform::Random> ownRandom_;
  // Each emoji category's list as read, until its pictures are drawn.
  std::map<std::string, std::vector<std::string>> emojiSetTexts_;
};

}  // namespace Tessarine::Content
