#pragma once
// The player's whole saved state: one record of public fields, serialised by field name in the
// order declared here, which is also the key order of the saved JSON. Times are Unix seconds
// (UTC instants).
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/Json.h"

namespace Tessarine::Retention {

struct LocalData {
  int32_t highlighterCount = 3;
  int32_t keyCount = 0;
  int32_t presentCount = 0;
  bool isFirstPresentDone = false;
  bool isFirstPuzzlePresentDone = false;
  // {language: {category key: {"prg": {...}, "inf": {...}}}}; null until the record is set up.
  Platform::Json categoryData = nullptr;
  // Favourite category keys per language, in the order added; null until set up.
  std::optional<std::map<std::string, std::vector<std::string>>> favoriteCategoryDict;
  std::vector<int32_t> progRewardMapIDsArray{2, 3, 4, 5};
  bool isFirstProgRewardMapSet = false;
  bool isRandomProgRewardMapID = false;
  static constexpr int32_t INFINITY_LEVEL_FINISHED = 31;
  int32_t infinityLevelNum = 0;  // 0 no run, 1 to 30 the next level, 31 finished
  int64_t dailyPuzzleCompletedTime = 0;
  int32_t xpCount = 0;
  int32_t winCount = 0;
  int32_t lossCount = 0;
  std::vector<Platform::Json> recentOpponentsArray;  // {"id", "name", "isPic"}, newest first
  int32_t wallpaperUnlockedIndex = 0;
  int32_t wallpaperIndex = 0;
  std::vector<int32_t> wallpaperSpecialUnlockedIndexes;
  bool isWallpaperUnlockedDialogDone = false;
  int32_t exclusiveBGDialogShowCount = 0;
  std::vector<Platform::Json> challengeArray;
  int64_t challengesExpireTime = 0;
  bool isPendingChallengeSlotAnim = true;
  Platform::Json bingoData = Platform::Json::object();  // {language: {"rt", "td", "ib"}}
  bool isFirstBingoLetterFound = false;
  int32_t bingoChestCategoryDefaultRewardCount = 4;
  int32_t bingoChestFreeDefaultRewardCount = 4;
  int64_t dailyRewardReceivedTime = 0;
  bool isFirstDailyRewardDone = false;
  int64_t highlighterToastLastShowTime = 0;
  bool isFirstNormalChestRewardDone = false;
  bool isFirstFancyChestRewardDone = false;
  bool isFirstInfinityChestRewardDone = false;
  int64_t bannerFreeHighlightersAvailableTime = 0;
  int64_t bannerFreeKeyAvailableTime = 0;
  int64_t bannerFreePresentAvailableTime = 0;
  int64_t bannerChallengeCategoryResetTime = 0;
  std::string bannerChallengeCategoryKey;
  std::vector<int32_t> bannerChallengeCategorySubTextNumsArray{1, 4};
  int64_t bannerDoubleRewardsResetTime = 0;
  std::string bannerDoubleRewardsCategoryKey;
  int64_t bannerChestRoomAvailableTime = 0;
  bool isBannerChestRoomForceBestRewardToKey = true;
  int64_t dynAudDialogLimitShowLastSetTime = 0;
  int32_t dynAudDialogRemainingShowSessionsCount = 0;
  int64_t testDynAudDialogLimitShowLastSetTime = 0;
  int32_t testDynAudDialogRemainingShowSessionsCount = 0;
  Platform::Json achievementsData = nullptr;  // owned by the achievements service
  bool isTutorialDone = false;
  bool isFirstKeyDone = false;
  std::string userID;  // "" when signed out
  std::string authP;   // "fb", "g" or "a"; "" when signed out
  std::string fullName;
  std::string email;
  std::string picURL;
  std::string langCode = "en";
  bool isSFXOn = true;
  bool isVibrationOn = true;
  bool isTimerOn = true;
  bool isDarkMode = false;
  std::string fcmToken;
  bool isConsentDone = false;
  int64_t startedPuzzlesCount = 0;
  int64_t solvedSPPuzzlesCount = 0;
  int64_t solvedMPPuzzlesCount = 0;
  int64_t prevAdjustEventPuzzleCompletedNum = 0;
  int64_t lobbyScreenViewCount = 0;
  int64_t watchedInterstitialAdCount = 0;
  int64_t watchedRewardedAdCount = 0;
  bool isPendingAppReview = true;
  int32_t cohortNum = 0;  // 1 to 10 once assigned
  int64_t sessionCount = 0;
  int64_t localDataLastSaveTime = 0;
};

// A saved state that does not fit the record; the message names the field and what was wrong
// with it, never its value.
class LocalDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record as a JSON object, every field in declaration order, nulls included.
Platform::Json LocalDataToJson(const LocalData& data);
// The text of LocalDataToJson(data), compact, broken UTF-8 replaced by U+FFFD: what the state
// file holds before encryption, written without building the whole tree.
std::string LocalDataToText(const LocalData& data);
// A record from a JSON object: the defaults, then each known key replaces its field whole;
// missing keys keep their defaults, a null keeps the default, unknown keys are ignored. A value
// of the wrong type, or a text that is not an object, throws LocalDataError.
LocalData LocalDataFromJson(const Platform::Json& json);

}  // namespace Tessarine::Retention
