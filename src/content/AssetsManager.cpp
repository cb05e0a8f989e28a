/*
 * Loads the game's content files into tables in memory, for the most part keyed by language, and
 * answers lookups from them. LoadInitialAssets awaits the load steps in turn. The steps defined
 * here empty their tables and give LoadEachLanguage an address maker and a reader; LoadContentFile
 * fetches and parses each file and calls the reader, which fills the table. A file that cannot be
 * fetched raises an alert and comes back as false through every level. Lookups need a finished
 * load, and many return references or pointers into the tables, which a reload invalidates.
 */
#include "content/AssetsManager.h"

#include <algorithm>

#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Content {

namespace {

using Platform::Json;
using Platform::Task;

// The per-language loaders walk the language list from its last entry to its first.
std::vector<std::string> LoadOrder(std::span<const std::string_view> langCodes) {
  // Each view is copied into a string of its own: "en", "es" becomes "es", "en".
  std::vector<std::string> order;
  for (auto it = langCodes.rbegin(); it != langCodes.rend(); ++it) order.emplace_back(*it);
  return order;
}

// Finds a language's table without adding an empty one, as operator[] would, and throws if there
// is none. The result refers into the collection itself; the last argument only names the table in
// the error.
template <typename Map>
const auto& LanguageTable(const Map& collection, const std::string& langCode, std::string_view what) {
  auto it = collection.find(langCode);
  if (it == collection.end()) throw ContentKeyError::MissingLanguage(what, langCode);
  return it->second;
}

}  // namespace

// Copies the pointers the main manager holds at this moment, so a manager it gains later is not
// seen here. With a null main manager all three stay null, and the error reports below fall back
// to the log.
void AssetsManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  retentionManager = mainManager ? mainManager->retentionManager : nullptr;
  firebaseManager = mainManager ? mainManager->firebaseManager : nullptr;
  alertsManager = mainManager ? mainManager->alertsManager : nullptr;
  bytePool.assign(BYTE_POOL_SIZE, 0);  // the wallpaper decodes' scratch space, allocated once
}

// A store set on this object wins over the scene's service. The result can be null, which
// LoadContentFile checks.
Platform::AssetStore* AssetsManager::assetStore() const {
  return assetStore_ ? assetStore_ : scene().Service<Platform::AssetStore>();
}

// Tries the scene's clock, then the routine scheduler's, then the system clock. The last one is
// static, so the reference returned stays valid after the call.
const Platform::Clock& AssetsManager::clock() const {
  if (const auto* c = scene().Service<Platform::Clock>()) return *c;
  if (const auto* routines = routineScheduler()) return routines->clock();
  static const Platform::SystemClock wallClock;
  return wallClock;
}

// g++ 12 destroys temporaries of a co_await operand twice when the wait does not suspend;
// every awaited task and wait below is therefore a named local.

Task<bool> AssetsManager::LoadInitialAssets() {
  using Step = Task<bool> (AssetsManager::*)();
  static constexpr Step kSteps[] = {
      &AssetsManager::LoadCategoryDefs,         &AssetsManager::LoadCategoryLegacyRefs,
      &AssetsManager::LoadCategoryReleaseSchedule, &AssetsManager::LoadCategoryWords,
      &AssetsManager::LoadCategoryWordsIndexes, &AssetsManager::LoadChallenges,
      &AssetsManager::LoadLanguageStrings,
  };
  // The steps run strictly one after another. The first to give false ends the start-up load:
  // later steps are not begun, InitAssets is not reached, and tables already filled stay filled.
  for (Step step : kSteps) {
    Task<bool> stepTask = (this->*step)();
    const bool succeeded = co_await stepTask;
    if (!succeeded) co_return false;
  }
  InitAssets();
  co_return true;
}

// Loads one file per language code, asking for the next only once the last has been read, and
// stops at the first failure. The parameters are taken by value because callers pass temporaries:
// the coroutine's frame must own them while it is suspended.
Task<bool> AssetsManager::LoadEachLanguage(std::string kind, std::vector<std::string> langCodes,
                                           std::function<std::string(std::string_view)> addressOf, FileReader read) {
  for (size_t i = 0; i < langCodes.size(); ++i) {
    Task<bool> fileTask = LoadContentFile(kind, langCodes[i], addressOf(langCodes[i]), read);
    const bool loaded = co_await fileTask;
    if (!loaded) co_return false;
  }
  co_return true;
}

// Fetches one file, parses it and passes it to the reader. Only a failed fetch gives false; an
// exception from the parse or the reader is not caught here.
Task<bool> AssetsManager::LoadContentFile(std::string kind, std::string langCode, std::string address,
                                          FileReader read) {
  Platform::AssetStore* store = assetStore();
  // A missing store is a set-up error rather than a failed file, so it throws instead of showing
  // the alert.
  if (!store) throw std::logic_error("AssetsManager: the scene provides no AssetStore");
  std::shared_ptr<Platform::AssetLoad> load = store->LoadAsync(address);
  // The wait checks through a raw pointer; the shared pointer in this coroutine's frame keeps the
  // load alive until the wait is over.
  const Platform::AssetLoad* pending = load.get();
  Platform::WaitUntil loaded([pending] { return pending->IsDone(); });
  co_await loaded;
  if (!load->Succeeded()) {
    Platform::Log::Warn("content file not loaded: " + load->error());
    ShowLoadFailedAlert(kind);
    co_return false;
  }
  // The bytes come from the load, so they are parsed before it is released. The reader then works
  // on the parsed document alone.
  const Json file = ParseContentJson(load->Bytes(), address);
  load->Release();
  read(file, langCode, address);
  co_return true;
}

// Not a coroutine itself: the tables are emptied at the call, and the returned task does the rest.
// The reader captures this, so the manager must outlive the task. The other loaders below work the
// same way.
Task<bool> AssetsManager::LoadCategoryDefs() {
  categoryDefsCollection.clear();
  categoryKeyArrayCollection.clear();
  return LoadEachLanguage(std::string(CONTENT_KIND_CATEGORY_DEFS), LoadOrder(Core::Constants::LANG_CODE_ARRAY),
                          CategoryDefsAddress, [this](const Json& file, const std::string& lang, const std::string& address) {
                            // Parsed into a local first, so a file the parser refuses leaves no
                            // entry for its language. Definitions and key list come from the same
                            // parse and are stored together, so they match.
                            CategoryDefsTable table = ParseCategoryDefs(file, address);
                            categoryDefsCollection[lang] = std::move(table.defs);
                            categoryKeyArrayCollection[lang] = std::move(table.keys);
                          });
}

Task<bool> AssetsManager::LoadCategoryLegacyRefs() {
  categoryLegacyRefsCollection.clear();
  return LoadEachLanguage(std::string(CONTENT_KIND_CATEGORY_LEGACY_REFS), LoadOrder(Core::Constants::LANG_CODE_ARRAY),
                          CategoryLegacyRefsAddress,
                          [this](const Json& file, const std::string& lang, const std::string& address) {
                            categoryLegacyRefsCollection[lang] = ParseStringTable(file, address);
                          });
}

Task<bool> AssetsManager::LoadCategoryReleaseSchedule() {
  categoryReleaseScheduleDict = {};
  // One schedule serves all languages. The list has a single entry just to make the loop run once;
  // the address maker and the reader both ignore the code.
  return LoadEachLanguage(std::string(CONTENT_KIND_CATEGORY_RELEASE_SCHEDULE), {""},
                          [](std::string_view) { return CategoryReleaseScheduleAddress(); },
                          [this](const Json& file, const std::string&, const std::string& address) {
                            // The parse takes the clock, which is looked up when the file is read
                            // and not when the load is asked for.
                            categoryReleaseScheduleDict = ParseReleaseSchedule(file, address, clock());
                          });
}

Task<bool> AssetsManager::LoadCategoryWords() {
  // GetCategoryWordsArray hands out pointers into this table, so none may be kept across a reload.
  categoryWordsCollection.clear();
  return LoadEachLanguage(std::string(CONTENT_KIND_CATEGORY_WORDS), LoadOrder(Core::Constants::LANG_CODE_ARRAY),
                          CategoryWordsAddress, [this](const Json& file, const std::string& lang, const std::string& address) {
                            categoryWordsCollection[lang] = ParseCategoryWords(file, address);
                          });
}

Task<bool> AssetsManager::LoadChallenges() {
  challengeInfoCollection.clear();
  // Challenges have a language list of their own. For a language outside it the challenge lookups
  // throw, even if its other content is loaded.
  return LoadEachLanguage(std::string(CONTENT_KIND_CHALLENGES), LoadOrder(CHALLENGE_LANG_CODE_ARRAY), ChallengesAddress,
                          [this](const Json& file, const std::string& lang, const std::string& address) {
                            challengeInfoCollection[lang] = ParseChallenges(file, address);
                          });
}

Task<bool> AssetsManager::LoadLanguageStrings() {
  langStringsCollection.clear();
  return LoadEachLanguage(std::string(CONTENT_KIND_LANGUAGE_STRINGS), LoadOrder(Core::Constants::LANG_CODE_ARRAY),
                          LanguageStringsAddress,
                          [this](const Json& file, const std::string& lang, const std::string& address) {
                            auto& strings = langStringsCollection[lang];
                            strings.clear();
                            // Copied entry by entry into the keyed table that GetLangString
                            // searches; emplace keeps the first text if a key comes twice.
                            for (auto& [key, text] : ParseStringTable(file, address)) strings.emplace(key, text);
                          });
}

// Tells the player through the alerts manager, or writes to the log when there is none, as before
// Init.
void AssetsManager::ShowLoadFailedAlert(const std::string& kind) {
  const std::string message = "Assets (" + kind + ") failed to load.";
  if (alertsManager) {
    alertsManager->ShowAlert("Error", message, "OK");
  } else {
    Platform::Log::Error(message);
  }
}

// ---- Lookups

const std::vector<std::string>& AssetsManager::GetCategoryKeyArray(const std::string& langCode) const {
  return LanguageTable(categoryKeyArrayCollection, langCode, "category keys");
}

// An unknown language and an unknown key are treated alike: null for a safe lookup, otherwise an
// exception. The pointer refers into the loaded table.
const CategoryDef* AssetsManager::GetCategoryDef(const std::string& categoryKey, const std::string& langCode,
                                                 bool isSafeLookup) const {
  auto lang = categoryDefsCollection.find(langCode);
  if (lang != categoryDefsCollection.end()) {
    if (auto it = lang->second.find(categoryKey); it != lang->second.end()) return &it->second;
  }
  if (isSafeLookup) return nullptr;
  throw ContentKeyError("category", categoryKey, langCode);
}

std::optional<std::string> AssetsManager::GetCategoryKeyFromWordsKey(const std::string& wordsKey,
                                                                     const std::string& langCode) const {
  auto keys = categoryKeyArrayCollection.find(langCode);
  auto defs = categoryDefsCollection.find(langCode);
  if (keys == categoryKeyArrayCollection.end() || defs == categoryDefsCollection.end()) return std::nullopt;
  // Searches in the order of the key list, so when several categories share a words key the first
  // one listed wins. A listed key without a definition is passed over.
  for (const std::string& key : keys->second) {
    auto it = defs->second.find(key);
    if (it != defs->second.end() && it->second.wordsKey == wordsKey) return key;
  }
  return std::nullopt;
}

// A miss does not throw a key error: it is reported to Crashlytics or the log, shown as an alert
// where possible, and returned as null, which the caller must check.
const std::vector<std::string>* AssetsManager::GetCategoryWordsArray(const std::string& wordsKey,
                                                                    const std::string& langCode) {
  if (auto lang = categoryWordsCollection.find(langCode); lang != categoryWordsCollection.end())
    if (const auto* words = lang->second.Find(wordsKey)) return words;
  const std::string report =
      "caught error - GetCategoryWordsArray failed - wordsKey: " + wordsKey + ", langCode; " + langCode;
  if (firebaseManager) {
    firebaseManager->CrashlyticsLogException(report);
  } else {
    Platform::Log::Error(report);
  }
  if (alertsManager)
    alertsManager->ShowAlert("Error",
                             "Sorry, an unexpected error occurred while trying to get the category words. You may "
                             "need to restart the app.",
                             "OK");
  return nullptr;
}

// Has no fallback to another language or to the key: either miss throws. The text is returned by
// reference into the table.
const std::string& AssetsManager::GetLangString(const std::string& stringKey, const std::string& langCode) const {
  if (auto lang = langStringsCollection.find(langCode); lang != langStringsCollection.end())
    if (auto it = lang->second.find(stringKey); it != lang->second.end()) return it->second;
  throw ContentKeyError("language string", stringKey, langCode);
}

// Returns copies of the entries in the table's order, without their ids, so changing the list
// leaves the catalogue as it was. An unknown language throws.
std::vector<Json> AssetsManager::GetChallengeCollectionList(const std::string& langCode) const {
  const auto& table = LanguageTable(challengeInfoCollection, langCode, "challenge catalogue");
  std::vector<Json> list;
  list.reserve(table.size());
  for (const auto& [id, entry] : table) list.push_back(entry);
  return list;
}

const Json& AssetsManager::GetChallengeInfoObj(int id, const std::string& langCode) const {
  if (auto lang = challengeInfoCollection.find(langCode); lang != challengeInfoCollection.end())
    if (const Json* entry = lang->second.Find(id)) return *entry;
  throw ContentKeyError("challenge id", std::to_string(id), langCode);
}

std::optional<std::string> AssetsManager::GetCategoryLegacyNameFromKey(const std::string& legacyKey,
                                                                       const std::string& langCode) const {
  auto lang = categoryLegacyRefsCollection.find(langCode);
  if (lang == categoryLegacyRefsCollection.end()) return std::nullopt;
  const std::string* name = lang->second.Find(legacyKey);
  // The name is copied out, so the result stays valid after a reload.
  return name ? std::optional(*name) : std::nullopt;
}

std::optional<std::string> AssetsManager::GetCategoryLegacyKeyFromName(const std::string& legacyName,
                                                                       const std::string& langCode) const {
  auto lang = categoryLegacyRefsCollection.find(langCode);
  if (lang == categoryLegacyRefsCollection.end()) return std::nullopt;
  // The table is keyed the other way round, so this walks it from the start. If two keys share a
  // name, the first is returned.
  for (const auto& [key, name] : lang->second)
    if (name == legacyName) return key;
  return std::nullopt;
}

// Unlike the two legacy lookups above, which return an empty optional, this throws for an unknown
// language.
std::vector<std::string> AssetsManager::GetCategoryLegacyKeyArray(const std::string& langCode) const {
  std::vector<std::string> keys;
  for (const auto& [key, name] : LanguageTable(categoryLegacyRefsCollection, langCode, "legacy references"))
    keys.push_back(key);
  return keys;
}

// Walks the same table as GetCategoryLegacyKeyArray, so the name at an index belongs to the key at
// that index as long as the table is not reloaded in between.
std::vector<std::string> AssetsManager::GetCategoryLegacyNameArray(const std::string& langCode) const {
  std::vector<std::string> names;
  for (const auto& [key, name] : LanguageTable(categoryLegacyRefsCollection, langCode, "legacy references"))
    names.push_back(name);
  return names;
}

}  // namespace Tessarine::Content
