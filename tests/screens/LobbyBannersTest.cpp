// The lobby's banner strip and feature row, played through the running game on the virtual
// clock: swipes and their snap, the auto-advance and what holds it, the countdowns, the
// video and rotation banners' actions, and the feature buttons' states.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/MultiplayerDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/services/AdNetwork.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NuLobbyBanner.h"
#include "screens/NuLobbyBannerTable.h"
#include "screens/NuLobbyFeatureButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdsManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::NuLobbyBannerType;
using Core::Constants::NuLobbyFeatureButtonType;
using Screens::NuLobby::Banner;
using Screens::NuLobby::FeatureButton;
using Screens::NuLobbyScreenManager;

// Page n is in view when the content's x is -n * PITCH, so the tests read and write every scroll
// position as a multiple of this.
constexpr float PITCH = NuLobbyScreenManager::BANNER_PITCH;

// Fixture over one running game, stopped on its lobby. The remote values are written by the
// constructor and the game is started in SetUp, so a derived fixture that needs other remote
// values has to hand them to the constructor.
class LobbyBanners : public ::testing::Test {
 protected:
  // Takes the remote values by copy because it adds to them before writing the file. With no
  // argument the file holds just the one member set below, and the timers keep their built-in
  // minutes.
  explicit LobbyBanners(Platform::Json remote = Platform::Json::object())
      : game(GameSettings({{"ads.rewardedAdAvailable", true}})) {
    // Set after the caller's values, so a derived fixture that passes its own ads_type has it
    // overwritten.
    remote["ads_type"] = 1;
    WriteFile(game.harness().dataDir() / "remote-config-values.json", remote.dump());
  }
  // A failed assertion here ends the set-up and gtest skips the test's body, so a body can count
  // on main and lobby being set.
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    ClearLobbyEntryCauses(retention());
    EndTutorial(*main);
    lobby = main->nuLobbyScreenManager;
    // Time for the first videos to load. It also uses up part of the first auto-advance period, so
    // a test that times the advance must start from the lobby's own timestamp and not from its
    // first line.
    game.StepSeconds(1.5);
  }

  Testing::Harness& h() { return game.harness(); }
  Retention::RetentionManager& retention() { return *main->retentionManager; }
  std::string lang() { return retention().GetLangCode(); }
  // Gives null when the strip has no banner of the type. Most callers use the result unchecked, so
  // a type taken out of the strip would crash those tests instead of failing an expectation.
  Banner* BannerOf(NuLobbyBannerType type) {
    for (Banner* b : lobby->bannerArray)
      if (b->type == type) return b;
    return nullptr;
  }
  FeatureButton* FeatureOf(NuLobbyFeatureButtonType type) {
    for (FeatureButton* b : lobby->featureButtonArray)
      if (b->type == type) return b;
    return nullptr;
  }
  // The page a banner sits on among the shown ones.
  int PageOf(NuLobbyBannerType type) {
    // Counts the active banners ahead of the wanted one, since a hidden banner takes up no page. A
    // hidden banner still gets a number, that of the next shown page, so ask for shown banners; -1
    // means the type is not in the strip at all.
    int page = 0;
    for (Banner* b : lobby->bannerArray) {
      if (b->type == type) return page;
      if (b->gameObject().activeSelf()) ++page;
    }
    return -1;
  }
  // Zero on the first page and more negative with each page after it.
  float ContentX() { return lobby->bannersContentRT->anchoredPosition.x; }
  // Brings a banner's page into view, as the player's swipes would.
  void ShowPage(int page) {
    // The index, the content's offset and the dots must be changed together, or the strip would
    // stand on one page while the lobby counts from another. Restarting the auto-advance clock
    // gives the caller a full ten seconds before the page turns by itself.
    lobby->bannersCurrentIndex = page;
    lobby->bannersContentRT->SetAnchoredPosition({-page * PITCH, 0});
    lobby->SetBannersLastAutoScrollTimeToNow();
    lobby->UpdateBannerPageNodes(false);
    game.StepSeconds(0.1);
  }
  // Reads as empty for a banner that has no countdown text, so a search in it fails the
  // expectation and does not crash.
  std::string Countdown(Banner* b) { return b->availableTimeText ? b->availableTimeText->text : ""; }
  // The tap goes to the button's place on the screen, so the banner's page has to be brought into
  // view first. A closed button can be tapped this way too, which is how the tests show that
  // nothing happens.
  void TapAction(Banner* b) {
    ShowPage(PageOf(b->type));
    h().Tap(h().CentreOf(b->actionButton->gameObject()));
    game.StepSeconds(0.1);
  }
  // Picks the ad SDK the running game really uses, so that setting videoEnd on it decides how the
  // next video ends, whichever manager type the remote values led to.
  Platform::LocalAdSdk& Videos() {
    if (main->adsManager->adManagerType == Core::Constants::AdManagerType::APP_LOVIN_MAX) return game.shell().appLovinMax;
    return game.shell().googleMobileAds;
  }
  bool StepUntilVideoReady() {
    return h().StepUntil([&] { return main->adsManager->CheckIfRewardedAdReady(); }, 600);
  }

  // Owns everything the two pointers below refer to; both are filled in by SetUp and hold for this
  // one start of the game.
  GameHarness game;
  Core::MainManager* main = nullptr;
  NuLobbyScreenManager* lobby = nullptr;
};

TEST_F(LobbyBanners, StripHoldsTheOfferPagesWithADotEach) {
  // The native-ad page the ad service never fills stays hidden.
  std::vector<NuLobbyBannerType> shown;
  // Collected in the strip's order, so the comparison below checks the order of the pages as well
  // as which ones are shown.
  for (Banner* b : lobby->bannerArray)
    if (b->gameObject().activeSelf()) shown.push_back(b->type);
  const std::vector<NuLobbyBannerType> expected = {
      NuLobbyBannerType::QUICK_MATCH,   NuLobbyBannerType::BINGO,          NuLobbyBannerType::FREE_HIGHLIGHTERS,
      NuLobbyBannerType::FREE_KEY,      NuLobbyBannerType::FREE_PRESENT,   NuLobbyBannerType::CHALLENGE_CATEGORY,
      NuLobbyBannerType::DOUBLE_REWARDS, NuLobbyBannerType::CHEST_ROOM};
  ASSERT_TRUE(main->bingoScreenManager->GetIsBingoEnabled());
  EXPECT_EQ(shown, expected);
  // The index of the last page, not a count: eight shown pages give 7.
  EXPECT_EQ(lobby->bannersMaxIndex, 7);
  ASSERT_EQ(lobby->bannerPageNodesList.size(), 8u);
  EXPECT_TRUE(lobby->bannerPageNodesList[0]->isCurrent);
  EXPECT_FALSE(lobby->bannerImmersiveAd->gameObject().activeSelf());
  EXPECT_FALSE(lobby->categoryImmersiveAd->activeSelf());
  // Each shown page sits one pitch after the one before.
  float x = -1;
  for (Banner* b : lobby->bannerArray) {
    // Hidden banners are passed over without resetting x, so a gap left in the strip by a hidden
    // page would show up as a step of two pitches.
    if (!b->gameObject().activeSelf()) continue;
    const float bx = b->gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x;
    // The starting -1 means no page has been seen yet, so the first shown page is just recorded
    // and comparing begins with the second.
    if (x >= 0) {
      EXPECT_FLOAT_EQ(bx - x, PITCH);
    }
    x = bx;
  }
}

TEST_F(LobbyBanners, CountdownReadsHoursUpToADayThenDaysRoundedUp) {
  const Banner* b = BannerOf(NuLobbyBannerType::FREE_KEY);
  // The expected word comes from the language table, with the space that parts it from the number,
  // so the cases hold whatever the table says.
  const std::string days = " " + main->assetsManager->GetLangString("misc-days", lang());
  const std::pair<int64_t, std::string> cases[] = {
      {-5, "00:00:00"},          {0, "00:00:00"},           {59, "00:00:59"},          {3661, "01:01:01"},
      {86399, "23:59:59"},       {86400, "24:00:00"},       {86401, "2" + days},       {172800, "2" + days},
      {172801, "3" + days},      {259200, "3" + days},      {int64_t{1} << 40, std::to_string((int64_t{1} << 40) / 86400 + 1) + days},
  };
  // Exactly one day still reads as hours; one second more rounds up to 2 days. The last case needs
  // 64 bits: 2^40 seconds is 12725829 whole days and 2176 seconds, so it must read 12725830 days.
  for (const auto& [seconds, text] : cases) EXPECT_EQ(b->SecondsToTimeString(seconds), text) << seconds;
}

// At a speed of 1000 or more the strip turns one page from where the drag began, forward for a
// negative velocity. Below that it goes to the page nearest the content's offset. Either way the
// result is held between the first page and the last.
TEST_F(LobbyBanners, SnapTargetsFollowVelocityNearestPageAndEnds) {
  struct Case {
    int startPage;
    float x;  // content x at the release
    float velocity;
    int page;
  };
  // The pairs at 999 and 1000 fix the threshold on both sides. Exact halves go to the even page:
  // 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2, while 2.6 gives 3. Offsets past the ends, 400 and
  // -8.4 pitches, come back to pages 0 and 7.
  const Case cases[] = {
      {1, -PITCH, -999, 1},         {1, -PITCH, -1000, 2},        {1, -PITCH, 999, 1},
      {1, -PITCH, 1000, 0},         {0, 0, 5000, 0},              {7, -7 * PITCH, -5000, 7},
      {0, -0.5f * PITCH, 0, 0},     {1, -1.5f * PITCH, 0, 2},     {2, -2.5f * PITCH, 0, 2},
      {3, -2.6f * PITCH, 0, 3},     {0, 400, 0, 0},               {7, -8.4f * PITCH, 0, 7},
  };
  auto* scroll = lobby->bannersScrollRect;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " at " + std::to_string(c.velocity));
    // Just the offset is set, not bannersCurrentIndex. The sixth case begins on page 7 while the
    // index is still 0 from the case before, so it passes only if the start page is read from the
    // offset.
    lobby->bannersContentRT->SetAnchoredPosition({c.startPage * -PITCH, 0});
    lobby->OnBannersScrollBeginDrag();
    // Moved after the drag has begun, so the start page and the release offset can differ, as they
    // do under a finger.
    lobby->bannersContentRT->SetAnchoredPosition({c.x, 0});
    scroll->velocity = {c.velocity, 0};
    lobby->OnBannersScrollEndDrag(false);
    EXPECT_EQ(lobby->bannersCurrentIndex, c.page);
    // Speed left over from the swipe would go on moving the content against the snap.
    EXPECT_EQ(scroll->velocity.x, 0);
    // Long enough for the snap to finish, so the offset is read at rest.
    game.StepSeconds(0.3);
    EXPECT_NEAR(ContentX(), -c.page * PITCH, 0.5);
    EXPECT_TRUE(lobby->bannerPageNodesList[static_cast<size_t>(c.page)]->isCurrent);
  }
}

TEST_F(LobbyBanners, NoShownPageKeepsTheStripOnPageZero) {
  for (Banner* b : lobby->bannerArray) b->SetVisible(false);
  lobby->UpdateBannerPageNodes(true);
  // With no page shown the last index falls to -1. The rest of the test checks that neither a
  // swipe nor the timer carries that -1, or a page past it, into the current index.
  EXPECT_EQ(lobby->bannersMaxIndex, -1);
  EXPECT_TRUE(lobby->bannerPageNodesList.empty());
  lobby->bannersContentRT->SetAnchoredPosition({-PITCH, 0});
  lobby->OnBannersScrollBeginDrag();
  // Well over the 1000 that turns a page, so only the lack of pages can hold the index at 0.
  lobby->bannersScrollRect->velocity = {-4000, 0};
  lobby->OnBannersScrollEndDrag(false);
  EXPECT_EQ(lobby->bannersCurrentIndex, 0);
  // Runs past the ten seconds of the auto-advance, whose wrap must also cope with a last index of
  // -1.
  game.StepSeconds(11);
  EXPECT_EQ(lobby->bannersCurrentIndex, 0);
}

TEST_F(LobbyBanners, FastSwipeTurnsOnePageAndASlowDragSnapsBack) {
  const Platform::Vec2 centre = h().CentreOf(lobby->bannersScrollRect->gameObject());
  // Offsets in the strip's own units, turned into world units as touches are given.
  const Platform::Mat3 toWorld = lobby->bannersContentRT->transform().LocalToWorld();
  // The world length of one strip unit. Taking the difference of two mapped points cancels the
  // strip's own position, which would otherwise be part of the number.
  const float unit = toWorld.Apply({1, 0}).x - toWorld.Apply({0, 0}).x;
  const Platform::Vec2 left{centre.x - 400 * unit, centre.y};
  // Few steps over 400 units make the release fast enough to turn a page, so this checks the
  // velocity that real touches produce, where the table test sets it by hand.
  h().Drag(centre, left, 3);
  game.StepSeconds(0.3);
  EXPECT_EQ(lobby->bannersCurrentIndex, 1);
  EXPECT_NEAR(ContentX(), -PITCH, 0.5);
  EXPECT_TRUE(lobby->bannerPageNodesList[1]->isCurrent);
  EXPECT_FALSE(lobby->bannerPageNodesList[0]->isCurrent);

  // A short slow drag, held still before the release: back to the nearest page.
  h().Press(centre);
  // Pulls the strip 200 units to the right, towards page 0, in ten moves of 20.
  for (int i = 1; i <= 10; ++i) h().MoveTo({centre.x + 20.0f * unit * static_cast<float>(i), centre.y});
  // Moves that stay in place let the measured speed die away before the release, so the nearest
  // page decides and not the velocity. Without them the drag could count as a swipe back to page
  // 0.
  for (int i = 0; i < 20; ++i) h().MoveTo({centre.x + 200 * unit, centre.y});
  h().Release({centre.x + 200 * unit, centre.y});
  game.StepSeconds(0.3);
  EXPECT_EQ(lobby->bannersCurrentIndex, 1);
  EXPECT_NEAR(ContentX(), -PITCH, 0.5);
}

TEST_F(LobbyBanners, AutoAdvanceTurnsEveryTenSecondsWrapsAndHolds) {
  ASSERT_EQ(lobby->bannersCurrentIndex, 0);
  // Measured from the lobby's own timestamp, because SetUp has already let part of the ten seconds
  // go by.
  const double start = lobby->bannersLastAutoScrollTime;
  ASSERT_TRUE(h().StepUntil([&] { return lobby->bannersCurrentIndex == 1; }, 60 * 12));
  EXPECT_NEAR(game.Now() - start, 10, 0.1);
  game.StepSeconds(0.3);
  EXPECT_NEAR(ContentX(), -PITCH, 0.5);

  // From the last page to the first.
  ShowPage(lobby->bannersMaxIndex);
  // Ten seconds for the advance and the rest for the snap, so that the offset below is read at
  // rest.
  game.StepSeconds(10.3);
  EXPECT_EQ(lobby->bannersCurrentIndex, 0);
  EXPECT_NEAR(ContentX(), 0, 0.5);

  // A showing dialog holds it, and restarts its ten seconds.
  main->dialogsScreenManager->isShowing = true;
  // Longer than a whole period, so the page would have turned had the dialog not held it.
  game.StepSeconds(10.5);
  EXPECT_EQ(lobby->bannersCurrentIndex, 0);
  main->dialogsScreenManager->isShowing = false;
  // More than fifteen seconds have passed since the last turn, yet the page stays: the ten seconds
  // count from the end of the hold and are not made up at once. The next 5.5 seconds complete
  // them.
  game.StepSeconds(5);
  EXPECT_EQ(lobby->bannersCurrentIndex, 0);
  game.StepSeconds(5.5);
  EXPECT_EQ(lobby->bannersCurrentIndex, 1);

  // So does a finger on the strip.
  const Platform::Vec2 centre = h().CentreOf(lobby->bannersScrollRect->gameObject());
  h().Press(centre);
  // Moves are needed after the press for the strip to take it as a drag, which is what
  // isDraggingBanner records.
  h().MoveTo({centre.x - 40, centre.y});
  h().MoveTo({centre.x - 60, centre.y});
  EXPECT_TRUE(lobby->isDraggingBanner);
  // The finger rests for these eleven seconds. The hold depends on the drag being open, not on the
  // strip moving.
  game.StepSeconds(11);
  EXPECT_EQ(lobby->bannersCurrentIndex, 1);
  h().Release({centre.x - 60, centre.y});
  EXPECT_FALSE(lobby->isDraggingBanner);
}

TEST_F(LobbyBanners, VideoBannerGivesItsRewardOnlyWhenTheVideoRewards) {
  // The reward, the cooldown and the event belong together: all three come with a video that ends
  // in Rewarded, and none with one that fails or is closed early.
  Banner* key = BannerOf(NuLobbyBannerType::FREE_KEY);
  ASSERT_TRUE(StepUntilVideoReady());
  // The banners refresh about once a second, so a step of 1.1 seconds is used in these tests
  // wherever a banner must catch up with changed state.
  game.StepSeconds(1.1);
  EXPECT_TRUE(key->isEnabled);
  EXPECT_TRUE(key->actionButton->interactable);
  EXPECT_FALSE(key->availableTimeGO->activeSelf());
  const int keys = retention().GetKeyCount();
  for (Platform::RewardedAdEnd end : {Platform::RewardedAdEnd::Failed, Platform::RewardedAdEnd::Closed}) {
    Videos().videoEnd = end;
    TapAction(key);
    game.StepSeconds(0.5);
    EXPECT_EQ(retention().GetKeyCount(), keys);
    // Zero seconds left means the banner is still open, so a player whose video failed can try
    // again.
    EXPECT_EQ(retention().GetBannerFreeKeyAvailableRemainingSeconds(), 0);
    EXPECT_EQ(game.CountEvents("free_key_watched"), 0);
    // The next video has to be loaded before the next round's tap; on a closed button the tap
    // would do nothing and the round would pass without testing its ending.
    ASSERT_TRUE(StepUntilVideoReady());
  }
  Videos().videoEnd = Platform::RewardedAdEnd::Rewarded;
  TapAction(key);
  game.StepSeconds(0.5);
  EXPECT_EQ(retention().GetKeyCount(), keys + 1);
  // Exactly one, which also covers the two earlier rounds.
  EXPECT_EQ(game.CountEvents("free_key_watched"), 1);
  // The remote timer's minutes, 1440 by default.
  EXPECT_NEAR(retention().GetBannerFreeKeyAvailableRemainingSeconds(), 1440 * 60, 2);
  EXPECT_TRUE(main->dialogsScreenManager->isShowing);
  game.StepSeconds(1.1);
  EXPECT_FALSE(key->isEnabled);
  EXPECT_FALSE(key->actionButton->interactable);
  EXPECT_TRUE(key->availableTimeGO->activeSelf());
  // The cooldown began at 86400 seconds and less than two have passed since, so the text reads
  // between 23:59:50 and 23:59:59. Leaving out the last digit keeps the check free of the exact
  // frame.
  EXPECT_NE(Countdown(key).find("23:59:5"), std::string::npos) << Countdown(key);
  EXPECT_NE(Countdown(key).find("<color=#86D82A>"), std::string::npos);
}

TEST_F(LobbyBanners, VideoBannersFollowTheVideoAvailability) {
  game.StepSeconds(1.1);
  struct Row {
    NuLobbyBannerType type;
    bool isVideo;
  };
  const Row rows[] = {{NuLobbyBannerType::FREE_KEY, true},
                      {NuLobbyBannerType::FREE_PRESENT, true},
                      {NuLobbyBannerType::CHEST_ROOM, true},
                      {NuLobbyBannerType::FREE_HIGHLIGHTERS, false}};
  // False comes first, so the second round shows that closed buttons open again.
  for (bool isAvailable : {false, true}) {
    // Calls the handler directly, so the buttons must change at once and not wait for a refresh.
    lobby->OnRAAvailabilityChanged(isAvailable);
    for (const Row& r : rows) {
      Banner* b = BannerOf(r.type);
      EXPECT_EQ(b->isAdAvailable, isAvailable);
      // Free highlighters need no video, so for that row the condition is true in both rounds.
      EXPECT_EQ(b->actionButton->interactable, !r.isVideo || isAvailable) << static_cast<int>(r.type);
    }
  }
  // A banner in its cooldown stays closed whatever the videos do.
  retention().SetBannerFreePresentAvailableTime(10);
  game.StepSeconds(1.1);
  // Videos coming back must not open a button whose cooldown is running; the handler has to weigh
  // both.
  lobby->OnRAAvailabilityChanged(true);
  Banner* present = BannerOf(NuLobbyBannerType::FREE_PRESENT);
  EXPECT_FALSE(present->actionButton->interactable);
  ShowPage(PageOf(NuLobbyBannerType::FREE_PRESENT));
  EXPECT_TRUE(present->availableTimeText && present->availableTimeText->gameObject().activeInHierarchy());
  EXPECT_FALSE(Countdown(present).empty());
  h().Screenshot(PictureFile("screens/lobby-banner-free-present-cooldown-en.png"));
}

TEST_F(LobbyBanners, FreeHighlightersBannerStartsItsCooldownAndItsGame) {
  game.StepSeconds(1.1);
  Banner* b = BannerOf(NuLobbyBannerType::FREE_HIGHLIGHTERS);
  ASSERT_TRUE(b->actionButton->interactable);
  TapAction(b);
  // The cooldown is already running right after the tap, before the game screen is awaited, so
  // leaving the game early does not save the banner.
  EXPECT_NEAR(retention().GetBannerFreeHighlightersAvailableRemainingSeconds(), 1440 * 60, 2);
  ASSERT_TRUE(h().StepUntil([&] { return main->gameScreenManager->gameObject().activeInHierarchy(); }, 180));
}

class LobbyBannerTimers : public LobbyBanners {
 protected:
  // Each timer has a different number of minutes, so a banner that read another one's key would
  // give the wrong seconds in the test below.
  LobbyBannerTimers()
      : LobbyBanners({{"banner_highlighter_timer", 90}, {"banner_key_timer", -30}, {"banner_present_timer", 0},
                      {"chest_room_timer", 1}, {"banner_challengecategory_timer", 60}, {"banner_doublereward_timer", 2}}) {}
};

// A negative remote cooldown is out of range: the built-in 1440 minutes.
TEST_F(LobbyBannerTimers, CooldownsReadTheirRemoteMinutesAndANegativeOneIsTheBuiltIn) {
  struct Row {
    NuLobbyBannerType type;
    int seconds;
  };
  const Row rows[] = {{NuLobbyBannerType::FREE_HIGHLIGHTERS, 5400}, {NuLobbyBannerType::FREE_KEY, 1440 * 60},
                      {NuLobbyBannerType::FREE_PRESENT, 0},        {NuLobbyBannerType::CHEST_ROOM, 60},
                      {NuLobbyBannerType::CHALLENGE_CATEGORY, 3600}, {NuLobbyBannerType::DOUBLE_REWARDS, 120}};
  for (const Row& r : rows) {
    // The spec names the remote key and holds pointers to the RetentionManager methods that set
    // and read the cooldown, so one loop can test every banner without tapping it.
    const auto* spec = Banner::SpecOf(r.type);
    ASSERT_NE(spec, nullptr);
    (retention().*spec->setTime)(lobby->RemoteMinutes(spec->remoteMinutesKey));
    EXPECT_NEAR((retention().*spec->remainingSeconds)(), r.seconds, 1) << spec->objectName;
  }
  // At 0 minutes the banner is open again at the next refresh.
  game.StepSeconds(1.1);
  // The remote -30 became 1440 minutes, so this one is closed; taken as it stood, it would have
  // put the opening time in the past and left the banner open.
  EXPECT_FALSE(BannerOf(NuLobbyBannerType::FREE_KEY)->isEnabled);
  EXPECT_TRUE(BannerOf(NuLobbyBannerType::FREE_PRESENT)->isEnabled);
  EXPECT_FALSE(BannerOf(NuLobbyBannerType::CHEST_ROOM)->isEnabled);
}

TEST_F(LobbyBanners, RotationBannersDrawAnOpenedCategoryAndDrawAgainWhenDue) {
  // No category opened: nothing to draw, and the tap does nothing.
  for (const std::string& key : main->assetsManager->GetCategoryKeyArray(lang()))
    if (retention().GetProgressionLevelNum(key, lang()) > 0) retention().localData->categoryData[lang()].erase(key);
  // A reset time of zero makes both draws due, so the empty result below comes from having no
  // opened category and not from a period still running.
  retention().SetBannerChallengeCategoryResetTime(0);
  retention().SetBannerDoubleRewardsResetTime(0);
  game.StepSeconds(1.1);
  Banner* challenge = BannerOf(NuLobbyBannerType::CHALLENGE_CATEGORY);
  Banner* doubled = BannerOf(NuLobbyBannerType::DOUBLE_REWARDS);
  EXPECT_EQ(challenge->categoryDef, nullptr);
  TapAction(challenge);
  EXPECT_EQ(game.CountEvents("challenge_banner_started"), 0);

  // The only opened category in this language, so the draw has one possible result and the test
  // needs no control over chance.
  retention().SetCategoryDefaults("animals", lang(), true);
  retention().SetProgressionLevelNum("animals", 12, lang(), true);
  game.StepSeconds(1.1);
  ASSERT_NE(challenge->categoryDef, nullptr);
  EXPECT_EQ(challenge->categoryDef->key, "animals");
  EXPECT_EQ(retention().GetBannerChallengeCategoryKey(), "animals");
  EXPECT_EQ(challenge->titleText->text, challenge->categoryDef->title);
  const std::vector<int32_t> nums = retention().GetBannerChallengeCategorySubTextNumsArray();
  ASSERT_EQ(nums.size(), 2u);
  EXPECT_NE(challenge->subText->text.find(std::to_string(nums[0])), std::string::npos) << challenge->subText->text;
  // The text's placeholder must have been replaced by the number, not shown next to it.
  EXPECT_EQ(challenge->subText->text.find("<a>"), std::string::npos);
  EXPECT_NE(doubled->subText->text.find(doubled->categoryDef->title), std::string::npos) << doubled->subText->text;
  EXPECT_NE(challenge->icon->sprite, nullptr);
  EXPECT_NEAR(retention().GetBannerChallengeCategoryRemainingSeconds(), 4320 * 60, 3);
  // 4320 minutes are 259200 seconds, three days. A few seconds into the period the rounding up
  // still gives 3.
  EXPECT_NE(Countdown(challenge).find("3 "), std::string::npos) << Countdown(challenge);

  // A stored key the content lacks is drawn again.
  retention().SetBannerDoubleRewardsCategoryKey("no-such-category");
  // Makes the banner look up the stored key, which matches no category; it must recover with a new
  // draw and not keep an empty definition.
  doubled->SetTexts();
  game.StepSeconds(2.1);
  EXPECT_EQ(retention().GetBannerDoubleRewardsCategoryKey(), "animals");
  ASSERT_NE(doubled->categoryDef, nullptr);

  // A language change draws again at the next refresh, from the new language's categories.
  retention().SetLangCode("es");
  main->OnUpdateLanguage();
  // The change of language ends both periods at once, since a category drawn for the old language
  // may not be open in the new one.
  EXPECT_EQ(retention().GetBannerChallengeCategoryRemainingSeconds(), 0);
  EXPECT_EQ(retention().GetBannerDoubleRewardsRemainingSeconds(), 0);
  game.StepSeconds(1.1);
  ASSERT_NE(challenge->categoryDef, nullptr);
  EXPECT_EQ(challenge->categoryDef->title,
            main->assetsManager->GetCategoryDef(challenge->categoryDef->key, "es", true)->title);
  // A level above zero marks a category as opened, and progress is kept per language, so it is
  // read for Spanish here.
  EXPECT_GT(retention().GetProgressionLevelNum(challenge->categoryDef->key, "es"), 0);
  EXPECT_NEAR(retention().GetBannerChallengeCategoryRemainingSeconds(), 4320 * 60, 3);

  // The tap starts the category's game.
  TapAction(challenge);
  EXPECT_EQ(game.CountEvents("challenge_banner_started"), 1);
  ASSERT_TRUE(h().StepUntil([&] { return main->gameScreenManager->gameObject().activeInHierarchy(); }, 180));
}

TEST_F(LobbyBanners, RotationBannersShowTheirResetCountdown) {
  retention().SetCategoryDefaults("animals", lang(), true);
  retention().SetProgressionLevelNum("animals", 12, lang(), true);
  // Ends any period already running, so both banners draw afresh and their countdowns start from
  // the full 4320 minutes.
  retention().SetBannerChallengeCategoryResetTime(0);
  retention().SetBannerDoubleRewardsResetTime(0);
  game.StepSeconds(1.1);
  for (const auto type : {NuLobbyBannerType::CHALLENGE_CATEGORY, NuLobbyBannerType::DOUBLE_REWARDS}) {
    Banner* banner = BannerOf(type);
    SCOPED_TRACE(banner->spec->objectName);
    ShowPage(PageOf(type));
    game.StepSeconds(0.2);
    ASSERT_NE(banner->availableTimeText, nullptr);
    // A fresh period of 4320 minutes reads three days.
    EXPECT_EQ(Countdown(banner), "Changes in <color=#86D82A>3 days</color>");
    EXPECT_TRUE(banner->availableTimeText->gameObject().activeInHierarchy()) << "the player sees it";
    h().Screenshot(PictureFile(std::string("screens/lobby-banner-resets-in-") + banner->spec->objectName + ".png"));
  }
}

// A lap is 30 levels. Level 61 means the second lap is finished, so the replay goes back to its
// start at 31; other levels stay. The reset flag is then made to agree with the level: set from 31
// up, cleared at 30 and below, whatever it was before.
TEST_F(LobbyBanners, ReplayPreparationRestartsAFinishedLapAndMendsTheResetFlag) {
  struct Case {
    int level;
    bool isReset;
    int wantLevel;
    bool wantReset;
  };
  const Case cases[] = {{61, true, 31, true},  {61, false, 31, true}, {31, false, 31, true}, {31, true, 31, true},
                        {45, false, 45, true}, {45, true, 45, true},  {30, true, 30, false}, {15, false, 15, false},
                        {1, true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + (c.isReset ? " reset" : ""));
    // All cases share one category, so each sets the level and the flag again and nothing carries
    // over from the one before.
    retention().SetCategoryDefaults("animals", lang(), true);
    retention().SetProgressionLevelNum("animals", c.level, lang(), true);
    retention().SetProgressionIsReset("animals", c.isReset, lang());
    lobby->PrepareCategoryReplay("animals");
    EXPECT_EQ(retention().GetProgressionLevelNum("animals", lang()), c.wantLevel);
    EXPECT_EQ(retention().GetProgressionIsReset("animals", lang()), c.wantReset);
  }
}

TEST_F(LobbyBanners, FeatureButtonsShowTheirMarks) {
  struct Case {
    int infinityLevel;
    bool isLocked;
  };
  FeatureButton* infinity = FeatureOf(NuLobbyFeatureButtonType::INFINITY_);
  FeatureButton* daily = FeatureOf(NuLobbyFeatureButtonType::DAILY_PUZZLE);
  ASSERT_NE(infinity, nullptr);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(lobby->featureButtonArray.size(), 5u);
  // Infinity is open from level 1 to 30. Both edges are tested from each side: 0 and 31 are
  // locked, 1 and 30 are not.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{30, false}, Case{31, true}}) {
    retention().SetInfinityLevelNum(c.infinityLevel);
    lobby->UpdateFeatureButtonsState();
    EXPECT_EQ(infinity->lockGO->activeSelf(), c.isLocked) << c.infinityLevel;
  }
  lobby->UpdateFeatureButtonsState();
  // The two marks exclude each other: the exclamation mark shows until today's puzzle is
  // completed, and the checkmark replaces it.
  EXPECT_TRUE(daily->exclamationGO->activeSelf());
  EXPECT_FALSE(daily->checkmarkGO->activeSelf());
  retention().SetDailyPuzzleCompletedTime();
  lobby->UpdateFeatureButtonsState();
  EXPECT_FALSE(daily->exclamationGO->activeSelf());
  EXPECT_TRUE(daily->checkmarkGO->activeSelf());
  // A finished daily puzzle's button does nothing.
  h().Tap(h().CentreOf(daily->gameObject()));
  game.StepSeconds(1);
  EXPECT_FALSE(main->gameScreenManager->gameObject().activeInHierarchy());
  EXPECT_EQ(daily->label->text, "DAILY PUZZLE");
}

TEST_F(LobbyBanners, MultiplayerAndPlayNowButtonsAct) {
  h().Tap(h().CentreOf(FeatureOf(NuLobbyFeatureButtonType::MULTIPLAYER)->gameObject()));
  auto& dialog = *main->dialogsScreenManager->multiplayerDialog;
  ASSERT_TRUE(h().StepUntil([&] { return dialog.isShowing; }, 120));
  ASSERT_TRUE(h().Tap("CanvasUI/DialogsScreen/SafeArea/MultiplayerDialog/ExitButton"));
  // Waits for the whole dialog screen to close and not just the one dialog, so that the next tap
  // reaches the lobby.
  ASSERT_TRUE(h().StepUntil([&] { return !main->dialogsScreenManager->isShowing; }, 120));
  game.StepSeconds(0.5);

  h().Tap(h().CentreOf(FeatureOf(NuLobbyFeatureButtonType::PLAY_NOW)->gameObject()));
  // Read straight after the tap with no steps between, so the event must be logged by the tap
  // itself and not by the game screen's opening.
  EXPECT_EQ(game.CountEvents("play_now_started"), 1);
  ASSERT_TRUE(h().StepUntil([&] { return main->gameScreenManager->gameObject().activeInHierarchy(); }, 180));
}

// Draws a fixed value first, then from a seeded source.
class FirstDraw final : public Platform::Random {
 public:
  explicit FirstDraw(int first) : first_(first) {}
  // The fixed first value is returned without a look at the bounds, so the test must choose one
  // that fits the range being drawn.
  int Range(int minInclusive, int maxExclusive) override {
    // Hands out the fixed value and leaves -1 in its place, which sends every later call to the
    // seeded source.
    if (first_ >= 0) return std::exchange(first_, -1);
    return rest_.Range(minInclusive, maxExclusive);
  }
  // Leaves the fixed value unused, so a call to Value before the first Range does not spend it.
  float Value() override { return rest_.Value(); }

 private:
  int first_;
  Platform::SeededRandom rest_;
};

TEST_F(LobbyBanners, PlayNowDrawsTheSignInCategoryOnlyForAPlayerSignedInToTheirAccount) {
  // The draw runs over the categories in the file's order.
  const auto& order = main->assetsManager->categoryKeyArrayCollection.at(lang());
  int social = -1;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] == "social") social = static_cast<int>(i);
  ASSERT_GE(social, 0);
  struct Case {
    const char* name;
    bool isAccount, isPlayGames, isSocialDrawn;
  };
  // The two sign-ins are set opposite to each other in both cases, so a rule that looked at the
  // games service in place of the account would fail both.
  for (const Case c : {Case{"a guest signed in to the games service", false, true, false},
                       Case{"an account holder without the games service", true, false, true}}) {
    SCOPED_TRACE(c.name);
    retention().SetAuthProps(c.isAccount ? "u1" : "", c.isAccount ? "g" : "");
    main->achievementsManager->isSignedIn = c.isPlayGames;
    FirstDraw draws(social);  // the draw lands on the sign-in category first
    auto& scene = game.engine().scene();
    // Kept so that it can be put back: draws is a local of this loop, and the scene must not be
    // left pointing at it when the round ends.
    Platform::Random* before = scene.Service<Platform::Random>();
    scene.Provide<Platform::Random>(&draws);
    h().Tap(h().CentreOf(FeatureOf(NuLobbyFeatureButtonType::PLAY_NOW)->gameObject()));
    // The draw takes place during the tap, so the earlier source can return before the game screen
    // opens.
    scene.Provide<Platform::Random>(before);
    ASSERT_TRUE(h().StepUntil([&] { return main->gameScreenManager->gameObject().activeInHierarchy(); }, 180));
    ASSERT_NE(main->gameScreenManager->categoryDef, nullptr);
    // The guest's first draw lands on the category too, but must be turned down and drawn again;
    // the account holder keeps it.
    EXPECT_EQ(main->gameScreenManager->categoryDef->key == "social", c.isSocialDrawn)
        << main->gameScreenManager->categoryDef->key;
    // Each round needs the lobby's button again, so the game is left and its screen seen to close
    // before the next tap.
    main->ToLobbyScreen();
    ASSERT_TRUE(h().StepUntil([&] { return !main->gameScreenManager->gameObject().activeInHierarchy(); }, 180));
    game.StepSeconds(0.5);
  }
}

TEST_F(LobbyBanners, LobbyWithBannersInEveryLanguage) {
  retention().SetCategoryDefaults("animals", lang(), true);
  retention().SetProgressionLevelNum("animals", 5, lang(), true);
  for (const char* code : {"en", "es", "fr"}) {
    SCOPED_TRACE(code);
    retention().SetLangCode(code);
    // Progress is kept per language, so the category is opened again for each one; without it the
    // rotation banners might have nothing to draw and no texts to measure.
    retention().SetCategoryDefaults("animals", code, true);
    retention().SetProgressionLevelNum("animals", 5, code, true);
    main->OnUpdateLanguage();
    game.StepSeconds(1.2);
    for (Banner* b : lobby->bannerArray) {
      if (!b->gameObject().activeSelf()) continue;
      for (Platform::Text* t : {b->titleText, b->subText, b->actionButtonLabel}) {
        // Some banners lack one of the three texts.
        if (!t) continue;
        const float width = t->gameObject().GetComponent<Platform::RectTransform>()->rect().width;
        // A text that wraps can grow downwards, so width is a limit just for those on a single
        // line.
        if (!t->wrap) {
          EXPECT_LE(t->PreferredWidth(), width) << b->spec->objectName << ": " << t->text;
        }
      }
    }
    // Feature labels are held to their width whether or not they wrap.
    for (FeatureButton* f : lobby->featureButtonArray)
      EXPECT_LE(f->label->PreferredWidth(), f->label->gameObject().GetComponent<Platform::RectTransform>()->rect().width)
          << f->label->text;
    // Goes up to the last shown page, so the pictures are numbered by page and a hidden banner
    // leaves no gap in the numbers.
    for (int page = 0; page <= lobby->bannersMaxIndex; ++page) {
      ShowPage(page);
      game.StepSeconds(0.2);
      h().Screenshot(PictureFile("screens/lobby-banner-" + std::to_string(page) + "-" + code + ".png"));
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests
