// The cloud copy of a signed-in player's state: what the delta and full uploads carry, what a
// failed or overlapping upload leaves marked, and what applying a copy changes.
#include <gtest/gtest.h>

#include "content/CategoryDef.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// Used for both the local record and the account's copy, so neither counts as newer when the game
// starts.
constexpr int64_t SAVED_AT = 1767000000;

// Each test begins in the lobby, signed in as "u1" with "g", with no marks and an empty request
// log. The helpers drive the real manager against the development server held by cloud.
class CloudCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // The account's copy has the local time: the start neither uploads nor applies.
    cloud.server().SetCloudCopy("u1", "g", Json{{"hints", 10}, {"lastUpdatedtime", SAVED_AT}});
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a game that did
    // not reach the lobby.
    ASSERT_TRUE(cloud.StartToLobby(SignedInState(SAVED_AT)));
    // Drops the requests made by the start, so that counts and at(0) in the tests refer to their
    // own uploads.
    cloud.server().ClearRequests();
  }
  Retention::RetentionManager& retention() { return cloud.retention(); }
  // Runs a delta upload to its end. False covers both a refused or failed upload and a task that
  // did not complete; Result is read only after IsCompleted.
  bool Upload() {
    auto task = retention().SaveCloudDataAsync();
    EXPECT_TRUE(cloud.Await(task));
    return task.IsCompleted() && task.Result();
  }
  // The cloud copy names categories "L" plus this id, not by key. The definition is dereferenced
  // unchecked, so the key must exist in that language.
  int CategoryId(const std::string& key, const std::string& lang) {
    return cloud.game().main().assetsManager->GetCategoryDef(key, lang)->id;
  }
  CloudGame cloud;
};

TEST_F(CloudCopy, HighlighterChangeUploadsOnlyItsKeyWithTheAccount) {
  EXPECT_EQ(retention().cloudData, Json::object()) << "a start leaves nothing marked";
  retention().SetHighlighterCount(7);
  // Read before the upload, since the body has to carry the time of the local save made by the
  // setter.
  const int64_t t = retention().localData->localDataLastSaveTime;
  ASSERT_TRUE(Upload());
  const auto saves = cloud.RequestsTo("/saveData");
  ASSERT_EQ(saves.size(), 1u);
  // Compared as text, so the order of the keys is checked too: the changed value, the save time,
  // then the account keys.
  EXPECT_EQ(saves[0].body, R"({"hints":7,"lastUpdatedtime":)" + std::to_string(t) +
                               R"(,"usrID":"u1","authP":"g","appID":"lexigrid"})");
  EXPECT_EQ(retention().cloudData, Json::object());
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g")["hints"], 7);
}

TEST_F(CloudCopy, LevelUpUploadsEveryCategoryOfTheThreeLanguages) {
  // One level change marks "cate" as a whole, and the upload then fills it with the categories of
  // all three languages.
  retention().SetProgressionLevelNum("animals", 5, "en", false);
  ASSERT_TRUE(Upload());
  const Json body = Json::parse(cloud.RequestsTo("/saveData").at(0).body);
  const Json& cate = body.at("cate");
  size_t categories = 0;
  for (const char* lang : {"en", "es", "fr"}) {
    const auto& keys = cloud.game().main().assetsManager->GetCategoryKeyArray(lang);
    categories += keys.size();
    for (const auto& key : keys) EXPECT_TRUE(cate.contains("L" + std::to_string(CategoryId(key, lang)))) << key;
  }
  // Two categories sharing an id would collapse into one member and make this smaller than the sum
  // of the key lists.
  EXPECT_EQ(cate.size(), categories) << "ids are unique across the languages";
  EXPECT_EQ(cate.at("L" + std::to_string(CategoryId("animals", "en"))), (Json{{"progress", 5}, {"unlocked", true}}));
  const std::string locked = cloud.game().main().assetsManager->GetCategoryKeyArray("fr").front();
  ASSERT_EQ(retention().GetProgressionLevelNum(locked, "fr"), 0);
  // A locked category has level 0 locally but goes up as progress 1, so only "unlocked" tells it
  // apart from one just opened.
  EXPECT_EQ(cate.at("L" + std::to_string(CategoryId(locked, "fr"))), (Json{{"progress", 1}, {"unlocked", false}}));
}

TEST_F(CloudCopy, SignedOutUploadsNothingAndKeepsTheMarks) {
  retention().ClearAuthProps();
  retention().SetHighlighterCount(4);
  auto task = retention().SaveCloudDataAsync();
  // Checked without stepping the game: the refusal must not wait for a frame or a reply.
  ASSERT_TRUE(task.IsDone()) << "refused at once";
  EXPECT_FALSE(task.Result());
  auto full = retention().SaveCompleteCloudDataAsync();
  ASSERT_TRUE(full.IsDone());
  EXPECT_FALSE(full.Result());
  EXPECT_TRUE(cloud.server().requests().empty());
  // The -1 default makes a missing mark fail the check instead of passing for a count. The mark
  // stays so that a later upload can carry it.
  EXPECT_EQ(retention().cloudData.value("hints", -1), 4);
}

TEST_F(CloudCopy, FailedUploadKeepsTheMarksAndTheAccountKeys) {
  cloud.server().SetKnob("/saveData", DevServer::Knob{.status = 500});
  retention().SetKeyCount(3);
  EXPECT_FALSE(Upload());
  const Json& marks = retention().cloudData;
  // The upload writes the time and account keys into cloudData itself, and a failure leaves them
  // there beside the marked value.
  for (const char* key : {"keyCount", "lastUpdatedtime", "usrID", "authP", "appID"})
    EXPECT_TRUE(marks.contains(key)) << key;
  // The next upload carries them again.
  cloud.server().ClearKnobs();
  ASSERT_TRUE(Upload());
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g")["keyCount"], 3);
}

TEST_F(CloudCopy, MarkMadeDuringAnUploadSurvivesItsSuccess) {
  // Holding the reply keeps the first upload in flight while the marks change below.
  cloud.server().SetKnob("/saveData", DevServer::Knob{.hold = true});
  retention().SetHighlighterCount(1);
  retention().SetPresentCount(2);
  auto first = retention().SaveCloudDataAsync();
  // Waits until the server has the request. Changing the counts any earlier could put the new
  // values into the first body.
  ASSERT_TRUE(StepUntilReal([&] { cloud.game().harness().Step(); }, [&] { return cloud.server().heldCount() == 1; }));
  retention().SetKeyCount(9);         // new while in flight
  retention().SetHighlighterCount(5);  // changed while in flight
  cloud.server().ClearKnobs();
  cloud.server().Release();
  ASSERT_TRUE(cloud.Await(first));
  EXPECT_TRUE(first.Result());
  EXPECT_EQ(retention().cloudData.value("keyCount", -1), 9);
  // The upload carried 1 but the mark now says 5, so clearing it would lose the change. A mark
  // goes only when its value is still the one sent, like the present count of 2.
  EXPECT_EQ(retention().cloudData.value("hints", -1), 5);
  EXPECT_FALSE(retention().cloudData.contains("remainingPresent")) << "carried and unchanged: cleared";
}

TEST_F(CloudCopy, FaultedUploadNobodyAwaitsIsReportedOnce) {
  cloud.server().SetKnob("/saveData", DevServer::Knob{.hold = true});
  retention().SetHighlighterCount(6);
  // Kept only to look at its state; awaiting it would make this test the one that receives the
  // fault.
  auto upload = retention().SaveCloudDataAsync();
  ASSERT_TRUE(StepUntilReal([&] { cloud.game().harness().Step(); }, [&] { return cloud.server().heldCount() == 1; }));
  // The client goes while the request is in flight: its task is cancelled.
  cloud.game().engine().scene().DestroyImmediate(&cloud.game().main().webReqManager->gameObject());
  // Both pointers refer to the destroyed component and are cleared before the next frame can use
  // them.
  cloud.game().main().webReqManager = nullptr;
  retention().webReqManager = nullptr;
  cloud.game().harness().Step(3);
  ASSERT_TRUE(upload.IsFaulted());
  int reports = 0;
  // Counts only reports that name the upload, so an unrelated one does not affect the result.
  for (const auto& r : cloud.game().services().crashReports.recorded) reports += r.message.find("SaveCloudDataAsync") != std::string::npos;
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(retention().cloudData.value("hints", -1), 6) << "the marks stay";
  cloud.server().Release();
}

TEST_F(CloudCopy, FullUploadCarriesEveryKeyInOrder) {
  // Nothing is marked at this point, so the keys in the body come from the full upload itself and
  // not from cloudData.
  auto task = retention().SaveCompleteCloudDataAsync();
  ASSERT_TRUE(cloud.Await(task));
  EXPECT_TRUE(task.Result());
  const Json body = Json::parse(cloud.RequestsTo("/saveData").at(0).body);
  std::vector<std::string> keys;
  // The expected order is not alphabetical, so this relies on Json keeping its members in
  // insertion order. Here the save time comes last, whereas the delta upload puts it before the
  // account keys.
  for (const auto& [key, value] : body.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"countOfUnlokedBg", "cate", "hints", "keyCount", "remainingPresent", "usrID",
                                            "authP", "appID", "lastUpdatedtime"}));
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g").size(), 9u);
}

TEST_F(CloudCopy, ApplyingACopy) {
  const std::string animals = "L" + std::to_string(CategoryId("animals", "en"));
  const std::string movies = "L" + std::to_string(CategoryId("movies", "en"));
  struct Case {
    const char* name;
    Json copy;
    std::function<void(Retention::RetentionManager&)> check;
  };
  // Out-of-range values are clamped: 200 backgrounds give index 79, -5 hints give 0, and progress
  // 0 and 99 give levels 1 and 61. A copy can also lock a category that is open locally. An entry
  // without "progress" is skipped, so animals stays at 3 although "unlocked" is false. For keys
  // and presents one number checks both: 6 * 10 + 3 = 63.
  const std::vector<Case> cases{
      {"no backgrounds", Json{{"countOfUnlokedBg", 0}}, [](auto& r) { EXPECT_EQ(r.GetWallpaperUnlockedIndex(), 0); }},
      {"too many backgrounds", Json{{"countOfUnlokedBg", 200}},
       [](auto& r) { EXPECT_EQ(r.GetWallpaperUnlockedIndex(), 79); }},
      {"negative hints", Json{{"hints", -5}}, [](auto& r) { EXPECT_EQ(r.GetHighlighterCount(), 0); }},
      {"keys and presents", Json{{"keyCount", 6}, {"remainingPresent", 3}},
       [](auto& r) { EXPECT_EQ(r.GetKeyCount() * 10 + r.GetPresentCount(), 63); }},
      {"locked in the cloud", Json{{"cate", {{animals, {{"progress", 4}, {"unlocked", false}}}}}},
       [](auto& r) { EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 0); }},
      {"unlocked at 12", Json{{"cate", {{movies, {{"progress", 12}, {"unlocked", true}}}}}},
       [](auto& r) { EXPECT_EQ(r.GetProgressionLevelNum("movies", "en"), 12); }},
      {"progress 0", Json{{"cate", {{animals, {{"progress", 0}, {"unlocked", true}}}}}},
       [](auto& r) { EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 1); }},
      {"progress 99", Json{{"cate", {{animals, {{"progress", 99}, {"unlocked", true}}}}}},
       [](auto& r) { EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 61); }},
      {"progress missing", Json{{"cate", {{animals, {{"unlocked", false}}}}}},
       [](auto& r) { EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one record, so animals is put back to level 3 each time. Passing true keeps
    // these two calls from marking "cate", which is checked below.
    retention().SetCategoryDefaults("animals", "en", true);
    retention().SetProgressionLevelNum("animals", 3, "en", true);
    retention().cloudData = Json::object();
    EXPECT_TRUE(retention().OverwriteLocalGamePropsWithCloudData(c.copy));
    c.check(retention());
    EXPECT_FALSE(retention().cloudData.contains("cate")) << "an applied \"cate\" is not marked";
  }
  // The setters mark what they apply.
  retention().OverwriteLocalGamePropsWithCloudData(Json{{"hints", 8}});
  EXPECT_EQ(retention().cloudData.value("hints", -1), 8);
}

TEST_F(CloudCopy, MalformedCopyChangesNothing) {
  const std::string animals = "L" + std::to_string(CategoryId("animals", "en"));
  // Several cases put a valid value before the bad one, such as keyCount 4 before hints "5", so
  // the whole copy has to be checked before any of it is applied. 4294967296 is 2^32, which would
  // turn into 0 if it were cut to 32 bits. An "unlocked" of 1 is refused because only a JSON
  // boolean counts.
  const std::vector<std::pair<const char*, Json>> cases{
      {"not an object", Json::array({1, 2})},
      {"hints as text", Json{{"keyCount", 4}, {"hints", "5"}}},
      {"fraction", Json{{"hints", 2.5}}},
      {"beyond 32 bits", Json{{"remainingPresent", 4294967296LL}}},
      {"null", Json{{"countOfUnlokedBg", nullptr}}},
      {"cate not an object", Json{{"hints", 3}, {"cate", "x"}}},
      {"member not an object", Json{{"cate", {{animals, 7}}}}},
      {"unlocked not a flag", Json{{"cate", {{animals, {{"progress", 2}, {"unlocked", 1}}}}}}},
      {"progress as text", Json{{"cate", {{animals, {{"progress", "2"}, {"unlocked", true}}}}}}},
  };
  for (const auto& [name, copy] : cases) {
    SCOPED_TRACE(name);
    retention().cloudData = Json::object();
    // A snapshot of the whole record, so a partly applied copy shows up whichever field it
    // touched.
    const Json before = Retention::LocalDataToJson(*retention().localData);
    EXPECT_THROW(retention().OverwriteLocalGamePropsWithCloudData(copy), Retention::CloudCopyError);
    EXPECT_EQ(Retention::LocalDataToJson(*retention().localData), before);
    EXPECT_EQ(retention().cloudData, Json::object());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
