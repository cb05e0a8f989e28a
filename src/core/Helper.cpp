/*
 * Helpers shared by the game: XP and level arithmetic, reward lookups, text and JSON handling, and
 * names and addresses that depend on the platform or the settings. Nothing is kept between calls;
 * the clock, application and settings are passed in. The small parsers at the top report failure
 * as an empty optional, and their callers choose what it means: the win total stops counting
 * there, while ParseIntAndClamp throws.
 */
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "core/Helper.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

#include "core/Utf8.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Numbers.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Core::Helper {

namespace {

using Constants::GameDifficulty;
using Constants::GameMode;
using Constants::ImmersiveAdType;
using Constants::ProgLevelRewardType;

constexpr std::string_view kBlanks = " \t\n\r\f\v";

// The result is a view into the caller's text and lives no longer than it. Text of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

// The text without the Unicode white space at either end (no-break and wide spaces too).
std::string TrimWhiteSpace(std::string_view s) {
  const std::u32string cps = Utf8::ToCodePoints(s);
  size_t first = 0, last = cps.size();
  while (first < last && Utf8::IsWhiteSpace(cps[first])) ++first;
  while (last > first && Utf8::IsWhiteSpace(cps[last - 1])) --last;
  // In text made only of white space the first loop runs to the end, the second does nothing, and
  // the length here is 0.
  return Utf8::FromCodePoints(std::u32string_view(cps).substr(first, last - first));
}

// A whole decimal number, optionally signed and surrounded by blanks.
std::optional<int64_t> ParseInteger(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but no plus, so the plus is taken off first: " +12 "
  // reads as 12.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached as well, or "12a" would pass as 12. A number too large for 64 bits
  // fails through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool FitsInt(int64_t v) {
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// A JSON value as a whole number, as far as one can be read from it.
std::optional<int64_t> AsInteger(const Platform::Json& v) {
  if (v.is_number_integer()) return Platform::IntegerFromJson<int>(v);
  // Fractions are rounded rather than refused, with halves going to the even number in the default
  // rounding mode: 2.5 gives 2 and 3.5 gives 4. The same number as a string, "2.5", is not read at
  // all, since strings must hold a whole number.
  if (v.is_number_float()) return Platform::WholeNumberFromDouble<int>(std::nearbyint(v.get<double>()));
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) {
    const auto i = ParseInteger(v.get_ref<const std::string&>());
    return (i && FitsInt(*i)) ? i : std::nullopt;
  }
  return std::nullopt;
}

// Works byte by byte, so a multi-byte UTF-8 character becomes several escapes: "é" gives "%C3%A9"
// and "/" gives "%2F". The loop variable is unsigned so that c >> 4 stays within 0 to 15 as an
// index.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// A value outside the enumerators falls through to the empty name, which GetImmersiveAdID answers
// with an empty id.
std::string_view ImmersiveAdSettingName(ImmersiveAdType type) {
  switch (type) {
    case ImmersiveAdType::LOBBY_BANNER: return "lobbyBanner";
    case ImmersiveAdType::LOBBY_CATEGORY: return "lobbyCategory";
    case ImmersiveAdType::DIALOG_EXIT_PUZZLE: return "dialogExitPuzzle";
  }
  return {};
}

}  // namespace

// ---- Experience levels

int GetLevelNumFromXP(int xp) {
  // Solves level * (level + 1) <= xp for the largest level. With 6 XP the root is 5 and (5 - 1) /
  // 2 gives level 2; with 5 XP the result is about 1.79, so level 1. Below 2 XP the formula would
  // give 0 or the root of a negative number, hence the early return.
  if (xp < 2) return 1;
  // Single precision on purpose: the level shown must match what other players' apps compute.
  const float root = std::sqrt(static_cast<float>(xp) * 4.0f + 1.0f);
  return static_cast<int>(std::floor((root - 1.0f) * 0.5f));
}

// The curves stop at the int maximum: a level near the top (an XP near 2^31) has no wrapped bound.
int GetMinXPFromLevelNum(int levelNum) {
  using Platform::SaturatingAdd, Platform::SaturatingMul;
  // Level 3 starts at 9 + 3 = 12 XP. Level 1 starts at 0 instead of the formula's 2, to match
  // GetLevelNumFromXP, which counts 0 and 1 XP as level 1.
  return levelNum < 2 ? 0 : SaturatingAdd(SaturatingMul(levelNum, levelNum), levelNum);
}

int GetMaxXPFromLevelNum(int levelNum) {
  using Platform::SaturatingAdd, Platform::SaturatingMul;
  // This is the first XP of the following level, so the bound is exclusive: level 2 gives 3 * 4 =
  // 12, where level 3 begins.
  return levelNum >= 1 ? SaturatingMul(SaturatingAdd(levelNum, 1), SaturatingAdd(levelNum, 2)) : 0;
}

// Red covers levels from 80 up, and also any number below 1.
Platform::Color GetColorFromLevelNum(int levelNum) {
  if (levelNum >= 1 && levelNum <= 19) return Constants::COLOR_GREEN;
  if (levelNum >= 20 && levelNum <= 39) return Constants::COLOR_BLUE;
  if (levelNum >= 40 && levelNum <= 59) return Constants::COLOR_ORANGE;
  if (levelNum >= 60 && levelNum <= 79) return Constants::COLOR_PURPLE;
  return Constants::COLOR_RED;
}

// ---- Level rewards

ProgLevelRewardType GetProgLevelRewardTypeFromNum(int num) {
  // The range is tested before the cast, so a number from outside never becomes a value the enum
  // does not name.
  return (num >= 1 && num <= 7) ? static_cast<ProgLevelRewardType>(num) : ProgLevelRewardType::NONE;
}

// The first map has no suffix: id 1 gives the plain key, id 3 the key followed by "_3". Ids
// outside 1 to 5 give an empty key.
std::string GetCategoryRewardMapKey(int id, bool isResetMode) {
  if (id < 1 || id > 5) return "";
  std::string key(isResetMode ? Constants::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG_RESET
                              : Constants::FRBS_RMTCFG_KEY_LEVEL_REWARDS_PROG);
  if (id > 1) key += "_" + std::to_string(id);
  return key;
}

// Builds the 30 rewards from the fixed tables, with level n in slot n - 1. Infinity takes
// precedence over reset mode when both flags are set.
std::array<int32_t, 30> GetOldLevelRewardArray(bool isInfinityGame, bool isResetMode) {
  const auto& chests = isInfinityGame ? Constants::INFINITY_REWARD_CHEST_DICT
                       : isResetMode  ? Constants::PROG_RESET_REWARD_CHEST_DICT
                                      : Constants::PROG_REWARD_CHEST_DICT;
  const auto& keys = isInfinityGame ? Constants::INFINITY_REWARD_KEY_DICT
                     : isResetMode  ? Constants::PROG_RESET_REWARD_KEY_DICT
                                    : Constants::PROG_REWARD_KEY_DICT;
  std::array<int32_t, 30> rewards{};
  for (int level = 1; level <= 30; ++level) {
    auto type = ProgLevelRewardType::NONE;
    // A level listed in both tables gets the chest, since the keys are looked at only when there
    // is no chest.
    if (chests.ContainsKey(level)) {
      type = ProgLevelRewardType::CHEST_NORMAL;
    } else if (keys.ContainsKey(level)) {
      type = ProgLevelRewardType::KEY;
    }
    rewards[static_cast<size_t>(level - 1)] = Constants::ToInt(type);
  }
  return rewards;
}

bool CheckIfGameModeAllowsPresents(GameMode mode) {
  return mode != GameMode::DAILY_PUZZLE && mode != GameMode::MULTIPLAYER;
}

std::string GetDifficultyString(GameDifficulty difficulty) {
  switch (difficulty) {
    case GameDifficulty::EASY: return "EASY";
    case GameDifficulty::MEDIUM: return "MEDIUM";
    case GameDifficulty::HARD: return "HARD";
  }
  return "";
}

// ---- Text, JSON and identity

Platform::Color StringToColor(std::string_view colorString) {
  return ParseHtmlColor(colorString).value_or(Platform::Color::Clear());
}

std::string ReverseString(std::string_view s) { return Utf8::Reverse(s); }

// Turns the order of the pieces round but not the letters in them: "ab-cd-ef" with "-" gives
// "ef-cd-ab". Empty pieces are kept, so doubled delimiters survive.
std::string ReverseStringWithDelimiter(std::string_view s, std::string_view delimiter) {
  // An empty delimiter would be found at every position without moving start on, and the loop
  // would not end.
  if (delimiter.empty()) return std::string(s);
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = s.find(delimiter, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      break;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + delimiter.size();
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    if (it != parts.rbegin()) out += delimiter;
    out += *it;
  }
  return out;
}

std::string ToCompactJson(const Platform::Json& json) {
  // A text with broken UTF-8 (from outside) is written with U+FFFD instead of throwing.
  return json.dump(-1, ' ', false, Platform::Json::error_handler_t::replace);
}

// Accepts only an object or an array at the top level; a bare number or string is refused without
// parsing. Blank or unbraced text is refused silently, and only a failed parse is logged.
bool CheckIfValidJSON(std::string_view jsonString) {
  const std::string trimmed = TrimWhiteSpace(jsonString);
  if (trimmed.empty()) return false;
  const bool braced = trimmed.front() == '{' && trimmed.back() == '}';
  const bool bracketed = trimmed.front() == '[' && trimmed.back() == ']';
  if (!braced && !bracketed) return false;
  Platform::JsonError error;
  if (Platform::ParseJson(trimmed, &error)) return true;
  Platform::Log::Warn("invalid json : " + error.message);
  return false;
}

// Adds up the values whatever their keys, and stops at the first one that is no number rather than
// skipping it: {"a":2,"b":"3","c":null,"d":4} gives 5. Text that is not a JSON object gives 0.
int GetTotalWinOrLossCountFromObj(std::string_view jsonData) {
  const Platform::Json obj = Platform::ParseJson(jsonData).value_or(Platform::Json());
  if (!obj.is_object()) return 0;
  int64_t sum = 0;
  for (const auto& [key, value] : obj.items()) {
    const auto n = AsInteger(value);
    if (!n) break;
    sum = Platform::SaturatingAdd(sum, *n);
  }
  // Each value fits an int but their sum need not, so it is kept in 64 bits and limited only here;
  // 2147483647 and 1 give 2147483647.
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string ConvertToMD5(std::string_view input) {
  std::string ascii;
  // Each character outside ASCII becomes a single "?", however many bytes it has, so "é" and "?"
  // share a digest. Changing this would change the digest of any text with such characters.
  for (char32_t c : Utf8::ToCodePoints(input)) ascii.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(ascii.data(), ascii.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 15]);
  }
  return hex;
}

std::string PrettifyUID(std::string_view uid) {
  std::u32string cps = Utf8::ToCodePoints(uid);
  // Too short for both dashes: shown as it is rather than failing.
  if (cps.size() < 6) return std::string(uid);
  // The second position already counts the first dash: "abcdefgh" becomes "abc-defgh" and then
  // "abc-def-gh". Six characters are the fewest for which position 7 still lies within the text,
  // as inserting beyond the end throws.
  cps.insert(3, 1, U'-');
  cps.insert(7, 1, U'-');
  return Utf8::FromCodePoints(cps);
}

bool CheckIfValidHttpsURL(std::string_view url) { return Platform::WebAddressScheme(url) == "https"; }

std::string GetAspectRatio(int width, int height) {
  const int divisor = std::gcd(width, height);
  // The divisor is 0 only when both sizes are 0, and dividing by it must be avoided. Otherwise
  // 1920 by 1080 has the divisor 120 and gives "16:9".
  if (divisor == 0) return "0:0";
  return std::to_string(width / divisor) + ":" + std::to_string(height / divisor);
}

int64_t GetUnixTimeSeconds(const Platform::Clock& clock) { return clock.UnixSeconds(); }

// ---- Platform and accounts

std::string GetPlatformName(const Platform::Application& app) {
  if (app.IsIOS()) return "iOS";
  if (app.IsAndroid()) return "Android";
  return "";
}

std::string GetAuthPlatformName(std::string_view authP) {
  if (authP == Constants::AUTH_P_APPLE) return "Apple";
  if (authP == Constants::AUTH_P_FACEBOOK) return "Facebook";
  if (authP == Constants::AUTH_P_GOOGLE) return "Google";
  return "";
}

std::string BuildFBProfilePicURL(const Platform::Settings& settings, std::string_view fbID) {
  // The setting may be written with or without its final slash. An empty setting stays empty
  // instead of becoming "/".
  std::string base = settings.GetString("facebook.graphBaseUrl");
  if (!base.empty() && base.back() != '/') base.push_back('/');
  // The id comes from outside (a peer's profile): encoded so it can only name a user.
  return base + PercentEncode(fbID) + "/picture?width=150&height=150";
}

std::string GetAppStoreURL(const Platform::Application& app, const Platform::Settings& settings) {
  if (app.IsIOS()) return settings.GetString("appStore.iPhone");
  if (app.IsAndroid()) return settings.GetString("appStore.android");
  return "";
}

std::string GetImmersiveAdID(const Platform::Application& app, const Platform::Settings& settings,
                             ImmersiveAdType type) {
  const std::string_view name = ImmersiveAdSettingName(type);
  if (name.empty()) return "";
  // Any platform other than iOS reads the android names, the desktop included. The lobby banner on
  // iOS is looked up as "immersiveAds.iPhone.lobbyBanner".
  return settings.GetString(std::string("immersiveAds.") + (app.IsIOS() ? "iPhone." : "android.") + std::string(name));
}

// ---- Import of the previous version's preferences

int ParseIntAndClamp(std::string_view stringVal, int min, int max) {
  const auto value = ParseInteger(stringVal);
  // Only a number that fits an int is clamped: "250" within 0 to 100 gives 100, but "99999999999"
  // throws just as "abc" does. Callers must be ready for the exception.
  if (!value || !FitsInt(*value)) throw std::invalid_argument("not a whole number: \"" + std::string(stringVal) + "\"");
  return ClampInt(static_cast<int>(*value), min, max);
}

// The lower limit is tested first, so it wins if min is above max, a case std::clamp leaves
// undefined.
int ClampInt(int val, int min, int max) {
  if (val < min) return min;
  if (val > max) return max;
  return val;
}

// ---- Layout

Platform::Vec2 GetWorldCentre(const Platform::GameObject* object) {
  if (!object) return {};
  if (auto* rt = object->GetComponent<Platform::RectTransform>()) {
    // The layout is applied before the matrix and the rect are read, so that both reflect it. The
    // rect's centre is in local coordinates and has to go through the matrix; the object's own
    // position need not be its centre.
    rt->ApplyLayout();
    return object->transform().LocalToWorld().Apply(rt->rect().Center());
  }
  return object->transform().position().xy();
}

}  // namespace Tessarine::Core::Helper
