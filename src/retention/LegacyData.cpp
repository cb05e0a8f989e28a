/*
 * Two readers turn the old preferences into a LegacyData, both through a Source that hides how a
 * platform stores integers, flags and text. ReadScalars fills the fixed keys, and the Add helpers
 * fill categories, infinite records and challenges. The Android reader walks the names found in
 * the file and takes category and challenge numbers out of them. The iOS reader goes the other
 * way, building each possible key from the assets' lists and looking it up. Counts and levels are
 * clamped to their ranges on the way in.
 */
#include "retention/LegacyData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <pugixml.hpp>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "platform/system/Preferences.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::Retention {

using Platform::Json;

namespace {

constexpr int64_t INT_MAX_32 = std::numeric_limits<int32_t>::max();

// Clamps in 64 bits before narrowing, so 3000000000 becomes 2147483647 instead of wrapping. lo
// must not exceed hi.
int32_t Clamp(int64_t value, int64_t lo, int64_t hi) { return static_cast<int32_t>(std::clamp(value, lo, hi)); }

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// The language suffixes of the previous version's keys, by language code.
constexpr std::array<std::pair<const char*, const char*>, 3> SUFFIXES{{{"en", ""}, {"es", "_es"}, {"fr", "_fr"}}};
// The first text is part of the preference key, the second is the name used in the record.
constexpr std::array<std::pair<const char*, const char*>, 3> DIFFICULTIES{
    {{"Easy", "easy"}, {"Medium", "medium"}, {"Hard", "hard"}}};

// Where the two platforms' stores differ in how a value reads.
class Source {
 public:
  virtual ~Source() = default;
  virtual bool IsIos() const = 0;
  virtual bool Has(const std::string& key) const = 0;
  // An integer (absent: fallback); a value that is not one throws LegacyDataError.
  virtual int64_t Int(const std::string& key, int64_t fallback) const = 0;
  // A flag (absent: fallback): on Android the text "true", or anything but "false" when
  // isTrueUnlessFalse; on iOS a nonzero integer.
  virtual bool Flag(const std::string& key, bool fallback, bool isTrueUnlessFalse) const = 0;
  virtual std::string Text(const std::string& key) const = 0;
};

// Digits with an optional sign, around white space; beyond 64 bits held at the sign's end.
std::optional<int64_t> ParseInteger(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return std::nullopt;
  const size_t b = text.find_last_not_of(" \t\r\n");
  size_t i = a;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  // A sign with no digits after it is not a number.
  if (i > b) return std::nullopt;
  int64_t value = 0;
  for (; i <= b; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const int digit = text[i] - '0';
    // Tests before multiplying, as signed overflow is undefined. After 922337203685477580, a digit
    // 7 still fits and gives exactly the maximum, while an 8 goes over and holds there. Once held,
    // further digits leave it unchanged.
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) value = std::numeric_limits<int64_t>::max();
    else value = value * 10 + digit;
  }
  return negative ? -value : value;
}

class AndroidSource final : public Source {
 public:
  explicit AndroidSource(std::map<std::string, std::string> values) : values_(std::move(values)) {}
  bool IsIos() const override { return false; }
  bool Has(const std::string& key) const override { return values_.count(key) > 0; }
  // Only an absent key gives the fallback: a key that is present with empty text throws.
  int64_t Int(const std::string& key, int64_t fallback) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::optional<int64_t> n = ParseInteger(it->second);
    if (!n) throw LegacyDataError("the preference \"" + key + "\" is not an integer");
    return *n;
  }
  bool Flag(const std::string& key, bool fallback, bool isTrueUnlessFalse) const override {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    return isTrueUnlessFalse ? it->second != "false" : it->second == "true";
  }
  std::string Text(const std::string& key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? "" : it->second;
  }

 private:
  std::map<std::string, std::string> values_;
};

// Holds the store by reference, so it must not outlive it. The fallback of a flag is passed on as
// 1 or 0, and isTrueUnlessFalse has no effect here.
class IosSource final : public Source {
 public:
  explicit IosSource(const Platform::Preferences& store) : store_(store) {}
  bool IsIos() const override { return true; }
  bool Has(const std::string& key) const override { return store_.HasKey(key); }
  int64_t Int(const std::string& key, int64_t fallback) const override { return store_.GetInt(key, fallback); }
  bool Flag(const std::string& key, bool fallback, bool) const override { return store_.GetInt(key, fallback ? 1 : 0) != 0; }
  std::string Text(const std::string& key) const override { return store_.GetString(key); }

 private:
  const Platform::Preferences& store_;
};

// The values both platforms read key by key.
void ReadScalars(const Source& s, LegacyData& d) {
  // On iOS absent keys are read through their fallbacks; on Android the Has tests leave the
  // field's default instead. An absent cohortNumber therefore gives 1 on iOS and 0 on Android.
  const bool ios = s.IsIos();
  d.highlighterCount = Clamp(s.Int("hint", 0), 0, INT_MAX_32);
  d.keyCount = Clamp(s.Int("keyCount", 0), 0, INT_MAX_32);
  d.presentCount = Clamp(s.Int("remainingPresent", 0), 0, INT_MAX_32);
  d.xpCount = Clamp(s.Int("playerXP", 0), 0, INT_MAX_32);
  d.winCount = Clamp(s.Int("winCount", 0), 0, INT_MAX_32);
  if (ios || (s.Has("totalMultiplayerCount") && s.Has("winCount"))) {
    const int32_t total = Clamp(s.Int("totalMultiplayerCount", 0), 0, INT_MAX_32);
    // Losses are not stored but derived: 12 games with 5 wins give 7. A total below the wins
    // leaves 0 rather than a negative count.
    if (total >= d.winCount) d.lossCount = total - d.winCount;
  }
  const bool hasUnlocked = ios || s.Has("backgroundUnlocked");
  // The stored number counts from 1 and the field from 0, so 80 becomes 79 and anything below 1
  // becomes 0.
  if (hasUnlocked) d.wallpaperUnlockedIndex = Clamp(s.Int("backgroundUnlocked", 1), 1, 80) - 1;
  if (ios || s.Has("SEL_BG_ID")) {
    d.wallpaperIndex = Clamp(s.Int("SEL_BG_ID", 0), 0, 79);
    // The selected wallpaper may not lie beyond the unlocked ones: selection 12 with unlocked
    // index 7 becomes 7. Without an unlocked key on Android there is no such limit to apply.
    if (hasUnlocked) d.wallpaperIndex = std::min(d.wallpaperIndex, d.wallpaperUnlockedIndex);
  }
  if (s.Flag("bg_Halloween_Unlock", false, false))
    d.wallpaperSpecialUnlockedIndexes.insert(d.wallpaperSpecialUnlockedIndexes.end(), {24, 25, 26});
  if (s.Flag("bg_Unlock_Ad_1", false, false)) d.wallpaperSpecialUnlockedIndexes.push_back(68);
  if (s.Flag("bg_Unlock_2", false, false)) d.wallpaperSpecialUnlockedIndexes.push_back(69);
  if (s.Flag("SP_CATE_SP_CAT_INFINITY_UNLOCK", false, false) && (ios || s.Has("SP_CAT_INFINITY_Progress")))
    d.infinityLevelNum = Clamp(s.Int("SP_CAT_INFINITY_Progress", 1), 1, 31);
  if (ios || s.Has("cohortNumber")) d.cohortNum = Clamp(s.Int("cohortNumber", 1), 1, 10);
  const std::string fbId = s.Text("fbId");
  if (!IsBlank(fbId)) d.userID = fbId;
  const std::string authP = s.Text("authP");
  // The sign-in kind is kept only beside a user id and only as one of these three texts; otherwise
  // authP stays empty.
  if ((authP == "fb" || authP == "g" || authP == "a") && !IsBlank(fbId)) d.authP = authP;
  const std::string token = s.Text("User_FCMtoken");
  if (!IsBlank(token)) d.fcmToken = token;
  d.isSFXOn = s.Flag("sound", true, true);
  d.isTimerOn = s.Flag("TimerON", true, true);
  d.isDarkMode = s.Flag("DarkTheme", false, false);
}

// A category's level under its legacy name, 1 when the key is absent.
void AddUnlockedCategory(const Source& s, const Content::AssetsManager& assets, LegacyData& d, const std::string& lang,
                         const std::string& suffix, const std::string& legacyKey) {
  // Levels are stored under the category's name, not its key. A key the assets do not know in this
  // language is skipped.
  const std::optional<std::string> name = assets.GetCategoryLegacyNameFromKey(legacyKey, lang);
  if (!name) return;
  // For a name "Birds" in Spanish this reads "BirdsProgress_es"; a stored 75 is held at 61.
  const std::string levelKey = *name + "Progress" + suffix;
  d.legacyCategoryProgData[lang][legacyKey] = s.Has(levelKey) ? Clamp(s.Int(levelKey, 1), 1, 61) : 1;
}

void AddInfiniteRecord(const Source& s, const Content::AssetsManager& assets, LegacyData& d,
                       const std::string& legacyName, const char* difficulty, const char* lowerName) {
  // For "Birds" and "Easy" the count is under "BirdsEasyCompletion" and the best time under
  // "BirdsEasy". A record needs a count above zero and a stored time.
  const std::string countKey = legacyName + difficulty + "Completion";
  const int32_t count = Clamp(s.Int(countKey, 0), 0, INT_MAX_32);
  const std::string secondsKey = legacyName + difficulty;
  if (count <= 0 || !s.Has(secondsKey)) return;
  const std::optional<std::string> legacyKey = assets.GetCategoryLegacyKeyFromName(legacyName, "en");
  if (!legacyKey) return;
  // Indexing creates the category's object on first use, so its difficulties gather under one key.
  d.legacyCategoryInfData[*legacyKey][lowerName] =
      Json{{"completions", count}, {"bestseconds", Clamp(s.Int(secondsKey, 0), 0, INT_MAX_32)}};
}

// An entry without an id gives -1, which matches no challenge number in the Android search, as
// that looks for ids from 1 up.
int64_t ChallengeId(const Json& entry) { return Platform::JsonRead(entry, "id", int64_t{-1}); }

void AddChallenge(const Source& s, LegacyData& d, const Json& entry, const std::string& key) {
  const int32_t target = std::max(Platform::JsonRead(entry, "target_count", 0), 0);
  // Progress is held at the target: with target 5, a stored 7 becomes 5 and counts as rewarded,
  // while 3 stays 3 and does not.
  const int32_t current = Clamp(s.Int(key, 0), 0, target);
  d.challengeArray.push_back(Json{{"id", ChallengeId(entry)},
                                  {"action", Platform::JsonRead(entry, "action", "")},
                                  {"target_count", target},
                                  {"current_count", current},
                                  {"is_rewarded", current == target}});
}


}  // namespace

std::optional<LegacyData> ReadAndroidLegacyData(const std::filesystem::path& file, const Content::AssetsManager& assets) {
  // With the error code, a path that cannot be examined counts as no file instead of throwing a
  // filesystem error.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_file(file.c_str());
  if (!parsed) throw LegacyDataError(std::string("the preference file is not XML: ") + parsed.description());
  const pugi::xml_node root = document.document_element();
  if (!root || !root.first_child()) return std::nullopt;

  std::vector<std::string> order;  // names in document order, each once
  std::map<std::string, std::string> values;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    const std::string name = node.attribute("name").as_string("");
    if (IsBlank(name)) continue;
    std::string value = node.attribute("value").as_string("");
    // Some elements carry their value as an attribute, others as text inside, so the text is the
    // second choice.
    if (IsBlank(value)) value = node.first_child() ? node.first_child().value() : "";
    // A repeated name keeps its first place in the order but takes its last value, so the loop
    // below handles it once.
    if (!values.count(name)) order.push_back(name);
    values[name] = value;
  }
  // values is moved from here on; later reads must go through s.
  const AndroidSource s(std::move(values));
  LegacyData d;
  ReadScalars(s, d);

  const std::vector<Json> catalogue = assets.GetChallengeCollectionList("en");
  // Each name is tested against all three patterns. Names that match none are passed over, as
  // ReadScalars has already read the fixed keys.
  for (const std::string& name : order) {
    // Unlocked categories: the language's suffix is matched before the bare English text.
    for (auto it = SUFFIXES.rbegin(); it != SUFFIXES.rend(); ++it) {
      // "BirdsUnlocked_Permanent_es" fails for "_fr" and matches "_es", giving key "Birds" and
      // language "es". The bare English marker would match it too and leave "Birds_es", so the
      // first match ends the search, whether or not the value is "true".
      const std::string marker = std::string("Unlocked_Permanent") + it->second;
      const size_t at = name.find(marker);
      if (at == std::string::npos) continue;
      if (s.Text(name) == "true")
        AddUnlockedCategory(s, assets, d, it->first, it->second, name.substr(0, at) + name.substr(at + marker.size()));
      break;
    }
    for (const auto& [difficulty, lowerName] : DIFFICULTIES) {
      const std::string ending = std::string(difficulty) + "Completion";
      // The name must be longer than the ending, so that a category name remains:
      // "BirdsHardCompletion" leaves "Birds".
      if (name.size() <= ending.size() || name.compare(name.size() - ending.size(), ending.size(), ending) != 0) continue;
      const std::string legacyName = name.substr(0, name.size() - ending.size());
      if (!IsBlank(legacyName) && assets.GetCategoryLegacyKeyFromName(legacyName, "en"))
        AddInfiniteRecord(s, assets, d, legacyName, difficulty, lowerName);
    }
    // The search is case-sensitive, so a level key such as "BirdsProgress_es" is not taken for a
    // challenge.
    const size_t at = name.find("progress_");
    if (at != std::string::npos && !catalogue.empty()) {
      const std::optional<int64_t> n = ParseInteger(name.substr(at + 9));
      if (!n) throw LegacyDataError("the preference \"" + name + "\" has no challenge number");
      // The numbers in the keys count from 0 and the ids from 1, so "progress_4" finds id 5. A
      // number outside the catalogue is held at its ends: with 10 entries, 25 becomes index 9 and
      // finds id 10.
      const int64_t index = std::clamp<int64_t>(*n, 0, static_cast<int64_t>(catalogue.size()) - 1);
      auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const Json& e) { return ChallengeId(e) == index + 1; });
      if (entry != catalogue.end()) AddChallenge(s, d, *entry, name);
    }
  }
  return d;
}

std::optional<LegacyData> ReadIosLegacyData(const Platform::Preferences& store, const Content::AssetsManager& assets) {
  // Either key alone is enough to show that there is old data to read.
  if (!store.HasKey("hint") && !store.HasKey("keyCount")) return std::nullopt;
  const IosSource s(store);
  LegacyData d;
  ReadScalars(s, d);
  // An unlocked category is marked by a nonzero integer here, not by the text "true" as on
  // Android.
  for (const auto& [lang, suffix] : SUFFIXES)
    for (const std::string& legacyKey : assets.GetCategoryLegacyKeyArray(lang))
      if (s.Int(legacyKey + "Unlocked_Permanent" + suffix, 0) != 0) AddUnlockedCategory(s, assets, d, lang, suffix, legacyKey);
  // Every name and difficulty is tried; where no count is stored it reads as 0 and
  // AddInfiniteRecord adds nothing.
  for (const std::string& legacyName : assets.GetCategoryLegacyNameArray("en"))
    for (const auto& [difficulty, lowerName] : DIFFICULTIES) AddInfiniteRecord(s, assets, d, legacyName, difficulty, lowerName);
  const std::vector<Json> catalogue = assets.GetChallengeCollectionList("en");
  // Runs from the last entry to the first, so challengeArray comes out in reverse catalogue order.
  // Id 5 is looked up as "progress_4", and a challenge without a stored key is left out rather
  // than added at 0.
  for (auto it = catalogue.rbegin(); it != catalogue.rend(); ++it) {
    const std::string key = "progress_" + std::to_string(ChallengeId(*it) - 1);
    if (s.Has(key)) AddChallenge(s, d, *it, key);
  }
  return d;
}

}  // namespace Tessarine::Retention
