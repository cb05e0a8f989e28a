// The shell's small services: splash fitting, safe-area fitting, the notification permission
// and category deep links.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "support/TestFiles.h"
#include "content/AssetsManager.h"
#include "core/CameraManager.h"
#include "core/DeepLinkManager.h"
#include "core/NotifManager.h"
#include "core/SafeAreaFitter.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/SideMenuManager.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

// Runs the whole game through GameHarness and reads the managers' state to check what the shell
// did. Each test sets up settings or saved state first, calls Start and steps frames, then acts on
// a manager or an engine service and compares the outcome. Splash and safe-area checks take their
// screens and expected numbers from value tables, while the deep-link tests share the IdleLobby
// fixture, which brings a player to the point where a link may open a dialog. Games are built
// afresh for each case, so no state passes from one to the next.
struct ScreenCase {
  int width, height;
  float expectedLogoScale;
};

class SplashLogo : public ::testing::TestWithParam<ScreenCase> {};

// The expected scale is (camera width - 5) / 9.4, capped at 1. A 450 x 720 screen is 20.48 * 450 /
// 720 = 12.8 units wide, giving 7.8 / 9.4, about 0.83; at 14.4 units the formula reaches exactly
// 1, and wider screens stay there.
TEST_P(SplashLogo, ShrinksOnlyOnScreensNarrowerThanItsWidthAndMargin) {
  const ScreenCase& c = GetParam();
  GameHarness game(GameSettings(), c.width, c.height);
  Core::MainManager& main = game.Start();
  game.harness().Step();
  auto* splash = main.splashScreenManager;
  ASSERT_TRUE(splash->isShowing);
  EXPECT_NEAR(splash->splashLogo->transform().localScale.x, c.expectedLogoScale, 1e-4);
  EXPECT_NEAR(splash->splashLogo->transform().localScale.y, c.expectedLogoScale, 1e-4);
  // Only x and y shrink; depth keeps its scale of 1.
  EXPECT_FLOAT_EQ(splash->splashLogo->transform().localScale.z, 1);
  // The background's scale equals the camera's size in world units, so it has to follow the aspect
  // of each screen.
  EXPECT_FLOAT_EQ(splash->background->transform().localScale.x, main.cameraManager->camWidth);
  EXPECT_FLOAT_EQ(splash->background->transform().localScale.y, main.cameraManager->camHeight);
  // The splash as the player sees it: the gears and the game's wordmark on the background.
  const auto* wordmark = splash->splashLogo->FindChild("Wordmark");
  ASSERT_NE(wordmark, nullptr);
  EXPECT_TRUE(wordmark->activeInHierarchy());
  // The size is part of the file name, so the cases don't overwrite each other's picture.
  EXPECT_TRUE(game.harness().Screenshot(Tests::PictureFile("splash-" + std::to_string(c.width) + "x" +
                                                           std::to_string(c.height) + ".png")));
}

// The camera is 20.48 world units high, so its width is 20.48 times the screen's aspect.
INSTANTIATE_TEST_SUITE_P(Screens, SplashLogo,
                         ::testing::Values(ScreenCase{450, 720, (12.8f - 5) / 9.4f},   // 12.8 wide
                                           ScreenCase{720, 1024, 1.0f},               // exactly 14.4
                                           ScreenCase{900, 720, 1.0f},                // 25.6
                                           ScreenCase{360, 800, (9.216f - 5) / 9.4f}));

struct SafeAreaCase {
  // Becomes the test's name suffix, so it must be unique and hold only characters that GoogleTest
  // accepts in names.
  const char* name;
  Platform::Rect safeArea;  // pixels of a 450 x 720 screen
  // Drops the bottom inset only: the same notched area gives a lower anchor of 0 instead of 0.05,
  // while the top stays at 0.95.
  bool ignoreBottom;
  Platform::Vec2 anchorMin, anchorMax;
};

class SafeArea : public ::testing::TestWithParam<SafeAreaCase> {};

// Anchors are the safe area's edges as fractions of the screen. For {0, 36, 450, 648} on 450 x
// 720, the bottom is 36 / 720 = 0.05 and the top (36 + 648) / 720 = 0.95; for {45, 0, 360, 720},
// the sides are 45 / 450 = 0.1 and 405 / 450 = 0.9.
TEST_P(SafeArea, AnchorsFollowTheSafeAreaWithinTheCanvas) {
  const SafeAreaCase& c = GetParam();
  GameHarness game;
  game.Start();
  game.harness().Step();
  game.engine().screen().SetSafeArea(c.safeArea);
  game.harness().Step();  // the canvas takes the screen
  auto* panel = game.engine().scene().FindPath("CanvasUI/NavScreen/SafeArea");
  ASSERT_NE(panel, nullptr);
  auto* fitter = panel->GetComponent<Core::SafeAreaFitter>();
  // Set before Init, which works out the anchors that are checked below.
  fitter->ignoreBottom = c.ignoreBottom;
  fitter->Init();
  auto* rt = panel->GetComponent<Platform::RectTransform>();
  EXPECT_NEAR(rt->anchorMin.x, c.anchorMin.x, 1e-5);
  EXPECT_NEAR(rt->anchorMin.y, c.anchorMin.y, 1e-5);
  EXPECT_NEAR(rt->anchorMax.x, c.anchorMax.x, 1e-5);
  EXPECT_NEAR(rt->anchorMax.y, c.anchorMax.y, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, SafeArea,
    ::testing::Values(SafeAreaCase{"WholeScreen", {0, 0, 450, 720}, false, {0, 0}, {1, 1}},
                      SafeAreaCase{"NotchAndBar", {0, 36, 450, 648}, false, {0, 0.05f}, {1, 0.95f}},
                      SafeAreaCase{"IgnoreBottomReachesTheEdge", {0, 36, 450, 648}, true, {0, 0}, {1, 0.95f}},
                      SafeAreaCase{"SideInsets", {45, 0, 360, 720}, false, {0.1f, 0}, {0.9f, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NotifManager, ReadyOnceThePermissionIsAnsweredWhateverTheAnswer) {
  // A refusal must also end in the ready state, or whatever waits for isReady would wait for good.
  for (bool grant : {true, false}) {
    GameHarness game(GameSettings({{"platform.notificationPermissionGranted", grant}}));
    Core::MainManager& main = game.Start();
    game.harness().Step();
    auto* notif = main.notifManager;
    EXPECT_FALSE(notif->isReady);
    notif->InitNotificationPermission();
    // The request goes out within the call itself, before another frame is stepped.
    EXPECT_EQ(game.engine().notificationPermission().requestCount(), 1);
    EXPECT_FALSE(notif->isReady);  // pending for a few frames
    game.harness().Step(5);
    EXPECT_TRUE(notif->isReady) << "grant " << grant;
  }
}

TEST(NotifManager, ReadyFromTheStartOnIOSWithoutTheAndroidRequest) {
  GameHarness game(GameSettings({{"app.platform", "iOS"}}));
  Core::MainManager& main = game.Start();
  game.harness().Step();
  EXPECT_TRUE(main.notifManager->isReady);
  // Even an explicit call must not send the request on this platform.
  main.notifManager->InitNotificationPermission();
  EXPECT_EQ(game.engine().notificationPermission().requestCount(), 0);
}

// Ends in a slash, so the paths below are appended without one.
const std::string ORIGIN = "https://tessarine.example/";

TEST(DeepLinks, CategoryKeyOfLink) {
  struct Case {
    std::string url;
    std::optional<std::string> key;
  };
  // An absent key means the link is no category link; an empty one means it is, but names nothing.
  // In the last row, taking out the origin and then "zqv/category/" leaves "other/" joined to
  // "animals".
  const Case cases[] = {
      {ORIGIN + "zqv/category/animals", "animals"},
      {ORIGIN + "zqv/category/", ""},                    // an empty key: no category will match
      {"https://elsewhere.example/zqv/category/animals", std::nullopt},
      {ORIGIN + "category/animals", std::nullopt},
      {ORIGIN + "other/zqv/category/animals", "other/animals"},  // every occurrence goes
  };
  for (const auto& c : cases)
    EXPECT_EQ(Core::DeepLinkManager::CategoryKeyOfLink(c.url, ORIGIN), c.key) << c.url;
  EXPECT_EQ(Core::DeepLinkManager::CategoryKeyOfLink(ORIGIN + "zqv/category/animals", ""), std::nullopt);
}

// An iOS player idle in the lobby after the tutorial and a first puzzle, with one category.
class IdleLobby {
 public:
  explicit IdleLobby(const std::string& platform, const std::string& launchUrl = "")
      : game(GameSettings({{"app.platform", platform}, {"deepLinks.launchUrl", launchUrl}})) {
    // Written before Start so that start-up loads it. The finished tutorial and the count of 1
    // meet two of the conditions for opening a link.
    game.WriteSavedState({{"isTutorialDone", true}, {"startedPuzzlesCount", 1}});
    main = &game.Start();
    game.harness().Step();
    // Put straight into the collection, under the language and the same key that the link ends in,
    // so the lookup needs no downloaded content.
    Content::CategoryDef animals;
    animals.key = "animals";
    animals.title = "Animals";
    animals.id = 1;
    main->assetsManager->categoryDefsCollection["en"]["animals"] = animals;
  }
  Screens::NuLobbyScreenManager& lobby() { return *main->nuLobbyScreenManager; }
  // The category the pick-game-mode dialog was opened for, if any.
  const Content::CategoryDef* Picked() { return main->dialogsScreenManager->pickGameModeDialog->categoryDef; }

  GameHarness game;
  // Points into the game above, which owns it, and is valid only as long as that game.
  Core::MainManager* main = nullptr;
};

TEST(DeepLinks, OnIOSALinkOpensItsCategoryFromTheIdleLobbyOnly) {
  struct Case {
    const char* name;
    // Applied once the lobby is reached and just before the link arrives, to break a single
    // condition.
    std::function<void(Core::MainManager&)> state;
    std::string url;
    bool opens;
  };
  const std::string link = ORIGIN + "zqv/category/animals";
  // The first row meets every condition; each later row changes either the link or one piece of
  // state, so a failure points to one check.
  const Case cases[] = {
      {"IdleLobby", [](auto&) {}, link, true},
      {"UnknownCategory", [](auto&) {}, ORIGIN + "zqv/category/no-such-category", false},
      {"OtherOrigin", [](auto&) {}, "https://elsewhere.example/zqv/category/animals", false},
      {"NoCategoryPath", [](auto&) {}, ORIGIN + "animals", false},
      {"DuringTheTutorial", [](auto& m) { m.tutorialScreenManager->isTutorialActive = true; }, link, false},
      {"SideMenuOpen", [](auto& m) { m.navScreenManager->sideMenuManager->isShown = true; }, link, false},
      {"DialogShowing", [](auto& m) { m.dialogsScreenManager->isShowing = true; }, link, false},
      {"BeforeTheFirstPuzzle", [](auto& m) { m.retentionManager->localData->startedPuzzlesCount = 0; }, link, false},
      {"OutsideTheLobby",
       [](auto& m) { m.navScreenManager->SetScreenState(Core::Constants::ScreenState::GAME); }, link, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each row, since a changed state or an opened dialog would affect the next
    // one.
    IdleLobby idle("iOS");
    ASSERT_TRUE(idle.game.StepUntilLobby());
    c.state(*idle.main);
    // Sent through the platform's deep-link service, so the manager's subscription is tested along
    // with its handler.
    idle.game.shell().deepLinks.Activate(c.url);
    EXPECT_EQ(idle.Picked() != nullptr, c.opens);
  }
}

TEST(DeepLinks, OnAndroidNoLinkOpensAnythingAndNoneIsListenedTo) {
  IdleLobby idle("Android", ORIGIN + "zqv/category/animals");
  ASSERT_TRUE(idle.game.StepUntilLobby());
  EXPECT_EQ(idle.game.shell().deepLinks.listenerCount(), 0u);
  // With no listener to deliver the link, the handler is called directly to show that it ignores
  // links here by itself.
  idle.main->deepLinkManager->OnDeepLinkActivated(ORIGIN + "zqv/category/animals");
  EXPECT_EQ(idle.Picked(), nullptr);
  EXPECT_FALSE(idle.main->deepLinkManager->ProcessAbsoluteURLIfNeeded());
}

TEST(DeepLinks, OnIOSALaunchLinkIsHandedOnEvenWhenItIsIgnored) {
  // The launch link names no known category: it is dropped, but start-up still counts it as
  // handled and skips the lobby-entry dialogs.
  IdleLobby idle("iOS", ORIGIN + "zqv/category/no-such-category");
  ASSERT_TRUE(idle.game.StepUntilLobby());
  EXPECT_EQ(idle.game.shell().deepLinks.listenerCount(), 1u);
  EXPECT_EQ(idle.Picked(), nullptr);
  // Still true after start-up and with no dialog opened: the result doesn't depend on the category
  // being found.
  EXPECT_TRUE(idle.main->deepLinkManager->ProcessAbsoluteURLIfNeeded());
}

}  // namespace
}  // namespace Tessarine::Tests
