/*
 * Builds the surroundings that RetentionManager needs, without a real clock or crash service.
 * MakeSettings feeds the Application, which supplies the data folder; the constructor then hands
 * the services to the scene, creates the managers, links them through MainManager and calls Init
 * last. After that a test fills localData, from FullRecord or WithNewRecord, or writes the state
 * file itself, and looks at the outcome through the path helpers, FileJson and the recorded
 * messages.
 */
#pragma once
// A small scene holding a RetentionManager over a data folder of its own, with a virtual clock,
// a scripted random source and a recording crash-report service. A second run over the same
// folder is a second start of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/MainManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

inline constexpr double T0 = 1767225600.0;  // 2026-01-01T00:00:00Z
// Changing this changes the encryption key, and with it the expected keys and the OpenSSL fixture
// that the tests rely on.
inline constexpr const char* IDENTIFIER = "com.example.madeupgame";

class RecordingCrashReports final : public Platform::CrashReportService {
 public:
  // Messages are kept in order of arrival, so a test can check both their text and that a failure
  // was reported just once.
  void RecordNonFatal(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// The identifier and the folder are assigned as values and not pasted into the JSON text, so a
// quote or backslash in a path needs no escaping.
inline Platform::Settings MakeSettings(const std::filesystem::path& dataFolder, const std::string& identifier) {
  Platform::Json values = Platform::Json::parse(R"({"app": {"version": "1.0.0", "platform": "Android"}})");
  values["app"]["identifier"] = identifier;
  values["app"]["dataFolder"] = dataFolder.string();
  return Platform::Settings(values);
}

// A record with every field away from its default.
inline Retention::LocalData FullRecord() {
  using Platform::Json;
  // A new field of LocalData must be set here too: left at its default, it would pass the
  // round-trip test even if it were never saved or read.
  Retention::LocalData d;
  d.highlighterCount = 41;
  d.keyCount = 12;
  d.presentCount = 5;
  d.isFirstPresentDone = true;
  d.isFirstPuzzlePresentDone = true;
  // The languages hold two categories, one and none, so nested, small and empty objects all go
  // through the writer.
  d.categoryData = Json::parse(R"({"en": {"animals": {"prg": {"lvl": 34, "rst": 1, "rm": 2, "ts": 900, "pf": 3, "et": 1},
      "inf": {"ec": 4, "ebs": 71, "hc": 1, "hbs": 210}}, "emoji": {"prg": {"lvl": 1, "tut": 1}, "inf": {}}},
      "es": {"animales": {"prg": {"lvl": 2}, "inf": {}}}, "fr": {}})");
  d.favoriteCategoryDict = std::map<std::string, std::vector<std::string>>{{"en", {"emoji", "animals"}}, {"es", {}}, {"fr", {}}};
  d.progRewardMapIDsArray = {4, 5};
  d.isFirstProgRewardMapSet = true;
  d.isRandomProgRewardMapID = true;
  d.infinityLevelNum = 17;
  d.dailyPuzzleCompletedTime = 1767000000;
  d.xpCount = 250;
  d.winCount = 9;
  d.lossCount = 4;
  d.recentOpponentsArray = {Json{{"id", "p2"}, {"name", "Zoé"}, {"isPic", true}}, Json{{"id", "p1"}, {"name", "Ana"}, {"isPic", false}}};
  d.wallpaperUnlockedIndex = 14;
  d.wallpaperIndex = 3;
  d.wallpaperSpecialUnlockedIndexes = {24, 25, 26, 68};
  d.isWallpaperUnlockedDialogDone = true;
  d.exclusiveBGDialogShowCount = 2;
  d.challengeArray = {Json::parse(R"({"id": "c1", "action": "complete_easy", "target_count": 3, "current_count": 1, "is_rewarded": false})")};
  d.challengesExpireTime = 1767312000;
  // This flag is true by default, so false is the value that shows whether it was really read.
  d.isPendingChallengeSlotAnim = false;
  d.bingoData = Json::parse(R"({"en": {"rt": 1767300000, "td": [{"k": "animals"}], "ib": false}})");
  d.isFirstBingoLetterFound = true;
  d.bingoChestCategoryDefaultRewardCount = 2;
  d.bingoChestFreeDefaultRewardCount = 1;
  d.dailyRewardReceivedTime = 1767100000;
  d.isFirstDailyRewardDone = true;
  d.highlighterToastLastShowTime = 1767100100;
  d.isFirstNormalChestRewardDone = true;
  d.isFirstFancyChestRewardDone = true;
  d.isFirstInfinityChestRewardDone = true;
  d.bannerFreeHighlightersAvailableTime = 1767200001;
  d.bannerFreeKeyAvailableTime = 1767200002;
  d.bannerFreePresentAvailableTime = 1767200003;
  d.bannerChallengeCategoryResetTime = 1767200004;
  d.bannerChallengeCategoryKey = "countries";
  d.bannerChallengeCategorySubTextNumsArray = {2, 5};
  d.bannerDoubleRewardsResetTime = 1767200005;
  d.bannerDoubleRewardsCategoryKey = "movies";
  d.bannerChestRoomAvailableTime = 1767200006;
  d.isBannerChestRoomForceBestRewardToKey = false;
  d.dynAudDialogLimitShowLastSetTime = 1767200007;
  d.dynAudDialogRemainingShowSessionsCount = 3;
  d.testDynAudDialogLimitShowLastSetTime = 1767200008;
  d.testDynAudDialogRemainingShowSessionsCount = 2;
  d.achievementsData = Json::parse(R"({"words_found": 120})");
  d.isTutorialDone = true;
  d.isFirstKeyDone = true;
  d.userID = "10203040";
  d.authP = "g";
  // The accents make this a check of UTF-8 handling, and the tests search the reports for this
  // name, the e-mail address and the push token, so change them together.
  d.fullName = "José Ñúñez";
  d.email = "jose@example.com";
  d.picURL = "https://pics.example.com/jose.png";
  d.langCode = "es";
  d.isSFXOn = false;
  d.isVibrationOn = false;
  d.isTimerOn = false;
  d.isDarkMode = true;
  d.fcmToken = "push-token-123";
  d.isConsentDone = true;
  // This is above 2^31 - 1 = 2147483647, so a cut to 32 bits anywhere on the way would show up as
  // 705032704.
  d.startedPuzzlesCount = 5000000000LL;
  d.solvedSPPuzzlesCount = 310;
  d.solvedMPPuzzlesCount = 13;
  d.prevAdjustEventPuzzleCompletedNum = 300;
  d.lobbyScreenViewCount = 77;
  d.watchedInterstitialAdCount = 1;
  d.watchedRewardedAdCount = 19;
  d.isPendingAppReview = false;
  d.cohortNum = 7;
  d.sessionCount = 40;
  // This lies before T0, so a save under the harness clock visibly replaces it.
  d.localDataLastSaveTime = 1767200009;
  return d;
}

// One run of the program over a data folder.
class RetentionRun {
 public:
  explicit RetentionRun(const std::filesystem::path& dataFolder, double unixNow = T0,
                        const std::string& identifier = IDENTIFIER)
      : settings(MakeSettings(dataFolder, identifier)), application(settings), clock(unixNow) {
    Platform::Log::SetQuiet(true);
    // With an offset of 0 local time equals UTC, so results do not depend on the time zone of the
    // machine.
    clock.SetLocalUtcOffset(0);
    // The scene gets the addresses of this object's own members, so a run has to stay where it was
    // built; a copy would still point at the first one's services.
    scene.Provide<Platform::Settings>(&settings);
    scene.Provide<Platform::Application>(&application);
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::CrashReportService>(&crashes);
    mainManager = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    firebase = scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    retention = scene.CreateObject("RetentionManager")->AddComponent<Retention::RetentionManager>();
    // Both links are set before either Init runs, so an Init can reach the other manager through
    // MainManager.
    mainManager->firebaseManager = firebase;
    mainManager->retentionManager = retention;
    // Init derives the key and throws if the identifier is missing. It does not create the save
    // folder or load the record; tests call RetrieveLocalData themselves when they want that.
    retention->Init(mainManager);
    firebase->Init(mainManager);
  }

  // A run whose state is a new record, as the start-up load makes for a new player.
  RetentionRun& WithNewRecord() {
    // emplace throws away a record that is already there and starts again from the defaults.
    retention->localData.emplace();
    // The default is null; a new player has an object instead, with an empty object for each
    // language code.
    retention->localData->categoryData = Platform::Json::object();
    for (auto lang : Core::Constants::LANG_CODE_ARRAY) retention->localData->categoryData[std::string(lang)] = Platform::Json::object();
    // This makes the dictionary present but empty, which is saved differently from an absent one,
    // written as null.
    retention->localData->favoriteCategoryDict.emplace();
    return *this;
  }

  std::filesystem::path StateFile() const { return Core::Constants::LOCAL_FILE_PATH_STATE(application.persistentDataPath()); }
  std::filesystem::path SaveFolder() const { return Core::Constants::LOCAL_DIR_PATH_SAVE(application.persistentDataPath()); }
  // The decrypted JSON of the state file.
  Platform::Json FileJson() const { return Platform::Json::parse(retention->DecryptAES(ReadFile(StateFile()))); }
  // The names of the files in the save folder, sorted.
  std::vector<std::string> SaveFolderFiles() const {
    // A directory is listed in no fixed order, so the names are sorted before tests compare them.
    // The iterator throws if the folder does not exist yet.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(SaveFolder())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Members are built in this order and destroyed in reverse. settings must come before
  // application, which is built from it, and scene must stay below the services, so that it goes
  // first while they still exist.
  Platform::Settings settings;
  Platform::Application application;
  Platform::VirtualClock clock;
  Platform::ScriptedRandom random;
  RecordingCrashReports crashes;
  Platform::Scene scene;
  // These are plain pointers to components created through the scene, valid only as long as it
  // lives; nothing here deletes them.
  Core::MainManager* mainManager = nullptr;
  Services::FirebaseManager* firebase = nullptr;
  Retention::RetentionManager* retention = nullptr;
};

}  // namespace Tessarine::Tests
