#pragma once
// What the previous app version kept in its preferences, read once to build the first record of
// a player who updates: an Android preference XML file, or the iOS key-value store.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/Json.h"

namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Platform {
class Preferences;
}

namespace Tessarine::Retention {

struct LegacyData {
  int32_t highlighterCount = 0;
  int32_t keyCount = 0;
  int32_t presentCount = 0;
  // {language code: {legacy key: level 1 to 61}}
  Platform::Json legacyCategoryProgData = Platform::Json::object();
  // English infinite records: {legacy key: {"easy" / "medium" / "hard": {"completions", "bestseconds"}}}
  Platform::Json legacyCategoryInfData = Platform::Json::object();
  int32_t infinityLevelNum = 0;
  int32_t xpCount = 0;
  int32_t winCount = 0;
  int32_t lossCount = 0;
  int32_t wallpaperUnlockedIndex = 0;
  int32_t wallpaperIndex = 0;
  std::vector<int32_t> wallpaperSpecialUnlockedIndexes;
  std::vector<Platform::Json> challengeArray;
  std::string userID;
  std::string authP;
  bool isSFXOn = true;
  bool isTimerOn = true;
  bool isDarkMode = false;
  std::string fcmToken;
  int32_t cohortNum = 0;
};

// Old preferences that cannot be read; the message names the key, never its value.
class LegacyDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Android preference file of the previous version: nothing when there is no file or its
// root has no child; throws LegacyDataError on XML that does not parse or a value that is not an
// integer where one is expected.
std::optional<LegacyData> ReadAndroidLegacyData(const std::filesystem::path& file, const Content::AssetsManager& assets);
// The iOS store: nothing when it holds neither "hint" nor "keyCount".
std::optional<LegacyData> ReadIosLegacyData(const Platform::Preferences& store, const Content::AssetsManager& assets);

}  // namespace Tessarine::Retention
