// The start-up chain from the splash to the lobby, driven headless on the virtual clock.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "core/CameraManager.h"
#include "core/TermsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "core/NotifManager.h"
#include "core/WebViewManager.h"
#include "multiplayer/FBMetaManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "services/FirebaseManager.h"
#include "content/AssetsManager.h"
#include "platform/system/AssetStore.h"
#include "platform/services/FirebaseAppService.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdsManager.h"
#include "support/CrashReports.h"
#include "support/DeepJson.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

// Most of the start-up alerts below end in this, but not all: the failed gaming services and the
// multiplayer error are compared without it.
const std::string VERSION_TAIL = " [v1.0.0]";

// The length is checked first because the sizes are unsigned: a text of 2 characters less a tail
// of 9 would wrap round to a huge position, and compare would throw. An empty tail always matches.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Follows a single fresh player through the whole chain and then looks at what each stage left
// behind, so a stage that is skipped without a word shows up here even though the lobby is
// reached.
TEST(StartupChain, FirstRunReachesTheLobbyWithEveryStageDone) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());

  EXPECT_EQ(main.navScreenManager->screenState, ScreenState::LOBBY);
  EXPECT_TRUE(main.nuLobbyScreenManager->isVisible);
  EXPECT_TRUE(main.navScreenManager->gameObject().activeSelf());
  // The front of the list is read only when the check fails, and then there is at least one alert,
  // so an empty list is never touched.
  EXPECT_TRUE(game.alerts().empty()) << game.alerts().front().message;
  // The splash is gone for good, its content destroyed.
  EXPECT_FALSE(main.splashScreenManager->isShowing);
  // The children go at the end of a frame, so the count can be trusted only after one more step.
  game.harness().Step();
  EXPECT_EQ(main.splashScreenManager->gameObject().childCount(), 0);
  // What the stages left behind.
  EXPECT_TRUE(main.firebaseManager->isFirebaseReady);
  EXPECT_TRUE(main.isGamingServicesInitialized);
  EXPECT_EQ(game.shell().gamingServices.lastOptions.environmentName, "production");
  EXPECT_TRUE(main.isAdsTypeInitialized);
  EXPECT_TRUE(main.adsManager->isSDKInitialized());
  EXPECT_TRUE(main.fbMetaManager->isFBMetaInitialized);
  EXPECT_TRUE(main.notifManager->isReady);
  EXPECT_FALSE(main.achievementsManager->isBusy);
  EXPECT_EQ(main.gameScreenManager->wallpaperIndex, 0);
  auto* retention = main.retentionManager;
  EXPECT_EQ(retention->GetSessionCount(), 1);
  // The cohort is drawn at random, so only its range from 1 to 10 can be checked.
  EXPECT_GE(retention->GetCohortNum(), 1);
  EXPECT_LE(retention->GetCohortNum(), 10);
  EXPECT_TRUE(retention->GetIsConsentDone());
  // A first run: a guest of the player's language, and the tutorial instead of the dialogs.
  auto* mp = main.multiplayerScreenManager;
  EXPECT_TRUE(mp->isPlayerDetailsReady);
  EXPECT_EQ(mp->userName, "Guest");
  ASSERT_EQ(mp->userID.size(), 32u);
  // isxdigit accepts both cases, so capitals are ruled out separately. The cast is needed because
  // a negative char must not be passed to these functions.
  for (char c : mp->userID) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(c));
  EXPECT_TRUE(main.tutorialScreenManager->isTutorialActive);
  // The header background sits at the top of the camera, as wide as the view.
  auto* cam = main.cameraManager;
  const float h = main.navScreenManager->headerBGHeightWorld;
  ASSERT_NE(main.headerBGTransform, nullptr);
  // The bar is placed by its centre, so half its height is taken off to bring its upper edge level
  // with the camera's. With a half height of 10.24 and a bar 2 units high, the centre would sit at
  // 9.24.
  EXPECT_FLOAT_EQ(main.headerBGTransform->transform().localPosition.y, cam->camHalfHeight - h * 0.5f);
  EXPECT_FLOAT_EQ(main.headerBGTransform->transform().localScale.x, cam->camWidth);
  // Rewarded videos are asked for one second after the lobby shows, not before.
  EXPECT_EQ(game.shell().appLovinMax.loadCount, 0);
  // The two steps stand on either side of the delay: nothing at 0.9 s, and exactly one load by 1.1
  // s.
  game.StepSeconds(0.9);
  EXPECT_EQ(game.shell().appLovinMax.loadCount, 0);
  game.StepSeconds(0.2);
  EXPECT_EQ(game.shell().appLovinMax.loadCount, 1);
}

TEST(StartupChain, SplashStaysTheMinimumTimeWhenEveryStageIsInstant) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  game.harness().Step();
  ASSERT_TRUE(main.splashScreenManager->isShowing);
  // Taken in the first frame that shows the splash, so the waits below run from its appearance and
  // not from the launch of the game.
  const double shownAt = game.Now();
  // The first chain waits out 2.5 s from the splash; the second then begins with the ad SDK,
  // at the first poll past that time.
  ASSERT_TRUE(game.harness().StepUntil([&] { return game.shell().appLovinMax.initializeCount > 0; }, 600));
  const double waited = game.Now() - shownAt;
  // The lower bound keeps the splash from flashing past on a fast device. The upper one leaves a
  // tenth of a second for the poll that notices the time is over.
  EXPECT_GT(waited, 2.5);
  EXPECT_LT(waited, 2.6);
  // The minimum time ends the first chain, not the splash, which has to stay up until the second
  // chain is through as well.
  EXPECT_TRUE(main.splashScreenManager->isShowing);
  ASSERT_TRUE(game.harness().StepUntil([&] { return !main.splashScreenManager->isShowing; }, 600));
  // Instant stages add only the polls and the second chain's few frames.
  EXPECT_LT(game.Now() - shownAt, 2.8);
}

TEST(StartupChain, SplashGearsTurnBothWaysAtSeventyDegreesASecond) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  game.harness().Step();
  auto* splash = main.splashScreenManager;
  ASSERT_NE(splash->gearBig, nullptr);
  game.StepSeconds(1.0);
  // One second of a steady spin, within a frame's turn.
  EXPECT_NEAR(splash->gearSmall->transform().localRotationZ, 70.0f, 1.5f);
  EXPECT_NEAR(splash->gearBig->transform().localRotationZ, -70.0f, 1.5f);
}

// A service that answers late: held back past its stage's limit, then let go.
struct LateStage {
  const char* name;
  // A function rather than the gate itself, because the services belong to a game that each test
  // builds anew; the gate can be picked out only once that game exists.
  std::function<Platform::AnswerGate&(Platform::ShellServices&)> answers;
  std::string message;  // the alert's text before the version
};

class StageLimit : public ::testing::TestWithParam<LateStage> {};

// A late service must delay start-up, not end it: one alert at the limit, no repeat while the wait
// goes on, and a normal finish once the answer comes.
TEST_P(StageLimit, PastItsLimitOneAlertThenTheChainGoesOn) {
  const LateStage& stage = GetParam();
  GameHarness game;
  game.Start();
  // Held before the first frame runs, so that even a service asked at once cannot answer first.
  stage.answers(game.shell()).Hold();
  // Short enough for any of the stages, as the limit runs for 25 s from the moment the service is
  // asked.
  game.StepSeconds(20);
  EXPECT_TRUE(game.alerts().empty());  // within the limit: no word yet
  // Now 50 s in all, enough for the latest stage too. The ad SDK is asked only after the splash's
  // 2.5 s, so its alert is due at about 27.5 s.
  game.StepSeconds(30);
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_FALSE(game.alerts()[0].title.has_value());
  EXPECT_EQ(game.alerts()[0].message, stage.message + VERSION_TAIL);
  EXPECT_EQ(game.alerts()[0].buttonTitle, "OK");
  EXPECT_FALSE(game.main().isAppFullyInitialized);
  game.StepSeconds(30);  // waiting on, without a further limit
  EXPECT_EQ(game.alerts().size(), 1u);

  // Delivers the held answers. The chain must still be listening for them after the alert, or the
  // lobby would never come.
  stage.answers(game.shell()).Release();
  ASSERT_TRUE(game.StepUntilLobby(5));
  EXPECT_EQ(game.alerts().size(), 1u);
  EXPECT_EQ(game.main().navScreenManager->screenState, ScreenState::LOBBY);
}

// Measures the limit itself, while the test above only shows that it falls somewhere between 20
// and 50 s.
TEST_P(StageLimit, AlertComesTwentyFiveSecondsAfterTheServiceIsAsked) {
  GameHarness game;
  game.Start();
  Platform::AnswerGate& answers = GetParam().answers(game.shell());
  answers.Hold();
  // The stage begins when it asks its service; the earlier stages may take their time.
  ASSERT_TRUE(game.harness().StepUntil([&] { return answers.pendingCount() > 0; }, 60 * 60));
  // Makes sure that no earlier stage has alerted, so the one counted at the end belongs to the
  // stage under test.
  ASSERT_TRUE(game.alerts().empty());
  // Together with the next step this comes to 25.2 s, so the alert has to appear in the narrow
  // span from 24.9 to 25.2 s.
  game.StepSeconds(24.9);
  EXPECT_TRUE(game.alerts().empty());
  // The next poll after 25 s shows it.
  game.StepSeconds(0.3);
  EXPECT_EQ(game.alerts().size(), 1u);
}

// Shared pieces of the limit alerts. The whole text is compared, so a change of wording in the
// game has to be made here too. The achievements alert is worded a little differently and is
// therefore written out in full.
const std::string LONG = " is taking unusually long. If game never loads, ";
const std::string CHECK = "check your internet connection and try restarting the app. If issue persists, contact support.";

// The lambdas must name their reference return type. Without it they would return a gate by value,
// and holding that would not hold the service's own.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageLimit,
    ::testing::Values(
        LateStage{"GamingServices", [](auto& s) -> Platform::AnswerGate& { return s.gamingServices.answers; },
                  "Process (init gaming services)" + LONG + CHECK},
        LateStage{"Achievements", [](auto& s) -> Platform::AnswerGate& { return s.playGames.answers; },
                  "Process (achievements init) is taking unusually long. If the game never loads, check your internet "
                  "connection and try restarting the app. If the issue persists, contact support."},
        LateStage{"Consent", [](auto& s) -> Platform::AnswerGate& { return s.consent.answers; },
                  "Process (consent init)" + LONG + "try restarting the app. If issue persists, contact support."},
        LateStage{"AdsSdk", [](auto& s) -> Platform::AnswerGate& { return s.appLovinMax.answers; },
                  "Process (ads init)" + LONG + "try restarting the app. If issue persists, contact support."},
        LateStage{"FacebookSdk", [](auto& s) -> Platform::AnswerGate& { return s.facebook.answers; },
                  "Process (fbmeta init)" + LONG + CHECK}),
    [](const auto& info) { return std::string(info.param.name); });

// Being offline must not leave start-up waiting for a consent answer that cannot come. The lobby
// is reached without an alert, although consent still counts as not initialised.
TEST(StartupChain, WithoutInternetTheConsentStageIsSkipped) {
  GameHarness game(GameSettings({{"app.internetReachable", false}}));
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  // Zero requests shows that the stage was passed over, not that it asked and failed quickly.
  EXPECT_EQ(game.shell().consent.updateCount, 0);
  EXPECT_FALSE(main.adsManager->isConsentInitialized);
  EXPECT_TRUE(game.alerts().empty());
  // The multiplayer identity is not built offline; every other stage ran.
  EXPECT_FALSE(main.multiplayerScreenManager->isPlayerDetailsReady);
  EXPECT_TRUE(main.isGamingServicesInitialized);
  EXPECT_TRUE(main.fbMetaManager->isFBMetaInitialized);
}

struct ConsentCase {
  const char* name;
  bool gdprApplies;
  // Stands for a returning player: the flag goes into the saved state before the game starts.
  bool isConsentDoneBefore;
  std::string storedPurposeConsents;  // "" none
  bool expectPages;
};

class ConsentPages : public ::testing::TestWithParam<ConsentCase> {};

// The pages need three things at once: the GDPR applies, consent was not completed before, and the
// stored choice is not a refusal. No stored choice counts as not refused. The strings "1011" and
// "0111" contain the same number of ones yet lead to different results, so it is the position of
// the ones that decides, not how many there are.
TEST_P(ConsentPages, ShownOnlyToAFirstRunUnderTheGdprThatHasNotRefused) {
  const ConsentCase& c = GetParam();
  GameHarness game(GameSettings({{"consent.gdprApplies", c.gdprApplies}}));
  if (c.isConsentDoneBefore) game.WriteSavedState({{"isConsentDone", true}});
  Core::MainManager& main = game.Start();
  // Written before any frame runs, so the value is there when the consent stage comes to look. The
  // empty string means that no value is stored at all.
  if (!c.storedPurposeConsents.empty()) game.engine().preferences().SetString("IABTCF_PurposeConsents", c.storedPurposeConsents);
  // Past the splash: either the pages or the lobby.
  game.StepSeconds(3.5);
  auto* terms = main.termsScreenManager;
  EXPECT_EQ(terms->isShowing, c.expectPages);
  if (c.expectPages) {
    EXPECT_EQ(main.navScreenManager->screenState, ScreenState::CONSENT);
    EXPECT_EQ(terms->currentTermsPage, Core::Constants::TermsPage::LICENSE);
    // Consent is recorded once the pages are through; quitting on the first page must not count as
    // agreement.
    EXPECT_FALSE(main.retentionManager->GetIsConsentDone());
    // Two acceptances are needed: the first leads from the licence to the privacy page and the
    // second closes the pages. Start-up stays on hold in between.
    terms->OnAcceptButtonClicked();
    EXPECT_EQ(terms->currentTermsPage, Core::Constants::TermsPage::PRIVACY);
    EXPECT_FALSE(main.isAppFullyInitialized);
    terms->OnAcceptButtonClicked();
    EXPECT_FALSE(terms->isShowing);
  }
  ASSERT_TRUE(game.StepUntilLobby(5));
  // Holds on both paths: a player who was shown no pages is marked as done as well, and so is not
  // asked on a later start.
  EXPECT_TRUE(main.retentionManager->GetIsConsentDone());
  EXPECT_TRUE(game.alerts().empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, ConsentPages,
                         ::testing::Values(ConsentCase{"FirstRunOutsideGdpr", false, false, "", false},
                                           ConsentCase{"FirstRunUnderGdpr", true, false, "", true},
                                           ConsentCase{"ReturningPlayerUnderGdpr", true, true, "", false},
                                           ConsentCase{"ConsentedBeforeUnderGdpr", true, false, "1011", true},
                                           ConsentCase{"RefusedBeforeUnderGdpr", true, false, "0111", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StartupChain, AFailingGdprQueryCountsAsNotApplicableAndIsReported) {
  GameHarness game(GameSettings({{"consent.gdprApplies", true}}));
  Core::MainManager& main = game.Start();
  // The setting above says that the GDPR applies, so without this failure the consent pages would
  // show. Reaching the lobby with nobody accepting them proves that the failed query took the
  // other branch.
  game.shell().consent.failGdprQuery = true;
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_FALSE(main.termsScreenManager->isShowing);
  // The filtered list is compared as a whole, so a second report of the same failure would break
  // the test as surely as a missing one.
  EXPECT_EQ(WithoutDynAudReports(game.services().crashReports.recorded),
            std::vector<std::string>{"caught error - ConsentService.IsGdprApplicable failed - the consent "
                                     "service could not tell whether the GDPR applies"});
}

// Both starts use the same harness and with it the same data folder, so the second finds the state
// that the first one saved.
TEST(StartupChain, NewPlayerIsLoggedOnceAcrossTwoStarts) {
  GameHarness game;
  game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  // Each start is counted on its own and the two are added, so it would not matter in which of
  // them a stray second event was logged.
  int newPlayerEvents = game.CountEvents("new_player");
  // Copied before Stop, because the services that know the path belong to the running game.
  const auto logFile = game.services().analytics.logFile();
  game.Stop();

  game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  newPlayerEvents += game.CountEvents("new_player");
  EXPECT_EQ(newPlayerEvents, 1);
  EXPECT_EQ(game.main().retentionManager->GetSessionCount(), 2);
  // The second start is no first run: the tutorial stays off only because it was never done,
  // but consent and the cohort are kept.
  EXPECT_TRUE(game.main().retentionManager->GetIsConsentDone());
  std::ifstream in(logFile);
  int lines = 0;
  // The quotation marks are part of the search, so a longer event name that merely contains these
  // words is not counted.
  for (std::string line; std::getline(in, line);) lines += line.find("\"new_player\"") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

// Adding one to the largest 64-bit value would overflow, which is undefined for signed numbers, so
// the count has to stop at the maximum. A wrapped count could also make an old player look new,
// hence the check on the event.
TEST(StartupChain, ASessionCountAtItsMaximumStaysThereAfterAStart) {
  constexpr int64_t max = std::numeric_limits<int64_t>::max();
  GameHarness game;
  game.WriteSavedState({{"sessionCount", max}});
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_EQ(main.retentionManager->GetSessionCount(), max);
  EXPECT_EQ(game.CountEvents("new_player"), 0);
  const auto saved = main.retentionManager->RetrieveLocalData();  // the start saved it again
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->sessionCount, max);
}

// A save that cannot be read must neither stop the game nor be lost: the file is set aside under a
// new name with its content untouched, and play starts from defaults.
TEST(StartupChain, ASavedStateNestedTooDeepIsKeptAsideAndTheGameStartsFresh) {
  // Places the given value two objects deep, which is the 2 passed to the depth helpers. The
  // wallpaper index beside it shows whether the rest of the state was read.
  const auto state = [](const std::string& categories) {
    return R"({"categoryData": {"en": )" + categories + R"(}, "wallpaperIndex": 5})";
  };
  for (const auto& deep : TooDeepValues(2)) {
    SCOPED_TRACE(deep.name);
    GameHarness game;
    const auto saveFolder = game.harness().dataDir() / "sdata";
    WriteFile(saveFolder / "state.json", state(deep.text));
    Core::MainManager& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    // The file is readable JSON text apart from its depth and says 5, so 0 proves that the state
    // was dropped as a whole and not just the part that is too deep.
    EXPECT_EQ(main.retentionManager->GetWallpaperIndex(), 0);
    EXPECT_EQ(main.retentionManager->GetSessionCount(), 1);
    // Counts files whose name begins with the prefix and whose content is identical to what was
    // written; a shortened or rewritten copy would not count.
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(saveFolder))
      keptAside += entry.path().filename().string().rfind("state.json.unreadable-", 0) == 0 &&
                   ReadFile(entry.path()) == state(deep.text);
    EXPECT_EQ(keptAside, 1);
  }
  // The other side of the limit: at the deepest level still accepted, the same state loads and the
  // index of 5 survives. Without this, a limit that is too strict would go unnoticed.
  GameHarness game;
  WriteFile(game.harness().dataDir() / "sdata" / "state.json", state(DeepestReadableValue(2)));
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_EQ(main.retentionManager->GetWallpaperIndex(), 5);
}

// Unlike a late answer, a failure ends its stage at once: the alert appears and the chain moves
// on, leaving the services marked as not initialised.
TEST(StartupChain, GamingServicesThatFailAlertWithoutAButtonAndStartGoesOn) {
  GameHarness game(GameSettings({{"gamingServices.failWith", "no back end here"}}));
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_FALSE(main.isGamingServicesInitialized);
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_FALSE(game.alerts()[0].title.has_value());
  EXPECT_EQ(game.alerts()[0].message, "Gaming Services failed to initalize: no back end here");
  // No title, no button and no version at the end: this alert has its own form and does not share
  // that of the limit alerts.
  EXPECT_FALSE(game.alerts()[0].buttonTitle.has_value());
}

// An unknown type must not fall back to some network. Start-up halts behind the splash with one
// alert, and ten seconds are far more than an undisturbed start takes.
TEST(StartupChain, AnUnknownAdsTypeStopsStartUpWithItsAlert) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  // The remote value file of this data folder names no valid back end.
  std::ofstream(game.harness().dataDir() / "remote-config-values.json") << R"({"ads_type": 7})";
  game.StepSeconds(10);
  EXPECT_FALSE(main.isAppFullyInitialized);
  EXPECT_FALSE(main.isAdsTypeInitialized);
  // The field keeps its default even though the type was refused, so it cannot tell whether a type
  // was set; isAdsTypeInitialized does that.
  EXPECT_EQ(main.adsManager->adManagerType, Core::Constants::AdManagerType::APP_LOVIN_MAX);
  EXPECT_TRUE(main.splashScreenManager->isShowing);
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_EQ(game.alerts()[0].message,
            "AdsType not initialized. Try restarting the app. If issue persists, contact support." + VERSION_TAIL);
}

TEST(StartupChain, AdsTypeChoosesItsNetworkAndTheRewardedVideosLoadThere) {
  struct Case {
    int adsType;
    Core::Constants::AdManagerType expected;
    bool isAppLovin;
  };
  for (const Case& c : {Case{1, Core::Constants::AdManagerType::APP_LOVIN_MAX, true},
                        Case{2, Core::Constants::AdManagerType::GOOGLE_MOBILE_ADS, false}}) {
    SCOPED_TRACE(c.adsType);
    GameHarness game;
    Core::MainManager& main = game.Start();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the first frame can read it.
    std::ofstream(game.harness().dataDir() / "remote-config-values.json")
        << R"({"ads_type": )" << c.adsType << "}";
    ASSERT_TRUE(game.StepUntilLobby());
    Platform::LocalAdSdk& max = game.shell().appLovinMax;
    Platform::LocalAdSdk& gma = game.shell().googleMobileAds;
    // The same checks serve both types: whichever network is chosen must be the one initialised
    // and loaded, and the other must never be touched.
    Platform::LocalAdSdk& chosen = c.isAppLovin ? max : gma;
    Platform::LocalAdSdk& other = c.isAppLovin ? gma : max;
    EXPECT_EQ(main.adsManager->adManagerType, c.expected);
    EXPECT_EQ(chosen.initializeCount, 1);
    EXPECT_EQ(other.initializeCount, 0);
    // Just past the one second that the game waits in the lobby before it asks for rewarded
    // videos.
    game.StepSeconds(1.1);
    EXPECT_EQ(chosen.loadCount, 1);
    EXPECT_EQ(other.loadCount, 0);
  }
}

TEST(StartupChain, ASlowRemoteConfigurationReadTakesNoExtraFrames) {
  // On the virtual clock the fetch answers in the same frame however long its files take to
  // read, so start-up gives the same frames on an idle and on a busy machine.
  const auto framesToRemoteValues = [](const std::string& values) {
    GameHarness game;
    Core::MainManager& main = game.Start();
    std::ofstream(game.harness().dataDir() / "remote-config-values.json") << values;
    // An EXPECT, since an ASSERT returns without a value and would not compile in a lambda that
    // returns the frame count. The condition tests the manager pointer first because the root has
    // not looked it up before its first frame.
    EXPECT_TRUE(
        game.harness().StepUntil([&] { return main.firebaseManager && main.firebaseManager->isRemoteConfigReady; }));
    return game.engine().frameCount();
  };
  Platform::Json large = Platform::Json::object();  // a megabyte in few keys: slow to read, quick to keep
  // Sixteen values of 65,536 characters each make the megabyte.
  for (int i = 0; i < 16; ++i) large["unused_key_" + std::to_string(i)] = std::string(64 << 10, 'v');
  // Only equality matters here. The number of frames itself may change with the chain, but it must
  // not depend on the size of the file.
  EXPECT_EQ(framesToRemoteValues(large.dump()), framesToRemoteValues("{}"));
}

// Each case makes one step of the consent flow fail through a setting; the operation is the name
// that the alert must give for that step.
struct ConsentErrorCase {
  const char* name;
  const char* setting;
  const char* operation;
};

class ConsentError : public ::testing::TestWithParam<ConsentErrorCase> {};

// An error is not an answer. It is shown at once, but consent stays open, so the stage runs into
// its limit like one whose service keeps silent.
TEST_P(ConsentError, IsShownWithItsOperationThenTheStageWaitsPastItsLimit) {
  const ConsentErrorCase& c = GetParam();
  GameHarness game(GameSettings({{c.setting, "no network"}}));
  Core::MainManager& main = game.Start();
  // Long enough for the error to arrive and well short of the stage's limit, so the single alert
  // can only be the error's own.
  game.StepSeconds(3);
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_EQ(game.alerts()[0].title, "Google Consent Error");
  EXPECT_EQ(game.alerts()[0].message,
            "[" + std::string(c.operation) +
                " error - no network]\n\nIf game never loads, try restarting the app. If issue persists, contact "
                "support." +
                VERSION_TAIL);
  EXPECT_EQ(game.alerts()[0].buttonTitle, "OK");
  EXPECT_FALSE(main.adsManager->isConsentInitialized);
  // Consent never comes: the stage's own alert follows at its limit, and start-up waits on.
  game.StepSeconds(25);
  ASSERT_EQ(game.alerts().size(), 2u);
  // Only the beginning is compared, as the full text of this alert is checked with the stage
  // limits above.
  EXPECT_EQ(game.alerts()[1].message.rfind("Process (consent init)", 0), 0u);
  EXPECT_FALSE(main.isAppFullyInitialized);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ConsentError,
    ::testing::Values(ConsentErrorCase{"Update", "consent.updateError", "ConsentInformation.Update"},
                      ConsentErrorCase{"Form", "consent.formError", "ConsentForm.LoadAndShowConsentFormIfRequired"}),
    [](const auto& info) { return std::string(info.param.name); });

// Start-up itself stays quiet about missing multiplayer. The alert belongs to the moment when the
// player asks for it, and an online guest must not see it at all.
TEST(StartupChain, MultiplayerNotReadyOfflineIsToldOnlyWhenAsked) {
  for (bool isOnline : {false, true}) {
    SCOPED_TRACE(isOnline ? "online guest" : "offline");
    GameHarness game(GameSettings({{"app.internetReachable", isOnline}}));
    Core::MainManager& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    ASSERT_TRUE(game.alerts().empty());
    // Start-up may have left reports of its own, so what follows is measured against this count.
    const size_t reportsBefore = game.services().crashReports.recorded.size();
    // The result says whether the alert was shown, so callers can stop there: true offline, false
    // for a guest whose details are ready.
    EXPECT_EQ(main.multiplayerScreenManager->ShowAlertIfPlayerDetailsNotReady(), !isOnline);
    if (isOnline) {
      EXPECT_TRUE(game.alerts().empty());
      EXPECT_EQ(game.services().crashReports.recorded.size(), reportsBefore);
      continue;
    }
    ASSERT_EQ(game.alerts().size(), 1u);
    EXPECT_EQ(game.alerts()[0].title, "Multiplayer Error");
    EXPECT_EQ(game.alerts()[0].message,
              "Multiplayer is not initialized. Check your internet connection and try restarting the app. If issue "
              "persists, contact support.");
    EXPECT_EQ(game.alerts()[0].buttonTitle, "OK");
    EXPECT_EQ(game.services().crashReports.recorded.size(), reportsBefore + 1);
  }
}

// A platform check that throws, as a broken SDK would.
class ThrowingFirebaseApp final : public Platform::FirebaseAppService {
 public:
  // Throws before it uses the callback, so the stage receives the exception and never an answer.
  void CheckAndFixDependenciesAsync(std::function<void(Platform::DependencyStatus)>) override {
    throw std::runtime_error("dependency check crashed");
  }
};

TEST(StartupChain, AnExceptionInAStageIsReportedAndShownInsteadOfStoppingSilently) {
  GameHarness game;
  game.Start();
  ThrowingFirebaseApp throwing;
  // Replaces the service before the first frame, and so before the stage asks for it.
  game.engine().scene().Provide<Platform::FirebaseAppService>(&throwing);
  game.StepSeconds(1);
  ASSERT_EQ(game.services().crashReports.recorded.size(), 1u);
  EXPECT_EQ(game.services().crashReports.recorded[0].message,
            "caught error - FirebaseManager.InitFirebase failed - dependency check crashed");
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_EQ(game.alerts()[0].title, "Error");
  EXPECT_NE(game.alerts()[0].message.find("FirebaseManager.InitFirebase"), std::string::npos);
  EXPECT_TRUE(EndsWith(game.alerts()[0].message, VERSION_TAIL));
  // The stage then waits as any stage does: its limit alert comes in due time.
  game.StepSeconds(61);
  ASSERT_EQ(game.alerts().size(), 2u);
  EXPECT_EQ(game.alerts()[1].message, "Process (frc initialization)" + LONG + CHECK + VERSION_TAIL);
  game.engine().scene().Provide<Platform::FirebaseAppService>(&game.services().firebaseApp);
}

TEST(StartupChain, AContentFileThatDoesNotParseIsNamedInAnAlertAndStartUpStops) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  // A copy of the test content whose English category definitions are cut short.
  const auto content = game.harness().dataDir() / "content";
  // Works on a copy, so that the fixtures shared with the other tests stay whole.
  std::filesystem::copy(std::filesystem::path(TESSARINE_TEST_FIXTURES) / "content", content,
                        std::filesystem::copy_options::recursive);
  // Opening with trunc replaces the whole file, and the text breaks off in the middle of an
  // object, so parsing has to fail.
  std::ofstream(content / "CategoryDefs" / "category-defs-en.json", std::ios::trunc) << R"({"animals": {"id": 1,)";
  Platform::AssetStore store(content, true);
  // Before the first frame, when the root has not looked its managers up yet.
  game.engine().scene().Find("AssetsManager")->GetComponent<Content::AssetsManager>()->SetAssetStore(&store);
  // Twice the splash's minimum time, so a chain that ignored the error would have moved on by now.
  game.StepSeconds(5);
  EXPECT_FALSE(main.isAppFullyInitialized);
  EXPECT_TRUE(main.splashScreenManager->isShowing);
  ASSERT_EQ(game.alerts().size(), 1u);
  EXPECT_EQ(game.alerts()[0].title, "Error");
  // The player's alert has to name the broken file; a bare parser message would not say which of
  // the content files to look at.
  EXPECT_NE(game.alerts()[0].message.find("CategoryDefs/category-defs-en.json"), std::string::npos)
      << game.alerts()[0].message;
  ASSERT_EQ(game.services().crashReports.recorded.size(), 1u);
  // Only the prefix is compared, because the rest is the parser's own wording.
  EXPECT_EQ(game.services().crashReports.recorded[0].message.rfind("caught error - LoadInitialAssets failed - ", 0), 0u);
}

// One manager's failure must stay its own: it is caught and reported by name, and the loop over
// the managers carries on.
TEST(StartupChain, AnInitThatThrowsIsReportedAndTheOtherManagersStillStart) {
  // Without an application identifier the player state has no key: its Init throws. (An empty
  // setting stops the game before its scene is built, so the identifier goes after that.)
  GameHarness game;
  Core::MainManager& main = game.Start();
  game.engine().application().identifier.clear();
  // The managers are initialised in this frame, so the identifier has to be gone before it and the
  // reports can be read straight after.
  game.harness().Step();
  const auto& reports = game.services().crashReports.recorded;
  ASSERT_FALSE(reports.empty());
  // Only the first report is checked, since managers that rely on the player state may fail in
  // their turn and add more.
  EXPECT_EQ(reports[0].message.rfind("caught error - RetentionManager.Init failed - ", 0), 0u) << reports[0].message;
  ASSERT_FALSE(game.alerts().empty());
  EXPECT_EQ(game.alerts()[0].title, "Error");
  EXPECT_NE(game.alerts()[0].message.find("RetentionManager.Init"), std::string::npos);
  // The managers after it in the order were initialised, and the chain runs.
  EXPECT_EQ(main.webViewManager->mainManager, &main);
  EXPECT_TRUE(main.splashScreenManager->isShowing);
}

TEST(StartupChain, LoadingTheCurrentWallpaperAgainSavesNothingButAppliesIt) {
  GameHarness game;
  game.WriteSavedState({{"wallpaperIndex", 5}});
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EXPECT_EQ(main.gameScreenManager->wallpaperIndex, 5);
  // An index that cannot be current, so finding 5 again proves that the wallpaper was applied and
  // not merely left alone.
  main.gameScreenManager->wallpaperIndex = -1;
  const auto stateFile = game.harness().dataDir() / "sdata" / "state.json";
  // With the file out of the way, any save at all would bring it back, which makes an unwanted one
  // visible.
  std::filesystem::remove(stateFile);
  const Platform::Task<bool> same = main.LoadAndSetWallpaper(5);
  // No frame is stepped, so the task must be complete when it is returned. Completion is tested
  // first, because the result may be read only after it.
  EXPECT_TRUE(same.IsCompleted() && same.Result());
  EXPECT_EQ(main.gameScreenManager->wallpaperIndex, 5);
  EXPECT_FALSE(std::filesystem::exists(stateFile));
  // The counterpart: a different index is saved and the file returns, which shows that its absence
  // above was no accident.
  const Platform::Task<bool> other = main.LoadAndSetWallpaper(7);
  EXPECT_TRUE(other.IsCompleted() && other.Result());
  EXPECT_EQ(main.retentionManager->GetWallpaperIndex(), 7);
  EXPECT_TRUE(std::filesystem::exists(stateFile));
}

// A bad index must not reach the wallpaper list. It is replaced in both places, the game screen
// and the player state, so the next start does not stumble over it again.
TEST(StartupChain, ASavedWallpaperIndexOutOfRangeFallsBackToTheFirstAndIsReported) {
  // One value below the range and two above it; 80 is already too high.
  for (int saved : {80, -1, 5000}) {
    SCOPED_TRACE(saved);
    GameHarness game;
    game.WriteSavedState({{"wallpaperIndex", saved}});
    Core::MainManager& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EXPECT_EQ(main.gameScreenManager->wallpaperIndex, 0);
    EXPECT_EQ(main.retentionManager->GetWallpaperIndex(), 0);
    int reports = 0;
    // Counts the reports that name the saved value, so other reports from start-up do not matter.
    // Exactly one is expected, as the fallback must not report itself a second time.
    for (const auto& m : game.services().crashReports.recorded)
      reports += m.message.find("wallpaper index out of range: " + std::to_string(saved)) != std::string::npos;
    EXPECT_EQ(reports, 1);
    // The player can do nothing about it and loses only a wallpaper choice, so the problem goes to
    // the reports and no alert appears.
    EXPECT_TRUE(game.alerts().empty());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
