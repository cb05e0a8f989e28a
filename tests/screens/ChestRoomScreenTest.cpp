// The chest room: the best reward's draw, the rounds unlocked by videos, the placements, double
// rewards and where each source leaves to, driven through the real scene.
#include <gtest/gtest.h>

#include <string>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/services/AdNetwork.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/text/Utf8.h"
#include "screens/ChestRoomScreenChest.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/RewardDraws.h"
#include "screens/RewardScreensRig.h"
#include "services/AdsManager.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ChestRoomRewardType;
using Core::Constants::ChestRoomSource;
using Core::Constants::ScreenState;
using Screens::ChestRoomScreenManager;
namespace Draws = Screens::RewardDraws;

// Name of the room's object under the canvas. The tests pass it as the first argument of the rig's
// lookups and taps, and build longer paths from it, so the paths beside it start below that
// object.
constexpr const char* kRoom = "ChestRoomScreen";

ChestRoomScreenManager& Room(RewardScreensRig& rig) { return *rig.main().chestRoomScreenManager; }

// Reads the room's children afresh on each call, so an index means the position among the chests
// that exist now. Objects already marked destroyed are skipped, or a room that has just been
// refilled could yield old chests beside the new ones. Don't keep the pointers over a change of
// room.
std::vector<Screens::ChestRoomScreen::Chest*> Chests(RewardScreensRig& rig) {
  std::vector<Screens::ChestRoomScreen::Chest*> out;
  for (auto* child : Room(rig).chests->children())
    if (auto* chest = child->GetComponent<Screens::ChestRoomScreen::Chest>(); chest && !child->IsDestroyed()) out.push_back(chest);
  return out;
}

// Taps at the centre of the chest's drawn figure through the scene, so whatever covers the chest
// takes the tap. The result is dropped: a test that needs the chest to open must check the count
// itself. The index must be below the number of chests.
void TapChest(RewardScreensRig& rig, int index) {
  rig.harness().Tap(rig.harness().CentreOf(Chests(rig)[index]->chestSG->gameObject()));
}

// The rewarded-video stand-in of the back end the remote configuration chose.
Platform::LocalAdSdk& Videos(RewardScreensRig& rig) {
  // The back end is looked up at each call, because an ending or a hold set on the other one would
  // not reach the video the game plays.
  if (rig.main().adsManager->adManagerType == Core::Constants::AdManagerType::APP_LOVIN_MAX)
    return rig.game().shell().appLovinMax;
  return rig.game().shell().googleMobileAds;
}

// The setting alone doesn't make a video ready at once. Tests that use it also step the game until
// the ads manager reports one, and only then open the room.
RewardScreensRigOptions WithVideos() {
  RewardScreensRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  return o;
}

// Feeds the draw a scripted first number and, where one is expected, a count. The rows pin the
// limits: up to 0.45 gives highlighters, 0.46 to 0.9 presents, 0.91 a key, and a forced key wins
// even at 0.1, which would otherwise be highlighters.
TEST(ChestRoom, BestRewardDrawAndItsLowestOpening) {
  struct Case {
    float r;
    int count;  // drawn after r, or 0 for none
    bool forceKey;
    ChestRoomRewardType type;
    // Openings count from 0, so a lowest opening of 3 is the fourth chest and 6 the seventh.
    // Amounts of 3 and 4 may come from the second round on; 5, 6 and the key wait for the third.
    int expectedCount, lowest;
  };
  const Case cases[] = {
      {0.45f, 3, false, ChestRoomRewardType::HIGHLIGHTER, 3, 3}, {0.2f, 4, false, ChestRoomRewardType::HIGHLIGHTER, 4, 3},
      {0.1f, 5, false, ChestRoomRewardType::HIGHLIGHTER, 5, 6},  {0.0f, 6, false, ChestRoomRewardType::HIGHLIGHTER, 6, 6},
      {0.46f, 4, false, ChestRoomRewardType::PRESENT, 4, 3},     {0.9f, 5, false, ChestRoomRewardType::PRESENT, 5, 6},
      {0.91f, 0, false, ChestRoomRewardType::KEY, 1, 6},         {0.1f, 0, true, ChestRoomRewardType::KEY, 1, 6},
  };
  for (const Case& c : cases) {
    Platform::ScriptedRandom random;
    random.Float(c.r);
    if (c.count) random.Int(c.count);
    const auto best = Draws::DrawBestReward(random, c.forceKey);
    EXPECT_EQ(best.type, c.type) << c.r;
    EXPECT_EQ(best.count, c.expectedCount) << c.r;
    EXPECT_EQ(best.lowestOpening, c.lowest) << c.r;
    // Nothing may be left in the script: a forced key still uses up the first number, and the rows
    // with a count must have drawn it. Without this check a draw that skipped a number could still
    // match the other expectations.
    EXPECT_EQ(random.Remaining(), 0u) << c.r;
  }
}

// The numbers 3 and 6 are the counts of opened chests at which the room stops and offers a video.
// Progression and infinity have a placement for each stop, while the daily puzzle and the banner
// share one.
TEST(ChestRoom, PlacementsBySourceAndRound) {
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::DAILY_PUZZLE, 3), "MORE_CHESTS");
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::CHEST_ROOM_BANNER, 6), "MORE_CHESTS");
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::PROGRESSION, 3), "PROG_CHESTROOM_FIRST");
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::PROGRESSION, 6), "PROG_CHESTROOM_SECOND");
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::INFINITY_, 3), "INFINITY_CHESTROOM_FIRST");
  EXPECT_EQ(ChestRoomScreenManager::WatchAdPlacement(ChestRoomSource::INFINITY_, 6), "INFINITY_CHESTROOM_SECOND");
}

TEST(ChestRoom, BannerRoomByTouchesThreeThenVideoThenThreeThenLeave) {
  RewardScreensRig rig(WithVideos());
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 300));
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  rig.main().ToChestRoomScreen(ChestRoomSource::CHEST_ROOM_BANNER, nullptr, false);
  rig.StepSeconds(0.3);
  auto& room = Room(rig);
  // The first banner visit always announces one key, in the third round.
  EXPECT_EQ(room.bestRewardType, ChestRoomRewardType::KEY);
  EXPECT_GE(room.bestRewardAppearIndex, 6);
  EXPECT_FALSE(rig.retention().GetIsBannerChestRoomForceBestRewardToKey());
  EXPECT_EQ(Chests(rig).size(), 9u);
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "Open 3 Chests");
  rig.Picture("chest-room-start");

  // An ordinary chest may hold either currency, so the sum of both is compared. The announced key
  // can't disturb it: it comes at index 6 or later, and only indexes 0 to 2 are opened here.
  const int before = rig.retention().GetHighlighterCount() + rig.retention().GetPresentCount();
  for (int i : {0, 4, 8}) TapChest(rig, i);
  TapChest(rig, 1);  // the offer is up: no fourth chest
  EXPECT_EQ(room.openedChestCount, 3);
  EXPECT_EQ(rig.retention().GetHighlighterCount() + rig.retention().GetPresentCount(), before + 3);
  EXPECT_EQ(room.chestsGlow->childCount(), 3);
  rig.StepSeconds(1.2);
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "Open 3 More Chests?");
  // The label counts the chests still closed: 9 - 3 = 6 here, and 9 - 6 = 3 after the second
  // round.
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/ButtonB/LabelText"), "Lose 6 Chests");
  rig.Picture("chest-room-offer");

  Videos(rig).videoEnd = Platform::RewardedAdEnd::Closed;  // closed early: nothing changes
  ASSERT_TRUE(rig.Tap(kRoom, "SafeArea/Content/ButtonA"));
  rig.harness().Step(3);
  EXPECT_FALSE(room.isOpenChestAllowed);
  // The video closed early is used up, so the next tap on the button needs another one to be ready
  // first.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 300));
  Videos(rig).videoEnd = Platform::RewardedAdEnd::Rewarded;
  ASSERT_TRUE(rig.Tap(kRoom, "SafeArea/Content/ButtonA"));
  rig.harness().Step(3);
  EXPECT_TRUE(room.isOpenChestAllowed);
  // One event in all, although the watch button was tapped twice.
  EXPECT_EQ(rig.game().CountEvents("chest_room_banner"), 1);
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "Open 3 Chests");

  // These three must still be closed; 0, 4 and 8 were opened in the first round.
  for (int i : {1, 2, 3}) TapChest(rig, i);
  rig.StepSeconds(0.2);
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/ButtonB/LabelText"), "Lose 3 Chests");
  ASSERT_TRUE(rig.Tap(kRoom, "SafeArea/Content/ButtonB"));
  rig.StepSeconds(0.5);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

TEST(ChestRoom, OnlyTheFirstBannerVisitForcesTheKey) {
  RewardScreensRig rig;
  auto& scene = rig.harness().scene();
  // The engine's own source is kept to be put back at the end. The scripted one is a local
  // declared after the rig, so it is destroyed first, and the scene must not be left pointing at
  // it.
  Platform::Random* own = scene.Service<Platform::Random>();
  Platform::ScriptedRandom random;
  random.Float(0.2f).Int(6);  // the first visit draws r, then takes the key at the seventh to ninth
  random.Float(0.2f).Int(4).Int(5);  // the second draws: 4 highlighters at the sixth opening
  scene.Provide<Platform::Random>(&random);
  rig.main().ToChestRoomScreen(ChestRoomSource::CHEST_ROOM_BANNER, nullptr, false);
  // The scripted 0.2 lies in the range for highlighters, so only the forced key of the first visit
  // explains this result.
  EXPECT_EQ(Room(rig).bestRewardType, ChestRoomRewardType::KEY);
  EXPECT_EQ(Room(rig).bestRewardAppearIndex, 6);
  // The lobby between the visits draws from the engine's source.
  scene.Provide<Platform::Random>(own);
  rig.main().ToLobbyScreen();
  rig.StepSeconds(0.5);
  scene.Provide<Platform::Random>(&random);
  rig.main().ToChestRoomScreen(ChestRoomSource::CHEST_ROOM_BANNER, nullptr, false);
  EXPECT_EQ(Room(rig).bestRewardType, ChestRoomRewardType::HIGHLIGHTER);
  EXPECT_EQ(Room(rig).bestRewardCount, 4);
  EXPECT_EQ(Room(rig).bestRewardAppearIndex, 5);
  EXPECT_EQ(random.Remaining(), 0u);
  scene.Provide<Platform::Random>(own);
}

// Both languages run in the same rig, so the second pass also shows that entering again starts
// with closed chests and a count of zero. The status line stays English, while the final button's
// label comes from the language's strings.
TEST(ChestRoom, FixedTextsAreEnglishInEveryLanguageAndNineEndWithContinue) {
  RewardScreensRig rig;
  auto& room = Room(rig);
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    rig.main().ToChestRoomScreen(ChestRoomSource::DAILY_PUZZLE, nullptr, false);
    rig.StepSeconds(0.2);
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "Open 3 Chests") << lang;
    for (int round = 0; round < 3; ++round) {
      // Round 1, for example, taps chests 3, 4 and 5, so over the three rounds no chest is tapped
      // twice.
      for (int i = 0; i < 3; ++i) TapChest(rig, round * 3 + i);
      if (round < 2) {
        EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "Open 3 More Chests?") << lang;
        // Unlocked as a watched video would.
        room.ResetAndHideButtons();
        room.isOpenChestAllowed = true;
      }
    }
    EXPECT_EQ(room.openedChestCount, 9);
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/StatusText"), "");
    EXPECT_FALSE(room.buttonB->activeSelf());
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/ButtonA/LabelText"), rig.main().assetsManager->GetLangString("misc-continue", lang));
    rig.StepSeconds(1.5);
    // The loop variable is a character pointer; making a string of it compares the letters instead
    // of the addresses.
    if (std::string(lang) == "fr") rig.Picture("chest-room-after-nine");
    ASSERT_TRUE(rig.Tap(kRoom, "SafeArea/Content/ButtonA"));
    rig.StepSeconds(0.5);
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
  }
}

// The prize on offer reads as what one chest holds: the language's prize line, then the header's
// icon of the prize, then its amount, side by side inside their plaque in every language; and the
// offer after three openings.
TEST(ChestRoom, ThePrizeLineShowsTheAnnouncedPrizeWithTheHeadersIcon) {
  RewardScreensRig rig(WithVideos());
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 300));
  const auto* def = rig.main().assetsManager->GetCategoryDef("animals", rig.lang());
  auto& scene = rig.harness().scene();
  Platform::Random* own = scene.Service<Platform::Random>();
  // Gives null when the object, its image or its sprite is missing, so the test must check one
  // side for null before comparing: two missing icons would otherwise count as equal.
  auto texture = [&](const std::string& path) {
    auto* o = rig.harness().scene().FindPath("CanvasUI/" + path);
    auto* image = o ? o->GetComponent<Platform::Image>() : nullptr;
    return image && image->sprite ? image->sprite->texture : nullptr;
  };
  // Screen box of the layout rectangle, right for the plaque and the icon. The texts use the next
  // helper, which measures what is drawn, since a text's rectangle can be wider than its letters.
  auto box = [&](const char* path) {
    auto* o = rig.Find(kRoom, std::string("SafeArea/Content/BestReward") + path);
    auto* rt = o->GetComponent<Platform::RectTransform>();
    return Testing::ScreenBox(*Platform::Camera::main(scene), o->transform(), rt->rect());
  };
  auto drawn = [&](const char* path) {
    auto* o = rig.Find(kRoom, std::string("SafeArea/Content/BestReward") + path);
    return Testing::ScreenBox(*Platform::Camera::main(scene), o->transform(), o->GetComponent<Platform::Text>()->DrawnRect());
  };
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    ChangeLanguage(rig.main(), lang);
    Platform::ScriptedRandom random;
    random.Float(0.1f).Int(6).Int(6);  // 6 highlighters, doubled to the widest amount of 12
    // The scripted source serves only the entry, where the best reward is drawn. The engine's own
    // is put back before any time passes, so the chests tapped later draw freely, and before the
    // local source ends with this pass of the loop.
    scene.Provide<Platform::Random>(&random);
    rig.main().ToChestRoomScreen(ChestRoomSource::PROGRESSION, def, true);
    scene.Provide<Platform::Random>(own);
    rig.StepSeconds(0.3);
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/BestReward/LabelText"),
              rig.main().assetsManager->GetLangString("screen-chestroom-prize", lang));
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/BestReward/CountText"), "12");
    const auto icon = texture(std::string(kRoom) + "/SafeArea/Content/BestReward/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, texture("NavScreen/SafeArea/Header/InfoButtons/Highlighter/Icon"));
    // Label, icon, amount as drawn: left to right, each next to the other, all within the plaque
    // and the row in its middle.
    const Platform::Rect plaque = box(""), label = drawn("/LabelText"), image = box("/Icon"), count = drawn("/CountText");
    EXPECT_LE(label.x + label.width, image.x + 0.5f);
    EXPECT_LE(image.x + image.width, count.x + 0.5f);
    // The gap on each side of the icon stays under half the icon's width, so the three read as one
    // row; the half unit allowed above absorbs rounding.
    EXPECT_LT(image.x - (label.x + label.width), image.width / 2);
    EXPECT_LT(count.x - (image.x + image.width), image.width / 2);
    EXPECT_GE(label.x, plaque.x);
    EXPECT_LE(count.x + count.width, plaque.x + plaque.width);
    // The space left of the label and the space right of the amount may differ by 2% of the
    // plaque's width at most, which is what centres the row whatever the length of the language's
    // label.
    EXPECT_NEAR(label.x - plaque.x, plaque.x + plaque.width - (count.x + count.width), 0.02f * plaque.width);

    for (int i : {0, 4, 8}) TapChest(rig, i);
    rig.StepSeconds(1.2);
    EXPECT_TRUE(Room(rig).buttonA->GetComponent<Platform::Button>()->interactable);
    EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/ButtonA/LabelText"),
              Platform::Utf8::ToUpperInvariant(rig.main().assetsManager->GetLangString("misc-watch-video-ad", lang)));
    rig.Picture(std::string("chest-room-offer-") + lang);
    Room(rig).Clear();
    // Goes to the lobby directly and not through the room's exit, which for progression depends on
    // the level and may open a dialog.
    rig.main().ToLobbyScreen();
    rig.StepSeconds(0.5);
  }
}

TEST(ChestRoom, WatchButtonGreyWithoutAVideo) {
  RewardScreensRig rig;  // the stand-in never has a video
  rig.main().ToChestRoomScreen(ChestRoomSource::DAILY_PUZZLE, nullptr, false);
  rig.StepSeconds(0.2);
  for (int i = 0; i < 3; ++i) TapChest(rig, i);
  auto* button = Room(rig).buttonA->GetComponent<Platform::Button>();
  EXPECT_FALSE(button->interactable);
  // Reports availability straight to the room: the button must wake in place, while the offer is
  // already showing.
  Room(rig).OnRAAvailabilityChanged(true);
  EXPECT_TRUE(button->interactable);
}

TEST(ChestRoom, DoubleRewardsDoubleEveryAmount) {
  RewardScreensRig rig;
  const auto* def = rig.main().assetsManager->GetCategoryDef("animals", rig.lang());
  Platform::ScriptedRandom random;
  random.Float(0.1f).Int(6).Int(6);  // 6 highlighters at the seventh opening
  // Each of the six ordinary openings before the best reward draws one number, and 0.2 gives one
  // highlighter, doubled to 2. The scripted source therefore stays in place until the last chest
  // is opened.
  for (int i = 0; i < 6; ++i) random.Float(0.2f);
  auto& scene = rig.harness().scene();
  Platform::Random* own = scene.Service<Platform::Random>();
  scene.Provide<Platform::Random>(&random);
  rig.main().ToChestRoomScreen(ChestRoomSource::PROGRESSION, def, true);
  EXPECT_EQ(rig.TextAt(kRoom, "SafeArea/Content/BestReward/CountText"), "12");
  auto& room = Room(rig);
  int highlighters = rig.retention().GetHighlighterCount();
  for (int i = 0; i < 7; ++i) {
    room.OnChestClicked(*Chests(rig)[i]);
    // Index 6 is the announced opening: 6 doubled is 12. The seven openings together add 6 * 2 +
    // 12 = 24, and each amount is credited within the click, with no time stepped.
    const int expected = i == 6 ? 12 : 2;
    EXPECT_EQ(rig.retention().GetHighlighterCount(), highlighters + expected) << i;
    highlighters += expected;
    // The room locks itself after the third and the sixth opening; this unlocks it as a rewarded
    // video would.
    if (i == 2 || i == 5) room.isOpenChestAllowed = true;
  }
  scene.Provide<Platform::Random>(own);
}

// Each case gets a rig of its own, so neither the stored levels nor an open dialog carry over. The
// level must be stored before the room is entered and left, as the exit is chosen by it.
TEST(ChestRoom, ExitBySourceAndLevel) {
  struct Case {
    ChestRoomSource source;
    int level;
    const char* expected;  // a screen state name, or the dialog that shows
  };
  const Case cases[] = {
      {ChestRoomSource::PROGRESSION, 31, "lobby"}, {ChestRoomSource::PROGRESSION, 61, "lobby"},
      {ChestRoomSource::PROGRESSION, 6, "extend"}, {ChestRoomSource::PROGRESSION, 5, "win"},
      {ChestRoomSource::INFINITY_, 31, "lobby"},   {ChestRoomSource::INFINITY_, 12, "map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.source)) + " at " + std::to_string(c.level));
    RewardScreensRig rig;
    const auto* def = rig.main().assetsManager->GetCategoryDef("animals", rig.lang());
    if (c.source == ChestRoomSource::PROGRESSION) {
      rig.retention().SetCategoryDefaults("animals", rig.lang(), true);
      rig.retention().SetProgressionLevelNum("animals", c.level, rig.lang(), true);
    } else {
      rig.retention().SetInfinityLevelNum(c.level);
    }
    rig.main().ToChestRoomScreen(c.source, def, false);
    rig.StepSeconds(0.2);
    Room(rig).Exit();
    rig.StepSeconds(1.0);
    const std::string expected = c.expected;
    auto* dialogs = rig.main().dialogsScreenManager;
    const ScreenState state = rig.main().navScreenManager->screenState;
    if (expected == "lobby") {
      EXPECT_EQ(state, ScreenState::LOBBY);
    } else if (expected == "map") {
      EXPECT_EQ(state, ScreenState::LEVEL_MAP);
    } else {
      EXPECT_EQ(state, ScreenState::CHEST_ROOM);  // the room stays under the dialog
      // The two dialogs have different types, and the conditional needs a common one, so the first
      // is cast to the base class and the second converts by itself.
      EXPECT_TRUE((expected == "extend" ? static_cast<DialogsScreen::Dialog*>(dialogs->progWinExtendTimeDialog)
                                        : dialogs->progWinDialog)->gameObject().activeSelf());
    }
    // Leaving at 31 also starts the infinity run over, which is why the stored level reads 0
    // afterwards.
    if (c.source == ChestRoomSource::INFINITY_ && c.level == 31) {
      EXPECT_EQ(rig.retention().GetInfinityLevelNum(), 0);
    }
  }
}

TEST(ChestRoom, VideoRewardAfterTheRoomWasLeftChangesNothing) {
  RewardScreensRig rig(WithVideos());
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 300));
  rig.main().ToChestRoomScreen(ChestRoomSource::DAILY_PUZZLE, nullptr, false);
  rig.StepSeconds(0.2);
  for (int i = 0; i < 3; ++i) TapChest(rig, i);
  // The answer must be held before the video starts and released only after the exit. Otherwise
  // the reward could arrive while the room is still open and the late case would not be tested.
  Videos(rig).answers.Hold();
  Room(rig).OnWatchAdButtonClicked();
  Room(rig).Exit();
  Videos(rig).answers.Release();
  rig.StepSeconds(0.5);
  EXPECT_FALSE(Room(rig).isOpenChestAllowed);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

}  // namespace
}  // namespace Tessarine::Tests
