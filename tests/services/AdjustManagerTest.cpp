/*
 * Drives the Adjust manager inside a complete AppRun and checks what the local attribution service
 * recorded and wrote to its log. StartAdjust keeps the order the tests rely on: initialise,
 * request the IDs, then run frames until the device ID arrives. Data lives in a temporary folder,
 * so two runs on one folder act as two launches of the same install.
 */
#include <gtest/gtest.h>

#include "ServicesHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::Json;

namespace {

// The result of the wait is ignored on purpose of reuse: with a malformed token no ID ever
// arrives, and the helper must still return at the limit so the caller can check that.
void StartAdjust(AppRun& run) {
  run.adjust->InitAdjust();
  run.adjust->UpdateIDs();
  run.FramesUntil([&] { return !run.adjust->adjustDeviceID.empty(); }, 5);
}

}  // namespace

TEST(Adjust, DeviceIdIsMadeOnceAndKeptAcrossStarts) {
  TempFolder folder;
  std::string firstId;
  {
    AppRun run(MakeSettings(folder.path), T0);
    StartAdjust(run);
    EXPECT_TRUE(run.adjust->isInitialized);
    firstId = run.adjust->adjustDeviceID;
    EXPECT_EQ(firstId.size(), 32u);
    EXPECT_EQ(run.adjust->advertisingID, "");  // a desktop has no advertising id
    const auto& config = run.services->attribution.config;
    EXPECT_EQ(config.appToken, "abcdef123456");
    EXPECT_EQ(config.environment, "production");
    EXPECT_EQ(config.logLevel, "info");
    EXPECT_TRUE(config.isPreinstallTrackingEnabled);
  }
  // The first run ended with its block, so this one can learn the ID just from the folder. It
  // starts 86400 seconds later, one day, and the ID must not depend on that either.
  AppRun second(MakeSettings(folder.path), T0 + 86400);
  second.random.Seed(4321);  // another draw would give another id
  StartAdjust(second);
  EXPECT_EQ(second.adjust->adjustDeviceID, firstId);
}

TEST(Adjust, EventsCarryTheirTokenAndPartnerParametersAsText) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  StartAdjust(run);
  run.adjust->TrackEvent("ADJUST_EVENT_HIGHLIGHTER_USED");  // a name of the settings gives its token
  run.adjust->TrackEvent("pz9xk3", Json::parse(R"({"level": "animals-7", "cohortNumber": 7, "ok": true})"));
  run.adjust->TrackEvent("q1w2e3", Json::object());
  run.adjust->TrackEvent("ADJUST_EVENT_NOT_CONFIGURED");  // dropped rather than sent under its name

  // Four calls give three events, as the unconfigured name is dropped. A six-character token
  // passes through as it is, while a settings name is replaced by its token.
  const auto& events = run.services->attribution.events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].token, "hl7k2q");
  EXPECT_TRUE(events[0].partnerParameters.empty());
  EXPECT_EQ(events[1].token, "pz9xk3");
  using Params = std::vector<std::pair<std::string, std::string>>;
  // The number 7 becomes "7" and true becomes "true", in the order given.
  EXPECT_EQ(events[1].partnerParameters, (Params{{"level", "animals-7"}, {"cohortNumber", "7"}, {"ok", "true"}}));
  EXPECT_TRUE(events[2].partnerParameters.empty());

  const auto lines = ReadLines(folder.path / Platform::LocalAttributionService::LOG_FILE_NAME);
  ASSERT_EQ(lines.size(), 3u);
  // Comparing the dumped text also fixes the key order and the quotes around converted values in
  // the file.
  EXPECT_EQ(Json::parse(lines[1])["partnerParameters"].dump(),
            R"({"level":"animals-7","cohortNumber":"7","ok":"true"})");
  EXPECT_EQ(lines[0].find("abcdef123456"), std::string::npos);  // the app token is never written
}

TEST(Adjust, AdRevenueOfBothNetworks) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  StartAdjust(run);
  // This overload takes no currency and the record must still say USD. The other one takes amount,
  // currency, network, ad unit and placement; four neighbouring strings mean the compiler cannot
  // notice a swap.
  run.adjust->TrackAdRevenue(Platform::MaxAdInfo{"unit-max", "REWARDED", "Meta", "daily_chest", 0.02});
  run.adjust->TrackAdRevenue(0.003, "EUR", "AdMob Network", "unit-gma", "lobby_banner");
  const auto& revenues = run.services->attribution.adRevenues;
  ASSERT_EQ(revenues.size(), 2u);
  EXPECT_EQ(revenues[0].source, "applovin_max_sdk");
  EXPECT_EQ(revenues[0].currency, "USD");
  EXPECT_DOUBLE_EQ(revenues[0].amount, 0.02);
  EXPECT_EQ(revenues[0].network, "Meta");
  EXPECT_EQ(revenues[0].adUnit, "unit-max");
  EXPECT_EQ(revenues[0].placement, "daily_chest");
  EXPECT_EQ(revenues[1].source, "admob_sdk");
  EXPECT_EQ(revenues[1].currency, "EUR");
  EXPECT_EQ(revenues[1].network, "AdMob Network");
  EXPECT_EQ(revenues[1].placement, "lobby_banner");
}

TEST(Adjust, MalformedAppTokenLeavesTheServiceStoppedAndDropsEvents) {
  // The token the other tests use has twelve lower-case letters and digits. These break that
  // pattern by upper case or by length, for example three or thirteen characters.
  for (const char* token : {"", "ABCDEF123456", "abc", "abcdef1234567"}) {
    SCOPED_TRACE(token);
    // A new folder for each token, so no stored device ID can reach the last check.
    TempFolder folder;
    auto settings = MakeSettings(folder.path);
    settings.Set("adjust.appToken", token);
    AppRun run(settings, T0);
    StartAdjust(run);
    run.adjust->TrackEvent("q1w2e3");
    EXPECT_FALSE(run.services->attribution.isStarted);
    EXPECT_TRUE(run.services->attribution.events.empty());
    EXPECT_EQ(run.adjust->adjustDeviceID, "");
  }
}
