#pragma once
// Small pure functions that several subsystems share: experience levels, level badge colours,
// level-reward keys and the built-in reward layout, text and JSON utilities, MD5, time,
// platform names and the list shuffle. None keeps state; whatever they need from the engine
// (clock, random source, settings) is passed in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "platform/system/Json.h"
#include "platform/scene/Math.h"
#include "platform/system/Random.h"

namespace Tessarine::Platform {
class Application;
class Clock;
class Settings;
class GameObject;
}  // namespace Tessarine::Platform

namespace Tessarine::Core::Helper {

// ---- Experience levels

// The player level of an experience total: 1 below 2 points, else the largest L with
// L(L+1) <= xp, computed in single precision.
int GetLevelNumFromXP(int xp);
// The first experience total of a level (0 below level 2).
int GetMinXPFromLevelNum(int levelNum);
// The total at which the next level begins (0 below level 1).
int GetMaxXPFromLevelNum(int levelNum);
// The opaque badge colour of a level, in bands of 20.
Platform::Color GetColorFromLevelNum(int levelNum);

// ---- Level rewards

// The reward type with that number for 1 to 7, else NONE.
Constants::ProgLevelRewardType GetProgLevelRewardTypeFromNum(int num);
// The remote-configuration key of a category's reward layout (reward-map ids 1 to 5), else "".
std::string GetCategoryRewardMapKey(int id, bool isResetMode);
// The built-in layout as 30 reward numbers: 5 (chest) on chest levels, 2 (key) on key levels.
std::array<int32_t, 30> GetOldLevelRewardArray(bool isInfinityGame, bool isResetMode);
// False for the modes that hide no presents (daily puzzle, multiplayer).
bool CheckIfGameModeAllowsPresents(Constants::GameMode mode);
// "EASY", "MEDIUM" or "HARD"; "" for any other value.
std::string GetDifficultyString(Constants::GameDifficulty difficulty);

// ---- Text, JSON and identity

// An HTML colour text ("#RRGGBB", "#RGB", "#RRGGBBAA", "#RGBA" or a colour name); transparent
// black when it does not parse.
Platform::Color StringToColor(std::string_view colorString);
// The code points in reverse order.
std::string ReverseString(std::string_view s);
// The parts between delimiters in reverse order, joined again: "12-5-30" gives "30-5-12".
std::string ReverseStringWithDelimiter(std::string_view s, std::string_view delimiter);
// The JSON as compact text (no indentation or line breaks).
std::string ToCompactJson(const Platform::Json& json);
// True for a text that, trimmed, is wrapped in {} or [] and parses as JSON.
bool CheckIfValidJSON(std::string_view jsonString);
// The sum of the integer values of a JSON object's members, in member order; a value that is
// not an integer ends the sum; 0 for a text that is not a JSON object.
int GetTotalWinOrLossCountFromObj(std::string_view jsonData);
// MD5 of the text's ASCII bytes (a code point outside ASCII counts as "?"), 32 lower-case hex digits.
std::string ConvertToMD5(std::string_view input);
// A nine-character player id shown as three groups of three: "123456789" gives "123-456-789".
std::string PrettifyUID(std::string_view uid);
// True when the text is an absolute URL with the scheme https: "https://" (in either case) and a host.
bool CheckIfValidHttpsURL(std::string_view url);
// Width and height reduced by their greatest common divisor: 1080 by 1920 gives "9:16".
std::string GetAspectRatio(int width, int height);
// Now, UTC, in whole seconds since 1970 (the frame's time of the engine clock).
int64_t GetUnixTimeSeconds(const Platform::Clock& clock);

// ---- Platform and accounts

// "iOS" on iPhone, "Android" on Android.
std::string GetPlatformName(const Platform::Application& app);
// "Apple", "Facebook" or "Google" for the sign-in provider codes "a", "fb", "g"; else "".
std::string GetAuthPlatformName(std::string_view authP);
// The address of a Facebook user's profile picture.
std::string BuildFBProfilePicURL(const Platform::Settings& settings, std::string_view fbID);
// The game's store page on iPhone or Android (a setting).
std::string GetAppStoreURL(const Platform::Application& app, const Platform::Settings& settings);
// The native ad-unit identifier configured for a type on this platform; "" for other values.
std::string GetImmersiveAdID(const Platform::Application& app, const Platform::Settings& settings,
                             Constants::ImmersiveAdType type);

// ---- Import of the previous version's preferences

// A decimal integer clamped to [min, max]; a malformed text throws std::invalid_argument.
int ParseIntAndClamp(std::string_view stringVal, int min, int max);
int ClampInt(int val, int min, int max);

// ---- Lists

// Shuffles in place, Fisher-Yates from the end: while n > 1, draw j in [0, n), decrease n,
// swap items j and n. The draws come from the game's one random source.
template <typename T>
void ShuffleList(std::vector<T>& list, Platform::Random& random) {
  int n = static_cast<int>(list.size());
  while (n > 1) {
    const int j = random.Range(0, n);
    --n;
    using std::swap;
    swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(n)]);
  }
}

// ---- Layout

// The world centre of an object: its UI rectangle's centre, else its position; (0, 0) for none.
Platform::Vec2 GetWorldCentre(const Platform::GameObject* object);

}  // namespace Tessarine::Core::Helper
