// The first-run tutorial played from a fresh data folder by touches through the real scene:
// the lobby's blocker, the slide, the bubbles and the hand over the board, the free
// highlighter, the won level's hand-over to the level map and the next level's clock; read
// from the scene and the saved state. Pictures of the steps go to the build folder's
// pictures/tutorial/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameHarness.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/Highlighter.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Platform::Json;
using Platform::Vec2;

// How one first run differs from the plain one. A null string leaves its setting out altogether,
// which is not the same as giving "0".
struct RunOptions {
  bool isGdpr = false;
  // "tutorial_word_count" in the remote configuration, when given.
  const char* wordCount = nullptr;
  const char* tutorialType = nullptr;
  // A player who chose this language before the tutorial was ever played.
  const char* lang = nullptr;
  // The default size is the one at which the tutorial's bubbles keep their full scale.
  int width = 450;
  int height = 720;
};

// Plays the game from an empty data folder by touches. The manager pointers are borrowed from the
// running game and are set again by Start(), which has to follow each game.Stop() before they are
// used.
class FirstRun {
 public:
  explicit FirstRun(RunOptions options = {})
      : game(GameSettings({{"consent.gdprApplies", options.isGdpr}}), options.width, options.height) {
    Platform::Log::SetQuiet(true);
    Json remote = Json::object();
    if (options.wordCount) remote["tutorial_word_count"] = options.wordCount;
    if (options.tutorialType) remote["tutorial_type"] = options.tutorialType;
    // Written even with nothing configured, as an empty object, and before the start that reads
    // it.
    WriteFile(game.harness().dataDir() / "remote-config-values.json", remote.dump());
    // Only the language is saved, so the tutorial still counts as not done and begins as for a new
    // player.
    if (options.lang) {
      game.KeepLobbyEntryCauses();
      game.WriteSavedState({{"langCode", options.lang}});
    }
    Start(options.isGdpr);
  }

  // Also restarts a stopped game. A restart passes no argument, even for a run under the GDPR: the
  // answer given at the first start is kept and the two consent buttons do not come again.
  void Start(bool isGdpr = false) {
    main = &game.Start();
    if (isGdpr) {
      // The lobby cannot be waited for yet, because the consent steps come first and need their
      // taps.
      game.StepSeconds(3.5);
      EXPECT_TRUE(h().Tap("AcceptButton"));
      game.StepSeconds(0.1);
      EXPECT_TRUE(h().Tap("ContinueButton"));
    }
    EXPECT_TRUE(game.StepUntilLobby());
    game.StepSeconds(1);
    tutorial = main->tutorialScreenManager;
    screen = main->gameScreenManager;
    retention = main->retentionManager;
    lobby = main->nuLobbyScreenManager;
  }

  Testing::Harness& h() { return game.harness(); }
  // A null counts as not shown, and so does an active object under a hidden parent.
  bool Shown(const Platform::RectTransform* rt) const {
    return rt && rt->gameObject().activeInHierarchy();
  }
  std::string Lang(const std::string& key) {
    return main->assetsManager->GetLangString(key, retention->GetLangCode());
  }
  std::string TextOf(const Platform::RectTransform* bubble) {
    return bubble->gameObject().FindChild("Text")->GetComponent<Platform::Text>()->text;
  }
  void Picture(const std::string& name) {
    // Each language has its own folder, so the runs in English, Spanish and French keep their
    // pictures side by side.
    const auto file = PictureFile("tutorial/" + retention->GetLangCode() + "/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(h().Screenshot(file));
  }
  // The screen state can change while the slide is still running, so both conditions have to hold
  // at once. Returns false if they do not within the limit.
  bool SettleOn(ScreenState state) {
    return h().StepUntil(
        [&] { return main->navScreenManager->screenState == state && !main->screenTransitionManager->IsTransitioning(); },
        600);
  }

  Screens::NuLobbyScreen::CategoryButton* FirstRowTile() { return lobby->categoryButtonList.at(0); }
  // Tiles of one row share their height, so the first active tile whose y differs from the first
  // tile's by more than 0.1 belongs to another row. Returns null if there is just one row.
  Screens::NuLobbyScreen::CategoryButton* SecondRowTile() {
    const float firstY = FirstRowTile()->transform().position().y;
    for (auto* tile : lobby->categoryButtonList)
      if (tile->gameObject().activeSelf() && std::fabs(tile->transform().position().y - firstY) > 0.1f) return tile;
    return nullptr;
  }

  // The tile map is indexed by row first, then by column, the reverse of the parameters. A
  // position off the board throws instead of reading past the end.
  Vec2 At(int col, int row) const {
    return screen->board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
  }
  // A snapshot in bank order: a word found later stays in the vector, so callers either count on
  // from it or ask again.
  std::vector<GameScreen::BankItem*> Unfound() const {
    std::vector<GameScreen::BankItem*> out;
    for (auto* item : screen->bank->itemList)
      if (!item->isFound) out.push_back(item);
    return out;
  }
  // Swipes from the word's first tile to its last, or the other way round; the tests use both
  // because either direction finds the word.
  void DragWord(const GameScreen::BankItem& item, bool isBackwards) {
    Vec2 from = At(item.startCol, item.startRow), to = At(item.endCol, item.endRow);
    if (isBackwards) std::swap(from, to);
    h().Drag(from, to, 6);
    game.StepSeconds(0.1);
  }
  // Whether the hand stands on the first tile of a word still to find.
  bool IsHandOnAWordsFirstTile() {
    // Only the start tile of an unfound word counts. A hand on a word's last tile, or left behind
    // on a word already found, gives false.
    const Vec2 hand = tutorial->handRT->transform().position().xy();
    for (auto* item : Unfound())
      if ((At(item->startCol, item->startRow) - hand).Length() < 0.01f) return true;
    return false;
  }
  // The centre of the highlighter button, whose picture sits left of its right-edge pivot.
  void TapHighlighter() {
    const auto& t = screen->highlighter->transform();
    // The offset is multiplied by the button's scale, so the tap still lands on the picture when
    // the button is drawn larger or smaller.
    h().Tap(t.position().xy() - Vec2{0.7f * t.localScale.x, 0});
    game.StepSeconds(0.1);
  }
  // Taps the first row and waits for the slide onto the tutorial's board.
  void ChooseFirstCategory() {
    // Two waits follow the tap: first for the slide to end on the game screen, then for the puzzle
    // to go live, since touches on the board are meant for a live puzzle.
    h().Tap(h().CentreOf(FirstRowTile()->gameObject()));
    ASSERT_TRUE(SettleOn(ScreenState::GAME));
    ASSERT_TRUE(h().StepUntil([&] { return screen->CheckIfPuzzleIsLive(); }, 120));
  }
  // The saved file, decrypted.
  Json SavedState() {
    // Reads the file and not the loaded data, so it shows what a restart at this moment would
    // find.
    return Json::parse(retention->DecryptAES(ReadFile(game.harness().dataDir() / "sdata" / "state.json")));
  }
  std::vector<std::string> TutorialEvents() {
    // Names are kept in the order logged, so a test can compare the whole course of the tutorial
    // at once.
    std::vector<std::string> names;
    for (const auto& e : game.services().analytics.recorded)
      if (e.name.rfind("tutorial_", 0) == 0) names.push_back(e.name);
    return names;
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  GameScreen::TutorialScreenManager* tutorial = nullptr;
  GameScreen::GameScreenManager* screen = nullptr;
  Retention::RetentionManager* retention = nullptr;
  Screens::NuLobbyScreenManager* lobby = nullptr;
};

// Runs a step when the game logs an event, passing every event on to the run's analytics.
class OnEvent final : public Platform::AnalyticsService {
 public:
  // Takes the place of the scene's analytics service for as long as it lives. The run has to
  // outlive it, because it keeps a reference to the run's scene.
  OnEvent(FirstRun& run, std::string name, std::function<void()> step)
      : scene_(run.game.engine().scene()), name_(std::move(name)), step_(std::move(step)) {
    // Fetched before this object is provided. The other way round inner_ would be this object
    // itself, and LogEvent would call itself without end.
    inner_ = scene_.Service<Platform::AnalyticsService>();
    scene_.Provide<Platform::AnalyticsService>(this);
  }
  // A restarted game provides its own service, which stays.
  ~OnEvent() override {
    // Puts the former service back only if this object is still the one in place.
    if (scene_.Service<Platform::AnalyticsService>() == this) scene_.Provide<Platform::AnalyticsService>(inner_);
  }
  void SetAnalyticsCollectionEnabled(bool enabled) override { inner_->SetAnalyticsCollectionEnabled(enabled); }
  void LogEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) override {
    // The step runs before the event is passed on, so it sees the game exactly as it is when the
    // event is logged.
    if (name == name_) step_();
    inner_->LogEvent(name, parameters);
  }

 private:
  Platform::Scene& scene_;
  Platform::AnalyticsService* inner_ = nullptr;
  std::string name_;
  std::function<void()> step_;
};

TEST(Tutorial, TheTypeChoosesBetweenTheOneFlowAndNoneAtTheFirstStart) {
  struct Case {
    const char* configured;
    bool isShown;
  };
  // Only "0" turns the tutorial off; the unknown values 7 and -1 fall back to flow 1.
  const Case cases[] = {{"1", true}, {"0", false}, {"7", true}, {"-1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("tutorial_type ") + c.configured);
    FirstRun run({.tutorialType = c.configured});
    EXPECT_EQ(run.tutorial->flowType, c.isShown ? 1 : 0);
    EXPECT_EQ(run.tutorial->isTutorialActive, c.isShown);
    EXPECT_EQ(run.tutorial->stepNum, c.isShown ? 1 : 0);
    EXPECT_EQ(run.Shown(run.tutorial->stepOneBlockerRT), c.isShown);
    EXPECT_EQ(run.Shown(run.tutorial->bubbleChooseCategoryRT), c.isShown);
    // The list of categories is locked while the tutorial points at its first row.
    EXPECT_EQ(run.lobby->categoriesScrollRect->enabled, !c.isShown);
    EXPECT_EQ(run.game.CountEvents("tutorial_begin"), c.isShown ? 1 : 0);
    // Flow 0 is done for good, on disk too.
    run.game.Stop();
    // A tutorial that was shown but not played comes again after the restart, while one turned off
    // by "0" stays away.
    run.Start();
    EXPECT_EQ(run.retention->GetIsTutorialDone(), !c.isShown);
    EXPECT_EQ(run.tutorial->isTutorialActive, c.isShown);
    // Being shown the tutorial marks no category as the tutorial's, and neither does having it
    // turned off.
    for (auto* tile : run.lobby->categoryButtonList)
      EXPECT_FALSE(run.retention->GetProgressionIsTutorial(tile->key, run.retention->GetLangCode())) << tile->key;
  }
}

TEST(Tutorial, BubblesAndHandShrinkOnlyOnANarrowOverlay) {
  struct Case {
    int width, height;
    float widthScale, scale;
  };
  // The canvas keeps 2560 units of height: 360 x 768 pixels make it 1200 wide, 450 x 720 1600.
  for (const Case c : {Case{360, 768, 0.75f, 0.75f}, Case{450, 720, 1, 1}, Case{540, 720, 1.2f, 1}}) {
    SCOPED_TRACE(c.width);
    FirstRun run({.width = c.width, .height = c.height});
    // The width scale is the canvas width over 1600, and the bubbles take it only up to 1. At 540
    // x 720 pixels the canvas is 2560 * 540 / 720 = 1920 wide: the width scale is 1.2, but bubbles
    // and hand stay at 1.
    EXPECT_NEAR(run.tutorial->widthScale, c.widthScale, 0.01f);
    for (auto* rt : {run.tutorial->bubbleChooseCategoryRT, run.tutorial->bubbleFindSwipeRT,
                     run.tutorial->bubbleFinishBeforeTimeRT, run.tutorial->bubbleStuckHighlighterRT,
                     run.tutorial->handRT}) {
      EXPECT_NEAR(rt->transform().localScale.x, c.scale, 0.01f) << rt->gameObject().name;
      EXPECT_NEAR(rt->transform().localScale.y, c.scale, 0.01f) << rt->gameObject().name;
    }
  }
}

TEST(Tutorial, TheHighlighterIsFreeAndAdvancesOnlyAtItsOwnStep) {
  FirstRun run;
  run.ChooseFirstCategory();
  // Choosing the category has already used up steps 1 and 2, so the board opens on step 3, which
  // waits for the first word.
  ASSERT_EQ(run.tutorial->stepNum, 3);
  // Read before either tap, so the comparison at the end covers the one in step 4 as well as the
  // one in step 5.
  const int highlighters = run.retention->GetHighlighterCount();
  run.DragWord(*run.Unfound().at(0), false);
  ASSERT_EQ(run.tutorial->stepNum, 4);
  // The highlighter works in step 4 but does not move the tutorial on; the hand stays for the find
  // that is still due.
  run.TapHighlighter();
  EXPECT_EQ(run.tutorial->stepNum, 4) << "step 4 waits for a find";
  EXPECT_TRUE(run.Shown(run.tutorial->handRT));
  run.DragWord(*run.Unfound().at(0), true);
  ASSERT_EQ(run.tutorial->stepNum, 5);
  // The same tap now counts: step 5 is the highlighter's own, and it ends with the hand and the
  // bubble put away.
  run.TapHighlighter();
  EXPECT_EQ(run.tutorial->stepNum, 6);
  EXPECT_EQ(run.retention->GetHighlighterCount(), highlighters);
  EXPECT_FALSE(run.Shown(run.tutorial->handRT));
  EXPECT_FALSE(run.Shown(run.tutorial->bubbleStuckHighlighterRT));
}

TEST(Tutorial, TheHandPointsAtNothingWhenThereIsNoWordToFind) {
  FirstRun run;
  run.ChooseFirstCategory();
  ASSERT_EQ(run.tutorial->stepNum, 3);
  // Entering step 4 places the hand on a word to find. With the game stopped there is none to
  // point at, and the hand has to be hidden.
  run.screen->isGameActive = false;
  run.tutorial->NextStep();
  EXPECT_FALSE(run.Shown(run.tutorial->handRT)) << "a stopped game";
  run.screen->isGameActive = true;
  // The words are marked by hand, without the handling of a find, so the tutorial does not move on
  // by itself.
  for (auto* item : run.screen->bank->itemList) item->isFound = true;
  // Back to step 3, so that NextStep() enters step 4 a second time, now with an active game but no
  // word left.
  run.tutorial->stepNum = 3;
  run.tutorial->NextStep();
  EXPECT_FALSE(run.Shown(run.tutorial->handRT)) << "every word found";
}

TEST(Tutorial, AFirstRunPlayedByTouchesEndsOnTheNextLevelWithTheTutorialDone) {
  struct Case {
    const char* name;
    RunOptions options;
  };
  const Case cases[] = {
      {"outside the GDPR", {}},
      {"under the GDPR", {.isGdpr = true}},
      {"no words configured", {.wordCount = "0"}},
      {"in Spanish", {.lang = "es"}},
      {"in French", {.lang = "fr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The runs under the GDPR and without configured words are in English too, and would write
    // over the pictures of the plain run.
    const bool isPictured = c.options.isGdpr == false && c.options.wordCount == nullptr;
    FirstRun run(c.options);
    if (c.options.lang) {
      ASSERT_EQ(run.retention->GetLangCode(), c.options.lang);
    }
    auto* tutorial = run.tutorial;
    ASSERT_TRUE(tutorial->isTutorialActive);
    ASSERT_EQ(tutorial->stepNum, 1);
    EXPECT_TRUE(run.Shown(tutorial->stepOneBlockerRT));
    EXPECT_TRUE(run.Shown(tutorial->bubbleChooseCategoryRT));
    EXPECT_EQ(run.TextOf(tutorial->bubbleChooseCategoryRT), run.Lang("tutorial-bubble-choose-category"));
    if (isPictured) run.Picture("step-1-lobby");

    // Only the first row is open.
    auto* secondRow = run.SecondRowTile();
    ASSERT_NE(secondRow, nullptr);
    // A banner, a feature and a tile of the second row: each tap must be swallowed by the blocker,
    // with no step taken, no screen changed and no dialog opened.
    for (Vec2 blocked : {run.h().CentreOf(*run.h().Find("CanvasUI/NuLobbyScreen/SafeArea/Banners")),
                         run.h().CentreOf(*run.h().Find("CanvasUI/NuLobbyScreen/SafeArea/Features")),
                         run.h().CentreOf(secondRow->gameObject())}) {
      run.h().Tap(blocked);
      // Time for a dialog or a slide to begin, had the tap come through.
      run.game.StepSeconds(0.5);
      EXPECT_EQ(tutorial->stepNum, 1);
      EXPECT_EQ(run.main->navScreenManager->screenState, ScreenState::LOBBY);
      EXPECT_FALSE(run.main->dialogsScreenManager->isShowing);
    }

    // Kept while the lobby is still on screen, to look up this category's progress at the end.
    const std::string key = run.FirstRowTile()->key;
    run.ChooseFirstCategory();
    EXPECT_EQ(tutorial->stepNum, 3);
    EXPECT_TRUE(run.Shown(tutorial->bubbleFindSwipeRT));
    EXPECT_EQ(run.TextOf(tutorial->bubbleFindSwipeRT), run.Lang("tutorial-bubble-find-swipe"));
    EXPECT_TRUE(run.Shown(tutorial->handRT));
    EXPECT_TRUE(run.IsHandOnAWordsFirstTile());
    EXPECT_FALSE(run.main->dialogsScreenManager->isShowing);
    EXPECT_FALSE(run.main->navScreenManager->exitButton->activeInHierarchy());
    auto words = run.Unfound();
    // Steps 3 and 4 use up one word each, and a third has to be left for the highlighter in step
    // 5.
    ASSERT_GE(words.size(), 3u) << "a tutorial board has words whatever the configuration";
    run.game.StepSeconds(1.2);
    if (isPictured) run.Picture("step-3-find");
    // Compared again after the highlighter's step. Several seconds of game time pass between the
    // two, so equal values mean that the clock stood still.
    const int clockSeconds = run.main->navScreenManager->headerClock->currentSeconds;

    run.DragWord(*words[0], false);
    EXPECT_EQ(tutorial->stepNum, 4);
    EXPECT_FALSE(run.Shown(tutorial->bubbleFindSwipeRT));
    EXPECT_TRUE(run.Shown(tutorial->handRT));
    // The first word is found by now and no longer counts, so the hand has moved on to another
    // one.
    EXPECT_TRUE(run.IsHandOnAWordsFirstTile());
    run.game.StepSeconds(1.2);
    if (isPictured) run.Picture("step-4-hand");

    // Swiped from its end to its start: a backwards find moves the tutorial on as well.
    run.DragWord(*words[1], true);
    EXPECT_EQ(tutorial->stepNum, 5);
    EXPECT_TRUE(run.Shown(tutorial->bubbleStuckHighlighterRT));
    // The hand is turned for this step, where it points at the highlighter button and not at a
    // tile.
    EXPECT_NEAR(tutorial->handRT->transform().localRotationZ, -80, 1e-3);
    run.game.StepSeconds(0.3);
    if (isPictured) run.Picture("step-5-highlighter");
    const int highlighters = run.retention->GetHighlighterCount();
    run.TapHighlighter();
    EXPECT_EQ(tutorial->stepNum, 6);
    EXPECT_EQ(run.retention->GetHighlighterCount(), highlighters);
    EXPECT_EQ(run.main->navScreenManager->headerClock->currentSeconds, clockSeconds) << "the clock stays frozen";

    // The header is deaf while the tutorial runs.
    run.main->navScreenManager->OnExitButtonClicked();
    // The handlers are called directly, so it is the handlers that must refuse, not just a hidden
    // button.
    run.main->navScreenManager->OnMenuButtonClicked();
    run.game.StepSeconds(0.5);
    EXPECT_FALSE(run.main->dialogsScreenManager->isShowing);
    EXPECT_FALSE(run.main->navScreenManager->CheckIfSideMenuIsShown());

    // The saved file as the tutorial reports its end, as a game stopped right then leaves it.
    std::optional<bool> isDoneOnDisk;
    // The value stays empty if the event does not come, so the check further down tells "not
    // logged" from "logged before the save".
    OnEvent atEnd(run, "tutorial_complete", [&] { isDoneOnDisk = run.SavedState().value("isTutorialDone", false); });
    const size_t soundsBefore = run.h().audio().PlayedClips().size();
    // Asked for again, because the earlier list still holds the two words already found.
    words = run.Unfound();
    // Every second word is swiped backwards, so both directions are also used up to the end of the
    // puzzle.
    for (size_t i = 0; i < words.size(); ++i) run.DragWord(*words[i], i % 2 == 1);
    EXPECT_EQ(tutorial->stepNum, 6);
    // The map is only passed through on the way to the next level, so the test stops at the first
    // moment it is the current screen and does not wait for it to settle.
    ASSERT_TRUE(run.h().StepUntil([&] { return run.main->navScreenManager->screenState == ScreenState::LEVEL_MAP; }));
    EXPECT_FALSE(run.main->dialogsScreenManager->isShowing);
    const auto played = run.h().audio().PlayedClips();
    for (size_t i = soundsBefore; i < played.size(); ++i) EXPECT_EQ(played[i].find("puzzleComplete"), std::string::npos);

    // The map hands over to the next level, whose clock runs; the last bubble points at it.
    ASSERT_TRUE(run.SettleOn(ScreenState::GAME));
    EXPECT_EQ(tutorial->stepNum, 7);
    // The tutorial is over although its last bubble is still up: step 7 runs during an ordinary
    // level.
    EXPECT_FALSE(tutorial->isTutorialActive);
    EXPECT_TRUE(run.Shown(tutorial->bubbleFinishBeforeTimeRT));
    EXPECT_EQ(run.TextOf(tutorial->bubbleFinishBeforeTimeRT), run.Lang("tutorial-bubble-finish-before-time"));
    ASSERT_TRUE(run.h().StepUntil([&] { return run.screen->CheckIfPuzzleIsLive(); }, 120));
    auto* clock = run.main->navScreenManager->headerClock;
    // Read once the puzzle is live, so that any later fall in the value is the clock running.
    const int startSeconds = clock->currentSeconds;
    run.game.StepSeconds(1.5);
    if (isPictured) run.Picture("step-7-clock");
    {
      // The bubble and its pointer lie wholly below the clock, whose face stays in view.
      Platform::Vec3 bubble[4];
      tutorial->bubbleFinishBeforeTimeRT->GetWorldCorners(bubble);
      // Corners 0 and 2 are opposite each other and corner 1 is at the top, so the y of corner 1
      // is the bubble's upper edge and the mean x of 0 and 2 its centre.
      float top = bubble[1].y;
      if (auto* pointer = tutorial->bubbleFinishBeforeTimeRT->gameObject().FindChild("Pointer")) {
        Platform::Vec3 tip[4];
        pointer->GetComponent<Platform::RectTransform>()->GetWorldCorners(tip);
        // The pointer may stick out above the bubble, so the highest of all its corners decides.
        for (const auto& c : tip) top = std::max(top, c.y);
      }
      EXPECT_LT(top, clock->GetBottomYPos()) << "the bubble covers the clock";
      EXPECT_NEAR((bubble[0].x + bubble[2].x) / 2, clock->GetPos().x, 0.05f) << "under the clock";
    }
    EXPECT_LT(clock->currentSeconds, startSeconds);
    EXPECT_TRUE(run.Shown(tutorial->bubbleFinishBeforeTimeRT));
    // About 3.7 seconds after the puzzle went live the bubble is gone by itself; at 1.5 seconds it
    // was still up.
    run.game.StepSeconds(2.2);
    EXPECT_FALSE(run.Shown(tutorial->bubbleFinishBeforeTimeRT));

    const std::string lang = run.retention->GetLangCode();
    EXPECT_TRUE(run.retention->GetIsTutorialDone());
    EXPECT_TRUE(run.retention->GetProgressionIsTutorial(key, lang));
    // The tutorial was played on level 1, and winning it leads to level 2 like any other win.
    EXPECT_EQ(run.retention->GetProgressionLevelNum(key, lang), 2);
    EXPECT_EQ(run.retention->GetProgressionRewardMapID(key, lang), 1) << "the first category played takes the tutorial's map";
    std::vector<std::string> expected = {"tutorial_begin", "tutorial_category_selected"};
    for (size_t i = 1; i <= run.screen->bank->itemList.size(); ++i) expected.push_back("tutorial_word_" + std::to_string(i));
    expected.push_back("tutorial_complete");
    // The full lists are compared, so a word logged twice, a gap in the numbers or an event out of
    // order fails as well.
    EXPECT_EQ(run.TutorialEvents(), expected);
    EXPECT_EQ(isDoneOnDisk, std::optional<bool>(true)) << "saved at the last step itself";

    // The header acts again.
    EXPECT_TRUE(run.main->navScreenManager->exitButton->activeInHierarchy());
    // The same call that did nothing during the tutorial opens the side menu now.
    run.main->navScreenManager->OnMenuButtonClicked();
    run.game.StepSeconds(0.5);
    EXPECT_TRUE(run.main->navScreenManager->CheckIfSideMenuIsShown());

    // Never again.
    run.game.Stop();
    // Started from the save of the finished run.
    run.Start();
    EXPECT_FALSE(run.tutorial->isTutorialActive);
    EXPECT_FALSE(run.Shown(run.tutorial->stepOneBlockerRT));
  }
}

TEST(Tutorial, ARunLeftBeforeItsEndStartsAgainFromTheFirstStep) {
  FirstRun run;
  run.ChooseFirstCategory();
  // One find takes the run to step 4, well short of its end. The stop that follows must leave
  // neither a step nor a done flag behind.
  run.DragWord(*run.Unfound().at(0), false);
  ASSERT_EQ(run.tutorial->stepNum, 4);
  run.game.Stop();
  run.Start();
  EXPECT_FALSE(run.retention->GetIsTutorialDone());
  EXPECT_TRUE(run.tutorial->isTutorialActive);
  // The step is not resumed: the new run waits in the lobby for a category again.
  EXPECT_EQ(run.tutorial->stepNum, 1);
  EXPECT_TRUE(run.Shown(run.tutorial->stepOneBlockerRT));
  EXPECT_EQ(run.game.CountEvents("tutorial_begin"), 1);
}

}  // namespace
}  // namespace Tessarine::Tests
