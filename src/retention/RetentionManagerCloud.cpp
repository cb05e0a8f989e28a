// RetentionManager: the start-up load with its migration and cloud merge, and the cloud copy.
#include <algorithm>
#include <array>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/DurableFile.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/system/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/system/JsonRead.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Retention {

namespace Constants = Core::Constants;
using Platform::Json;

namespace {

// Unlocked for a new player in every language that has them, in this order.
constexpr std::array<const char*, 20> DEFAULT_CATEGORY_KEYS{
    "animals", "countries", "celebrities", "characters", "movies", "songs",       "brands",
    "science", "emoji",     "animalemojis", "flagemojis", "foodemojis", "sports", "art",
    "80s",     "90s",       "america",     "astronomy",  "government", "littlemermaid"};
// Unlocked in English for saves of earlier versions that lack them.
constexpr std::array<const char*, 5> PATCH_UP_KEYS{"government", "littlemermaid", "romania", "wednesday", "sitcoms"};

// Written beside the state file once a migration has saved: the old preferences are never read
// again, so a save that turns unreadable later cannot bring back an old signed-in state.
constexpr const char* MIGRATION_MARKER_FILE = "legacy-migrated";

constexpr const char* ANDROID_PREFS_FILE = "Cocos2dxPrefsFile.xml";

// The key constants are string views; the Json lookups and writes below are given an owned string
// made from them.
std::string K(std::string_view key) { return std::string(key); }

// Dereferences the optional without a test, so the value must already have passed the 32-bit check
// in FindCloudCopyFault.
int32_t WholeInt(const Json& value) { return *Platform::WholeNumberFromJson<int32_t>(value); }

// Pairs the member names used in the old records of infinite play with the present difficulty
// values; MigrateLegacyData looks up each name in turn.
const std::array<std::pair<const char*, Constants::GameDifficulty>, 3> DIFFICULTIES{
    {{"easy", Constants::GameDifficulty::EASY},
     {"medium", Constants::GameDifficulty::MEDIUM},
     {"hard", Constants::GameDifficulty::HARD}}};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up load

void RetentionManager::SetDefaultLocalDataCategoryDataObj() {
  // Starts from an empty object, so records held before the call are dropped. The setters work
  // through Data(), so localData has to exist first.
  Data().categoryData = Json::object();
  for (auto lang : Constants::LANG_CODE_ARRAY) {
    const std::string langCode(lang);
    // Each language gets its object even when no content is loaded, so later writes and erases
    // find an object there and not a null.
    Data().categoryData[langCode] = Json::object();
    if (!assetsManager) continue;
    const auto& keys = assetsManager->GetCategoryKeyArray(langCode);
    // The loop runs over the default list, not the content's keys, which keeps the unlock order; a
    // key the language lacks is passed over.
    for (const char* key : DEFAULT_CATEGORY_KEYS)
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) SetCategoryDefaults(key, langCode, true);
  }
}

void RetentionManager::SetDefaultFavoriteCategoryDataObj() {
  // emplace replaces the whole dictionary, so the caller must first know that it is absent or may
  // be reset.
  auto& favourites = Data().favoriteCategoryDict.emplace();
  for (auto lang : Constants::LANG_CODE_ARRAY) favourites[std::string(lang)] = {};
}

// Changes only the state in memory and returns whether a category was added, which tells the
// caller if a save is needed.
bool RetentionManager::PatchUpLocalData() {
  bool isAdded = false;
  const std::vector<std::string> none;
  // Without content the empty list stands in, so the loop skips each key and the result is false.
  const auto& english = assetsManager ? assetsManager->GetCategoryKeyArray("en") : none;
  for (const char* key : PATCH_UP_KEYS) {
    if (std::find(english.begin(), english.end(), key) == english.end()) continue;  // not in this content
    // Level 0 means the save has no such unlocked category. Any other level is progress that the
    // defaults must not overwrite, and it makes a second run add nothing.
    if (GetProgressionLevelNum(key, "en") != 0) continue;
    SetCategoryDefaults(key, "en", true);
    isAdded = true;
  }
  return isAdded;
}

bool RetentionManager::IsMigrationDone() const {
  std::error_code ec;
  // With the error code form a failed check does not throw but returns false, which counts as not
  // migrated.
  return std::filesystem::exists(Constants::LOCAL_DIR_PATH_SAVE(dataFolder_) / MIGRATION_MARKER_FILE, ec);
}

// Call this only after the migrated state has been saved: marking earlier would shut out the old
// preferences even though their content had not reached the state file. A failed write is reported
// and the start goes on.
void RetentionManager::MarkMigrationDone() {
  const auto file = Constants::LOCAL_DIR_PATH_SAVE(dataFolder_) / MIGRATION_MARKER_FILE;
  if (auto error = Platform::TryReplaceFileDurably(fileSystem(), file, "1"))
    ReportError("MarkMigrationDone", error->what(), "none", GetUserID(), GetAuthP());
}

// Returns nothing when the platform is neither Android nor iOS, when a needed service is absent or
// when reading throws. The caller then builds a new player's state.
std::optional<LegacyData> RetentionManager::RetrieveLegacyData() {
  try {
    const auto* app = scene().Service<Platform::Application>();
    if (!app || !assetsManager) return std::nullopt;
    if (app->IsAndroid()) {
      const auto* settings = scene().Service<Platform::Settings>();
      std::string folder = settings ? settings->GetString("legacy.androidPrefsFolder") : "";
      // The setting takes precedence; without it the folder follows from the app identifier, so
      // "a.b" gives /data/data/a.b/shared_prefs.
      if (folder.empty()) folder = "/data/data/" + app->identifier + "/shared_prefs";
      return ReadAndroidLegacyData(std::filesystem::path(folder) / ANDROID_PREFS_FILE, *assetsManager);
    }
    if (app->IsIOS()) {
      const auto* store = scene().Service<Platform::Preferences>();
      return store ? ReadIosLegacyData(*store, *assetsManager) : std::nullopt;
    }
    return std::nullopt;
  } catch (const std::exception& e) {
    // An unreadable old store must not stop the start, so the exception ends here as a report, or
    // as a log line when there is no Firebase manager.
    const std::string report = std::string("error retrieving legacy data - message: ") + e.what() + ", stacktrace: none";
    if (firebaseManager) firebaseManager->CrashlyticsLogException(report);
    else Platform::Log::Warn("crash report: " + report);
    return std::nullopt;
  }
}

// Replaces localData as a whole and leaves saving to the caller. It uses assetsManager untested,
// which holds because RetrieveLegacyData returns no data without it.
void RetentionManager::MigrateLegacyData(const LegacyData& legacy) {
  LocalData d;
  d.highlighterCount = legacy.highlighterCount;
  d.keyCount = legacy.keyCount;
  d.presentCount = legacy.presentCount;
  d.infinityLevelNum = legacy.infinityLevelNum;
  d.xpCount = legacy.xpCount;
  d.winCount = legacy.winCount;
  d.lossCount = legacy.lossCount;
  d.wallpaperUnlockedIndex = legacy.wallpaperUnlockedIndex;
  d.wallpaperIndex = legacy.wallpaperIndex;
  d.wallpaperSpecialUnlockedIndexes = legacy.wallpaperSpecialUnlockedIndexes;
  d.userID = legacy.userID;
  d.authP = legacy.authP;
  d.isSFXOn = legacy.isSFXOn;
  d.isTimerOn = legacy.isTimerOn;
  d.isDarkMode = legacy.isDarkMode;
  d.fcmToken = legacy.fcmToken;
  d.cohortNum = legacy.cohortNum;
  // These values are not read from the old data: whoever has old data is treated as past the
  // first-run steps.
  d.isFirstPresentDone = true;
  d.isTutorialDone = true;
  d.isFirstKeyDone = true;
  d.sessionCount = 10;
  // The state must be in place before the calls below, since they read and write it through
  // Data().
  localData = std::move(d);
  // Defaults come first and the old levels are laid over them, so a language or category missing
  // from the old data still has its starting unlocks.
  SetDefaultLocalDataCategoryDataObj();

  for (auto lang : Constants::LANG_CODE_ARRAY) {
    const std::string langCode(lang);
    auto levels = legacy.legacyCategoryProgData.find(langCode);
    if (levels == legacy.legacyCategoryProgData.end() || !levels->is_object()) continue;
    for (const auto& [legacyKey, level] : levels->items()) {
      // Old saves use a different key for a category; one that no longer maps to a category in the
      // content is dropped.
      const std::optional<std::string> key = assetsManager->GetCategoryKeyFromWordsKey(legacyKey, langCode);
      if (!key) continue;
      // A category outside the defaults has no record yet, so one is created before its level is
      // set.
      if (GetProgressionLevelNum(*key, langCode) == 0) SetCategoryDefaults(*key, langCode, true);
      SetProgressionLevelNum(*key, level.get<int>(), langCode, true);
    }
  }
  // These old records have no language layer, so they all go to English.
  for (const auto& [legacyKey, records] : legacy.legacyCategoryInfData.items()) {
    const std::optional<std::string> key = assetsManager->GetCategoryKeyFromWordsKey(legacyKey, "en");
    if (!key) continue;
    if (GetProgressionLevelNum(*key, "en") == 0) SetCategoryDefaults(*key, "en", true);
    for (const auto& [name, difficulty] : DIFFICULTIES) {
      // A difficulty never played may be absent, but a record that is present needs both numbers,
      // because at() throws on a missing member.
      auto record = records.find(name);
      if (record == records.end()) continue;
      SetInfiniteCompletion(*key, difficulty, record->at("bestseconds").get<int>(), "en",
                            record->at("completions").get<int>());
    }
  }
  SetDefaultFavoriteCategoryDataObj();
  // Only a full set of three challenges is carried over, with a newly set expiry time; otherwise
  // the challenge fields keep their initial values.
  if (legacy.challengeArray.size() == 3) {
    SetChallengeArray(legacy.challengeArray);
    SetChallengesExpireTime();
    SetIsPendingChallengeSlotAnim(false);
  }
}

// First settles the local state from the file, the old preferences or the defaults, in that order,
// and saves it if it changed. Only then does it ask the cloud, so each early return below leaves a
// usable local state.
Platform::Task<void> RetentionManager::InitLocalAndCloudDataAsync() {
  cloudData = Json::object();
  // The time the start compares with the cloud's: what the file held when read, before a
  // patch-up saved, so a stale device that only gained a patch-up key does not win.
  int64_t comparedSaveTime = 0;
  if (std::optional<LocalData> saved = RetrieveLocalData()) {
    comparedSaveTime = saved->localDataLastSaveTime;
    localData = std::move(*saved);
    const bool isAdded = PatchUpLocalData();
    // A save without favourites needs them created and written; that one save also covers a
    // patch-up, so the branches never save twice.
    if (!localData->favoriteCategoryDict) {
      SetDefaultFavoriteCategoryDataObj();
      SaveLocalData();
    } else if (isAdded) {
      SaveLocalData();
    }
  } else {
    // Reached when no local state could be loaded. The marker decides whether the old preferences
    // may still be read.
    std::optional<LegacyData> legacy = IsMigrationDone() ? std::nullopt : RetrieveLegacyData();
    if (legacy) {
      MigrateLegacyData(*legacy);
      // If the save fails, the marker is not written and the next start can migrate again.
      if (SaveLocalData()) MarkMigrationDone();
    } else {
      localData.emplace();
      SetDefaultLocalDataCategoryDataObj();
      SetDefaultFavoriteCategoryDataObj();
      SaveLocalData();
    }
    // A state built here had no earlier time on file, so the one it holds after the save is
    // compared.
    comparedSaveTime = localData->localDataLastSaveTime;
  }

  if (!CheckIfAuthPropsSet() || !webReqManager) co_return;
  const std::optional<Platform::HttpReply> reply = co_await webReqManager->GetCloudDataAsync(GetUserID(), GetAuthP());
  if (!reply) co_return;  // offline or no answer: the local state stands
  const Json* copy = reply->json.get();
  // The copy is checked in full before a member is used, so the dereferences below cannot meet a
  // wrong type. A null pointer means the reply held no JSON.
  const std::optional<std::string> fault = copy ? FindCloudCopyFault(*copy) : "the cloud copy is not JSON";
  if (fault) {
    ReportError("InitLocalAndCloudDataAsync", *fault, "none", GetUserID(), GetAuthP(), "the local state is kept");
    co_return;
  }
  // An empty object means the cloud holds nothing for this player, so the local state is uploaded
  // whole.
  if (copy->empty()) {
    co_await SaveCompleteCloudDataAsync();
    co_return;
  }
  auto cloudTime = copy->find(K(Constants::DB_KEY_LAST_UPDATE_TIME));
  if (cloudTime != copy->end()) {
    const int64_t cloudSaveTime = *Platform::WholeNumberFromJson<int64_t>(*cloudTime);
    // The later save wins: local 200 against cloud 150 uploads, 150 against 200 takes the cloud's
    // values, and equal times need neither. A copy without a time skips the comparison and
    // overwrites the local values.
    if (comparedSaveTime > cloudSaveTime) {
      co_await SaveCompleteCloudDataAsync();
      co_return;
    }
    if (comparedSaveTime == cloudSaveTime) co_return;
  }
  OverwriteLocalGamePropsWithCloudData(*copy);
  SaveLocalData();
}

// ---------------------------------------------------------------------------------------------
// The cloud copy

Json RetentionManager::BuildAndReturnCloudCategoryDataFromLocal() const {
  // Lists locked categories too, so that another device can tell locked from absent.
  Json cate = Json::object();
  if (!assetsManager) return cate;
  for (auto lang : Constants::LANG_CODE_ARRAY) {
    const std::string langCode(lang);
    for (const std::string& key : assetsManager->GetCategoryKeyArray(langCode)) {
      const Content::CategoryDef* def = assetsManager->GetCategoryDef(key, langCode, true);
      if (!def) continue;
      const int level = GetProgressionLevelNum(key, langCode);
      // Progress is never sent below 1; the flag carries the lock. With id 12, level 0 becomes
      // "L12" with progress 1 and unlocked false, and level 7 becomes progress 7 and unlocked
      // true.
      cate["L" + std::to_string(def->id)] = Json{{"progress", level > 0 ? level : 1}, {"unlocked", level > 0}};
    }
  }
  return cate;
}

Platform::Task<bool> RetentionManager::UploadMarksAsync() {
  if (!webReqManager) co_return false;
  // The upload works from its own copy because cloudData can change while the coroutine is
  // suspended.
  const Json carried = cloudData;
  const bool isSaved = co_await webReqManager->SaveCloudDataAsync(Core::Helper::ToCompactJson(carried));
  if (isSaved) {
    // A mark made or changed while this upload was in flight stays for the next one.
    for (const auto& [key, value] : carried.items()) {
      // Only a mark still equal to what was sent is removed. If 5 keys were sent and the count
      // became 6 meanwhile, the 6 stays. After a failed upload nothing is removed.
      auto it = cloudData.find(key);
      if (it != cloudData.end() && *it == value) cloudData.erase(it);
    }
  }
  co_return isSaved;
}

// Sends only the marked values, plus the time and identity that go with each upload. Without local
// data or sign-in it returns false and leaves the marks alone.
Platform::Task<bool> RetentionManager::SaveCloudDataAsync() {
  if (!localData || !CheckIfAuthPropsSet()) co_return false;
  // For categories the mark only says that something changed; its content is rebuilt here, so the
  // upload carries the levels as they are now.
  if (cloudData.contains(K(Constants::DB_KEY_CATEGORIES)))
    cloudData[K(Constants::DB_KEY_CATEGORIES)] = BuildAndReturnCloudCategoryDataFromLocal();
  // This is the time the next start compares with its own, so it must be the local save time and
  // not the time of the upload.
  cloudData[K(Constants::DB_KEY_LAST_UPDATE_TIME)] = Data().localDataLastSaveTime;
  cloudData[K(Constants::DB_KEY_USER_ID)] = GetUserID();
  cloudData[K(Constants::DB_KEY_AUTH_P)] = GetAuthP();
  cloudData[K(Constants::DB_KEY_APP_ID)] = K(Constants::DB_VALUE_APP_ID);
  bool isSaved = false;
  try {
    isSaved = co_await UploadMarksAsync();
  } catch (const std::exception& e) {
    // Callers do not wait for this upload: its fault is reported here, once, and kept.
    ReportError("SaveCloudDataAsync", e.what(), "none", GetUserID(), GetAuthP(), "the marks are kept");
    // Rethrown so that a caller that does await the result sees the failure too.
    throw;
  }
  co_return isSaved;
}

Platform::Task<bool> RetentionManager::SaveCompleteCloudDataAsync() {
  if (!localData || !CheckIfAuthPropsSet()) co_return false;
  // Every cloud key, in the body's order; each replaces its mark.
  Json all = Json::object();
  // The cloud counts from 1 and the local index from 0: index 4 is sent as 5, and
  // OverwriteLocalGamePropsWithCloudData subtracts the 1 again.
  all[K(Constants::DB_KEY_BACKGROUNDS)] = GetWallpaperUnlockedIndex() + 1;
  all[K(Constants::DB_KEY_CATEGORIES)] = BuildAndReturnCloudCategoryDataFromLocal();
  all[K(Constants::DB_KEY_HIGHLIGHTERS)] = GetHighlighterCount();
  all[K(Constants::DB_KEY_KEYS)] = GetKeyCount();
  all[K(Constants::DB_KEY_PRESENTS)] = GetPresentCount();
  all[K(Constants::DB_KEY_USER_ID)] = GetUserID();
  all[K(Constants::DB_KEY_AUTH_P)] = GetAuthP();
  all[K(Constants::DB_KEY_APP_ID)] = K(Constants::DB_VALUE_APP_ID);
  all[K(Constants::DB_KEY_LAST_UPDATE_TIME)] = Data().localDataLastSaveTime;
  // The full set takes the place of the pending marks, so if the upload fails all of it stays
  // marked for a later one.
  cloudData = std::move(all);
  co_return co_await UploadMarksAsync();
}

// Returns the first fault found, or nothing when the copy can be used. Absent members are
// accepted; a member that is present must have the right type and range, and a null counts as
// wrong.
std::optional<std::string> RetentionManager::FindCloudCopyFault(const Json& copy) {
  if (!copy.is_object()) return "the cloud copy is not an object";
  const auto quoted = [](std::string_view key) { return "\"" + std::string(key) + "\""; };
  for (auto key : {Constants::DB_KEY_BACKGROUNDS, Constants::DB_KEY_HIGHLIGHTERS, Constants::DB_KEY_KEYS,
                   Constants::DB_KEY_PRESENTS}) {
    auto it = copy.find(K(key));
    // The range matters as well as the type: 3000000000 is a whole number but does not fit 32
    // bits, and WholeInt relies on this test.
    if (it != copy.end() && !Platform::WholeNumberFromJson<int32_t>(*it))
      return "the cloud copy's " + quoted(key) + " is not a whole 32-bit number";
  }
  if (auto it = copy.find(K(Constants::DB_KEY_LAST_UPDATE_TIME));
      it != copy.end() && !Platform::WholeNumberFromJson<int64_t>(*it))
    return "the cloud copy's " + quoted(Constants::DB_KEY_LAST_UPDATE_TIME) + " is not a whole number";
  for (auto key : {Constants::DB_KEY_USER_ID, Constants::DB_KEY_AUTH_P, Constants::DB_KEY_APP_ID}) {
    auto it = copy.find(K(key));
    if (it != copy.end() && !it->is_string()) return "the cloud copy's " + quoted(key) + " is not a text";
  }
  auto cate = copy.find(K(Constants::DB_KEY_CATEGORIES));
  // A copy without categories is valid and leaves the local ones untouched.
  if (cate == copy.end()) return std::nullopt;
  if (!cate->is_object()) return "the cloud copy's \"cate\" is not an object";
  for (const auto& [name, member] : cate->items()) {
    if (!member.is_object()) return "the cloud copy's \"cate\" member " + quoted(name) + " is not an object";
    // A missing "unlocked" or "progress" is no fault here; ConvertCloudAndSetLocalCategoryData
    // passes over such a record.
    auto unlocked = member.find("unlocked");
    if (unlocked != member.end() && !unlocked->is_boolean())
      return "the \"unlocked\" of \"cate\" member " + quoted(name) + " is not true or false";
    auto progress = member.find("progress");
    if (progress != member.end() && !Platform::WholeNumberFromJson<int32_t>(*progress))
      return "the \"progress\" of \"cate\" member " + quoted(name) + " is not a whole 32-bit number";
  }
  return std::nullopt;
}

bool RetentionManager::OverwriteLocalGamePropsWithCloudData(const Json& propsObj) {
  // Checking everything before the first setter means a bad copy throws with the local state
  // unchanged, never half applied.
  if (const auto fault = FindCloudCopyFault(propsObj)) throw CloudCopyError(*fault);
  // Members the copy lacks keep their local value. The subtraction is done in 64 bits so the
  // lowest 32-bit number cannot overflow; a cloud 0 gives index 0 and 100 gives 79.
  if (auto it = propsObj.find(K(Constants::DB_KEY_BACKGROUNDS)); it != propsObj.end())
    SetWallpaperUnlockedIndex(static_cast<int>(std::clamp<int64_t>(int64_t{WholeInt(*it)} - 1, 0, 79)));
  if (auto it = propsObj.find(K(Constants::DB_KEY_CATEGORIES)); it != propsObj.end())
    ConvertCloudAndSetLocalCategoryData(*it);
  // Negative counts from the cloud become 0.
  if (auto it = propsObj.find(K(Constants::DB_KEY_HIGHLIGHTERS)); it != propsObj.end())
    SetHighlighterCount(std::max(0, WholeInt(*it)));
  if (auto it = propsObj.find(K(Constants::DB_KEY_KEYS)); it != propsObj.end()) SetKeyCount(std::max(0, WholeInt(*it)));
  if (auto it = propsObj.find(K(Constants::DB_KEY_PRESENTS)); it != propsObj.end())
    SetPresentCount(std::max(0, WholeInt(*it)));
  return true;
}

// Walks the content's categories, not the cloud's members, so cloud ids unknown to this content
// are ignored. WholeInt below needs a copy that has passed FindCloudCopyFault.
void RetentionManager::ConvertCloudAndSetLocalCategoryData(const Json& cloudCategoryData) {
  if (!assetsManager) return;
  for (auto lang : Constants::LANG_CODE_ARRAY) {
    const std::string langCode(lang);
    for (const std::string& key : assetsManager->GetCategoryKeyArray(langCode)) {
      const Content::CategoryDef* def = assetsManager->GetCategoryDef(key, langCode, true);
      if (!def) continue;
      // A record whose members are missing or of another type is left out, as a missing one is.
      const Json* member = Platform::JsonObjectMember(cloudCategoryData, "L" + std::to_string(def->id));
      const Json* unlocked = member ? Platform::JsonMember(*member, "unlocked") : nullptr;
      const Json* progress = member ? Platform::JsonMember(*member, "progress") : nullptr;
      if (!unlocked || !unlocked->is_boolean() || !progress) continue;
      const bool isUnlockedLocally = GetProgressionLevelNum(key, langCode) > 0;
      if (!unlocked->get<bool>()) {
        // The cloud's lock wins over local progress: the record is erased, and a category without
        // a record is a locked one.
        if (isUnlockedLocally) Data().categoryData[langCode].erase(key);
        continue;
      }
      if (!isUnlockedLocally) SetCategoryDefaults(key, langCode, true);
      // The level is kept within 1 to 61: a cloud 0 would otherwise read as locked although the
      // flag says unlocked, and 90 becomes 61.
      SetProgressionLevelNum(key, std::clamp(WholeInt(*progress), 1, 61), langCode, true);
    }
  }
}

}  // namespace Tessarine::Retention
