/*
 * Plays rewarded videos through the ads manager in a test rig and checks what a request, its
 * ending and its reward leave behind, for both ad back ends. Tests that play a video build the rig
 * with rewarded ads available and a back end chosen, step frames until a video is ready, request
 * it and step again so that the answer arrives. Results are read from the callbacks, the watched
 * count and the recorded analytics and attribution. The wait for readiness has to come first,
 * because a request without a loaded video fails at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "DialogsRig.h"
#include "dialogs/ProgResetDialog.h"
#include "platform/services/ShellServices.h"
#include "services/AdsManager.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::RewardedAdEnd;

namespace {

// Values of the remote setting "ads_type". They pick the back end of a rig and, in the tests, the
// callback list to expect.
constexpr int kAppLovinMax = 1;
constexpr int kGoogleMobileAds = 2;

// Both entries go into the options because the rig takes them in its constructor, so the back end
// is settled before the first frame.
DialogsRigOptions VideosOn(int adsType) {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  o.remoteValues = {{"ads_type", adsType}};
  return o;
}

// What the callbacks of one request saw, in order; "received+" is a reward while the video is
// still marked as showing.
struct Calls {
  std::vector<std::string> seen;
};

// The reward callback reads the showing flag when it fires, not when the request is made, so the
// text records whether the reward came before or after the video closed. The tag is copied into
// the callbacks, but the list is captured by reference and must outlive the frames in which an
// answer can still arrive.
void Request(DialogsRig& rig, Calls& calls, const std::string& tag = "") {
  auto* ads = rig.main().adsManager;
  ads->ShowRewardedAd(
      "MORE_TIME_BEFORE", [&calls, ads, tag] { calls.seen.push_back(tag + (ads->isShowingRewardedAd ? "received+" : "received")); },
      [&calls, tag] { calls.seen.push_back(tag + "fail"); }, [&calls, tag] { calls.seen.push_back(tag + "hidden"); });
}

// Gives up after 200 steps and returns false, so callers have to check the result before they
// request a video.
bool StepUntilReady(DialogsRig& rig) {
  return rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200);
}

int64_t Watched(DialogsRig& rig) { return rig.retention().GetWatchedRewardedAdCount(); }

// Copies the tokens in the order they were recorded, so a test can look at the last one or at the
// tail added since an earlier size.
std::vector<std::string> AttributionTokens(DialogsRig& rig) {
  std::vector<std::string> out;
  for (const auto& e : rig.game().services().attribution.events) out.push_back(e.token);
  return out;
}

}  // namespace

// The cases share one rig per back end and run one after another, so a flag or callback left over
// from one video would show up in the next. The back ends differ on a reward: AppLovin MAX rewards
// while the video is showing and then reports the close, giving two calls, while Google Mobile Ads
// makes one call, after the showing flag has gone.
TEST(RewardedVideo, EachOutcomeCallsItsBackEndsCallbacksOnce) {
  struct Case {
    const char* name;
    RewardedAdEnd end;
    std::vector<std::string> max;
    std::vector<std::string> gma;
    int64_t watchedMore;
  };
  const std::vector<Case> cases{
      {"display fails", RewardedAdEnd::Failed, {"fail"}, {"fail"}, 0},
      {"reward, then close", RewardedAdEnd::Rewarded, {"received+", "hidden"}, {"received"}, 1},
      {"early close", RewardedAdEnd::Closed, {"hidden"}, {"hidden"}, 0},
  };
  for (int adsType : {kAppLovinMax, kGoogleMobileAds}) {
    SCOPED_TRACE(adsType == kAppLovinMax ? "AppLovin MAX" : "Google Mobile Ads");
    DialogsRig rig(VideosOn(adsType));
    auto* ads = rig.main().adsManager;

    // No video loaded yet: the request fails at once, and only once.
    ASSERT_FALSE(ads->CheckIfRewardedAdReady());
    Calls none;
    Request(rig, none);
    EXPECT_EQ(none.seen, std::vector<std::string>{"fail"});
    EXPECT_FALSE(ads->isShowingRewardedAd);
    // Three more frames give a late second answer time to arrive; the list must still hold the
    // single "fail".
    rig.harness().Step(3);
    EXPECT_EQ(none.seen, std::vector<std::string>{"fail"});

    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_TRUE(StepUntilReady(rig));
      const int64_t watchedBefore = Watched(rig);
      rig.videos().videoEnd = c.end;
      Calls calls;
      Request(rig, calls);
      // The flag is set inside the request itself, before a frame has run, and the steps below
      // must clear it whatever the ending.
      EXPECT_TRUE(ads->isShowingRewardedAd);
      rig.harness().Step(3);
      EXPECT_EQ(calls.seen, adsType == kAppLovinMax ? c.max : c.gma);
      EXPECT_FALSE(ads->isShowingRewardedAd);
      EXPECT_EQ(Watched(rig), watchedBefore + c.watchedMore);
    }

    // A second request before the first video opened: only its callbacks can fire.
    ASSERT_TRUE(StepUntilReady(rig));
    rig.videos().videoEnd = RewardedAdEnd::Rewarded;
    // Holding the answers back keeps the first video from opening, so the second request meets one
    // that is still pending.
    rig.videos().answers.Hold();
    const int64_t watchedBefore = Watched(rig);
    Calls calls;
    Request(rig, calls, "first ");
    Request(rig, calls, "second ");
    rig.videos().answers.Release();
    rig.harness().Step(3);
    // The tag tells whose callback ran: "second " plus "fail". The reward of the first video adds
    // no entry here, although the count below rises by one.
    EXPECT_EQ(calls.seen, std::vector<std::string>{"second fail"});
    // The first video still played to its reward: its bookkeeping runs, its callbacks do not.
    EXPECT_EQ(Watched(rig), watchedBefore + 1);
  }
}

TEST(RewardedVideo, RewardsCountSaveAndReachTheirMilestones) {
  DialogsRig rig(VideosOn(kAppLovinMax));
  auto& game = rig.game();
  // The empty callbacks show that a reward is counted and reported without anyone listening.
  const auto watchOne = [&] {
    EXPECT_TRUE(StepUntilReady(rig));
    rig.main().adsManager->ShowRewardedAd("DAILY_REWARD", {}, {}, {});
    rig.harness().Step(3);
  };
  // The search from position 0 is a prefix test, so it keeps both the plain event and the numbered
  // milestones. The start index must be taken before the video is played.
  const auto eventsSince = [&](size_t from) {
    std::vector<std::string> names;
    const auto& recorded = game.services().analytics.recorded;
    for (size_t i = from; i < recorded.size(); ++i)
      if (recorded[i].name.rfind("video_ad_view", 0) == 0) names.push_back(recorded[i].name);
    return names;
  };
  // Nine increments take the place of nine played videos, so the next real one is the tenth and
  // reaches the first milestone checked here.
  for (int i = 0; i < 9; ++i) rig.retention().IncrementWatchedRewardedAdCount();

  size_t from = game.services().analytics.recorded.size();
  watchOne();
  EXPECT_EQ(eventsSince(from), (std::vector<std::string>{"video_ad_view_10", "video_ad_view"}));
  // Being the last entry also shows that the plain event comes after the milestone. The reference
  // points into the recording, so it is used up before the next video is played.
  const auto& last = game.services().analytics.recorded.back();
  ASSERT_EQ(last.parameters.size(), 1u);
  EXPECT_EQ(last.parameters[0].first, "video_triggered_by");
  EXPECT_EQ(std::get<std::string>(last.parameters[0].second), "DAILY_REWARD");
  EXPECT_EQ(AttributionTokens(rig).back(), "ujzde8");  // ADJUST_EVENT_VIDEO_AD_VIEW of the settings

  from = game.services().analytics.recorded.size();
  watchOne();
  EXPECT_EQ(eventsSince(from), std::vector<std::string>{"video_ad_view"});

  // The count is saved with each reward.
  EXPECT_EQ(Watched(rig), 11);
  // Reads the stored copy rather than the running count: 9 increments plus 2 videos must give 11
  // in both.
  const auto saved = rig.retention().RetrieveLocalData();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->watchedRewardedAdCount, 11);

  // With no interstitials the 50th video is the 50th ad.
  while (Watched(rig) < 49) rig.retention().IncrementWatchedRewardedAdCount();
  const size_t tokensBefore = AttributionTokens(rig).size();
  from = game.services().analytics.recorded.size();
  watchOne();
  // Held in a local because the range below needs both iterators from one vector; two calls to the
  // helper would return two different ones.
  const auto tokens = AttributionTokens(rig);
  EXPECT_EQ(std::vector<std::string>(tokens.begin() + static_cast<long>(tokensBefore), tokens.end()),
            (std::vector<std::string>{"gxd6nc", "ujzde8"}));  // ADJUST_EVENT_50_ADS_WATCHED first
  EXPECT_EQ(eventsSince(from), (std::vector<std::string>{"video_ad_view_50", "video_ad_view"}));
}

// The first character decides: "0111" counts as refused although the later purposes are granted,
// while "1" or a missing key counts as consent.
TEST(RewardedVideo, OnlyAStoredRefusalOfTheFirstPurposeCountsAsNotConsented) {
  DialogsRig rig;
  auto& preferences = rig.game().engine().preferences();
  struct Case {
    const char* stored;  // nullptr: no such key
    bool consented;
  };
  for (const Case& c : {Case{nullptr, true}, Case{"", true}, Case{"0111", false}, Case{"1", true}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    if (c.stored)
      preferences.SetString("IABTCF_PurposeConsents", c.stored);
    else
      preferences.DeleteKey("IABTCF_PurposeConsents");
    EXPECT_EQ(rig.main().adsManager->CheckIfUserConsented(), c.consented);
  }
}

// The stand-in video on screen, through the real scene: a watch-video button plays it, the
// countdown earns the reward, the close button ends it; closed earlier, nothing is credited.
TEST(RewardedVideo, TheStandInVideoCreditsItsRewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    int adsType;
    bool watchToEnd;
  };
  // A new rig for each case keeps the recordings separate, so an event logged by a watched video
  // can't satisfy the check of one closed early.
  for (const Case c : {Case{kAppLovinMax, true}, Case{kAppLovinMax, false}, Case{kGoogleMobileAds, true},
                       Case{kGoogleMobileAds, false}}) {
    SCOPED_TRACE(std::string(c.adsType == kAppLovinMax ? "AppLovin MAX" : "Google Mobile Ads") +
                 (c.watchToEnd ? ", watched" : ", closed early"));
    DialogsRigOptions options = VideosOn(c.adsType);
    // With a length of 5 seconds, the watched case steps 1 + 4.5 = 5.5 seconds and passes the end,
    // while the early close comes after about 2.
    options.settings.push_back({"ads.videoSeconds", 5});
    DialogsRig rig(options);
    auto& shell = rig.game().shell();
    shell.ShowVideosOnScreen();
    ASSERT_TRUE(StepUntilReady(rig));
    const auto& def = rig.Category(61);
    const std::string lang = rig.lang();
    rig.retention().SetProgressionIsReset(def.key, true, lang);
    auto& m = rig.dialogs();
    m.ShowProgResetDialog(def, false);
    ASSERT_TRUE(rig.StepUntilShown(*m.progResetDialog));
    const int64_t watched = Watched(rig);
    const size_t revenues = rig.game().services().attribution.adRevenues.size();

    ASSERT_TRUE(rig.Tap("ProgResetDialog/WatchVideoButton"));
    auto* overlay = shell.videoOverlay();
    ASSERT_TRUE(rig.harness().StepUntil([&] { return overlay->isPlaying(); }, 10));
    rig.StepSeconds(1);
    if (c.adsType == kAppLovinMax && c.watchToEnd) rig.Picture("stand-in-video");
    // The video keeps every touch from the dialog beneath.
    EXPECT_TRUE(rig.Tap("ProgResetDialog/ExitButton"));
    // The tap reports success even though the dialog doesn't react, so the proof is that the
    // dialog is still showing two frames later.
    rig.harness().Step(2);
    EXPECT_TRUE(m.progResetDialog->isShowing);
    EXPECT_TRUE(rig.main().adsManager->isShowingRewardedAd);

    rig.StepSeconds(c.watchToEnd ? 4.5 : 1);
    ASSERT_TRUE(rig.harness().Tap(std::string(Platform::LocalVideoOverlay::kRootName) + "/Backdrop/CloseButton"));
    rig.harness().Step(3);
    EXPECT_FALSE(overlay->isPlaying());
    EXPECT_FALSE(rig.main().adsManager->isShowingRewardedAd);
    const auto& analytics = rig.game().services().analytics.recorded;
    const auto logged = [&](const std::string& name) {
      return std::any_of(analytics.begin(), analytics.end(), [&](const auto& e) { return e.name == name; });
    };
    // Impression and revenue are reported for an early close too, as they depend on the video
    // being shown and not on the reward.
    EXPECT_TRUE(logged("ad_impression"));
    EXPECT_EQ(rig.game().services().attribution.adRevenues.size(), revenues + 1);
    if (!c.watchToEnd) {
      EXPECT_EQ(Watched(rig), watched);
      EXPECT_FALSE(logged("video_ad_view"));
      EXPECT_EQ(rig.retention().GetProgressionLevelNum(def.key, lang), 61);
      EXPECT_TRUE(m.progResetDialog->isShowing);
      continue;
    }
    EXPECT_EQ(Watched(rig), watched + 1);
    EXPECT_EQ(rig.retention().RetrieveLocalData()->watchedRewardedAdCount, watched + 1);
    EXPECT_TRUE(logged("video_ad_view"));
    ASSERT_TRUE(rig.StepUntilClosed());
    // The reward moves the progression from level 61 to 31; after an early close it is still 61.
    EXPECT_EQ(rig.retention().GetProgressionLevelNum(def.key, lang), 31);
  }
}
