/*
 * Runs the content loader headless against fixture files and checks what its lookups give
 * afterwards. The fixture class wires a scene with recorded alerts, a virtual clock and the
 * managers; LoadFrom then supplies an asset store and starts the load. With that store the
 * returned task has already ended, so most tests read it without running a frame; the last test
 * uses the threaded store and pumps frames instead. Tests that break content work on a ContentCopy
 * and start each case with a fresh manager, so that nothing loaded by an earlier case can satisfy
 * a check.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "content/AssetsManager.h"
#include "core/AlertsManager.h"
#include "core/MainManager.h"
#include "platform/system/Alerts.h"
#include "platform/services/AnalyticsService.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "services/FirebaseManager.h"

using namespace Tessarine;
using Content::AssetsManager;
using Content::ContentKeyError;
using Core::Constants::CategoryItemType;
namespace fs = std::filesystem;

namespace {

// Tests that only read load straight from here; those that remove or rewrite files go through
// ContentCopy, so the shared fixture stays as it is.
const fs::path kFixture = fs::path(TESSARINE_TEST_FIXTURES) / "content";

// A private copy of the fixture content that a test may break.
class ContentCopy {
 public:
  // The process id separates test processes running at once and the counter separates copies
  // within one process. The folder is cleared first because a process that ended early may have
  // left one under the same id.
  ContentCopy() {
    static int counter = 0;
    dir_ = fs::temp_directory_path() /
           ("tessarine-content-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir_);
    fs::copy(kFixture, dir_, fs::copy_options::recursive);
  }
  // The error_code overload keeps a failed removal from throwing out of a destructor; a leftover
  // folder does not fail the test.
  ~ContentCopy() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  void Remove(const std::string& address) const { fs::remove(dir_ / address); }
  // Replaces the whole file, and binary mode keeps the bytes as given, such as the lone \xff of
  // one case. The temporary stream closes at the end of the statement, so the text is on disk
  // before a load starts.
  void Write(const std::string& address, const std::string& text) const {
    std::ofstream(dir_ / address, std::ios::binary | std::ios::trunc) << text;
  }

 private:
  fs::path dir_;
};

// The objects the content loader works with: the root, the alerts and crash reports, and the
// engine services of a headless run.
class ContentLoading : public ::testing::Test {
 protected:
  // The alert service and the clock are provided before any manager exists, and the managers are
  // created before FindManagers and InitManagers run. No asset store is provided here: each test
  // chooses one when it loads.
  ContentLoading() {
    Platform::Log::SetQuiet(true);
    scene.Provide<Platform::AlertService>(&alerts);
    scene.Provide<Platform::Clock>(&clock);
    main = scene.CreateObject("MainManager")->AddComponent<Core::MainManager>();
    scene.CreateObject("AlertsManager")->AddComponent<Core::AlertsManager>();
    scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
    assets = scene.CreateObject("AssetsManager")->AddComponent<AssetsManager>();
    main->FindManagers();
    main->InitManagers();
  }

  // A manager that has loaded nothing yet.
  void FreshAssetsManager() {
    // The earlier manager's object stays in the scene; only the pointer moves on. InitManagers has
    // already run by now, so the new manager is given its Init by hand.
    assets = scene.CreateObject("AssetsManager")->AddComponent<AssetsManager>();
    assets->Init(main);
  }

  // Loads with a store that finishes each file inside the call.
  Platform::Task<bool> LoadFrom(const fs::path& root) {
    // On a second call this assignment destroys the store the scene was given before, so the new
    // one must be provided before anything loads.
    store = std::make_unique<Platform::AssetStore>(root, true);
    scene.Provide<Platform::AssetStore>(store.get());
    return assets->LoadInitialAssets();
  }

  std::vector<std::string> AlertMessages() const {
    std::vector<std::string> messages;
    for (const auto& a : alerts.shown) messages.push_back(a.message);
    return messages;
  }

  Platform::Scene scene;
  Platform::VirtualClock clock;
  // Built from the scene and the clock, so it has to be declared after both.
  Platform::RoutineScheduler routines{scene, clock};
  Platform::RecordingAlertService alerts;
  // Owned here because the scene receives a bare pointer; the store has to live beyond LoadFrom.
  std::unique_ptr<Platform::AssetStore> store;
  Core::MainManager* main = nullptr;
  AssetsManager* assets = nullptr;
};

// Keeps the messages of the non-fatal reports sent.
class RecordingCrashReports final : public Platform::CrashReportService {
 public:
  void RecordNonFatal(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Reduces a challenge list to its titles, so that one comparison checks both the order and which
// of two entries with the same id won.
std::vector<std::string> Titles(const std::vector<Platform::Json>& list) {
  std::vector<std::string> titles;
  for (const auto& entry : list) titles.push_back(entry.at("title").get<std::string>());
  return titles;
}

}  // namespace

// Covers the lookups after a full load. The per-language loop expects identical keys in the three
// languages, so only titles, words and strings differ between them.
TEST_F(ContentLoading, LoadsEveryLanguageKeepingFileOrder) {
  auto task = LoadFrom(kFixture);
  ASSERT_TRUE(task.IsCompleted()) << task.Error();
  EXPECT_TRUE(task.Result());
  EXPECT_TRUE(alerts.shown.empty());

  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    EXPECT_EQ(assets->GetCategoryKeyArray(lang), (std::vector<std::string>{"zoo", "animals", "emoji", "social"}));
    // The first category in file order that draws from a list, not the one of the same name.
    EXPECT_EQ(assets->GetCategoryKeyFromWordsKey("animals", lang), "zoo");
    EXPECT_EQ(assets->GetCategoryKeyFromWordsKey("social", lang), "social");
    // A words key that no category draws from is an ordinary answer here, not an error as in the
    // strict lookups.
    EXPECT_EQ(assets->GetCategoryKeyFromWordsKey("plants", lang), std::nullopt);
    EXPECT_EQ(assets->GetCategoryLegacyKeyArray(lang), (std::vector<std::string>{"ANIMALS", "SOCIAL", "OLD_ANIMALS"}));
    EXPECT_EQ(assets->GetCategoryLegacyNameArray(lang), (std::vector<std::string>{"Animals", "Social", "Animals"}));
    // Two legacy keys, ANIMALS and OLD_ANIMALS, share this name; the lookup gives the first in
    // file order.
    EXPECT_EQ(assets->GetCategoryLegacyKeyFromName("Animals", lang), "ANIMALS");
    EXPECT_EQ(assets->GetCategoryLegacyNameFromKey("SOCIAL", lang), "Social");
    EXPECT_EQ(assets->GetCategoryLegacyNameFromKey("GONE", lang), std::nullopt);
    EXPECT_EQ(assets->GetCategoryLegacyKeyFromName("Gone", lang), std::nullopt);
  }

  const Content::CategoryDef* zoo = assets->GetCategoryDef("zoo", "es");
  ASSERT_NE(zoo, nullptr);
  EXPECT_EQ(zoo->key, "zoo");
  EXPECT_EQ(zoo->title, "Zoológico");
  EXPECT_EQ(zoo->id, 201);
  EXPECT_EQ(zoo->itemType, CategoryItemType::WORDS);
  EXPECT_EQ(zoo->wordsKey, "animals");
  EXPECT_FALSE(zoo->isSubsCategory);
  // With the "subs": 2 case below, this shows that the flag is set by the value 1 and not by just
  // any non-zero number.
  EXPECT_TRUE(assets->GetCategoryDef("animals", "es")->isSubsCategory);  // "subs": 1
  const Content::CategoryDef* emoji = assets->GetCategoryDef("emoji", "fr");
  EXPECT_EQ(emoji->itemType, CategoryItemType::EMOJIS);  // "itemType": 2
  EXPECT_EQ(emoji->wordsKey, std::nullopt);               // no "wordsKey"
  EXPECT_FALSE(emoji->isSubsCategory);                    // "subs": 2
  EXPECT_EQ(emoji->title, "Émojis");

  const auto* words = assets->GetCategoryWordsArray("animals", "es");
  ASSERT_NE(words, nullptr);
  // Accented letters and the space inside an entry come through unchanged.
  EXPECT_EQ(*words, (std::vector<std::string>{"GATO", "PERRO", "ÑANDÚ", "LEÓN MARINO"}));

  EXPECT_EQ(assets->GetLangString("misc-guest", "fr"), "Invité");
  EXPECT_EQ(assets->GetLangString("dialog-settings-title", "es"), "Ajustes");

  // Entered from the last element: id 1 keeps the place of its later entry and the earlier text.
  EXPECT_EQ(Titles(assets->GetChallengeCollectionList("en")), (std::vector<std::string>{"third-en", "first-en", "second-en"}));
  EXPECT_EQ(assets->GetChallengeInfoObj(1, "es").at("title"), "first-es");
  auto list = assets->GetChallengeCollectionList("es");
  list.clear();  // the caller's own copy
  EXPECT_EQ(assets->GetChallengeCollectionList("es").size(), 3u);

  // The schedule is a single dictionary without a language. This check has to stop the test on
  // failure, since the pointer found next is dereferenced.
  ASSERT_TRUE(assets->categoryReleaseScheduleDict.Contains("animals"));
  const auto* date = assets->categoryReleaseScheduleDict.Find("animals");
  EXPECT_EQ(date->year, 2024);
  EXPECT_EQ(date->month, 1);
  EXPECT_EQ(date->day, 5);
}

// The stored second is the UTC midnight minus the local offset. Five hours west gives 1704412800 +
// 18000 = 1704430800, and thirteen hours east gives 1704412800 - 46800 = 1704366000.
TEST_F(ContentLoading, ReleaseDateIsLocalMidnightOfThatDay) {
  const int64_t utcMidnight = 1704412800;  // 2024-01-05T00:00:00Z
  struct Case {
    int64_t offset;
  };
  for (const Case c : {Case{0}, Case{3600}, Case{-5 * 3600}, Case{13 * 3600}}) {
    SCOPED_TRACE(c.offset);
    // Set before the load, because the dates are turned into seconds while the schedule is parsed.
    clock.SetLocalUtcOffset(c.offset);
    // The same manager loads again in each pass, so the new dates have to replace those of the
    // previous offset.
    auto task = LoadFrom(kFixture);
    ASSERT_TRUE(task.IsCompleted()) << task.Error();
    EXPECT_EQ(assets->categoryReleaseScheduleDict.Find("animals")->localMidnightUnixSeconds, utcMidnight - c.offset);
    const auto* social = assets->categoryReleaseScheduleDict.Find("social");
    // The calendar fields stay the same at every offset; only the derived second moves.
    EXPECT_EQ(social->month, 10);
    EXPECT_EQ(social->day, 27);
    EXPECT_EQ(social->year, 2023);
  }
}

// A failed strict lookup throws a ContentKeyError carrying the key and the language, both also
// found in its text. The fixture has no French challenges, so even id 1 fails there although the
// other French content is loaded.
TEST_F(ContentLoading, StrictLookupsOfMissingKeysNameTheKeyAndLanguage) {
  ASSERT_TRUE(LoadFrom(kFixture).IsCompleted());
  struct Case {
    const char* name;
    std::function<void()> lookup;
    // Left empty for lookups that take only a language.
    const char* key;
    const char* lang;
  };
  const Case cases[] = {
      {"language string", [&] { (void)assets->GetLangString("dialog-missing", "es"); }, "dialog-missing", "es"},
      {"language string of an unknown language", [&] { (void)assets->GetLangString("misc-guest", "de"); }, "misc-guest", "de"},
      {"category", [&] { (void)assets->GetCategoryDef("plants", "fr"); }, "plants", "fr"},
      {"challenge id", [&] { (void)assets->GetChallengeInfoObj(99, "en"); }, "99", "en"},
      {"challenge id in French", [&] { (void)assets->GetChallengeInfoObj(1, "fr"); }, "1", "fr"},
      {"French catalogue", [&] { (void)assets->GetChallengeCollectionList("fr"); }, "", "fr"},
      {"keys of an unknown language", [&] { (void)assets->GetCategoryKeyArray("de"); }, "", "de"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.lookup();
      // Records the failure and lets the remaining cases run. An exception of another type is not
      // caught and fails the whole test.
      ADD_FAILURE() << "no error";
    } catch (const ContentKeyError& e) {
      EXPECT_EQ(e.key(), c.key);
      EXPECT_EQ(e.langCode(), c.lang);
      EXPECT_NE(std::string(e.what()).find(c.lang), std::string::npos) << e.what();
      // Searching for an empty key would succeed in any text, so that check is skipped.
      if (*c.key) {
        EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
      }
    }
  }
  // The third argument makes the lookup lenient: a missing key or an unknown language gives null
  // instead of throwing.
  EXPECT_EQ(assets->GetCategoryDef("plants", "fr", true), nullptr);
  EXPECT_EQ(assets->GetCategoryDef("zoo", "de", true), nullptr);
}

// Unlike the strict lookups, a missing word list does not throw: the caller gets null, and each
// failed call sends its own report and its own alert.
TEST_F(ContentLoading, MissingWordListReportsAlertsAndGivesNull) {
  RecordingCrashReports crashReports;
  // Provided only after the managers were initialised in the fixture, and still expected to
  // receive the reports.
  scene.Provide<Platform::CrashReportService>(&crashReports);
  ASSERT_TRUE(LoadFrom(kFixture).IsCompleted());
  EXPECT_EQ(assets->GetCategoryWordsArray("plants", "en"), nullptr);
  EXPECT_EQ(assets->GetCategoryWordsArray("animals", "de"), nullptr);
  // The report keeps its exact wording, ";" after langCode included.
  EXPECT_EQ(crashReports.messages,
            (std::vector<std::string>{"caught error - GetCategoryWordsArray failed - wordsKey: plants, langCode; en",
                                      "caught error - GetCategoryWordsArray failed - wordsKey: animals, langCode; de"}));
  ASSERT_EQ(alerts.shown.size(), 2u);
  EXPECT_EQ(alerts.shown[0].title, "Error");
  EXPECT_EQ(alerts.shown[0].message,
            "Sorry, an unexpected error occurred while trying to get the category words. You may need to restart the "
            "app.");
  EXPECT_EQ(alerts.shown[0].buttonTitle, "OK");
}

// Removes one file per case and reads the load order from what is left in the manager. Kinds load
// as category defs, legacy refs, release schedule, words, challenges, language strings; within a
// kind fr comes first, then es, then en. What was loaded before the gap stays, and nothing after
// it is read.
TEST_F(ContentLoading, MissingFileStopsTheLoadAtItsKindWithOneAlert) {
  struct Case {
    const char* missing;
    const char* kind;
    std::function<void(const AssetsManager&)> check;
  };
  const Case cases[] = {
      {"CategoryWords/category-words-es.json", "categorywords",
       [](const AssetsManager& a) {
         // fr is read before es, en after it.
         EXPECT_TRUE(a.categoryWordsCollection.count("fr"));
         EXPECT_FALSE(a.categoryWordsCollection.count("es"));
         EXPECT_FALSE(a.categoryWordsCollection.count("en"));
         // The three languages of an earlier kind remain although the load as a whole failed.
         EXPECT_EQ(a.categoryDefsCollection.size(), 3u);
         EXPECT_FALSE(a.categoryReleaseScheduleDict.empty());
         EXPECT_TRUE(a.challengeInfoCollection.empty());
         EXPECT_TRUE(a.langStringsCollection.empty());
       }},
      {"CategoryDefs/category-defs-fr.json", "categorydefs",
       [](const AssetsManager& a) {
         // French is the first file of the first kind, so its absence leaves the manager empty.
         EXPECT_TRUE(a.categoryDefsCollection.empty());
         EXPECT_TRUE(a.categoryLegacyRefsCollection.empty());
       }},
      {"CategoryDefs/category-defs-en.json", "categorydefs",
       [](const AssetsManager& a) {
         EXPECT_TRUE(a.categoryDefsCollection.count("fr"));
         EXPECT_TRUE(a.categoryDefsCollection.count("es"));
         // The ordered key list is filled together with the definitions, so it lacks the same
         // language.
         EXPECT_FALSE(a.categoryKeyArrayCollection.count("en"));
       }},
      {"CategoryLegacyRefs/category-legacy-refs-es.json", "categorylegacyrefs",
       [](const AssetsManager& a) {
         EXPECT_TRUE(a.categoryLegacyRefsCollection.count("fr"));
         // Only fr is held: es is missing, and en would have come after it.
         EXPECT_EQ(a.categoryLegacyRefsCollection.size(), 1u);
         EXPECT_TRUE(a.categoryReleaseScheduleDict.empty());
       }},
      {"CategorySchedule/category-release-schedule.json", "categoryreleaseschedule",
       [](const AssetsManager& a) { EXPECT_TRUE(a.categoryWordsCollection.empty()); }},
      {"Challenges/challenges-en.json", "challenges",
       [](const AssetsManager& a) {
         // es before en.
         EXPECT_TRUE(a.challengeInfoCollection.count("es"));
         EXPECT_EQ(a.challengeInfoCollection.size(), 1u);
         EXPECT_TRUE(a.langStringsCollection.empty());
       }},
      {"LanguageStrings/language-strings-en.json", "languagestrings",
       [](const AssetsManager& a) {
         // fr and es were read before the missing en file.
         EXPECT_EQ(a.langStringsCollection.size(), 2u);
         EXPECT_FALSE(a.langStringsCollection.count("en"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // The recorder lives as long as the test, so alerts of the previous case would break the count
    // of one.
    alerts.shown.clear();
    FreshAssetsManager();
    ContentCopy content;
    content.Remove(c.missing);
    auto task = LoadFrom(content.dir());
    ASSERT_TRUE(task.IsCompleted()) << task.Error();
    // A missing file completes the task with false. A file that exists but cannot be used faults
    // it, as the next test shows.
    EXPECT_FALSE(task.Result());
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].title, "Error");
    EXPECT_EQ(alerts.shown[0].message, std::string("Assets (") + c.kind + ") failed to load.");
    EXPECT_EQ(alerts.shown[0].buttonTitle, "OK");
    c.check(*assets);
  }
}

// Content that is present but wrong faults the task, with the file's quoted address and the
// problem in the error. No alert is shown, in contrast to a missing file.
TEST_F(ContentLoading, UnusableFileEndsTheLoadWithAnErrorNamingTheFile) {
  struct Case {
    const char* address;
    const char* text;
    const char* problem;
  };
  // Several values sit right at a limit. 2147483648 is one above the largest 32-bit integer;
  // 18446744073709551615 is the largest unsigned 64-bit value, which would turn into -1 if
  // squeezed into a signed type before the range check. "13-5-2024" fails because the month comes
  // first, and \xff can never occur in UTF-8. Repeated member names are refused at both depths
  // instead of letting one entry silently win.
  const Case cases[] = {
      {"CategoryDefs/category-defs-es.json", R"({"zoo": {"title": "Zoo", "itemType": 0}})", "\"zoo\": \"id\" is required"},
      {"CategoryDefs/category-defs-es.json", R"({"zoo": {"id": 1}})", "\"itemType\" is required"},
      {"CategoryDefs/category-defs-en.json", R"({"zoo": {"id": "1", "itemType": 0}})", "\"id\" must be an integer"},
      {"CategoryDefs/category-defs-en.json", R"({"zoo": {"id": 2147483648, "itemType": 0}})",
       "\"id\" is out of the 32-bit range"},
      {"CategoryDefs/category-defs-en.json", R"({"zoo": {"id": 1, "itemType": 0, "wordsKey": 3}})",
       "\"wordsKey\" must be a string"},
      {"CategoryDefs/category-defs-fr.json", R"({"zoo": {"id": 1, "itemType": 0}, "zoo": {"id": 2, "itemType": 0}})",
       "duplicate member name \"zoo\""},
      {"LanguageStrings/language-strings-fr.json", R"({"misc-guest": "Invité", "misc-guest": "Invitée"})",
       "duplicate member name \"misc-guest\""},
      {"CategoryWords/category-words-en.json", R"({"animals": ["CAT", "DOG",]})", "not valid JSON"},
      {"CategoryWords/category-words-en.json", R"({"animals": "CAT"})", "\"animals\" must be an array"},
      {"CategoryWords/category-words-es.json", R"({"animals": {"a": ["CAT"], "a": ["DOG"]}})",
       "duplicate member name \"a\" inside \"animals\""},
      {"CategorySchedule/category-release-schedule.json", R"({"animals": "13-5-2024"})", "M-D-YYYY"},
      {"CategorySchedule/category-release-schedule.json", R"({"animals": "1-5"})", "M-D-YYYY"},
      {"CategorySchedule/category-release-schedule.json", R"({"animals": "1-x-2024"})", "M-D-YYYY"},
      {"Challenges/challenges-es.json", R"({"id": 1})", "one JSON array"},
      {"Challenges/challenges-en.json", R"([{"id": 1}, {"title": "no id"}])", "index 1: \"id\" is required"},
      {"Challenges/challenges-en.json", R"([{"id": 18446744073709551615}])", "\"id\" is out of the 32-bit range"},
      {"CategoryLegacyRefs/category-legacy-refs-en.json", R"(["ANIMALS"])", "one JSON object"},
      {"LanguageStrings/language-strings-es.json", "{\"misc-guest\": \"Invitad\xff\"}", "not valid JSON"},
  };
  for (const auto& c : cases) {
    // Addresses repeat among the cases, so the trace adds the text to tell them apart.
    SCOPED_TRACE(std::string(c.address) + " " + c.text);
    alerts.shown.clear();
    FreshAssetsManager();
    ContentCopy content;
    content.Write(c.address, c.text);
    auto task = LoadFrom(content.dir());
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_NE(task.Error().find(std::string("\"") + c.address + "\""), std::string::npos) << task.Error();
    EXPECT_NE(task.Error().find(c.problem), std::string::npos) << task.Error();
    EXPECT_TRUE(alerts.shown.empty());
  }
}

// Here the load cannot finish inside the call, so the test plays the game loop until the task is
// done.
TEST_F(ContentLoading, LoadsAcrossFramesFromTheThreadedStore) {
  // Declared before the task, so it is destroyed after it.
  Platform::AssetStore threaded(kFixture);
  scene.Provide<Platform::AssetStore>(&threaded);
  auto task = assets->LoadInitialAssets();
  int frames = 0;
  // The limit turns a stuck load into a failed assertion rather than a hang: 20000 passes of at
  // least 200 microseconds allow four seconds or more.
  while (!task.IsDone() && frames < 20000) {
    // The clock enters the new frame before the scene updates, so whatever resumes in Update sees
    // that frame's time.
    clock.BeginFrame();
    scene.Update();
    ++frames;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(task.IsCompleted()) << task.Error();
  EXPECT_TRUE(task.Result());
  // The loads finish on worker threads; the loader waits for them across frames.
  EXPECT_GT(frames, 0);
  EXPECT_EQ(assets->GetLangString("misc-infinity", "en"), "Infinity");
}
