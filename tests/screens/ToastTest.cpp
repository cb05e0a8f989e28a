// The highlighter toast: its places, the slide in and out over the cover, the watch-video
// button following the videos' availability, and the reward, played by taps.
#include <gtest/gtest.h>

#include <string>

#include "core/GameHarness.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/services/ShellServices.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/HighlighterToast.h"
#include "screens/ToastsScreenManager.h"
#include "services/AdsManager.h"
#include "support/CloudGame.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Screens::HighlighterToast;
using Screens::ToastsScreenManager;

// Boots the game to the lobby with the rewarded video either available or not, then hands the
// tests the toast and the screen that holds it.
class Toast : public ::testing::Test {
 protected:
  // TEST_F builds the fixture without arguments, so the default gives a ready video and a derived
  // fixture passes false. The setting goes into the game's constructor and is therefore in place
  // before Start.
  explicit Toast(bool isVideoReady = true) : game(GameSettings({{"ads.rewardedAdAvailable", isVideoReady}})) {}
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    game.StepSeconds(1.5);  // the videos load a second after the lobby shows
    toasts = main->toastsScreenManager;
    toast = toasts->highlighterToast;
    // Stops here if the toast is missing, since every test below dereferences the pointer.
    ASSERT_NE(toast, nullptr);
  }
  // 0.4 s is enough for the slide to finish, and with it the time in which taps are ignored.
  void ShowAndSettle() {
    toasts->ShowHighlighterToast();
    game.StepSeconds(0.4);
  }
  // The rewarded-video stand-in of the default network.
  Platform::LocalAdSdk& videos() { return game.shell().appLovinMax; }
  // Taps by path through the user interface instead of calling the handler, so the button must
  // really be reachable. The result is false if the tap did not land.
  bool TapIn(const char* part) {
    return game.harness().Tap(std::string("CanvasUI/ToastsScreen/SafeArea/HighlighterToast/") + part);
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  ToastsScreenManager* toasts = nullptr;
  HighlighterToast* toast = nullptr;
};

// The y axis has its zero in the middle of the screen, so the lower edge is at -2560 / 2 = -1280.
// The hidden place is another 360 lower, at -1640, where a toast 720 units high and centred on
// that point has its top right at the edge. The shown place, -768, is 512 units above the edge.
TEST_F(Toast, SlidesFromBelowTheScreenToItsPlaceAndBack) {
  // 2560 units high, a safe area of the whole screen.
  EXPECT_FLOAT_EQ(toasts->toastBaseHiddenYPos, -1280);
  EXPECT_FLOAT_EQ(toasts->toastBaseShownYPos, -768);
  EXPECT_FLOAT_EQ(toast->hiddenPos.y, -1280 - 720.0f / 2);
  EXPECT_FLOAT_EQ(toast->shownPos.y, -768);
  EXPECT_FALSE(toasts->gameObject().activeSelf());

  toasts->ShowHighlighterToast();
  // Set inside the call, before any frame has run. Taps that arrive at once are refused because of
  // it.
  EXPECT_TRUE(toast->isTransitioning);
  game.StepSeconds(0.4);
  EXPECT_TRUE(toast->isShowing);
  EXPECT_FALSE(toast->isTransitioning);
  // Compared for equality, so the slide must end exactly on its place and not merely near it. The
  // alpha of the cover is allowed a small tolerance.
  EXPECT_EQ(toast->rectTransform->anchoredPosition, toast->shownPos);
  EXPECT_NEAR(toasts->coverImage->color.a, ToastsScreenManager::COVER_ALPHA, 1e-3);
  EXPECT_EQ(game.harness().audio().PlayedClips().back(), "Sounds/toastShow.wav");
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("toast-watch-usable.png")));

  ASSERT_TRUE(TapIn("ExitButton"));
  game.StepSeconds(0.4);
  // After the slide out the whole toasts screen is switched off, its cover included, and the toast
  // is back at its starting place for the next show.
  EXPECT_FALSE(toasts->gameObject().activeSelf());
  EXPECT_FALSE(toasts->isShowing);
  EXPECT_EQ(toast->rectTransform->anchoredPosition, toast->hiddenPos);
}

TEST_F(Toast, MessageAndRewardAreRemoteValues) {
  ShowAndSettle();
  EXPECT_EQ(toast->messageText->text, "");
  EXPECT_EQ(toast->rewardCount, 3);
  // The watch button and the close button are checked as opposites: here the first is up and the
  // second is hidden.
  EXPECT_TRUE(toast->watchAdButton->gameObject().activeSelf());
  EXPECT_FALSE(toast->closeButton->activeSelf());
}

TEST_F(Toast, WatchButtonFollowsTheVideosWhileUp) {
  ShowAndSettle();
  EXPECT_TRUE(toast->isWatchAdButtonInteractable);
  EXPECT_EQ(toast->watchAdButtonImage->color, HighlighterToast::USABLE_COLOR);
  // The change is reported straight to the screen, and the colour has to follow within the call,
  // with no frame between.
  toasts->OnRAAvailabilityChanged(false);
  EXPECT_EQ(toast->watchAdButtonImage->color, HighlighterToast::UNUSABLE_COLOR);
  // Drawn, the greyed button is the grey RGB (105, 105, 105) itself, not a tint over coloured art.
  game.harness().Step();
  // The point is 40 units in from the left end of the button. It is taken from the button's own
  // space to the world and then to the screen, which is where pixels are read.
  const auto& button = toast->watchAdButtonImage->rectTransform();
  const Platform::Vec2 face = button.transform().LocalToWorld().Apply({button.rect().x + 40, 0});
  const Platform::Color drawn = game.harness().PixelAt(game.harness().ToScreen(face));
  // Channels run from 0 to 1, so they are scaled to 255 before the comparison. The tolerance is 8
  // steps.
  EXPECT_NEAR(drawn.r * 255, 105, 8);
  EXPECT_NEAR(drawn.g * 255, 105, 8);
  EXPECT_NEAR(drawn.b * 255, 105, 8);
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("toast-watch-greyed.png")));
  toasts->OnRAAvailabilityChanged(true);
  EXPECT_EQ(toast->watchAdButtonImage->color, HighlighterToast::USABLE_COLOR);
  // Once the toast has gone, the button no longer follows.
  toasts->HideHighlighterToast();
  game.StepSeconds(0.4);
  toasts->OnRAAvailabilityChanged(false);
  EXPECT_EQ(toast->watchAdButtonImage->color, HighlighterToast::USABLE_COLOR);
}

// The failure comes first and the reward second on the same open toast, so a failed video must
// leave the button ready for another try.
TEST_F(Toast, RewardGrantsTheHighlightersAndAFailureKeepsTheToast) {
  ShowAndSettle();
  // Later counts are compared with this one, so the test does not depend on the balance a new game
  // starts with.
  const int before = main->retentionManager->GetHighlighterCount();
  // The outcome is set before the tap, because the tap is what starts the video.
  videos().videoEnd = Platform::RewardedAdEnd::Failed;
  ASSERT_TRUE(TapIn("WatchAdButton"));
  game.StepSeconds(0.4);
  EXPECT_TRUE(toast->isShowing) << "a failed video leaves the toast open";
  EXPECT_EQ(main->retentionManager->GetHighlighterCount(), before);

  videos().videoEnd = Platform::RewardedAdEnd::Rewarded;
  ASSERT_TRUE(TapIn("WatchAdButton"));
  game.StepSeconds(0.4);
  EXPECT_EQ(main->retentionManager->GetHighlighterCount(), before + 3);
  EXPECT_FALSE(main->gameScreenManager->isWatchedRewardedAd) << "a video watched over the lobby belongs to no game";
  EXPECT_FALSE(toasts->gameObject().activeSelf());
  // The counter in the header must show the new balance too, without a visit to another screen.
  auto* counter = main->navScreenManager->gameObject().FindChild("SafeArea/Header/InfoButtons/Highlighter/Text");
  EXPECT_EQ(counter->GetComponent<Platform::Text>()->text, std::to_string(before + 3));
}

TEST(ToastSignedIn, TheRewardIsSavedLocallyAndSentToTheCloudCopy) {
  constexpr int64_t savedAt = 1767000000;
  CloudGame cloud({{"ads.rewardedAdAvailable", true}});
  // The cloud copy and the local state start with the same time and the same balance of 10, so
  // neither is ahead of the other. Any later difference comes from the reward: 10 + 3 = 13.
  cloud.server().SetCloudCopy("u1", "g", Platform::Json{{"hints", 10}, {"lastUpdatedtime", savedAt}});
  ASSERT_TRUE(cloud.StartToLobby(SignedInState(savedAt, 10)));
  auto& game = cloud.game();
  const auto step = [&] { game.harness().Step(); };
  EndTutorial(game.main());
  game.StepSeconds(1.5);  // the videos load a second after the lobby shows
  // Saves made during the start are forgotten here, so the one request awaited below belongs to
  // the reward.
  cloud.server().ClearRequests();
  game.main().toastsScreenManager->ShowHighlighterToast();
  game.StepSeconds(0.4);
  game.shell().appLovinMax.videoEnd = Platform::RewardedAdEnd::Rewarded;
  ASSERT_TRUE(game.harness().Tap("CanvasUI/ToastsScreen/SafeArea/HighlighterToast/WatchAdButton"));
  ASSERT_TRUE(StepUntilReal(step, [&] { return cloud.RequestsTo("/saveData").size() == 1; }))
      << "the reward asks for the cloud copy";
  // The arrival of the request and the change of the copy are awaited one after the other, as the
  // first does not prove the second. A missing "hints" reads as 0 and keeps the wait going.
  ASSERT_TRUE(StepUntilReal(step, [&] { return cloud.server().CloudCopy("u1", "g").value("hints", 0) == 13; }));
  EXPECT_EQ(cloud.SavedState().value("highlighterCount", 0), 13);

  game.Stop();
  // Started without a state this time, so the balance can only come from what the first run saved.
  ASSERT_TRUE(cloud.StartToLobby());
  EXPECT_EQ(cloud.retention().GetHighlighterCount(), 13) << "the next start reads the balance";
}

// The counterpart of the lobby case: the same reward sets the flag when the screen state is GAME.
// The state is set directly, without a visit to the game screen.
TEST_F(Toast, AVideoWatchedOverTheGameScreenIsNotedForTheGame) {
  main->navScreenManager->SetScreenState(Core::Constants::ScreenState::GAME);
  ShowAndSettle();
  videos().videoEnd = Platform::RewardedAdEnd::Rewarded;
  ASSERT_TRUE(TapIn("WatchAdButton"));
  game.StepSeconds(0.4);
  EXPECT_TRUE(main->gameScreenManager->isWatchedRewardedAd);
}

TEST_F(Toast, TapsDuringTheSlideOrAVideoAreIgnored) {
  // No step follows, so the slide is still running when the two handlers are called. They are
  // called directly, since the point is their own refusal and not whether a tap could land.
  toasts->ShowHighlighterToast();
  const int shows = videos().showCount;
  toast->OnWatchAdButtonClicked();
  toast->OnExitButtonClicked();
  game.StepSeconds(0.4);
  EXPECT_TRUE(toast->isShowing);
  EXPECT_EQ(videos().showCount, shows) << "no video was asked for";

  // Stands for a video that is playing, without starting one. The slide is over by now, so this
  // flag is the only reason left for the handlers to do nothing.
  main->adsManager->isShowingRewardedAd = true;
  toast->OnExitButtonClicked();
  toast->OnWatchAdButtonClicked();
  game.StepSeconds(0.4);
  EXPECT_TRUE(toast->isShowing);
  main->adsManager->isShowingRewardedAd = false;
}

// The same game with no rewarded video to offer.
class ToastWithoutVideos : public Toast {
 protected:
  ToastWithoutVideos() : Toast(false) {}
};

TEST_F(ToastWithoutVideos, WatchButtonIsGreyedAndAsksForNothing) {
  ShowAndSettle();
  EXPECT_EQ(toast->watchAdButtonImage->color, HighlighterToast::UNUSABLE_COLOR);
  const int shows = videos().showCount;
  // The tap still lands on the greyed button. It is the handler that declines, so no video is
  // shown and the toast stays open.
  ASSERT_TRUE(TapIn("WatchAdButton"));
  EXPECT_EQ(videos().showCount, shows);
  EXPECT_TRUE(toast->isShowing);
}

}  // namespace
}  // namespace Tessarine::Tests
