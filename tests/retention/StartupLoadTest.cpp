// The local part of the start-up load, run through the booted game: a new player's defaults, the
// patch-up of older saves, and the one migration from the previous version's preferences.
#include <gtest/gtest.h>

#include <map>

#include "core/GameHarness.h"
#include "platform/system/Preferences.h"
#include "support/StandIn.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using Platform::Json;

// Preferences as the previous Android version wrote them.
std::string PrefsXml(const std::vector<std::pair<std::string, std::string>>& prefs) {
  // Names and values go in unescaped, so a row must not contain characters such as & or <. Numbers
  // and booleans are written as string elements too.
  std::string xml = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
  for (const auto& [name, value] : prefs) xml += "  <string name=\"" + name + "\">" + value + "</string>\n";
  return xml + "</map>\n";
}

// Boots a game whose old-preferences folder is a temporary one, then lets a test repeat the
// start-up load on it with whatever files it has laid out. Load results are references into the
// manager's local data, so the tests fetch them anew after each load.
class StartupLoad : public ::testing::Test {
 protected:
  explicit StartupLoad(const std::string& platform = "Android")
      : game(GameSettings({{"legacy.androidPrefsFolder", prefs.path.string()}, {"app.platform", platform}})) {}
  // A failed assertion here makes gtest skip the test body, so a test can count on a game that has
  // reached the lobby.
  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
  }
  Retention::RetentionManager& retention() { return *game.main().retentionManager; }
  std::filesystem::path Sdata() { return game.harness().dataDir() / "sdata"; }
  std::filesystem::path PrefsFile() { return prefs.path / "Cocos2dxPrefsFile.xml"; }
  // The load of a start with the files as they are now.
  const Retention::LocalData& Load() {
    // The game is stepped until the task is done. The checks are EXPECT because ASSERT cannot be
    // used in a function that returns a value; after a failure the local data is still returned.
    auto task = retention().InitLocalAndCloudDataAsync();
    EXPECT_TRUE(StepUntilReal([&] { game.harness().Step(); }, [&] { return task.IsDone(); }));
    EXPECT_FALSE(task.IsFaulted()) << task.Error();
    return *retention().localData;
  }
  // The load of a device that has only these old preferences (none: no file).
  const Retention::LocalData& LoadFresh(const std::optional<std::string>& xml) {
    // Removing the whole folder takes both state.json and the legacy-migrated marker with it, so
    // the load finds neither a save nor a sign that the migration was done. The old preferences go
    // too, or a call without XML would inherit the file of the call before. Neither removal minds
    // a missing path.
    std::filesystem::remove_all(Sdata());
    std::filesystem::remove(PrefsFile());
    if (xml) WriteFile(PrefsFile(), *xml);
    return Load();
  }
  int LegacyReports() {
    int n = 0;
    // Searching backwards from position 0 tests for a prefix, and the resulting bool adds 0 or 1.
    for (const auto& r : game.services().crashReports.recorded)
      n += r.message.rfind("error retrieving legacy data - message: ", 0) == 0;
    return n;
  }
  // Old progress keys are built on the category's name in the given language, while the unlock
  // keys use the legacy key itself. The result is dereferenced, so the key must exist for that
  // language.
  std::string LegacyName(const std::string& legacyKey, const std::string& lang) {
    return *game.main().assetsManager->GetCategoryLegacyNameFromKey(legacyKey, lang);
  }

  // Must stay above game, whose settings take this path during construction. Members are destroyed
  // in reverse order, so the folder also outlives the game.
  TempFolder prefs{"legacyprefs"};
  GameHarness game;
};

// The first start puts five categories at level 1 in each of three languages. The patch-up adds
// romania, wednesday and sitcoms one load later.
TEST_F(StartupLoad, NewPlayerGetsTheDefaultsAndPatchUpKeysAtTheSecondStart) {
  const auto& d = LoadFresh(std::nullopt);
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    for (const char* key : {"animals", "countries", "emoji", "government", "littlemermaid"})
      EXPECT_EQ(retention().GetProgressionLevelNum(key, lang), 1) << key;
    EXPECT_EQ(retention().GetProgressionLevelNum("school", lang), 0);
    EXPECT_EQ(d.favoriteCategoryDict->at(lang), std::vector<std::string>{});
  }
  EXPECT_EQ(d.highlighterCount, 3);
  EXPECT_EQ(retention().GetProgressionLevelNum("sitcoms", "en"), 0) << "no patch-up on the first start";
  // The second Load below needs this save, which is what sets it apart from a first start.
  EXPECT_TRUE(std::filesystem::exists(Sdata() / "state.json"));
  Load();
  for (const char* key : {"romania", "wednesday", "sitcoms"}) EXPECT_EQ(retention().GetProgressionLevelNum(key, "en"), 1) << key;
  EXPECT_EQ(retention().GetProgressionLevelNum("sitcoms", "es"), 0) << "English only";
}

TEST_F(StartupLoad, PatchUpOfOlderSaves) {
  Json all = Json::object();
  // Level 4 cannot be confused with the level 1 that the patch-up gives, so an overwritten entry
  // would show.
  for (const char* key : {"animals", "government", "littlemermaid", "romania", "wednesday", "sitcoms"})
    all[key] = Json{{"prg", {{"lvl", 4}}}, {"inf", Json::object()}};
  Json lacking = all;
  lacking.erase("government");
  const Json favourites{{"en", Json::array()}, {"es", Json::array()}, {"fr", Json::array()}};
  struct Case {
    const char* name;
    Json state;
    // Whether the load is expected to rewrite state.json.
    bool saved;
  };
  // A missing government entry is added at level 1 and saved, a complete save is left as it is,
  // and null favourites become one list for each of the three languages, which also has to be
  // saved.
  const std::vector<Case> cases{
      {"missing government", Json{{"categoryData", {{"en", lacking}}}, {"favoriteCategoryDict", favourites}}, true},
      {"all present", Json{{"categoryData", {{"en", all}}}, {"favoriteCategoryDict", favourites}}, false},
      {"no favourites yet", Json{{"categoryData", {{"en", all}}}, {"favoriteCategoryDict", nullptr}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Sdata());
    game.WriteSavedState(c.state);
    // Taken before the load, because the check for a rewrite compares the file's text and has no
    // other sign of a save.
    const std::string before = ReadFile(Sdata() / "state.json");
    const auto& d = Load();
    EXPECT_EQ(retention().GetProgressionLevelNum("government", "en"), std::string(c.name) == "missing government" ? 1 : 4);
    EXPECT_EQ(retention().GetProgressionLevelNum("animals", "en"), 4);
    ASSERT_TRUE(d.favoriteCategoryDict);
    EXPECT_EQ(d.favoriteCategoryDict->size(), 3u);
    EXPECT_EQ(ReadFile(Sdata() / "state.json") != before, c.saved);
    EXPECT_TRUE(retention().cloudData.empty()) << "the load marks nothing";
  }
}

// The empty English data lacks all the patch-up keys, so romania is added at level 1, while
// sitcoms stays at 0 because the content no longer lists it.
TEST_F(StartupLoad, PatchUpSkipsAKeyTheEnglishContentLacks) {
  auto& english = game.main().assetsManager->categoryKeyArrayCollection.at("en");
  // Needs sitcoms to be in the list, since erasing the end iterator is undefined.
  english.erase(std::find(english.begin(), english.end(), "sitcoms"));
  game.WriteSavedState(Json{{"categoryData", {{"en", Json::object()}}}});
  Load();
  EXPECT_EQ(retention().GetProgressionLevelNum("romania", "en"), 1);
  EXPECT_EQ(retention().GetProgressionLevelNum("sitcoms", "en"), 0);
}

// The expected values mirror every-key.xml, so the two must change together.
TEST_F(StartupLoad, MigratesEveryKeyOfTheAndroidPreferences) {
  const auto& d = LoadFresh(ReadFile(std::filesystem::path(TESSARINE_TEST_FIXTURES) / "legacy" / "every-key.xml"));
  EXPECT_EQ(d.highlighterCount, 12);
  EXPECT_EQ(d.keyCount, 3);
  EXPECT_EQ(d.presentCount, 2);
  EXPECT_EQ(d.xpCount, 40);
  EXPECT_EQ(d.winCount, 5);
  EXPECT_EQ(d.lossCount, 4);
  EXPECT_EQ(d.wallpaperUnlockedIndex, 9);
  EXPECT_EQ(d.wallpaperIndex, 4);
  EXPECT_EQ(d.wallpaperSpecialUnlockedIndexes, (std::vector<int32_t>{24, 25, 26, 68, 69}));
  EXPECT_EQ(d.infinityLevelNum, 7);
  EXPECT_EQ(d.cohortNum, 3);
  EXPECT_EQ(d.userID, "1234567");
  EXPECT_EQ(d.authP, "fb");
  EXPECT_EQ(d.fcmToken, "push-token");
  EXPECT_FALSE(d.isSFXOn);
  EXPECT_FALSE(d.isTimerOn);
  EXPECT_TRUE(d.isDarkMode);
  EXPECT_TRUE(d.isTutorialDone && d.isFirstPresentDone && d.isFirstKeyDone);
  EXPECT_EQ(d.sessionCount, 10);
  EXPECT_EQ(retention().GetProgressionLevelNum("animals", "en"), 14);
  EXPECT_EQ(retention().GetProgressionLevelNum("school", "en"), 0) << "\"false\" does not unlock";
  EXPECT_EQ(retention().GetProgressionLevelNum("countries", "en"), 1) << "the defaults too";
  EXPECT_EQ(retention().GetInfiniteCompletionCount("animals", GameDifficulty::EASY, "en"), 4);
  EXPECT_EQ(retention().GetInfiniteBestSeconds("animals", GameDifficulty::EASY, "en"), 71);
  EXPECT_EQ(retention().GetInfiniteCompletionCount("animals", GameDifficulty::HARD, "en"), 2);
  // The medium count stays 0 beside 4 for easy and 2 for hard, so the difficulties are not mixed
  // up.
  EXPECT_EQ(retention().GetInfiniteCompletionCount("animals", GameDifficulty::MEDIUM, "en"), 0);
  EXPECT_EQ(d.favoriteCategoryDict->at("en"), std::vector<std::string>{});
  EXPECT_EQ(LegacyReports(), 0);
}

TEST_F(StartupLoad, AndroidPreferenceRows) {
  // Looked up rather than spelled out, because the progress key has to match the Spanish name in
  // the content.
  const std::string esSchool = LegacyName("SCHOOL", "es");
  using Prefs = std::vector<std::pair<std::string, std::string>>;
  struct Row {
    const char* name;
    Prefs prefs;
    std::function<void(const Retention::LocalData&, Retention::RetentionManager&)> check;
  };
  // Three unlocked backgrounds mean a highest index of 2, so a selected 5 is lowered to 2; without
  // an unlocked count it stays 5. A 32-bit wrap would turn -4294967297 into -1, but the key
  // balance ends at 0, and the huge hint stops at 2147483647. Challenges are taken over when there
  // are exactly three, not two or four. A provider without an id is dropped, while an id with an
  // unknown provider is kept with the provider left blank.
  const std::vector<Row> rows{
      {"background 5 with 3 unlocked", {{"SEL_BG_ID", "5"}, {"backgroundUnlocked", "3"}},
       [](auto& d, auto&) { EXPECT_EQ(d.wallpaperIndex, 2); }},
      {"background 5 alone", {{"SEL_BG_ID", "5"}}, [](auto& d, auto&) { EXPECT_EQ(d.wallpaperIndex, 5); }},
      {"a missing balance is 0", {{"keyCount", "2"}},
       [](auto& d, auto&) { EXPECT_EQ(d.highlighterCount * 10 + d.keyCount, 2); }},
      {"beyond 32 bits", {{"hint", "99999999999999999999999"}, {"keyCount", "-4294967297"}},
       [](auto& d, auto&) { EXPECT_EQ(d.highlighterCount, 2147483647); EXPECT_EQ(d.keyCount, 0); }},
      {"non-numeric hint", {{"hint", "lots"}, {"keyCount", "5"}},
       [](auto& d, auto&) { EXPECT_EQ(d.highlighterCount, 3) << "a new player"; EXPECT_FALSE(d.isTutorialDone); }},
      {"two challenges", {{"progress_0", "3"}, {"progress_1", "1"}},
       [](auto& d, auto&) { EXPECT_TRUE(d.challengeArray.empty()); }},
      {"three challenges", {{"progress_0", "30"}, {"progress_1", "0"}, {"progress_2", "2"}},
       [](auto& d, auto&) {
         ASSERT_EQ(d.challengeArray.size(), 3u);
         // The stored progress of 30 is held at the target of 25, and a challenge that has reached
         // its target arrives as already rewarded.
         EXPECT_EQ(d.challengeArray[0],
                   (Json{{"id", 1}, {"action", "find_words"}, {"target_count", 25}, {"current_count", 25}, {"is_rewarded", true}}));
         EXPECT_EQ(d.challengeArray[1]["current_count"], 0);
         EXPECT_FALSE(d.isPendingChallengeSlotAnim);
         EXPECT_EQ(d.challengesExpireTime % 86400, 0) << "the next UTC midnight";
       }},
      {"four challenges", {{"progress_0", "3"}, {"progress_1", "1"}, {"progress_2", "1"}, {"progress_3", "1"}},
       [](auto& d, auto&) { EXPECT_TRUE(d.challengeArray.empty()); }},
      {"Spanish and French unlocks",
       {{"SCHOOLUnlocked_Permanent_es", "true"}, {esSchool + "Progress_es", "8"}, {"SCHOOLUnlocked_Permanent_fr", "true"},
        {"NOSUCHUnlocked_Permanent_fr", "true"}},
       [](auto&, auto& r) {
         // The key's suffix picks the language. Spanish has an unlock and progress 8, so level 8;
         // French has an unlock alone, so level 1. The unknown NOSUCH key is passed over without a
         // report.
         EXPECT_EQ(r.GetProgressionLevelNum("school", "es"), 8);
         EXPECT_EQ(r.GetProgressionLevelNum("school", "fr"), 1);
         EXPECT_EQ(r.GetProgressionLevelNum("school", "en"), 0);
       }},
      {"authP without fbId", {{"authP", "g"}}, [](auto& d, auto&) { EXPECT_EQ(d.userID + d.authP, ""); }},
      {"unknown provider", {{"fbId", "77"}, {"authP", "x"}}, [](auto& d, auto&) { EXPECT_EQ(d.userID + "|" + d.authP, "77|"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Reports pile up over all rows of the one game, so each row counts just its own.
    const int reportsBefore = LegacyReports();
    row.check(LoadFresh(PrefsXml(row.prefs)), retention());
    EXPECT_EQ(LegacyReports() - reportsBefore, std::string(row.name) == "non-numeric hint" ? 1 : 0);
  }
  // The report names the key and keeps the value out.
  const std::string& last = game.services().crashReports.recorded.back().message;
  // Of the rows, just the non-numeric hint makes a legacy report, so the last message must still
  // be that one.
  EXPECT_NE(last.find("\"hint\""), std::string::npos) << last;
  EXPECT_EQ(last.find("lots"), std::string::npos) << last;
}

// The marker, not the presence of a readable save, decides whether the migration runs.
TEST_F(StartupLoad, MigrationRunsOnceEvenWhenTheSaveTurnsUnreadable) {
  const auto& migrated = LoadFresh(PrefsXml({{"hint", "9"}, {"fbId", "555"}, {"authP", "g"}}));
  EXPECT_EQ(migrated.userID, "555");
  EXPECT_TRUE(std::filesystem::exists(Sdata() / "legacy-migrated"));
  // Spoils the save alone and leaves the marker, so the next load must fall back to a new player.
  WriteFile(Sdata() / "state.json", "not a save at all");
  const auto& next = Load();
  EXPECT_EQ(next.userID, "") << "a new signed-out player, not the old account again";
  EXPECT_EQ(next.highlighterCount, 3);
  EXPECT_FALSE(next.isTutorialDone);
}

// On this platform the old values come from the engine's key-value store, which LoadFresh does not
// clear; it removes just the save and the marker.
class IosStartupLoad : public StartupLoad {
 protected:
  IosStartupLoad() : StartupLoad("iOS") {}
};

TEST_F(IosStartupLoad, MigratesTheKeyValueStore) {
  Platform::Preferences& store = game.engine().preferences();
  EXPECT_EQ(LoadFresh(std::nullopt).highlighterCount, 3) << "neither hint nor keyCount: a new player";
  store.SetInt("hint", 7);
  store.SetInt("winCount", 2);
  // There is no stored loss count: it is the total less the wins, here 6 - 2 = 4.
  store.SetInt("totalMultiplayerCount", 6);
  store.SetInt("SEL_BG_ID", 5);  // lowered to the unlocked index, 0 by default
  store.SetInt("ANIMALSUnlocked_Permanent", 1);
  // English keys carry no language suffix. The stored 99 is read back as 61 below, so progress
  // beyond the limit is lowered.
  store.SetInt(LegacyName("ANIMALS", "en") + "Progress", 99);
  store.SetInt("SCHOOLUnlocked_Permanent_es", 1);
  store.SetInt("DarkTheme", 1);
  store.SetString("fbId", "42");
  store.SetString("authP", "a");
  store.SetInt("progress_0", 3);
  store.SetInt("progress_1", 1);
  store.SetInt("progress_2", 4);
  // Clears the marker left by the first load, so the values set since then are migrated.
  const auto& d = LoadFresh(std::nullopt);
  EXPECT_EQ(d.highlighterCount, 7);
  EXPECT_EQ(d.lossCount, 4);
  EXPECT_EQ(d.wallpaperIndex, 0);
  EXPECT_EQ(d.cohortNum, 1);
  EXPECT_TRUE(d.isSFXOn);
  EXPECT_TRUE(d.isDarkMode);
  EXPECT_EQ(d.userID + "|" + d.authP, "42|a");
  EXPECT_EQ(retention().GetProgressionLevelNum("animals", "en"), 61);
  EXPECT_EQ(retention().GetProgressionLevelNum("school", "es"), 1);
  ASSERT_EQ(d.challengeArray.size(), 3u);
}

}  // namespace
}  // namespace Tessarine::Tests
