/*
 * Sends events, ad impressions and crash reports through the Firebase manager and reads them back
 * twice: from the services' in-memory records and from their log files, which hold one JSON object
 * per line. The exact text of a line matters, because it shows parameter order and type. The last
 * test uses the manager in a bare scene with no services, where calls must do nothing and reads
 * must give built-in defaults.
 */
#include <gtest/gtest.h>

#include "ServicesHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::Json;

namespace {

// Parsing throws on a malformed line, so using this helper also proves that the file holds valid
// JSON throughout.
std::vector<Json> JsonLines(const std::filesystem::path& file) {
  std::vector<Json> lines;
  for (const auto& line : ReadLines(file)) lines.push_back(Json::parse(line));
  return lines;
}

}  // namespace

TEST(Analytics, ParametersKeepTheirTypeInTheJsonLines) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  auto* firebase = run.firebase;
  firebase->AnalyticsLogCustomEvent("new_player");
  firebase->AnalyticsLogCustomEvent("puzzle_started", "category", "animals");
  // The explicit int64_t and, below, std::string name the variant alternative outright instead of
  // leaving the choice to implicit conversions.
  firebase->AnalyticsLogCustomEvent("puzzle_started", "level", int64_t{7});
  firebase->AnalyticsLogCustomEvent("category_completed", {{"category", std::string("animals")},
                                                           {"category_completion_time", int64_t{415}},
                                                           {"puzzles_failed", int64_t{0}},
                                                           {"ratio", 0.25},
                                                           {"label", std::string("7")}});

  const auto lines = JsonLines(run.services->analytics.logFile());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Json::parse(R"({"time": 1767225600, "event": "new_player", "params": {}})"));
  EXPECT_TRUE(lines[1]["params"]["category"].is_string());
  EXPECT_TRUE(lines[2]["params"]["level"].is_number_integer());
  EXPECT_EQ(lines[2]["params"]["level"], 7);
  const Json& params = lines[3]["params"];
  // In the dumped text the number 415 has no quotes and the label "7" keeps them, so a value
  // turned into text or text turned into a number would show.
  EXPECT_EQ(params.dump(), R"({"category":"animals","category_completion_time":415,"puzzles_failed":0,)"
                           R"("ratio":0.25,"label":"7"})");  // in the given order, each in its type

  const auto& recorded = run.services->analytics.recorded;
  ASSERT_EQ(recorded.size(), 4u);
  EXPECT_EQ(recorded[2].parameters[0].second, Platform::AnalyticsValue(int64_t{7}));
  EXPECT_EQ(recorded[3].parameters[4].second, Platform::AnalyticsValue(std::string("7")));
}

TEST(Analytics, AdImpressionHasItsSixParametersInOrder) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  // The placement, lobby_banner, is not among the six parameters and must not appear in the line;
  // the currency is not in the info and is filled in as USD.
  run.firebase->AnalyticsLogAdImpression(Platform::MaxAdInfo{"unit-max", "REWARDED", "Meta", "lobby_banner", 0.0125});
  // The last argument is the ad format here, whereas the similar call on the Adjust manager ends
  // with the placement.
  run.firebase->AnalyticsLogAdImpression(0.004, "EUR", "AdMob Network", "unit-gma", "REWARDED");
  const auto lines = JsonLines(run.services->analytics.logFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "ad_impression");
  EXPECT_EQ(lines[0]["params"].dump(), R"({"ad_platform":"AppLovin","ad_source":"Meta","ad_unit_name":"unit-max",)"
                                       R"("ad_format":"REWARDED","value":0.0125,"currency":"USD"})");
  EXPECT_EQ(lines[1]["params"].dump(), R"({"ad_platform":"AdMob","ad_source":"AdMob Network",)"
                                       R"("ad_unit_name":"unit-gma","ad_format":"REWARDED","value":0.004,)"
                                       R"("currency":"EUR"})");
}

TEST(Analytics, CrashReportsAreNonFatalJsonLines) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  run.firebase->CrashlyticsLogException(std::runtime_error("caught LoadLocalData - bad file"));
  // The JSON library refuses such bytes both when dumping and when parsing, so reading two lines
  // back shows they were replaced or escaped before writing.
  run.firebase->CrashlyticsLogException(std::string("caught bytes \xff\xfe in a name"));  // not UTF-8: still written
  const auto lines = JsonLines(run.services->crashReports.logFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Json::parse(R"({"time": 1767225600, "nonFatal": true,
                                      "message": "caught LoadLocalData - bad file"})"));
  EXPECT_EQ(run.services->crashReports.recorded.size(), 2u);
}

TEST(Analytics, ManagersWithoutServicesStayQuiet) {
  Platform::Scene scene;
  auto* firebase = scene.CreateObject("FirebaseManager")->AddComponent<Services::FirebaseManager>();
  firebase->Init(nullptr);
  firebase->AnalyticsLogCustomEvent("new_player");
  firebase->CrashlyticsLogException(std::string("caught nothing"));
  EXPECT_EQ(firebase->RemoteConfigGetLongValue("show_highlighter_message"), 360);
  // Index 29 is level 30, the one entry of the fallback table that is not zero.
  EXPECT_EQ(firebase->RemoteConfigGetLevelRewards("prog_level_rewards")[29], 2);
  firebase->InitFirebase();  // no platform: the unavailable path, no alert service to show it
  // Gives the unavailable path a frame to run, so the flag is checked after the failure and not
  // merely before an answer.
  scene.Update();
  EXPECT_FALSE(firebase->isFirebaseReady);
}
