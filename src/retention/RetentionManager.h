#pragma once
// The one owner of the player's saved state: the record in memory, its encrypted local file,
// and one accessor per value. No accessor saves: the caller calls SaveLocalData after its
// change (and the cloud upload after changing a balance, the unlocked-background count, or a
// category's unlock or level).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "platform/motion/Task.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"
#include "retention/LegacyData.h"
#include "retention/LocalData.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Multiplayer {
class WebReqManager;
}
namespace Tessarine::Services {
class FirebaseManager;
}
namespace Tessarine::Platform {
class Clock;
class FileSystem;
class Random;
}  // namespace Tessarine::Platform

namespace Tessarine::Retention {

// A cloud copy that does not fit the cloud-save body; the message names the key.
class CloudCopyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RetentionManager : public Platform::Component {
 public:
  // The last stored progression level: both laps of 30 done.
  static constexpr int PROGRESSION_LEVEL_LAST = 61;
  static constexpr int RECENT_OPPONENTS_MAX = 10;

  // Keeps the root and the managers it needs, takes the data folder and builds the key of the
  // local file from the application identifier; called once at start. Throws when the scene
  // has no application or the identifier setting is empty.
  void Init(Core::MainManager* mainManager);

  // ---- The local file

  // Stamps the save time and replaces the local file with the whole record, encrypted; true on
  // success, false after a failure that has been reported (the previous file is left whole and
  // the player told once a run). Also false, writing nothing, for the rest of a run whose start
  // could not read the file.
  bool SaveLocalData();
  // Start-up only: the record of the local file, or nothing when there is none or it cannot be
  // read (reported). A file whose content is bad is first moved aside under a new name; a file
  // that cannot be opened or read is left where it is, never saved over this run, and the
  // player is told.
  std::optional<LocalData> RetrieveLocalData();
  // The file's framing: Base64 of a fresh IV followed by the AES-256-CBC ciphertext.
  std::string EncryptAES(std::string_view dataString) const;
  // The inverse; throws on text that is not Base64, too short, or not under this key.
  std::string DecryptAES(std::string_view dataString) const;
  // The 32-byte key of the local file for an application identifier.
  static std::string BuildSeKey(std::string_view applicationIdentifier);

  // ---- Start-up load and the cloud copy

  // Once per run: the local state (read, patched up, migrated from the previous version's
  // preferences or new), set before the first wait; then, signed in, the merge with the cloud
  // copy, which keeps the newer of the two.
  Platform::Task<void> InitLocalAndCloudDataAsync();
  // The new-player categories in every language, unlocked without marking the cloud.
  void SetDefaultLocalDataCategoryDataObj();
  // Empty favourites for every language.
  void SetDefaultFavoriteCategoryDataObj();
  // Signed in: uploads the marked cloud keys with the save time and the account; false when
  // signed out or it failed (the marks then stay).
  Platform::Task<bool> SaveCloudDataAsync();
  // Signed in: uploads every cloud key; false when signed out or it failed.
  Platform::Task<bool> SaveCompleteCloudDataAsync();
  // Applies a cloud copy through the setters (so its keys are marked again); checked whole
  // first: a malformed copy changes nothing and throws CloudCopyError. Does not save.
  bool OverwriteLocalGamePropsWithCloudData(const Platform::Json& propsObj);
  // What makes a cloud copy unusable, naming the key (never its value); nothing when it is fit.
  static std::optional<std::string> FindCloudCopyFault(const Platform::Json& copy);

  // ---- Category progress (per language; a category is unlocked exactly when it has an entry)

  // Unlocks the category afresh (level 1, nothing else); marks "cate" unless isSkipCloudData.
  void SetCategoryDefaults(const std::string& categoryKey, const std::string& langCode, bool isSkipCloudData);
  // The next level to play, 1 to 61; 0 when locked.
  int GetProgressionLevelNum(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionLevelNum(const std::string& categoryKey, int levelNum, const std::string& langCode,
                              bool isSkipCloudData);
  // The second-lap flag.
  bool GetProgressionIsReset(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionIsReset(const std::string& categoryKey, bool isReset, const std::string& langCode);
  // The category played in the first-run tutorial.
  bool GetProgressionIsTutorial(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionIsTutorial(const std::string& categoryKey, const std::string& langCode);
  // The level-reward map id 1 to 5; 0 until given.
  int GetProgressionRewardMapID(const std::string& categoryKey, const std::string& langCode) const;
  // Gives the category the next reward map id of the pool.
  void SetProgressionRewardMapID(const std::string& categoryKey, const std::string& langCode);
  // Seconds played in the category's progression.
  int GetProgressionTimeSpent(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionTimeSpent(const std::string& categoryKey, int seconds, const std::string& langCode);
  void AddToProgressionTimeSpent(const std::string& categoryKey, int seconds, const std::string& langCode);
  // Progression puzzles failed.
  int GetProgressionPuzzlesFailed(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionPuzzlesFailed(const std::string& categoryKey, int count, const std::string& langCode);
  void IncrementProgressionPuzzlesFailed(const std::string& categoryKey, const std::string& langCode);
  // Times extra time was taken.
  int GetProgressionExtendTimeCount(const std::string& categoryKey, const std::string& langCode) const;
  void SetProgressionExtendTimeCount(const std::string& categoryKey, int count, const std::string& langCode);
  void IncrementProgressionExtendTimeCount(const std::string& categoryKey, const std::string& langCode);
  // Infinite-mode records per difficulty.
  int GetInfiniteCompletionCount(const std::string& categoryKey, Core::Constants::GameDifficulty difficulty,
                                 const std::string& langCode) const;
  int GetInfiniteBestSeconds(const std::string& categoryKey, Core::Constants::GameDifficulty difficulty,
                             const std::string& langCode) const;
  // Adds completions and keeps the lower of the best time and seconds.
  void SetInfiniteCompletion(const std::string& categoryKey, Core::Constants::GameDifficulty difficulty, int seconds,
                             const std::string& langCode, int completionCountToAdd);
  // Favourites, in the order added, each key at most once.
  void SetCategoryIsFavorite(const std::string& categoryKey, bool isFavorite, const std::string& langCode);
  bool GetCategoryIsFavorite(const std::string& categoryKey, const std::string& langCode) const;
  int GetFavoriteCategoryCount(const std::string& langCode) const;
  std::vector<std::string> GetFavoriteCategoryList(const std::string& langCode) const;

  // ---- Account identity

  // Stores the signed-in account (after a successful sign-in).
  void SetAuthProps(const std::string& userID, const std::string& authP);
  // Forgets the account (sign-out).
  void ClearAuthProps();
  // True exactly when an account id is stored.
  bool CheckIfAuthPropsSet() const;
  std::string GetUserID() const;
  std::string GetAuthP() const;

  // ---- Balances (each setter marks its cloud key; a balance is never below 0)

  // Adds to a currency's balance: an amount of 0 or less changes nothing, and the balance stops
  // at the int maximum. Every reward goes through here.
  void GrantCurrency(Core::Constants::CurrencyType currency, int amount);
  // Takes from a currency's balance, which stops at 0. Every price goes through here.
  void SpendCurrency(Core::Constants::CurrencyType currency, int amount);

  int GetHighlighterCount() const;
  void SetHighlighterCount(int count);
  int GetKeyCount() const;
  void SetKeyCount(int count);
  int GetPresentCount() const;
  void SetPresentCount(int count);

  // ---- Multiplayer record

  int GetXPCount() const;
  void SetXPCount(int xpCount);
  // One more multiplayer win or loss, held at the int maximum.
  void AddWin();
  void AddLoss();
  int GetWinCount() const;
  void SetWinCount(int winCount);
  int GetLossCount() const;
  void SetLossCount(int lossCount);

  // ---- Profile of the signed-in player

  // The display name; with isFirstOnly, only the text before the first blank.
  std::string GetFullName(bool isFirstOnly) const;
  void SetFullName(const std::string& value);
  std::string GetEmail() const;
  void SetEmail(const std::string& email);
  std::string GetPicURL() const;
  void SetPicURL(const std::string& value);
  // Forgets the name, e-mail and picture (sign-out).
  void ClearUserInfo();

  // ---- Settings

  std::string GetLangCode() const;
  void SetLangCode(const std::string& langCode);
  bool GetIsSFXOn() const;
  void SetIsSFXOn(bool isOn);
  bool GetIsVibrationOn() const;
  void SetIsVibrationOn(bool isOn);
  bool GetIsTimerOn() const;
  void SetIsTimerOn(bool isTimerOn);
  bool GetIsDarkMode() const;
  void SetIsDarkMode(bool isDarkMode);
  std::string GetFCMToken() const;
  void SetFCMToken(const std::string& fcmToken);

  // ---- One-time flags (set once, never cleared)

  bool GetIsFirstPresentDone() const;
  void SetFirstPresentAsDone();
  bool GetIsFirstPuzzlePresentDone() const;
  void SetFirstPuzzlePresentAsDone();
  bool GetIsWallpaperUnlockedDialogDone() const;
  void SetWallpaperUnlockedDialogAsDone();
  bool GetIsFirstDailyRewardDone() const;
  void SetFirstDailyRewardAsDone();
  bool GetIsTutorialDone() const;
  void SetTutorialAsDone();
  bool GetIsFirstKeyDone() const;
  void SetFirstKeyAsDone();
  bool GetIsConsentDone() const;
  void SetConsentAsDone();
  bool GetIsFirstBingoLetterFound() const;
  void SetIsFirstBingoLetterFound();
  // True until the rate-the-app dialog has been closed once.
  bool GetIsPendingAppReview() const;
  void SetIsPendingAppReviewAsDone();

  // ---- Flags set either way

  bool GetIsFirstNormalChestRewardDone() const;
  void SetIsFirstNormalChestRewardDone(bool value);
  bool GetIsFirstFancyChestRewardDone() const;
  void SetIsFirstFancyChestRewardDone(bool value);
  bool GetIsFirstInfinityChestRewardDone() const;
  void SetIsFirstInfinityChestRewardDone(bool value);
  bool GetIsPendingChallengeSlotAnim() const;
  void SetIsPendingChallengeSlotAnim(bool value);
  bool GetIsBannerChestRoomForceBestRewardToKey() const;
  void SetIsBannerChestRoomForceBestRewardToKey(bool value);

  // ---- Counters

  int64_t GetStartedPuzzlesCount() const;
  void IncrementStartedPuzzlesCount();
  int64_t GetSolvedSPPuzzlesCount() const;
  void IncrementSolvedSPPuzzlesCount();
  int64_t GetSolvedMPPuzzlesCount() const;
  void IncrementSolvedMPPuzzlesCount();
  int64_t GetLobbyScreenViewCount() const;
  void IncrementLobbyScreenViewCount();
  int64_t GetWatchedRewardedAdCount() const;
  void IncrementWatchedRewardedAdCount();
  int64_t GetWatchedInterstitialAdCount() const;
  void IncrementWatchedInterstitialAdCount();
  int64_t GetSessionCount() const;
  void IncrementSessionCount();
  int GetExclusiveBGDialogShowCount() const;
  void IncrementExclusiveBGDialogShowCount();

  // ---- Other single values

  int64_t GetPrevAdjustEventPuzzleCompletedNum() const;
  void SetPrevAdjustEventPuzzleCompletedNum(int64_t value);
  // 0 no run, 1 to 30 the next level of the run, 31 finished.
  int GetInfinityLevelNum() const;
  void SetInfinityLevelNum(int levelNum);
  int GetBingoChestCategoryDefaultRewardCount() const;
  void SetBingoChestCategoryDefaultRewardCount(int value);
  int GetBingoChestFreeDefaultRewardCount() const;
  void SetBingoChestFreeDefaultRewardCount(int value);
  int64_t GetDynAudDialogLimitShowLastSetTime() const;
  void SetDynAudDialogLimitShowLastSetTime(int64_t timeNow);
  int GetDynAudDialogRemainingShowSessionsCount() const;
  void SetDynAudDialogRemainingShowSessionsCount(int value);
  int64_t GetTestDynAudDialogLimitShowLastSetTime() const;
  void SetTestDynAudDialogLimitShowLastSetTime(int64_t timeNow);
  int GetTestDynAudDialogRemainingShowSessionsCount() const;
  void SetTestDynAudDialogRemainingShowSessionsCount(int value);
  // The achievements service's whole progress object; null for a new player.
  Platform::Json GetAchievementsData() const;
  void SetAchievementsData(const Platform::Json& data);
  // The cohort 1 to 10; 0 until assigned.
  int GetCohortNum() const;
  // Assigns a uniformly random cohort 1 to 10.
  void SetCohortNum();

  // ---- Recorded times and once-a-day tests (local calendar dates)

  void SetDailyPuzzleCompletedTime();
  bool CheckIfCanPlayDailyPuzzle() const;
  void SetDailyRewardReceivedTime();
  bool CheckIfCanShowDailyReward() const;
  void SetHighlighterToastLastShowTime();
  int64_t GetHighlighterToastLastShowTime() const;

  // ---- Daily challenges (expire at the next UTC midnight)

  std::vector<Platform::Json> GetChallengeArray() const;
  void SetChallengeArray(const std::vector<Platform::Json>& challengeArray);
  void SetChallengesExpireTime();
  // True when less than one second is left (also when past, and when never set).
  bool CheckIfChallengesExpired() const;
  // "hh:mm" of the time left with a minute or more left, else "< 00:01".
  std::string GetChallengesRemainingClockTimeTillExpire() const;

  // ---- Lobby banner cooldowns: set in minutes from now, read as whole seconds left

  void SetBannerFreeHighlightersAvailableTime(int minutesFromNow);
  int GetBannerFreeHighlightersAvailableRemainingSeconds() const;
  void SetBannerFreeKeyAvailableTime(int minutesFromNow);
  int GetBannerFreeKeyAvailableRemainingSeconds() const;
  void SetBannerFreePresentAvailableTime(int minutesFromNow);
  int GetBannerFreePresentAvailableRemainingSeconds() const;
  void SetBannerChallengeCategoryResetTime(int minutesFromNow);
  int GetBannerChallengeCategoryRemainingSeconds() const;
  void SetBannerDoubleRewardsResetTime(int minutesFromNow);
  int GetBannerDoubleRewardsRemainingSeconds() const;
  void SetBannerChestRoomAvailableTime(int minutesFromNow);
  int GetBannerChestRoomAvailableRemainingSeconds() const;
  std::string GetBannerChallengeCategoryKey() const;
  void SetBannerChallengeCategoryKey(const std::string& categoryKey);
  std::string GetBannerDoubleRewardsCategoryKey() const;
  void SetBannerDoubleRewardsCategoryKey(const std::string& categoryKey);
  // The two numbers of the challenge-category banner's sub-text.
  std::vector<int32_t> GetBannerChallengeCategorySubTextNumsArray() const;
  // Picks one of the seven pairs at random.
  void SetBannerChallengeCategorySubTextNumsArray();

  // ---- Bingo card store, per language

  // The card resets at once, or at the next local midnight.
  void SetBingoResetTime(const std::string& langCode, bool isImmediate);
  int GetBingoResetRemainingSeconds(const std::string& langCode) const;
  // The card's tile records; null when none.
  Platform::Json GetBingoTileDataArray(const std::string& langCode) const;
  void SetBingoTileDataArray(const std::string& langCode, const Platform::Json& value);
  bool GetIsBingo(const std::string& langCode) const;
  void SetIsBingo(const std::string& langCode, bool value);

  // ---- Backgrounds

  int GetWallpaperUnlockedIndex() const;
  // Also marks "countOfUnlokedBg" = index + 1.
  void SetWallpaperUnlockedIndex(int index);
  int GetWallpaperIndex() const;
  void SetWallpaperIndex(int index);
  std::vector<int32_t> GetWallpaperSpecialUnlockedIndexes() const;
  void AddToWallpaperSpecialUnlockedIndexes(int index);
  bool CheckIfWallpaperSpecialIndexIsUnlocked(int index) const;

  // ---- Recent multiplayer opponents, newest first, at most ten

  void AddRecentOpponent(const std::string& id, const std::string& name, bool isPic);
  std::vector<Platform::Json> GetRecentOpponentsArray() const;
  void ClearRecentOpponentsArray();

  Core::MainManager* mainManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Multiplayer::WebReqManager* webReqManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  // The key of the local file: built at start, never stored.
  std::string seKey;
  // The player's state; empty until the start-up load sets it.
  std::optional<LocalData> localData;
  // The cloud keys changed since the last upload, each with its new value ("cate": null).
  Platform::Json cloudData = Platform::Json::object();

 private:
  std::optional<LegacyData> RetrieveLegacyData();
  // A new record built from the previous version's values.
  void MigrateLegacyData(const LegacyData& legacy);
  // Unlocks the patch-up categories a save of an earlier version lacks; true when any was added.
  bool PatchUpLocalData();
  bool IsMigrationDone() const;
  void MarkMigrationDone();
  // The "cate" object of the cloud copy, from the local state.
  Platform::Json BuildAndReturnCloudCategoryDataFromLocal() const;
  void ConvertCloudAndSetLocalCategoryData(const Platform::Json& cloudCategoryData);
  // Sends the marks; on success removes those it carried whose values are unchanged since.
  Platform::Task<bool> UploadMarksAsync();

  LocalData& Data();
  const LocalData& Data() const;
  Platform::Clock& clock() const;
  Platform::Random& random() const;
  Platform::FileSystem& fileSystem() const;
  void ReportError(std::string_view operation, std::string_view message, std::string_view inner,
                   std::string_view userID, std::string_view authP, std::string_view note = "") const;
  std::string KeepUnreadableFileAside(const std::filesystem::path& file);

  Platform::Json* CategoryEntry(const std::string& categoryKey, const std::string& langCode);
  const Platform::Json* CategoryEntry(const std::string& categoryKey, const std::string& langCode) const;
  Platform::Json* Progression(const std::string& categoryKey, const std::string& langCode);
  int ReadProgression(const std::string& categoryKey, const std::string& langCode, const char* key) const;
  void WriteProgression(const std::string& categoryKey, const std::string& langCode, const char* key, int value);
  void AddToProgression(const std::string& categoryKey, const std::string& langCode, const char* key, int amount);
  Platform::Json* BingoLanguage(const std::string& langCode, bool create);
  const Platform::Json* BingoLanguage(const std::string& langCode) const;
  int RemainingSecondsUntil(int64_t unixSeconds) const;
  bool IsLaterLocalDay(int64_t storedTime) const;
  int64_t MinutesFromNow(int minutes) const;

  std::filesystem::path dataFolder_;
  // The start could not read the state file: it is kept as it is, so nothing is saved over it.
  bool isStateFileKeptOff_ = false;
};

}  // namespace Tessarine::Retention
