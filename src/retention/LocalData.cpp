/*
 * Turns the player's state into JSON, as a tree or straight as text, and reads it back with type
 * checks. One walk over the field list drives all three conversions: a visitor object receives
 * each key with its field, and overload resolution on the field's type picks how to write or read
 * it. Reading starts from a default record, lets the input overwrite what it holds, and then pulls
 * counts, the Infinity level and the language back into their ranges. The first value of a wrong
 * type ends the read with an exception, so no half-filled record reaches the caller.
 */
#include "retention/LocalData.h"

#include <algorithm>
#include <limits>

#include "core/Constants.h"
#include "platform/system/JsonText.h"
#include "platform/system/Numbers.h"

namespace Tessarine::Retention {

namespace {

using Platform::Json;
using FavoriteMap = std::map<std::string, std::vector<std::string>>;

// The one list of fields, in file order; both directions walk it.
template <typename Record, typename Visitor>
void VisitFields(Record& d, Visitor&& v) {
  // Each string is the key in the saved file, so renaming one makes existing saves load that
  // field's default, and a field left out here is neither saved nor loaded. Record is const
  // LocalData when writing and plain LocalData when reading, which hands the reader references it
  // can assign.
  v("highlighterCount", d.highlighterCount);
  v("keyCount", d.keyCount);
  v("presentCount", d.presentCount);
  v("isFirstPresentDone", d.isFirstPresentDone);
  v("isFirstPuzzlePresentDone", d.isFirstPuzzlePresentDone);
  v("categoryData", d.categoryData);
  v("favoriteCategoryDict", d.favoriteCategoryDict);
  v("progRewardMapIDsArray", d.progRewardMapIDsArray);
  v("isFirstProgRewardMapSet", d.isFirstProgRewardMapSet);
  v("isRandomProgRewardMapID", d.isRandomProgRewardMapID);
  v("infinityLevelNum", d.infinityLevelNum);
  v("dailyPuzzleCompletedTime", d.dailyPuzzleCompletedTime);
  v("xpCount", d.xpCount);
  v("winCount", d.winCount);
  v("lossCount", d.lossCount);
  v("recentOpponentsArray", d.recentOpponentsArray);
  v("wallpaperUnlockedIndex", d.wallpaperUnlockedIndex);
  v("wallpaperIndex", d.wallpaperIndex);
  v("wallpaperSpecialUnlockedIndexes", d.wallpaperSpecialUnlockedIndexes);
  v("isWallpaperUnlockedDialogDone", d.isWallpaperUnlockedDialogDone);
  v("exclusiveBGDialogShowCount", d.exclusiveBGDialogShowCount);
  v("challengeArray", d.challengeArray);
  v("challengesExpireTime", d.challengesExpireTime);
  v("isPendingChallengeSlotAnim", d.isPendingChallengeSlotAnim);
  v("bingoData", d.bingoData);
  v("isFirstBingoLetterFound", d.isFirstBingoLetterFound);
  v("bingoChestCategoryDefaultRewardCount", d.bingoChestCategoryDefaultRewardCount);
  v("bingoChestFreeDefaultRewardCount", d.bingoChestFreeDefaultRewardCount);
  v("dailyRewardReceivedTime", d.dailyRewardReceivedTime);
  v("isFirstDailyRewardDone", d.isFirstDailyRewardDone);
  v("highlighterToastLastShowTime", d.highlighterToastLastShowTime);
  v("isFirstNormalChestRewardDone", d.isFirstNormalChestRewardDone);
  v("isFirstFancyChestRewardDone", d.isFirstFancyChestRewardDone);
  v("isFirstInfinityChestRewardDone", d.isFirstInfinityChestRewardDone);
  v("bannerFreeHighlightersAvailableTime", d.bannerFreeHighlightersAvailableTime);
  v("bannerFreeKeyAvailableTime", d.bannerFreeKeyAvailableTime);
  v("bannerFreePresentAvailableTime", d.bannerFreePresentAvailableTime);
  v("bannerChallengeCategoryResetTime", d.bannerChallengeCategoryResetTime);
  v("bannerChallengeCategoryKey", d.bannerChallengeCategoryKey);
  v("bannerChallengeCategorySubTextNumsArray", d.bannerChallengeCategorySubTextNumsArray);
  v("bannerDoubleRewardsResetTime", d.bannerDoubleRewardsResetTime);
  v("bannerDoubleRewardsCategoryKey", d.bannerDoubleRewardsCategoryKey);
  v("bannerChestRoomAvailableTime", d.bannerChestRoomAvailableTime);
  v("isBannerChestRoomForceBestRewardToKey", d.isBannerChestRoomForceBestRewardToKey);
  v("dynAudDialogLimitShowLastSetTime", d.dynAudDialogLimitShowLastSetTime);
  v("dynAudDialogRemainingShowSessionsCount", d.dynAudDialogRemainingShowSessionsCount);
  v("testDynAudDialogLimitShowLastSetTime", d.testDynAudDialogLimitShowLastSetTime);
  v("testDynAudDialogRemainingShowSessionsCount", d.testDynAudDialogRemainingShowSessionsCount);
  v("achievementsData", d.achievementsData);
  v("isTutorialDone", d.isTutorialDone);
  v("isFirstKeyDone", d.isFirstKeyDone);
  v("userID", d.userID);
  v("authP", d.authP);
  v("fullName", d.fullName);
  v("email", d.email);
  v("picURL", d.picURL);
  v("langCode", d.langCode);
  v("isSFXOn", d.isSFXOn);
  v("isVibrationOn", d.isVibrationOn);
  v("isTimerOn", d.isTimerOn);
  v("isDarkMode", d.isDarkMode);
  v("fcmToken", d.fcmToken);
  v("isConsentDone", d.isConsentDone);
  v("startedPuzzlesCount", d.startedPuzzlesCount);
  v("solvedSPPuzzlesCount", d.solvedSPPuzzlesCount);
  v("solvedMPPuzzlesCount", d.solvedMPPuzzlesCount);
  v("prevAdjustEventPuzzleCompletedNum", d.prevAdjustEventPuzzleCompletedNum);
  v("lobbyScreenViewCount", d.lobbyScreenViewCount);
  v("watchedInterstitialAdCount", d.watchedInterstitialAdCount);
  v("watchedRewardedAdCount", d.watchedRewardedAdCount);
  v("isPendingAppReview", d.isPendingAppReview);
  v("cohortNum", d.cohortNum);
  v("sessionCount", d.sessionCount);
  v("localDataLastSaveTime", d.localDataLastSaveTime);
}

// Fills a JSON tree. A Json field matches both the first overload and the last template equally
// well, and the non-template wins; an optional goes to the more specialised template; numbers,
// flags, texts and lists take the last one, which leaves the conversion to the library.
struct Writer {
  Json& out;
  void operator()(const char* name, const Json& value) { out[name] = value; }
  template <typename T>
  void operator()(const char* name, const std::optional<T>& value) {
    // An empty optional is written as null rather than left out, so the key stays in the file and
    // Reader takes it as the default again.
    if (value) out[name] = *value;
    else out[name] = nullptr;
  }
  template <typename T>
  void operator()(const char* name, const T& value) { out[name] = value; }
};

// Writes the record straight to its JSON text, field by field, with no tree of the whole record
// in between and no value converted to a tree on its way: the same bytes as dumping
// LocalDataToJson.
struct TextWriter {
  Platform::JsonTextWriter& out;
  // Decides whether a comma goes before the next key. It lasts through the whole walk because
  // VisitFields takes the visitor by reference and calls that same object for each field.
  bool isFirst = true;
  void Name(const char* name) {
    // The name goes out without escaping, which holds because the keys come from the literals in
    // VisitFields; a key with a quote or backslash would break the text. A default record starts
    // with "highlighterCount":3,"keyCount":0 after the opening brace.
    out.Raw(isFirst ? "\"" : ",\"");
    isFirst = false;
    out.Raw(name);
    out.Raw("\":");
  }
  void operator()(const char* name, const Json& value) {
    Name(name);
    out.Value(value);
  }
  void operator()(const char* name, bool value) {
    Name(name);
    out.Raw(value ? "true" : "false");
  }
  void operator()(const char* name, int32_t value) {
    Name(name);
    out.Number(value);
  }
  void operator()(const char* name, int64_t value) {
    Name(name);
    out.Number(value);
  }
  void operator()(const char* name, const std::string& value) {
    Name(name);
    out.String(value);
  }
  void operator()(const char* name, const std::vector<int32_t>& values) {
    Name(name);
    List(values, [this](int32_t value) { out.Number(value); });
  }
  // The element type is named in full here: a list of Json would also convert to one Json value,
  // and the exact match keeps it from being built into a tree first.
  void operator()(const char* name, const std::vector<Json>& values) {
    Name(name);
    List(values, [this](const Json& value) { out.Value(value); });
  }
  // A map converts to an object in key order, a list of keys to an array of strings.
  void operator()(const char* name, const std::optional<FavoriteMap>& favorites) {
    Name(name);
    if (!favorites) {
      out.Raw("null");
      return;
    }
    out.Raw('{');
    bool isFirstLanguage = true;
    for (const auto& [lang, keys] : *favorites) {
      if (!isFirstLanguage) out.Raw(',');
      isFirstLanguage = false;
      out.String(lang);
      out.Raw(':');
      List(keys, [this](const std::string& key) { out.String(key); });
    }
    out.Raw('}');
  }

  template <typename Item, typename Write>
  void List(const std::vector<Item>& items, Write&& write) {
    out.Raw('[');
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out.Raw(',');
      write(items[i]);
    }
    out.Raw(']');
  }
};

// Names the field, the expected type and the type found, but not the value, so the message can go
// into a report without carrying saved data. Being noreturn, it lets callers go on as if the check
// had passed.
[[noreturn]] void WrongType(const std::string& field, const char* expected, const Json& found) {
  throw LocalDataError("field \"" + field + "\": expected " + expected + ", found " + found.type_name());
}

template <typename Int>
Int ReadInteger(const std::string& field, const Json& value) {
  if (!value.is_number()) WrongType(field, "a whole number", value);
  // A whole number written with a fraction part (3.0) still fits; 3.5, 2^63 and 1e300 do not.
  if (const auto n = Platform::WholeNumberFromJson<Int>(value)) return *n;
  // digits leaves out the sign bit: 31 + 1 gives "32 bits" for int32_t and 63 + 1 gives "64 bits"
  // for int64_t.
  throw LocalDataError("field \"" + field + "\": expected a whole number of " +
                       std::to_string(std::numeric_limits<Int>::digits + 1) + " bits");
}

// Reads each field from the input object by key. A field is assigned only after its value has
// passed the type check, and lists and maps are built in a local first, then moved in, so they
// replace the default contents instead of adding to them: [7] for progRewardMapIDsArray leaves 7
// alone, not 2, 3, 4, 5, 7.
struct Reader {
  const Json& in;

  const Json* Find(const char* name) const {
    // Absent and null both give nullptr, which the overloads below take as "keep the default". The
    // pointer refers into the input tree, so that must outlive the walk.
    auto it = in.find(name);
    if (it == in.end() || it->is_null()) return nullptr;
    return &*it;
  }

  void operator()(const char* name, int32_t& field) {
    if (const Json* v = Find(name)) field = ReadInteger<int32_t>(name, *v);
  }
  void operator()(const char* name, int64_t& field) {
    if (const Json* v = Find(name)) field = ReadInteger<int64_t>(name, *v);
  }
  void operator()(const char* name, bool& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_boolean()) WrongType(name, "true or false", *v);
      field = v->get<bool>();
    }
  }
  void operator()(const char* name, std::string& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_string()) WrongType(name, "a string", *v);
      field = v->get<std::string>();
    }
  }
  // The JSON-object fields: an object, or null.
  void operator()(const char* name, Json& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_object()) WrongType(name, "an object", *v);
      field = *v;
    }
  }
  void operator()(const char* name, std::vector<int32_t>& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_array()) WrongType(name, "an array of whole numbers", *v);
      std::vector<int32_t> values;
      values.reserve(v->size());
      for (const Json& item : *v) values.push_back(ReadInteger<int32_t>(name, item));
      field = std::move(values);
    }
  }
  void operator()(const char* name, std::vector<Json>& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_array()) WrongType(name, "an array of objects", *v);
      std::vector<Json> values;
      values.reserve(v->size());
      for (const Json& item : *v) {
        if (!item.is_object()) WrongType(name, "an array of objects", item);
        values.push_back(item);
      }
      field = std::move(values);
    }
  }
  void operator()(const char* name, std::optional<FavoriteMap>& field) {
    if (const Json* v = Find(name)) {
      if (!v->is_object()) WrongType(name, "an object of arrays of strings", *v);
      FavoriteMap map;
      // A language keeps its list in file order. An empty object gives a map that is set but
      // empty, which is written back as {} and not as null.
      for (const auto& [lang, list] : v->items()) {
        if (!list.is_array()) WrongType(name, "an object of arrays of strings", list);
        std::vector<std::string> keys;
        for (const Json& key : list) {
          if (!key.is_string()) WrongType(name, "an object of arrays of strings", key);
          keys.push_back(key.get<std::string>());
        }
        map[lang] = std::move(keys);
      }
      field = std::move(map);
    }
  }
};

}  // namespace

Json LocalDataToJson(const LocalData& data) {
  Json out = Json::object();
  VisitFields(data, Writer{out});
  return out;
}

std::string LocalDataToText(const LocalData& data) {
  std::string out;
  // Reserving 65536 bytes up front means a text up to that size is built without moving the
  // buffer.
  out.reserve(64 * 1024);
  {
    Platform::JsonTextWriter writer(out);
    writer.Raw('{');
    VisitFields(data, TextWriter{writer});
    writer.Raw('}');
  }
  return out;
}

LocalData LocalDataFromJson(const Json& json) {
  if (!json.is_object()) throw LocalDataError(std::string("the state is not a JSON object but ") + json.type_name());
  LocalData data;
  VisitFields(data, Reader{json});
  // A balance or count below 0 cannot be earned: it loads as 0. The Infinity run's level keeps
  // to its range (0 no run, 1 to 30, 31 finished).
  for (int32_t* n : {&data.highlighterCount, &data.keyCount, &data.presentCount, &data.xpCount, &data.winCount,
                     &data.lossCount, &data.exclusiveBGDialogShowCount})
    *n = std::max<int32_t>(*n, 0);
  for (int64_t* n : {&data.startedPuzzlesCount, &data.solvedSPPuzzlesCount, &data.solvedMPPuzzlesCount,
                     &data.lobbyScreenViewCount, &data.watchedInterstitialAdCount, &data.watchedRewardedAdCount,
                     &data.sessionCount})
    *n = std::max<int64_t>(*n, 0);
  // A stored 40 loads as 31 and a stored -2 as 0.
  data.infinityLevelNum = std::clamp<int32_t>(data.infinityLevelNum, 0, LocalData::INFINITY_LEVEL_FINISHED);
  // A language the game has no texts for would leave every screen without its texts: it loads
  // as the default.
  const auto& languages = Core::Constants::LANG_CODE_ARRAY;
  // The default comes from a fresh LocalData, so it stays in one place, the initialiser in the
  // struct. Whole codes are compared, so a differing letter case counts as unknown.
  if (std::find(languages.begin(), languages.end(), data.langCode) == languages.end()) data.langCode = LocalData().langCode;
  return data;
}

}  // namespace Tessarine::Retention
