#pragma once
// The game's text content: category definitions, word lists, the release schedule, the
// previous version's category names, the daily-challenge catalogue and the interface texts of
// every language, loaded once at start-up from the packaged JSON files; and the lookups the
// rest of the run makes. All three languages stay in memory.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/CategoryDef.h"
#include "content/ContentFiles.h"
#include "content/OrderedMap.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Task.h"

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

 private:
  using FileReader = std::function<void(const Platform::Json& file, const std::string& langCode,
                                        const std::string& address)>;
  // Loads one file per language, in the given order, handing each parsed file to read.
  Platform::Task<bool> LoadEachLanguage(std::string kind, std::vector<std::string> langCodes,
                                        std::function<std::string(std::string_view)> addressOf, FileReader read);
  void ShowLoadFailedAlert(const std::string& kind);
  Platform::AssetStore* assetStore() const;
  const Platform::Clock& clock() const;

  Platform::AssetStore* assetStore_ = nullptr;
};

}  // namespace Tessarine::Content
