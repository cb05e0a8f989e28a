/*
 * Runs the two rewarded-video back ends inside a simulated game and judges them by what the local
 * SDKs, analytics, attribution and alert services recorded. Videos() puts an ads_type into the
 * remote values, and that number decides which manager the rig's AdsManager works with. Time moves
 * when a test steps the rig, so SDK answers, retries and callbacks arrive at chosen frames.
 * Settings given to Videos() apply while the rig is built, whereas SDK fields such as videoEnd are
 * set afterwards and must be in place before the step that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "core/AlertsManager.h"
#include "dialogs/DialogsRig.h"
#include "platform/services/ShellServices.h"
#include "platform/system/Log.h"
#include "services/AdsManager.h"
#include "services/AppLovinMaxManager.h"
#include "services/GoogleMobileAdsManager.h"

using namespace Tessarine;
using namespace Tessarine::Tests;

namespace {

// Values of the remote ads_type. They must match the numbers the game reads, since they are what
// selects the back end.
constexpr int kAppLovinMax = 1;
constexpr int kGoogleMobileAds = 2;

// Builds options for a rig with a video in stock. The caller's settings come first and
// ads.rewardedAdAvailable is appended, so a test passes just what differs, such as ads.revenue.
DialogsRigOptions Videos(int adsType, std::vector<std::pair<std::string, Platform::Json>> settings = {}) {
  DialogsRigOptions o;
  o.settings = std::move(settings);
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  o.remoteValues = {{"ads_type", adsType}};
  return o;
}

// The value of a parameter of the last analytics event of that name ("" when none).
std::string LastParameter(DialogsRig& rig, const std::string& event, const std::string& parameter) {
  // Walks back from the newest event and stops at the first name match, even if that event lacks
  // the parameter, so an older event cannot hide a lost value. Doubles pass through
  // std::to_string, which prints six decimals: 0.25 reads as 0.250000. An integer parameter
  // matches neither type and ends in the empty result.
  const auto& recorded = rig.game().services().analytics.recorded;
  for (auto e = recorded.rbegin(); e != recorded.rend(); ++e) {
    if (e->name != event) continue;
    for (const auto& [name, value] : e->parameters) {
      if (name != parameter) continue;
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
      if (const auto* number = std::get_if<double>(&value)) return std::to_string(*number);
    }
    return "";
  }
  return "";
}

int CountEvents(DialogsRig& rig, const std::string& event) {
  int n = 0;
  for (const auto& e : rig.game().services().analytics.recorded) n += e.name == event;
  return n;
}

}  // namespace

TEST(AppLovinMax, StartsAmazonBiddingWithTheSettingsIdentifiersAndSubscribesInOrder) {
  DialogsRig rig(Videos(kAppLovinMax));
  auto& sdk = rig.game().shell().appLovinMax;
  // Building the rig already carries the game through the SDK start, so the checks up to the first
  // step need no waiting.
  auto* max = rig.main().adsManager->appLovinMaxManager;
  ASSERT_NE(max, nullptr);
  EXPECT_TRUE(max->isSDKInitialized);
  EXPECT_EQ(sdk.amazonAppId, "3b8f2e4c-91a7-4d05-b6e3-7c2a19f0d845");
  EXPECT_EQ(max->adUnitIDRewarded, "5f2a9c1e7b3d4a60");
  rig.StepSeconds(1.5);  // the videos load a second after the lobby shows
  // Comparing whole vectors checks order and count together, so a handler subscribed twice or out
  // of turn fails here.
  EXPECT_EQ(sdk.subscriptions, (std::vector<std::string>{"SdkInitialized", "Loaded", "LoadFailed", "Hidden",
                                                         "DisplayFailed", "ReceivedReward", "RevenuePaid"}));
  EXPECT_TRUE(rig.main().adsManager->CheckIfRewardedAdReady());
  rig.main().adsManager->DebugAds();
  EXPECT_EQ(sdk.debuggerOpenCount, 1);
}

TEST(AdBackEnds, AnSdkThatNeverStartsOrAMissingAdUnitLoadsNothing) {
  for (int adsType : {kAppLovinMax, kGoogleMobileAds}) {
    SCOPED_TRACE(adsType);
    // With ads.sdkStarts false the SDK takes the initialize call but never reports success. The
    // game then never becomes fully initialized, so this loop steps a fixed time instead of
    // waiting for a ready state.
    GameHarness game(GameSettings({{"ads.sdkStarts", false}, {"ads.rewardedAdAvailable", true}}));
    Core::MainManager& main = game.Start();
    // Written after Start but before the first step; the matching SDK's initializeCount below
    // shows that the value was still read in time for both back ends.
    WriteFile(game.harness().dataDir() / "remote-config-values.json", Platform::Json{{"ads_type", adsType}}.dump());
    game.StepSeconds(8);
    // The two SDKs are different classes, and the conditional operator needs one common type.
    // Casting one branch to the base reference lets the other convert to it and avoids a copy.
    Platform::LocalAdSdk& sdk =
        adsType == kAppLovinMax ? static_cast<Platform::LocalAdSdk&>(game.shell().appLovinMax) : game.shell().googleMobileAds;
    // One call after eight seconds also shows that a start without an answer is not tried again.
    EXPECT_EQ(sdk.initializeCount, 1);
    EXPECT_FALSE(main.adsManager->isSDKInitialized());
    EXPECT_FALSE(main.isAppFullyInitialized);
  }
  // Without its ad unit a network is never asked for a video; the setting is named once.
  testing::internal::CaptureStderr();
  // The message is logged while the rig is being built, so the capture has to surround the
  // constructor.
  DialogsRig rig(Videos(kAppLovinMax, {{"ads.appLovinMax.adUnitRewarded.android", ""}}));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("ads.appLovinMax.adUnitRewarded.android is not set"), std::string::npos) << log;
  // Two seconds is past the one-second delay after which a working set-up starts loading, so a
  // count of zero here is not just a load that has yet to come.
  rig.StepSeconds(2);
  EXPECT_EQ(rig.game().shell().appLovinMax.loadCount, 0);
  EXPECT_FALSE(rig.main().adsManager->CheckIfRewardedAdReady());
}

TEST(AppLovinMax, FailedLoadsRetryAfterACappedDoublingWaitAndASuccessResetsIt) {
  DialogsRig rig(Videos(kAppLovinMax));
  auto& sdk = rig.game().shell().appLovinMax;
  auto* max = rig.main().adsManager->appLovinMaxManager;
  // Seven failures, a success, then (after a display failure's at-once reload) one more failure.
  rig.game().shell().adInventory.loadScript = {false, false, false, false, false, false, false, true, true, false};
  // Load 1 is the time base, so gap n runs from load n to load n + 1. Each load uses up one entry
  // of the script in order.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return sdk.loadCount == 1; }, 200));
  std::vector<double> gaps;
  double last = rig.game().Now();
  // Steps until one more load starts and records the game time since the previous one. The step
  // limit has to outlast the longest wait, 64 s, or the last gaps would be cut short.
  const auto waitForNextLoad = [&] {
    const int loads = sdk.loadCount;
    EXPECT_TRUE(rig.harness().StepUntil([&] { return sdk.loadCount > loads; }, 70 * 60));
    gaps.push_back(rig.game().Now() - last);
    last = rig.game().Now();
  };
  for (int i = 0; i < 7; ++i) waitForNextLoad();
  // The wait after failure n is 2 to the power n seconds, capped at 64: failure 6 gives 64,
  // failure 7 would give 128 and stays at 64. The seventh gap ends at load 8, the first one
  // scripted to succeed.
  const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
  ASSERT_EQ(gaps.size(), expected.size());
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.1) << "retry " << i + 1;
  // Load 8 has begun but its answer is not in yet, so the seven failures are still counted; the
  // reset comes with the success below.
  EXPECT_EQ(max->raLoadAttemptCount, 7);

  ASSERT_TRUE(rig.harness().StepUntil([&] { return max->CheckIfRewardedAdReady(); }, 10));
  EXPECT_EQ(max->raLoadAttemptCount, 0);
  // A display failure reloads at once, without counting; that load succeeds, and the one after
  // a second display failure fails and waits 2 s again.
  sdk.videoEnd = Platform::RewardedAdEnd::Failed;
  // Round one shows the video of load 8, fails to display it and starts load 9, which succeeds.
  // Round two shows that video, fails again and starts load 10, the last scripted entry, which
  // fails.
  for (int shown = 0; shown < 2; ++shown) {
    ASSERT_TRUE(rig.harness().StepUntil([&] { return max->CheckIfRewardedAdReady(); }, 10));
    const int loads = sdk.loadCount;
    max->ShowRewardedAd("CATEGORY_RESET", {}, {}, {});
    ASSERT_TRUE(rig.harness().StepUntil([&] { return sdk.loadCount > loads; }, 5));
    // Read as soon as the load starts, before its answer. The zero therefore proves that the
    // display failure itself was not counted, in the second round too.
    EXPECT_EQ(max->raLoadAttemptCount, 0);
  }
  // Taken before the two steps that let the failure of load 10 arrive, so those frames belong to
  // the measured gap and the 0.1 s tolerance has to cover them.
  last = rig.game().Now();
  rig.harness().Step(2);
  EXPECT_EQ(max->raLoadAttemptCount, 1);
  waitForNextLoad();
  EXPECT_NEAR(gaps.back(), 2, 0.1);
}

TEST(AppLovinMax, RevenueGoesToAnalyticsThenAttributionUnlessUnknown) {
  // The negative amount is the unknown case: the video is shown as usual, yet nothing may be
  // logged. A new rig per amount keeps the recorded lists from mixing.
  for (double revenue : {0.25, -1.0}) {
    SCOPED_TRACE(revenue);
    DialogsRig rig(Videos(kAppLovinMax, {{"ads.revenue", revenue}}));
    auto* ads = rig.main().adsManager;
    ASSERT_TRUE(rig.harness().StepUntil([&] { return ads->CheckIfRewardedAdReady(); }, 200));
    ads->ShowRewardedAd("DAILY_REWARD", {}, {}, {});
    rig.harness().Step(3);
    const auto& revenues = rig.game().services().attribution.adRevenues;
    if (revenue < 0) {
      EXPECT_EQ(CountEvents(rig, "ad_impression"), 0);
      EXPECT_TRUE(revenues.empty());
      // Leaves before the checks below, which read revenues[0] and would have no element to read.
      continue;
    }
    EXPECT_EQ(CountEvents(rig, "ad_impression"), 1);
    // LastParameter returns text, so the expected number goes through the same std::to_string.
    EXPECT_EQ(LastParameter(rig, "ad_impression", "value"), std::to_string(0.25));
    ASSERT_EQ(revenues.size(), 1u);
    EXPECT_EQ(revenues[0].source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(revenues[0].amount, 0.25);
    // The placement is the trigger name handed to ShowRewardedAd, so it has to survive from the
    // show call to the later revenue event.
    EXPECT_EQ(revenues[0].placement, "DAILY_REWARD");
  }
}

TEST(GoogleMobileAds, VideoEventsFromTheSdkThreadWaitForTheNextFrame) {
  DialogsRig rig(Videos(kGoogleMobileAds, {{"ads.revenue", 1.5}}));
  auto& sdk = rig.game().shell().googleMobileAds;
  auto* ads = rig.main().adsManager;
  auto* gma = ads->googleMobileAdsManager;
  ASSERT_TRUE(rig.harness().StepUntil([&] { return ads->CheckIfRewardedAdReady(); }, 200));
  // The ad unit ID doubles as the preload ID, and a buffer of 1 keeps a single video ready.
  EXPECT_EQ(sdk.preloadId, gma->adUnitIDRewarded);
  EXPECT_EQ(sdk.preloadBufferSize, 1);

  std::vector<std::string> seen;
  // The reward callback notes whether the ad still counts as showing at the moment it runs;
  // "received+" would mean the flag was cleared too late.
  ads->ShowRewardedAd("MORE_TIME_BEFORE", [&] { seen.push_back(ads->isShowingRewardedAd ? "received+" : "received"); },
                      [&] { seen.push_back("fail"); }, [&] { seen.push_back("hidden"); });
  // The frame in which the SDK raises paid, reward and close on its own thread: nothing moves.
  const int eventsBefore = sdk.eventsOffMainThread;
  // Compared as a difference later, so the test does not depend on the count the rig starts with.
  const int64_t watched = rig.retention().GetWatchedRewardedAdCount();
  while (sdk.eventsOffMainThread == eventsBefore) rig.harness().Step(1);
  // Paid, reward and close are raised within one step. The checks that follow show that the SDK
  // thread changed no game state and just queued work.
  EXPECT_EQ(sdk.eventsOffMainThread, eventsBefore + 3);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(ads->isShowingRewardedAd);
  EXPECT_FALSE(gma->isRewardedAdViewed);
  EXPECT_EQ(CountEvents(rig, "ad_impression"), 0);
  // A lower bound, because the queue belongs to the services as a whole and may hold other work as
  // well.
  EXPECT_GE(rig.game().services().queue.pendingCount(), 3u);
  rig.harness().Step(1);
  // Exact equality says three things: the reward callback ran once, the showing flag was already
  // false by then, and neither the fail nor the hidden callback ran, although the close event was
  // handled too.
  EXPECT_EQ(seen, std::vector<std::string>{"received"});
  EXPECT_EQ(rig.retention().GetWatchedRewardedAdCount(), watched + 1);
  EXPECT_EQ(LastParameter(rig, "video_ad_view", "video_triggered_by"), "MORE_TIME_BEFORE");

  // 1,500,000 micro-units are 1.5 in both logs, the placement with the attribution.
  EXPECT_EQ(LastParameter(rig, "ad_impression", "value"), std::to_string(1.5));
  EXPECT_EQ(LastParameter(rig, "ad_impression", "currency"), "USD");
  EXPECT_EQ(LastParameter(rig, "ad_impression", "ad_source"), "Local stand-in");
  const auto& revenues = rig.game().services().attribution.adRevenues;
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(revenues[0].source, "admob_sdk");
  EXPECT_DOUBLE_EQ(revenues[0].amount, 1.5);
  EXPECT_EQ(revenues[0].placement, "MORE_TIME_BEFORE");
  EXPECT_EQ(revenues[0].network, "Local stand-in");
}

TEST(GoogleMobileAds, PartnersHearTheConsentOnlyWhenPrivacyOptionsAreRequired) {
  struct Case {
    const char* name;
    bool required;
    const char* stored;
    std::vector<std::pair<std::string, Platform::Json>> expected;
  };
  // The expected lists fix the order of the partners and the type each one takes: text, a bool, or
  // 0 and 1. The stored value 0111 counts as refused although ones follow the leading 0, so
  // finding a 1 somewhere is not enough. InMobi's gdpr entry stays "1" in both outcomes, as it
  // does not carry the answer. When options are not required, even a stored refusal is passed to
  // nobody.
  const std::vector<Case> cases{
      {"not required", false, "0111", {}},
      {"required, refused", true, "0111",
       {{"Chartboost", {{"dataUseConsent", "non_behavioral"}}},
        {"DT Exchange", {{"gdprConsent", false}}},
        {"InMobi", {{"gdpr_consent_available", "false"}, {"gdpr", "1"}}},
        {"Pangle", {{"gdprConsent", 0}}},
        {"MetaData", {{"gdpr.consent", false}}}}},
      {"required, consented", true, "1",
       {{"Chartboost", {{"dataUseConsent", "behavioral"}}},
        {"DT Exchange", {{"gdprConsent", true}}},
        {"InMobi", {{"gdpr_consent_available", "true"}, {"gdpr", "1"}}},
        {"Pangle", {{"gdprConsent", 1}}},
        {"MetaData", {{"gdpr.consent", true}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogsRig rig(Videos(kGoogleMobileAds, {{"consent.privacyOptionsRequired", c.required}}));
    auto& sdk = rig.game().shell().googleMobileAds;
    rig.game().engine().preferences().SetString("IABTCF_PurposeConsents", c.stored);
    // The rig started before this preference was stored, so whatever that start recorded is
    // cleared and InitSDK runs again to read the new value. Resetting the flag lets the last check
    // prove that the second start finished.
    sdk.partnerConsents.clear();
    auto* gma = rig.main().adsManager->googleMobileAdsManager;
    gma->isSDKInitialized = false;
    gma->InitSDK();
    // Checked before any step, so the consents must go out inside the InitSDK call itself, ahead
    // of the SDK's answer that sets isSDKInitialized.
    EXPECT_EQ(sdk.partnerConsents, c.expected);
    EXPECT_EQ(rig.main().adsManager->CheckIfPrivacyOptionsRequired(), c.required);
    rig.harness().Step(2);
    EXPECT_TRUE(gma->isSDKInitialized);
  }
}

TEST(GoogleMobileAds, ConsentOutcomesShowTheirAlertAndSetTheFlag) {
  const std::string restart = "If game never loads, try restarting the app. If issue persists, contact support. [v1.0.0]";
  struct Case {
    const char* name;
    std::string updateError, formError;
    bool canRequestAds;
    std::string alert;  // "" for none
    bool consentInitialized;
  };
  // An error keeps the flag false even though canRequestAds is true, and it brings an alert. A
  // plain refusal also leaves the flag false but shows nothing.
  const std::vector<Case> cases{
      {"allowed", "", "", true, "", true},
      {"not allowed", "", "", false, "", false},
      {"update error", "offline", "", true, "[ConsentInformation.Update error - offline]\n\n" + restart, false},
      {"form error", "", "no form", true,
       "[ConsentForm.LoadAndShowConsentFormIfRequired error - no form]\n\n" + restart, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogsRig rig;
    auto& consent = rig.game().shell().consent;
    // The rig has already been through its own consent flow, so the outcome is changed here, the
    // flag is reset and the flow is run a second time.
    consent.settings.updateError = c.updateError;
    consent.settings.formError = c.formError;
    consent.settings.canRequestAds = c.canRequestAds;
    auto* ads = rig.main().adsManager;
    ads->isConsentInitialized = false;
    // Alerts from the rig's start may already be in the list, hence the count relative to this
    // one.
    const size_t alertsBefore = rig.game().alerts().size();
    ads->InitConsent();
    rig.harness().Step(4);
    EXPECT_EQ(static_cast<bool>(ads->isConsentInitialized), c.consentInitialized);
    ASSERT_EQ(rig.game().alerts().size(), alertsBefore + (c.alert.empty() ? 0 : 1));
    // With no new alert, back() would return an older one or read an empty list.
    if (c.alert.empty()) continue;
    const auto& alert = rig.game().alerts().back();
    EXPECT_EQ(alert.title.value_or(""), "Google Consent Error");
    EXPECT_EQ(alert.message, c.alert);
    EXPECT_EQ(alert.buttonTitle.value_or(""), "OK");
  }

  // The privacy-options form's error has its own advice; nothing else changes.
  DialogsRig rig;
  rig.game().shell().consent.settings.privacyOptionsError = "dismissed";
  const size_t alertsBefore = rig.game().alerts().size();
  rig.main().adsManager->ShowPrivacyOptionsForm();
  rig.harness().Step(2);
  ASSERT_EQ(rig.game().alerts().size(), alertsBefore + 1);
  EXPECT_EQ(rig.game().alerts().back().message,
            "[ConsentForm.ShowPrivacyOptionsForm error - dismissed]\n\nIf issue persists, contact support. [v1.0.0]");
  // Still true from the rig's own start: a failed privacy form must not withdraw a consent that
  // was already settled.
  EXPECT_TRUE(rig.main().adsManager->isConsentInitialized);
}

TEST(GoogleMobileAds, TheInspectorLogsHowItClosed) {
  DialogsRig rig(Videos(kGoogleMobileAds));
  auto& sdk = rig.game().shell().googleMobileAds;
  // The log lines are the sole evidence of how the inspector closed, so quiet mode has to be off
  // before the first capture.
  Platform::Log::SetQuiet(false);
  // The close is reported in a later step than the opening, so the steps have to stay inside the
  // capture for both lines to be caught.
  const auto logOfOneOpening = [&] {
    testing::internal::CaptureStderr();
    rig.main().adsManager->DebugAds();
    rig.harness().Step(2);
    return testing::internal::GetCapturedStderr();
  };
  const std::string closed = logOfOneOpening();
  EXPECT_NE(closed.find("adsmanager - OpenAdInspector"), std::string::npos) << closed;
  EXPECT_NE(closed.find("adsmanager - adInspectorClosedAction"), std::string::npos) << closed;
  // Set between the two openings, so the first closes normally and the second reports this code
  // and message.
  sdk.inspectorError = Platform::MobileAdsError{4, "inspector unavailable"};
  const std::string failed = logOfOneOpening();
  EXPECT_NE(failed.find("adsmanager - adInspectorClosedAction - error code: 4, error message: inspector unavailable"),
            std::string::npos)
      << failed;
  EXPECT_EQ(sdk.inspectorOpenCount, 2);
}
