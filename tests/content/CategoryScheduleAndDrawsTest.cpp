/*
 * Exercises the category and word draws of AssetsManager against a virtual clock, a temporary data
 * folder and a random source the test controls. The fixture wires a scene with recording services.
 * Each test then loads categories and release dates, sets the time where the schedule matters, and
 * calls the draw. A scripted random source turns a draw into an exact trace: each scripted number
 * is an index into the candidates still left, and a remaining count of 0 proves that the code drew
 * as often as expected. Seeded sources serve the tests that check properties of a result, not its
 * order. The word-bag tests also go through the file on disk, including damaged content and a save
 * that cannot succeed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "content/AssetsManager.h"
#include "content/ContentFiles.h"
#include "core/AlertsManager.h"
#include "core/Constants.h"
#include "platform/system/Alerts.h"
#include "platform/services/AnalyticsService.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"
#include "retention/LocalData.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

using namespace Tessarine;
using Content::AssetsManager;
using Content::CategoryDef;
using Core::Constants::CategoryItemType;

namespace {

// Keeps the reports in the order they arrive, so a test can check both how many were sent and how
// they are worded.
class RecordingCrashReports final : public Platform::CrashReportService {
 public:
  void RecordNonFatal(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// 2026-03-10 at local midnight in a time zone five hours west of UTC.
constexpr int64_t LOCAL_OFFSET = -5 * 3600;
// The first number is midnight UTC of that day (20522 whole days of 86400 seconds). A zone five
// hours behind UTC reaches its own midnight five hours later, hence the addition, although
// LOCAL_OFFSET itself is negative.
constexpr int64_t MARCH_10_LOCAL_MIDNIGHT = 1773100800 + 5 * 3600;
constexpr int64_t DAY = 86400;

// A short form of CategoryDef plus progress. With the defaults, {"animals"} alone is a word
// category that was never opened and is not marked as a subscription category.
struct Category {
  std::string key;
  CategoryItemType itemType = CategoryItemType::WORDS;
  int level = 0;  // progression level: 0 never opened
  bool subs = false;
};

// Gives each test its own scene, services and data folder, with empty progress and no script. The
// managers are wired by hand through their public fields, with no main manager behind them.
class AssetsDraws : public ::testing::Test {
 protected:
  AssetsDraws() {
    Platform::Log::SetQuiet(true);
    // The process id and the test name keep tests that run in parallel out of each other's folder.
    dataDir = std::filesystem::temp_directory_path() /
              ("tessarine-draws-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, and an old bag file in it
    // would change the first load.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    // The data folder setting points at the temporary folder, so the bag file is written and
    // looked up below dataDir.
    application = std::make_unique<Platform::Application>(
        Platform::Settings(Platform::Json{{"app", {{"dataFolder", dataDir.string()}, {"identifier", "test.draws"}}}}));
    // The offset must be set before Schedule is called, because the release dates are parsed with
    // this clock and mean local midnight.
    clock.SetLocalUtcOffset(LOCAL_OFFSET);
    scene.Provide<Platform::Clock>(&clock);
    scene.Provide<Platform::Random>(&random);
    scene.Provide<Platform::Application>(application.get());
    scene.Provide<Platform::CrashReportService>(&crashReports);
    scene.Provide<Platform::AlertService>(&alerts);
    assets = scene.CreateObject("AssetsManager")->AddComponent<AssetsManager>();
    assets->firebaseManager = scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    assets->alertsManager = scene.CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
    retention = scene.CreateObject("RetentionManager")->AddComponent<Retention::RetentionManager>();
    retention->Init(nullptr);
    // Assigned after Init, so that the test starts from empty progress whatever Init left there.
    retention->localData = Retention::LocalData{};
    assets->retentionManager = retention;
  }
  ~AssetsDraws() override { std::filesystem::remove_all(dataDir); }

  // Replaces the categories of one language and wipes the progress of all languages. The order of
  // the list matters: it becomes the order of the key array, which the scripted indexes count
  // through.
  void SetCategories(const std::vector<Category>& categories, const std::string& lang = "en") {
    retention->localData = Retention::LocalData{};
    auto& keys = assets->categoryKeyArrayCollection[lang];
    auto& defs = assets->categoryDefsCollection[lang];
    keys.clear();
    defs.clear();
    for (size_t i = 0; i < categories.size(); ++i) {
      const Category& c = categories[i];
      CategoryDef def;
      def.key = c.key;
      def.id = static_cast<int32_t>(i + 1);
      def.itemType = c.itemType;
      def.isSubsCategory = c.subs;
      // Emoji categories get no word-list key; a word category uses its own key as the name of its
      // list.
      if (c.itemType == CategoryItemType::WORDS) def.wordsKey = c.key;
      keys.push_back(c.key);
      defs.emplace(c.key, def);
      // A category at level 0 gets no progress entry at all, which is how the tests express "never
      // opened". The defaults are created first, then the level is set over them.
      if (c.level > 0) {
        retention->SetCategoryDefaults(c.key, lang, true);
        retention->SetProgressionLevelNum(c.key, c.level, lang, true);
      }
    }
  }

  // Release dates "M-D-YYYY" by category key.
  void Schedule(const std::map<std::string, std::string>& dates) {
    Platform::Json file = Platform::Json::object();
    for (const auto& [key, date] : dates) file[key] = date;
    // The parsed schedule replaces the previous one as a whole, so keys left out of dates become
    // categories without an entry.
    assets->categoryReleaseScheduleDict = Content::ParseReleaseSchedule(file, "schedule.json", clock);
  }

  void Now(int64_t unixSeconds) { clock.SetUnixTime(static_cast<double>(unixSeconds)); }

  // Reduces drawn definitions to their keys, keeping order and repeats, so that a whole card can
  // be compared with one list.
  static std::vector<std::string> Keys(const std::vector<const CategoryDef*>& defs) {
    std::vector<std::string> keys;
    for (const auto* d : defs) keys.push_back(d->key);
    return keys;
  }

  std::filesystem::path dataDir;
  std::unique_ptr<Platform::Application> application;
  Platform::Scene scene;
  Platform::VirtualClock clock;
  Platform::ScriptedRandom random;
  RecordingCrashReports crashReports;
  Platform::RecordingAlertService alerts;
  AssetsManager* assets = nullptr;
  Retention::RetentionManager* retention = nullptr;
};

// ---- Release schedule

TEST_F(AssetsDraws, ReleaseDateIsLocalMidnightAndOpensAFiveDayFreeWindow) {
  Schedule({{"new", "3-10-2026"}});
  struct Case {
    const char* when;
    int64_t now;
    bool hidden;
    int minutes;
    float fraction;
    float minutesToRelease;
  };
  // The window is 5 * 1440 = 7200 minutes, or 432000 seconds. Two hours in, 7200 - 120 = 7080
  // minutes are left, which is 118 of 120 hours. Thirty seconds in, 7199.5 minutes are left and
  // 7200 is expected, so the minutes are not cut down, while the fraction stays exact. At exactly
  // five days the window is already closed.
  const Case cases[] = {
      {"a day before", MARCH_10_LOCAL_MIDNIGHT - DAY, true, 0, 0.0f, 1440.0f},
      {"a second before local midnight", MARCH_10_LOCAL_MIDNIGHT - 1, true, 0, 0.0f, 1.0f / 60.0f},
      {"at the release", MARCH_10_LOCAL_MIDNIGHT, false, 7200, 1.0f, 0.0f},
      {"released 2 hours ago", MARCH_10_LOCAL_MIDNIGHT + 7200, false, 7080, 118.0f / 120.0f, 0.0f},
      {"released 30 seconds ago", MARCH_10_LOCAL_MIDNIGHT + 30, false, 7200, 431970.0f / 432000.0f, 0.0f},
      {"released exactly five days ago", MARCH_10_LOCAL_MIDNIGHT + 5 * DAY, false, 0, 0.0f, 0.0f},
      {"released a week ago", MARCH_10_LOCAL_MIDNIGHT + 7 * DAY, false, 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Now(c.now);
    bool hidden = false;
    // Neither result can be -1, so a call that leaves its output untouched fails the checks below.
    int minutes = -1;
    float fraction = -1;
    assets->GetCategoryScheduleDetails("new", hidden, minutes);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_EQ(minutes, c.minutes);
    // The overload is chosen by the type of the last argument: int gives the minutes left, float
    // the share of the window left.
    assets->GetCategoryScheduleDetails("new", hidden, fraction);
    EXPECT_EQ(hidden, c.hidden);
    EXPECT_FLOAT_EQ(fraction, c.fraction);
    EXPECT_NEAR(assets->GetCategoryReleaseMinutesRemaining("new"), c.minutesToRelease, 1e-4);
    // The combined test must agree with the two separate results: hidden before the release, or a
    // share of the window still left after it.
    EXPECT_EQ(assets->IsCategoryHiddenOrInFreeWindow("new"), c.hidden || c.fraction > 0);
  }
  // A category without an entry is released and has no free window.
  bool hidden = true;
  int minutes = -1;
  // Both outputs start at values the checks reject, so the call has to write them even when the
  // schedule has no entry for the key.
  assets->GetCategoryScheduleDetails("animals", hidden, minutes);
  EXPECT_FALSE(hidden);
  EXPECT_EQ(minutes, 0);
  EXPECT_EQ(assets->GetCategoryReleaseMinutesRemaining("animals"), 0.0f);
}

// ---- Category draws

TEST_F(AssetsDraws, WordCategoryDrawPassesOverEmojiCategories) {
  SetCategories({{"emoji", CategoryItemType::EMOJIS}, {"animals"}, {"flagemojis", CategoryItemType::EMOJIS}, {"food"}});
  random.Int(0).Int(1).Int(1);  // emoji out, flagemojis out, then food of [animals, food]
  const CategoryDef* def = assets->GetRandomWordCategoryDef("en");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->key, "food");
  EXPECT_EQ(random.Remaining(), 0u);

  SetCategories({{"emoji", CategoryItemType::EMOJIS}}, "fr");
  // One draw removes the single emoji category and leaves no candidate. The unknown language after
  // it gives no result either, and no number is scripted for it.
  random.Int(0);
  EXPECT_EQ(assets->GetRandomWordCategoryDef("fr"), nullptr);
  EXPECT_EQ(assets->GetRandomWordCategoryDef("xx"), nullptr);
}

TEST_F(AssetsDraws, RandomCategoryDropsEveryCandidateThatFailsATest) {
  // Two hours into March 10, "tomorrow" is still hidden, "fresh" is inside its free window, and
  // "old", released on March 1, left its window on March 6.
  Now(MARCH_10_LOCAL_MIDNIGHT + 7200);
  Schedule({{"tomorrow", "3-11-2026"}, {"fresh", "3-10-2026"}, {"old", "3-1-2026"}});
  SetCategories({{"social", CategoryItemType::WORDS, 3},
                 {"tomorrow", CategoryItemType::WORDS, 3},
                 {"fresh", CategoryItemType::WORDS, 3},
                 {"locked"},
                 {"old", CategoryItemType::WORDS, 2},
                 {"emoji", CategoryItemType::EMOJIS, 1}});
  struct Case {
    const char* what;
    bool unlockedOnly, includeSocial;
    std::vector<int> script;
    const char* expected;
  };
  // A failed candidate leaves the list and the later ones move up. In the banner case index 3 is
  // "locked", which fails; the next index 3 is then "old", which passes. The emoji case shows that
  // this draw, unlike the word draw, accepts emoji categories.
  const Case cases[] = {
      // social, tomorrow (hidden), fresh (free window) fail in turn; then "locked" passes.
      {"play now, signed out", false, false, {0, 0, 0, 0}, "locked"},
      {"play now, signed in", false, true, {0}, "social"},
      // locked fails when unlocked only; "old" remains with emoji.
      {"banner", true, false, {3, 3}, "old"},
      {"emoji categories qualify", true, false, {5}, "emoji"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int v : c.script) random.Int(v);
    const CategoryDef* def = assets->GetRandomCategoryDef("en", c.unlockedOnly, c.includeSocial);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->key, c.expected);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  // Nothing qualifies: every candidate is dropped once.
  SetCategories({{"social", CategoryItemType::WORDS, 1}, {"tomorrow", CategoryItemType::WORDS, 1}});
  // Social fails because the player is signed out, tomorrow because it is hidden. Two draws empty
  // the list, and the result is null rather than a further draw.
  random.Int(0).Int(0);
  EXPECT_EQ(assets->GetRandomCategoryDef("en", false, false), nullptr);
}

TEST_F(AssetsDraws, PlayNowNeverDrawsSocialWhenSignedOut) {
  SetCategories({{"social"}, {"animals"}, {"food", CategoryItemType::WORDS, 4}, {"emoji", CategoryItemType::EMOJIS}});
  Platform::SeededRandom seeded(11);
  // Takes the place of the fixture's scripted source for the draws that follow.
  scene.Provide<Platform::Random>(&seeded);
  std::set<std::string> signedOut, signedIn;
  for (int i = 0; i < 200; ++i) {
    signedOut.insert(assets->GetRandomCategoryDef("en", false, false)->key);
    signedIn.insert(assets->GetRandomCategoryDef("en", false, true)->key);
  }
  // The full set is compared, so this also shows that categories never opened and emoji categories
  // do come up. With four candidates, 200 draws make missing one very unlikely.
  EXPECT_EQ(signedOut, (std::set<std::string>{"animals", "food", "emoji"}));
  EXPECT_TRUE(signedIn.count("social"));
}

TEST_F(AssetsDraws, BingoCardRepeatsUnlockedCategoriesWhenTooFewAreOpen) {
  // There are 15 open word categories for 20 unlocked places, one opened emoji category that must
  // not fill a place, and 6 locked ones for 4 locked places: 22 candidates in all.
  std::vector<Category> categories;
  for (int i = 0; i < 15; ++i) categories.push_back({"open" + std::to_string(i), CategoryItemType::WORDS, 1 + i});
  categories.push_back({"emoji", CategoryItemType::EMOJIS, 1});
  for (int i = 0; i < 6; ++i) categories.push_back({"locked" + std::to_string(i)});
  SetCategories(categories);
  // Always the first candidate: the file order. Step 1 walks all 22 categories (the unlocked
  // count never reaches 0), step 2 repeats the first five, and the shuffle swaps each entry
  // with itself.
  for (int i = 0; i < 22; ++i) random.Int(0);
  for (int i = 0; i < 5; ++i) random.Int(0);
  // The shuffle takes 23 draws, from n = 24 down to 2. Drawing n - 1 picks the last entry of the
  // part still to be shuffled, so nothing moves and the order of the draw stays visible.
  for (int n = 24; n > 1; --n) random.Int(n - 1);
  const auto card = Keys(assets->GetRandomBingoCategoryDefs("en", 20, 4, 0));
  EXPECT_EQ(random.Remaining(), 0u);
  ASSERT_EQ(card.size(), 24u);
  // 15 open ones, 5 repeats and 4 locked ones make 24. The repeats stand before the locked entries
  // although they were drawn later, so the kinds are gathered separately and then joined.
  std::vector<std::string> expected;
  for (int i = 0; i < 15; ++i) expected.push_back("open" + std::to_string(i));
  for (int i = 0; i < 5; ++i) expected.push_back("open" + std::to_string(i));
  for (int i = 0; i < 4; ++i) expected.push_back("locked" + std::to_string(i));
  EXPECT_EQ(card, expected);
}

TEST_F(AssetsDraws, BingoCardDrawsEachKindByItsOwnRules) {
  // At this moment "fresh" is one day into its five-day window and "tomorrow" is one day from
  // release.
  Now(MARCH_10_LOCAL_MIDNIGHT);
  Schedule({{"fresh", "3-9-2026"}, {"tomorrow", "3-11-2026"}});
  std::vector<Category> categories = {{"social"},
                                      {"subs1", CategoryItemType::WORDS, 0, true},
                                      {"emoji", CategoryItemType::EMOJIS, 3},
                                      {"fresh"},
                                      {"tomorrow", CategoryItemType::WORDS, 2},
                                      {"locked0"}};
  for (int i = 0; i < 21; ++i) categories.push_back({"open" + std::to_string(i), CategoryItemType::WORDS, 1});
  categories.push_back({"subs2", CategoryItemType::WORDS, 5, true});
  categories.push_back({"locked1"});
  categories.push_back({"locked2"});
  SetCategories(categories);
  // The first candidate each time: social is never a locked entry, subs1 is marked whatever
  // its level, emoji passes, fresh (free window) and tomorrow (hidden) fail, subs2 finds the
  // marked count spent, and the draw ends when every count is spent, before locked2.
  for (int i = 0; i < 6 + 21 + 2; ++i) random.Int(0);
  for (int n = 24; n > 1; --n) random.Int(n - 1);
  const auto card = Keys(assets->GetRandomBingoCategoryDefs("en", 21, 2, 1));
  EXPECT_EQ(random.Remaining(), 0u);
  std::vector<std::string> expected;
  for (int i = 0; i < 21; ++i) expected.push_back("open" + std::to_string(i));
  // The card joins the unlocked, the locked and then the marked entries: 21 + 2 + 1 = 24. subs2 is
  // missing although it is open at level 5, because a marked category counts against the marked
  // places and not the unlocked ones.
  expected.insert(expected.end(), {"locked0", "locked1", "subs1"});
  EXPECT_EQ(card, expected);
}

TEST_F(AssetsDraws, BingoCardTopsUpWithLockedWordCategoriesThenFallsBack) {
  Now(MARCH_10_LOCAL_MIDNIGHT);
  Schedule({{"fresh", "3-9-2026"}, {"tomorrow", "3-11-2026"}});
  struct Case {
    const char* what;
    int lockedWords;
    bool fallback;
  };
  // With 30 locked categories the card can be completed from locked ones alone. With 2 it holds at
  // most 4 unlocked and 2 locked entries, far below 24, so the fallback has to fill it.
  const Case cases[] = {{"enough locked categories to top up", 30, false},
                        {"too few: the fallback", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Category> categories = {{"open0", CategoryItemType::WORDS, 1},
                                        {"open1", CategoryItemType::WORDS, 7},
                                        {"emoji", CategoryItemType::EMOJIS},
                                        {"subs", CategoryItemType::WORDS, 0, true},
                                        {"fresh"},
                                        {"tomorrow"}};
    for (int i = 0; i < c.lockedWords; ++i) categories.push_back({"locked" + std::to_string(i)});
    SetCategories(categories);
    Platform::SeededRandom seeded(3);
    scene.Provide<Platform::Random>(&seeded);
    const auto card = Keys(assets->GetRandomBingoCategoryDefs("en", 20, 4, 0));
    ASSERT_EQ(card.size(), 24u);
    const auto count = [&](const std::string& key) { return std::count(card.begin(), card.end(), key); };
    // These three are barred in both cases: the fallback relaxes the rule on marked categories,
    // but not those on emoji, hidden or free-window ones.
    for (const auto& key : card) {
      EXPECT_TRUE(key != "emoji" && key != "fresh" && key != "tomorrow") << key;
      if (!c.fallback) {
        EXPECT_NE(key, "subs");
      }
    }
    // The top-up case holds 2 * 2 unlocked entries and 20 locked ones, so 22 different keys. In
    // the fallback five categories take turns over 24 places, and as 24 / 5 is 4 with 4 left over,
    // each of them appears at least four times.
    if (!c.fallback) {
      // Each unlocked category twice (step 2), then 20 distinct locked ones.
      EXPECT_EQ(count("open0"), 2);
      EXPECT_EQ(count("open1"), 2);
      EXPECT_EQ(std::set<std::string>(card.begin(), card.end()).size(), 22u);
    } else {
      // Every released word category outside its free window, marked or not, in turn.
      for (const char* key : {"open0", "open1", "subs", "locked0", "locked1"}) EXPECT_GE(count(key), 4) << key;
    }
  }
}

TEST_F(AssetsDraws, BingoCardIsToppedUpOnlyWhenTwentyThreeOrFewerWereDrawn) {
  std::vector<Category> categories;
  for (int i = 0; i < 20; ++i) categories.push_back({"open" + std::to_string(i), CategoryItemType::WORDS, 1});
  for (int i = 0; i < 6; ++i) categories.push_back({"locked" + std::to_string(i)});
  struct Case {
    const char* what;
    int lockedCount;
    std::vector<int> topUp;  // the top-up's draws among all 26 categories
    std::vector<std::string> locked;
  };
  // In the second case the indexes run through a list that shrinks from its end: 25 is locked5,
  // and once it is gone 24 is locked4, then 23 and 22 give locked3 and locked2. The three locked
  // ones drawn before do not appear, so the top-up replaces them instead of adding one.
  const Case cases[] = {
      // 20 + 4: a full card stands as drawn.
      {"twenty-four drawn", 4, {}, {"locked0", "locked1", "locked2", "locked3"}},
      // 20 + 3: the locked ones are drawn again, four of them, from the end of the file.
      {"twenty-three drawn", 3, {25, 24, 23, 22}, {"locked5", "locked4", "locked3", "locked2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCategories(categories);
    // Always the first candidate: the 20 open ones, then the locked ones in file order.
    for (int i = 0; i < 20 + c.lockedCount; ++i) random.Int(0);
    for (int v : c.topUp) random.Int(v);
    for (int n = 24; n > 1; --n) random.Int(n - 1);  // a shuffle that keeps the order
    const auto card = Keys(assets->GetRandomBingoCategoryDefs("en", 20, c.lockedCount, 0));
    EXPECT_EQ(random.Remaining(), 0u);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back("open" + std::to_string(i));
    expected.insert(expected.end(), c.locked.begin(), c.locked.end());
    EXPECT_EQ(card, expected);
  }
}

TEST_F(AssetsDraws, BingoCardWithoutAnyPlayableWordCategoryEndsAndReports) {
  Now(MARCH_10_LOCAL_MIDNIGHT);
  Schedule({{"tomorrow", "3-11-2026"}});
  // The one word category is hidden and the opened one is an emoji category, so even the fallback
  // has nothing to repeat. The call must still return, with an empty card and one report.
  SetCategories({{"tomorrow"}, {"emoji", CategoryItemType::EMOJIS, 1}});
  Platform::SeededRandom seeded(1);
  scene.Provide<Platform::Random>(&seeded);
  EXPECT_TRUE(assets->GetRandomBingoCategoryDefs("en", 20, 4, 0).empty());
  ASSERT_EQ(crashReports.messages.size(), 1u);
  EXPECT_NE(crashReports.messages[0].find("GetRandomBingoCategoryDefs"), std::string::npos);
}

TEST_F(AssetsDraws, FilterCountsAllAndEmojiCategories) {
  SetCategories({{"animals"}, {"emoji", CategoryItemType::EMOJIS}, {"food"}, {"flagemojis", CategoryItemType::EMOJIS}});
  int all = -1, emoji = -1;
  assets->GetCategoryFilterCount("en", all, emoji);
  EXPECT_EQ(all, 4);
  EXPECT_EQ(emoji, 2);
  // The outputs still hold 4 and 2 from the call before, so an unknown language has to overwrite
  // them with zeros.
  assets->GetCategoryFilterCount("xx", all, emoji);
  EXPECT_EQ(all, 0);
  EXPECT_EQ(emoji, 0);
}

// ---- Word bags

TEST_F(AssetsDraws, WordBagsDrawFromTheLoadedListsAndSurviveARestart) {
  assets->categoryWordsCollection["en"].Set("ANIMALS", {"CAT", "DOG", "OWL"});
  assets->categoryWordsCollection["es"].Set("ANIMALS", {"GATO", "PERRO"});
  ASSERT_TRUE(assets->LoadCategoryWordsIndexes().Result());
  EXPECT_TRUE(crashReports.messages.empty()) << "a missing file is a first run";
  // Only three of these numbers are used before the save. The English bag [0, 1, 2] gives 1, then
  // index 0 of [0, 2], leaving [2]; the Spanish bag [0, 1] gives 0, leaving [1]. The fourth number
  // serves the first draw after the reload.
  random.Int(1).Int(0).Int(0).Int(0);
  bool rebuilt = false;
  EXPECT_EQ(assets->GetCategoryWordIndex("ANIMALS", "en", rebuilt), 1);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(assets->GetCategoryWordIndex("ANIMALS", "en", rebuilt), 0);
  EXPECT_FALSE(rebuilt);
  EXPECT_EQ(assets->GetCategoryWordIndex("ANIMALS", "es", rebuilt), 0);
  EXPECT_TRUE(rebuilt) << "each language has its own bag";
  assets->SaveCurrentCategoryWordsIndexesCollection();
  const auto file = Core::Constants::LOCAL_FILE_PATH_WORDS_INDEXES(dataDir);
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The file holds the indexes not drawn yet, not those already used. A language without bags is
  // written as an empty object.
  EXPECT_EQ(text, R"({"en":{"ANIMALS":[2]},"es":{"ANIMALS":[1]},"fr":{}})");

  // The next run draws the index left in the bag, then refills.
  ASSERT_TRUE(assets->LoadCategoryWordsIndexes().Result());
  EXPECT_EQ(assets->GetCategoryWordIndex("ANIMALS", "en", rebuilt), 2);
  EXPECT_FALSE(rebuilt);
  // The last index has just been drawn, so the next call refills the bag with [0, 1, 2]. The word
  // drawn last can come straight back, as index 2 does here.
  random.Int(2);
  EXPECT_EQ(assets->GetCategoryWordIndex("ANIMALS", "en", rebuilt), 2);
  EXPECT_TRUE(rebuilt);
  EXPECT_EQ(random.Remaining(), 0u);
}

// A damaged bag file is kept aside, as a damaged save is, before a draw's save replaces it.
TEST_F(AssetsDraws, UnreadableBagFileGivesFreshBagsAndOneCrashReportAndIsKeptAside) {
  const auto file = Core::Constants::LOCAL_FILE_PATH_WORDS_INDEXES(dataDir);
  std::filesystem::create_directories(file.parent_path());
  struct Case {
    const char* text;
    size_t reports;
  };
  // The second text is not JSON at all; the third is valid JSON with a string where a list of
  // indexes belongs. Both count as damage, and the load still returns true.
  const Case cases[] = {{"null", 0}, {"{not json", 1}, {R"({"en":{"A":"x"}})", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    crashReports.messages.clear();
    std::ofstream(file, std::ios::trunc) << c.text;
    ASSERT_TRUE(assets->LoadCategoryWordsIndexes().Result());
    ASSERT_EQ(crashReports.messages.size(), c.reports);
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      if (entry.path().filename().string().starts_with("wordsindexes.json.unreadable-")) aside.push_back(entry.path());
    if (c.reports) {
      // rfind with position 0 can match only at the start, so this tests the beginning of the
      // message; the rest of it varies with the error.
      EXPECT_EQ(crashReports.messages[0].rfind("caught error - failed to deserialize categoryWordsIndexesCollection - ", 0),
                0u);
      EXPECT_NE(crashReports.messages[0].find(", the unreadable file was kept as wordsindexes.json.unreadable-"),
                std::string::npos)
          << crashReports.messages[0];
      ASSERT_EQ(aside.size(), 1u);
      std::ifstream in(aside[0]);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.text);
      // The damaged file was moved, not copied, so its old name is free for the next save.
      EXPECT_FALSE(std::filesystem::exists(file));
      // Removed so that the next damaged case finds exactly one file of its own.
      std::filesystem::remove(aside[0]);
    } else {
      EXPECT_TRUE(aside.empty()) << "null is fresh bags, not damage";
    }
    // Whatever the file held, the three languages start with empty bags; nothing is salvaged from
    // the damaged text.
    EXPECT_EQ(assets->categoryWordsIndexesCollection.collection().dump(), R"({"en":{},"es":{},"fr":{}})");
  }
}

TEST_F(AssetsDraws, ListWithoutWordsDrawsNothingAndCountsAsARefill) {
  assets->categoryWordsCollection["en"].Set("EMPTY", {});
  ASSERT_TRUE(assets->LoadCategoryWordsIndexes().Result());
  bool rebuilt = false;
  // An index of -1 means there is no word to draw. An empty list that exists is an ordinary case,
  // so no alert is shown for it.
  EXPECT_EQ(assets->GetCategoryWordIndex("EMPTY", "en", rebuilt), -1);
  EXPECT_TRUE(rebuilt);
  EXPECT_TRUE(alerts.shown.empty());
  // A list the content does not hold: the word-list lookup reports it and alerts.
  EXPECT_EQ(assets->GetCategoryWordIndex("MISSING", "en", rebuilt), -1);
  EXPECT_TRUE(rebuilt);
  ASSERT_EQ(alerts.shown.size(), 1u);
  ASSERT_EQ(crashReports.messages.size(), 1u);
  EXPECT_EQ(crashReports.messages[0], "caught error - GetCategoryWordsArray failed - wordsKey: MISSING, langCode; en");
  // Neither call reached the random source, so it is never asked to choose among zero words.
  EXPECT_EQ(random.drawCount(), 0);
}

TEST_F(AssetsDraws, FailedBagSaveIsReportedAndKeepsTheBags) {
  assets->categoryWordsCollection["en"].Set("ANIMALS", {"CAT", "DOG"});
  ASSERT_TRUE(assets->LoadCategoryWordsIndexes().Result());
  random.Int(0);
  bool rebuilt = false;
  assets->GetCategoryWordIndex("ANIMALS", "en", rebuilt);
  // The bags' folder is taken by a file.
  std::ofstream(dataDir / "sdata") << "x";
  // The save needs a folder where a plain file now stands, so it fails. It must report that and
  // return without throwing.
  assets->SaveCurrentCategoryWordsIndexesCollection();
  ASSERT_EQ(crashReports.messages.size(), 1u);
  EXPECT_EQ(crashReports.messages[0].rfind("caught error - failed to save categoryWordsIndexesCollection - ", 0), 0u);
  // Index 0 was drawn from [0, 1] before the failure, and the bag in memory still holds the 1, so
  // draws can go on without repeating a word early.
  EXPECT_EQ(assets->categoryWordsIndexesCollection.Bag("ANIMALS", "en"), (std::vector<int>{1}));
}

}  // namespace
