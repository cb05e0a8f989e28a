// The watch-video buttons of the highlighter dialogs: the colour each shows without a video and
// with one, and the placement its video is asked with, by taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "DialogsRig.h"
#include "platform/ui/Image.h"
#include "services/AdsManager.h"

namespace Tessarine::Tests {
namespace {

// Each row builds its own rig, so a video loaded or watched for one dialog cannot affect the next.
TEST(HighlighterVideoButtons, EachDialogHasItsColoursAndAsksForItsPlacement) {
  struct Case {
    const char* dialog;
    // A callable, because the dialogs open with different arguments.
    std::function<void(DialogsScreen::DialogsScreenManager&)> open;
    Platform::Color enabled;
    const char* placement;
  };
  const Case cases[] = {
      {"FreeHintsDialog", [](auto& m) { m.ShowFreeHintsDialog(); }, Platform::Color::FromBytes(254, 221, 36),
       "FREE_HIGHLIGHTERS"},
      {"OutOfHighlightsDialog", [](auto& m) { m.ShowOutOfHighlightsDialog(); }, Platform::Color::FromBytes(254, 221, 36),
       "FREE_HIGHLIGHTER"},
      {"EarnHighlighterDialog", [](auto& m) { m.ShowEarnHighlighterDialog(2, true); },
       Platform::Color::FromBytes(171, 58, 243), "BANNER_HIGHLIGHTER_DOUBLE"},
  };
  const Platform::Color grey = Platform::Color::FromBytes(105, 105, 105);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    DialogsRigOptions o;
    // Options are read when the rig is built, so this has to be added before that.
    o.settings.push_back({"ads.rewardedAdAvailable", true});
    DialogsRig rig(o);
    auto& ads = *rig.main().adsManager;
    rig.videos().answers.Hold();  // no video is ready until the test lets the load end
    c.open(rig.dialogs());
    auto* dialog = rig.dialogs().FindDialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    auto* button = rig.Find(std::string(c.dialog) + "/WatchAdButton");
    ASSERT_NE(button, nullptr);
    // Kept as a reference, so the later colour check sees the same image after it has been
    // repainted.
    auto& image = *button->GetComponent<Platform::Image>();
    ASSERT_FALSE(ads.CheckIfRewardedAdReady());
    EXPECT_EQ(image.color, grey);
    rig.videos().answers.Release();
    ASSERT_TRUE(rig.harness().StepUntil([&] { return ads.CheckIfRewardedAdReady(); }, 200));
    // The ads manager turns ready first; one more frame lets the button take its colour from that.
    rig.harness().Step();
    EXPECT_EQ(image.color, c.enabled);
    ASSERT_TRUE(rig.Tap(std::string(c.dialog) + "/WatchAdButton"));
    ASSERT_TRUE(rig.StepUntilClosed());
    // The loop keeps the last matching event, which is the one from this tap.
    const Platform::AnalyticsRecord* watched = nullptr;
    for (const auto& e : rig.game().services().analytics.recorded)
      if (e.name == "video_ad_view") watched = &e;
    ASSERT_NE(watched, nullptr);
    ASSERT_FALSE(watched->parameters.empty());
    // The placement is the first parameter. Two of the expected names differ only in a final S, so
    // swapped dialogs would show here.
    EXPECT_EQ(std::get<std::string>(watched->parameters[0].second), c.placement);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
