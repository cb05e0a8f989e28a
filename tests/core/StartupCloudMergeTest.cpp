// Stage 3 of the start-up chain against the loopback stand-in: which of the local state and the
// account's cloud copy wins, what is uploaded and what is saved; how the stage waits for the
// network; and that no credential ends up in a file or the log.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/GameScene.h"
#include "platform/Engine.h"
#include "platform/system/CommandLine.h"
#include "platform/system/Crypto.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// Starts the game from a signed-in saved state against a local server and judges the merge from
// outside: the requests the server received, the copy it holds, the count in memory and the saved
// file. Server copies and knobs are set before the start, because the fetch and any upload happen
// while the game is starting. One test walks a table of outcomes, two hold a request open to watch
// the stage wait, and the last makes requests fail and then searches the written files and the
// captured log for credentials.
constexpr int64_t LOCAL_AT = 1767000000;

// The saved file as JSON, plain or encrypted.
Json FileState(CloudGame& cloud) {
  const auto file = cloud.game().harness().dataDir() / "sdata" / "state.json";
  const std::string text = ReadFile(file);
  if (auto plain = Platform::ParseJson(text)) return *plain;
  return cloud.SavedState();
}

// Each match adds a bool as 0 or 1, so a report counts once however often it contains the text.
int CrashReportsAbout(CloudGame& cloud, const std::string& text) {
  int n = 0;
  for (const auto& r : cloud.game().services().crashReports.recorded) n += r.message.find(text) != std::string::npos;
  return n;
}

// The defaults describe a signed-in, online device whose fetch is made, which uploads nothing and
// keeps its own 10 highlighters. A row names just what differs, in the order of the fields, as
// designated initializers require.
struct MergeRow {
  const char* name;
  bool signedIn = true;
  bool online = true;
  std::optional<Json> cloudCopy;  // the account's stored copy (none: the service has none)
  std::optional<int> fetchStatus;
  bool lacksPatchUpKey = false;
  // Expected:
  bool fetched = true;
  bool uploaded = false;
  int highlighters = 10;  // in memory and in the saved file
};

// A tie in time leaves both sides alone, a cloud copy without a time wins, and a malformed one is
// reported and neither applied nor overwritten by an upload.
TEST(StartupCloudMerge, DecisionTable) {
  const std::vector<MergeRow> rows{
      {.name = "not signed in", .signedIn = false, .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}},
       .fetched = false},
      {.name = "offline", .online = false, .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}},
       .fetched = false},
      {.name = "status 500", .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}}, .fetchStatus = 500},
      {.name = "no cloud copy", .uploaded = true},
      {.name = "equal time", .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT}}},
      {.name = "cloud newer", .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}}, .highlighters = 50},
      {.name = "local newer", .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT - 99}}, .uploaded = true},
      {.name = "no time in the cloud", .cloudCopy = Json{{"hints", 50}}, .highlighters = 50},
      {.name = "stale device with a patch-up key",
       .cloudCopy = Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}},
       .lacksPatchUpKey = true,
       .highlighters = 50},
      {.name = "malformed", .cloudCopy = Json{{"hints", "50"}, {"lastUpdatedtime", LOCAL_AT + 99}}},
  };
  for (const MergeRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new game and server for each row, so requests, reports and files from one row cannot count
    // in the next.
    CloudGame cloud({{"app.internetReachable", row.online}});
    if (row.cloudCopy) cloud.server().SetCloudCopy("u1", "g", *row.cloudCopy);
    if (row.fetchStatus) cloud.server().SetKnob("/getData", DevServer::Knob{.status = row.fetchStatus});
    Json state = SignedInState(LOCAL_AT, 10);
    // The comma joins both erasures into the one statement under the if.
    if (!row.signedIn) state.erase("userID"), state.erase("authP");
    if (row.lacksPatchUpKey) state["categoryData"]["en"].erase("sitcoms");
    ASSERT_TRUE(cloud.StartToLobby(state));

    EXPECT_EQ(cloud.RequestsTo("/getData").size(), row.fetched ? 1u : 0u);
    const auto uploads = cloud.RequestsTo("/saveData");
    // Asserted rather than expected, because uploads[0] is read next.
    ASSERT_EQ(uploads.size(), row.uploaded ? 1u : 0u);
    if (row.uploaded) {
      const Json body = Json::parse(uploads[0].body);
      EXPECT_EQ(body.size(), 9u) << "the full upload";
      EXPECT_EQ(body["hints"], 10);
      // Checks what the server stored as well as what was sent.
      EXPECT_EQ(cloud.server().CloudCopy("u1", "g")["hints"], 10);
    }
    // For "cloud newer" the device starts at 10 and the cloud has 50, so both memory and file must
    // end at 50; where local wins, both stay at 10.
    EXPECT_EQ(cloud.retention().GetHighlighterCount(), row.highlighters);
    EXPECT_EQ(FileState(cloud)["highlighterCount"], row.highlighters);
    EXPECT_EQ(CrashReportsAbout(cloud, "cloud copy"), std::string(row.name) == "malformed" ? 1 : 0);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(cloud.game().alerts().empty()) << cloud.game().alerts().front().message;
  }
}

TEST(StartupCloudMerge, AStalledServerAlertsOnceAfterTheStageLimitInRealSecondsAndStartUpEndsWhenReleased) {
  CloudGame cloud;
  // The server takes the request and never answers it.
  cloud.server().SetKnob("/getData", DevServer::Knob{.hold = true});
  cloud.game().WriteSavedState(SignedInState(LOCAL_AT));
  Core::MainManager& main = cloud.game().Start();
  EXPECT_EQ(main.serviceLimitSeconds, 25);
  // Short, so that the test waits seconds rather than the limit's real 25.
  constexpr double LIMIT = 3;
  main.serviceLimitSeconds = LIMIT;
  auto& harness = cloud.game().harness();
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return cloud.server().heldCount() == 1; }));
  const auto heldAt = std::chrono::steady_clock::now();
  const double gameBeforeHold = cloud.game().Now() - main.stageStartTime;
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return !cloud.game().alerts().empty(); }));
  // While the request is in flight the game's seconds are real ones: the alert comes no sooner
  // than the limit after the stage began (what of it passed before the request arrived aside).
  const double realUntilAlert = std::chrono::duration<double>(std::chrono::steady_clock::now() - heldAt).count();
  EXPECT_GE(realUntilAlert, LIMIT - gameBeforeHold - 0.05);
  EXPECT_GE(cloud.game().Now() - main.stageStartTime, LIMIT);
  ASSERT_EQ(cloud.game().alerts().size(), 1u);
  EXPECT_EQ(cloud.game().alerts()[0].message.rfind("Process (retrieve cloud progress)", 0), 0u);
  EXPECT_FALSE(main.isAppFullyInitialized);
  EXPECT_TRUE(harness.Screenshot(PictureFile("startup-retrieve-cloud-progress-alert.png")));
  cloud.server().ClearKnobs();
  cloud.server().Release();
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return main.isAppFullyInitialized; }));
  EXPECT_EQ(cloud.game().alerts().size(), 1u) << "the stage alerts once";
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g").size(), 9u) << "then the whole local state went up";
}

TEST(StartupCloudMerge, StageWaitsForTheUploadToo) {
  CloudGame cloud;
  cloud.server().SetKnob("/saveData", DevServer::Knob{.hold = true});
  cloud.game().WriteSavedState(SignedInState(LOCAL_AT));
  Core::MainManager& main = cloud.game().Start();
  auto& harness = cloud.game().harness();
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return cloud.server().heldCount() == 1; }));
  harness.StepSeconds(10);
  EXPECT_FALSE(main.isAppFullyInitialized);
  cloud.server().ClearKnobs();
  cloud.server().Release();
  ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return main.isAppFullyInitialized; }));
}

TEST(StartupCloudMerge, NoCredentialReachesTheDataFolderOrTheLog) {
  // The passwords are searched for in plain form and as Base64 of "user:password", the form an
  // HTTP Basic authorization header carries.
  const std::vector<std::string> secrets{
      CLOUD_PASSWORD, DETAILS_PASSWORD,
      Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(std::string(CLOUD_USER) + ":" + CLOUD_PASSWORD)),
      Platform::Crypto::Base64Encode(Platform::Crypto::AsBytes(std::string(DETAILS_USER) + ":" + DETAILS_PASSWORD))};
  ::testing::internal::CaptureStderr();
  std::filesystem::path dataDir;
  std::string files;
  {
    // The inner scope destroys the game before the captured log is read, so lines written during
    // shutdown are searched too.
    CloudGame cloud;
    dataDir = cloud.game().harness().dataDir();
    cloud.server().SetKnob("/getData", DevServer::Knob{.status = 500});
    ASSERT_TRUE(cloud.StartToLobby(SignedInState(LOCAL_AT)));
    // Shortened only after the start, so the held upload below times out quickly without affecting
    // the start-up requests.
    cloud.game().main().webReqManager->requestTimeoutSeconds = 0.3;
    cloud.server().SetKnob("/saveData", DevServer::Knob{.hold = true});
    cloud.retention().SetHighlighterCount(2);
    auto timedOut = cloud.retention().SaveCloudDataAsync();
    ASSERT_TRUE(cloud.Await(timedOut));
    // The second failure is a dropped connection, which may be logged differently from a timeout.
    // Both saves must still complete for Await to return true.
    cloud.server().SetKnob("/saveData", DevServer::Knob{.drop = true});
    auto dropped = cloud.retention().SaveCloudDataAsync();
    ASSERT_TRUE(cloud.Await(dropped));
    cloud.server().Release();
    // The files are read while the game still exists, after the failed fetch, the timeout and the
    // drop have had their chance to write something.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dataDir))
      if (e.is_regular_file()) files += ReadFile(e.path());
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  for (const std::string& secret : secrets) {
    EXPECT_EQ(files.find(secret), std::string::npos);
    EXPECT_EQ(log.find(secret), std::string::npos);
  }
}

// A run started from the command line against a live server: its clock waits for the real reply
// instead of racing past the stage's limit, and it starts at the real date.
TEST(HeadlessRun, FromTheCommandLineReachesTheLobbyWithTheCloudCopyAndStampsToday) {
  StandIn standIn;
  const auto realNow = [] {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  standIn.server().SetCloudCopy("u1", "g", Json{{"hints", 50}, {"lastUpdatedtime", LOCAL_AT + 99}});
  // A slow server: frames that raced its reply would run out on the splash.
  standIn.server().SetKnob("/getData", DevServer::Knob{.delaySeconds = 6});
  TempFolder folder("headless-run");
  const auto settingsFile = folder.path / "settings.json";
  const auto dataDir = folder.path / "data";
  WriteFile(settingsFile, GameSettings(standIn.Settings()).values().dump());
  Json state = SignedInState(LOCAL_AT);
  state["isTutorialDone"] = true;
  std::filesystem::create_directories(dataDir / "sdata");
  WriteFile(dataDir / "sdata" / "state.json", state.dump());

  const auto commandLine = Platform::CommandLine::Parse(
      {"--headless", "--frames", "900", "--settings", settingsFile.string(), "--data-dir", dataDir.string()});
  ASSERT_EQ(commandLine.error, "");
  std::string error;
  auto engine = Platform::Engine::Create(Platform::EngineOptionsFor(commandLine), error);
  ASSERT_TRUE(engine) << error;
  Core::GameRuntime game(*engine);
  ASSERT_EQ(game.error(), "");
  const double startedAt = realNow();
  engine->Run(commandLine.FrameLimit());

  EXPECT_EQ(engine->frameCount(), 900u);
  Core::MainManager& main = *game.mainManager();
  EXPECT_TRUE(main.isAppFullyInitialized);
  EXPECT_EQ(main.navScreenManager->screenState, Core::Constants::ScreenState::LOBBY);
  EXPECT_TRUE(engine->alerts().shown.empty()) << engine->alerts().shown.front().message;
  EXPECT_EQ(main.retentionManager->GetHighlighterCount(), 50) << "the cloud copy, newer, is applied";
  const std::string file = ReadFile(dataDir / "sdata" / "state.json");
  const std::optional<Json> plain = Platform::ParseJson(file);
  const Json saved = plain ? *plain : Json::parse(main.retentionManager->DecryptAES(file));
  EXPECT_EQ(saved["highlighterCount"], 50);
  // Saved at today's date: within a minute of the real time of the run.
  const double savedAt = saved["localDataLastSaveTime"].get<double>();
  EXPECT_GE(savedAt, startedAt - 60);
  EXPECT_LE(savedAt, realNow() + 60);
}

}  // namespace
}  // namespace Tessarine::Tests
