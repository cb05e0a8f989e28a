// The changes between full screens: the snapshot slide, the eight slides by source, the instant
// changes and the two overlays, driven through the running game on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "dialogs/DynAudDialog.h"
#include "content/AssetsManager.h"
#include "core/CameraManager.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/PresentScreenManager.h"
#include "screens/StatsScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::MainManager;
using Core::Constants::ChestRoomSource;
using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using Core::Constants::ScreenTransitionDirection;

// A slide lasts 0.3 s, so half a second of virtual time runs one to its end and leaves 0.2 s for
// what the end sets off. It is too short for two slides in a row (0.6 s), so queued changes need
// more than one wait.
constexpr double SLIDE_AND_SETTLE = 0.5;

// Gives each test a running game of its own, standing at the lobby with the tutorial ended. Tests
// move through the real navigation calls, advance the virtual clock with Settle, and compare what
// Visible, Count and CancelSounds report before and after.
class Navigation : public ::testing::Test {
 protected:
  // The order matters: the tutorial and the lobby's dialog causes are put away once the lobby is
  // reached, so no dialog of the game's own mixes with what a test expects. A fatal failure here
  // keeps the test body from running.
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    ClearLobbyEntryCauses(*main->retentionManager);
  }

  // Runs a slide to its end.
  void Settle() { game.StepSeconds(SLIDE_AND_SETTLE); }

  // The promotional dialog as a parsed document for the location would leave it (none: no
  // promotion is due anywhere), with shows to spare and enough puzzles solved.
  void PromotionDueAt(const std::string& location) {
    // A failed assertion leaves only this helper, not the calling test, as with any fatal
    // assertion in a void function.
    auto* dialog = main->dialogsScreenManager->dynAudDialog;
    ASSERT_NE(dialog, nullptr);
    // An empty location also clears isSet, so PromotionDueAt("") withdraws a promotion that an
    // earlier call made due.
    dialog->isSet = !location.empty();
    dialog->document.location = location;
    // Refilled on each call, so shows used up by earlier cases do not run the promotion dry. The
    // solved count below is topped up to 4 and left alone once it is there.
    dialog->remainingShowCount = 100;
    while (main->retentionManager->GetSolvedSPPuzzlesCount() < 4) main->retentionManager->IncrementSolvedSPPuzzlesCount();
  }

  // The full screens shown now, by state name.
  std::vector<std::string> Visible() const {
    // The names come out in the fixed order of the calls below, not in drawing order. Expected
    // lists must follow it: the card over the lobby is BINGO, LOBBY.
    std::vector<std::string> out;
    auto add = [&](const char* name, const Platform::Component* screen) {
      if (screen->gameObject().activeSelf()) out.push_back(name);
    };
    add("BINGO", main->bingoScreenManager);
    add("CHEST_ROOM", main->chestRoomScreenManager);
    add("GAME", main->gameScreenManager);
    add("LEVEL_MAP", main->levelMapScreenManager);
    add("LOBBY", main->nuLobbyScreenManager);
    add("MULTIPLAYER", main->multiplayerScreenManager);
    add("PRESENT", main->presentScreenManager);
    add("STATS", main->statsScreenManager);
    return out;
  }

  // How many times each screen has been cleared; the game counts as cleared once its puzzle is
  // neither on nor finished, or once it is hidden, and the statistics once their grid is hidden.
  struct Counts {
    // Count() fills these by position, so a field added or moved here must be added or moved there
    // too.
    int bingo, chestRoom, levelMap, lobby, multiplayer, lobbyPrepared;
    bool isStatsGridShown, isGameLive, isGameShown;
  };
  Counts Count() const {
    const auto* g = main->gameScreenManager;
    return {main->bingoScreenManager->clearCount,
            main->chestRoomScreenManager->clearCount,
            main->levelMapScreenManager->clearCount,
            main->nuLobbyScreenManager->clearCount,
            main->multiplayerScreenManager->clearCount,
            main->nuLobbyScreenManager->prepareCount,
            main->statsScreenManager->gridContent->gameObject().activeSelf(),
            g->isGameActive || g->isPuzzleCompleted,
            g->gameObject().activeSelf()};
  }
  // Names the screens cleared between two counts, in a fixed order that the expected lists must
  // follow. A screen cleared more than once in between is still named once.
  static std::vector<std::string> Cleared(const Counts& before, const Counts& after) {
    std::vector<std::string> out;
    if (after.bingo > before.bingo) out.push_back("BINGO");
    if (after.chestRoom > before.chestRoom) out.push_back("CHEST_ROOM");
    // The game is judged by a change of state: it must have been live or shown before and no
    // longer be so after. A game that was already hidden and idle is therefore not reported.
    if ((before.isGameLive && !after.isGameLive) || (before.isGameShown && !after.isGameShown))
      out.push_back("GAME");
    if (after.levelMap > before.levelMap) out.push_back("LEVEL_MAP");
    if (after.lobby > before.lobby) out.push_back("LOBBY");
    if (after.multiplayer > before.multiplayer) out.push_back("MULTIPLAYER");
    // The grid going from shown to hidden is the sign of a clear, so statistics that were not open
    // before are not reported.
    if (before.isStatsGridShown && !after.isStatsGridShown) out.push_back("STATS");
    return out;
  }

  // Counts over everything played since the game started, so a caller takes the number before an
  // action and subtracts it afterwards.
  int CancelSounds() {
    int n = 0;
    for (const auto& clip : game.harness().audio().PlayedClips()) n += clip == "Sounds/puzzleCancel.wav" ? 1 : 0;
    return n;
  }

  // The ways to each source, each through the navigation itself.
  void ToGame(GameMode mode, bool isCompleted, bool isActive = true) {
    // Every game source is entered as an infinite puzzle, whatever mode is asked for; the wanted
    // mode and outcome are written over it after the slide. This entry can bring up the free hints
    // dialog, which a caller may have to close.
    main->ToInfiniteGameScreen(nullptr, GameDifficulty::EASY, false);
    Settle();
    main->gameScreenManager->mode = mode;
    // A finished puzzle's state only: its win flow would go on to its own result.
    main->gameScreenManager->isPuzzleCompleted = isCompleted;
    // A completed puzzle is not active, whatever isActive says. So (mode, true) gives a won
    // puzzle, (mode, false) a running one and (mode, false, false) a lost one, with both flags
    // off.
    main->gameScreenManager->isGameActive = isActive && !isCompleted;
  }
  void ToStats() {
    main->ToStatsScreen();
    Settle();
  }
  void ToLevelMap() {
    main->ToLevelMapScreen(nullptr, false, false);
    Settle();
  }

  // Owns the running game that main points into; main is null until SetUp has started it.
  GameHarness game;
  MainManager* main = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The snapshot slide

TEST_F(Navigation, SlideSnapshotsOldScreenThenNewAndMovesPanelsByOneWidth) {
  auto* stm = main->screenTransitionManager;
  auto& snapshots = *game.engine().scene().Service<Platform::SnapshotRenderer>();
  const float width = main->cameraManager->camWidth;
  ASSERT_GT(width, 0);
  // Fatal, because the size checks that follow read through this pointer.
  ASSERT_NE(stm->renderTextureA, nullptr);
  // The snapshots are 35 % of the 450 by 720 screen, halves to even.
  EXPECT_EQ(stm->renderTextureA->width(), 158);
  // 0.35 × 720 is exactly 252, while the width, 0.35 × 450 = 157.5, lies halfway and goes to the
  // even 158.
  EXPECT_EQ(stm->renderTextureA->height(), 252);

  // Where the panels stand for one direction. Panel A starts at 0 and ends at panelATarget; panel
  // B starts at panelBStart and ends at 0. For LEFT, B comes in from +width while A goes out to
  // -width.
  struct Case {
    ScreenTransitionDirection direction;
    float panelBStart, panelATarget;
  };
  for (const Case& c : {Case{ScreenTransitionDirection::LEFT, width, -width},
                        Case{ScreenTransitionDirection::RIGHT, -width, width}}) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    const int rendersBefore = snapshots.renderCount();
    // Each callback notes how many snapshots had been taken when it ran. "A after 1" means the old
    // screen was already pictured when A ran, and "B after 2" that the new one was pictured
    // between A and B. Swapping a snapshot and a callback would change these strings.
    std::vector<std::string> order;
    stm->StartTransition(
        c.direction, [&] { order.push_back("A after " + std::to_string(snapshots.renderCount() - rendersBefore)); },
        [&] { order.push_back("B after " + std::to_string(snapshots.renderCount() - rendersBefore)); },
        [&] {
          // The end positions are read inside the end callback, since the panels' container is
          // already hidden when the stepping below returns.
          order.push_back("done");
          EXPECT_FLOAT_EQ(stm->panelATransform->transform().localPosition.x, c.panelATarget);
          EXPECT_FLOAT_EQ(stm->panelBTransform->transform().localPosition.x, 0);
        });
    // No time has been stepped yet, so both snapshots and both callbacks must have happened inside
    // StartTransition itself.
    EXPECT_EQ(order, (std::vector<std::string>{"A after 1", "B after 2"}));
    EXPECT_TRUE(stm->IsTransitioning());
    EXPECT_TRUE(stm->panelsContainer->activeSelf());
    EXPECT_FLOAT_EQ(stm->panelATransform->transform().localPosition.x, 0);
    EXPECT_FLOAT_EQ(stm->panelBTransform->transform().localPosition.x, c.panelBStart);

    // 0.25 s is still short of the slide's 0.3 s, so the end callback must not have run. The
    // further 0.1 s brings it to 0.35 s, just past the end.
    game.StepSeconds(0.25);
    EXPECT_EQ(order.size(), 2u) << "the slide lasts 0.3 s";
    game.StepSeconds(0.1);
    EXPECT_EQ(order, (std::vector<std::string>{"A after 1", "B after 2", "done"}));
    EXPECT_FALSE(stm->panelsContainer->activeSelf());
    EXPECT_FALSE(stm->IsTransitioning());
    // Still two: the slide moves the pictures it has and takes no new ones on the way.
    EXPECT_EQ(snapshots.renderCount() - rendersBefore, 2);
  }
}

// ---------------------------------------------------------------------------------------------
// The slides by operation and source

class NavigationSlides : public Navigation {
 public:
  // Public ways to the fixture's protected helpers. The table's functions take a
  // NavigationSlides&, and C++ does not let the derived test class reach protected members through
  // a reference to its base.
  void ReachGame(GameMode mode, bool isCompleted, bool isActive = true) { ToGame(mode, isCompleted, isActive); }
  void ReachStats() { ToStats(); }
  void ReachLevelMap() { ToLevelMap(); }
  MainManager& root() { return *main; }
  void Step() { Settle(); }
};

// One row of the table: how to reach the source, the change to make from there, and what must hold
// during and after the slide.
struct SlideCase {
  const char* name;
  std::function<void(NavigationSlides&)> reachSource;
  std::function<void(MainManager&)> go;
  // At most one entry, as the promotional dialog's document holds a single location.
  std::vector<std::string> due;  // locations where the promotional dialog is due
  ScreenTransitionDirection direction;
  ScreenState state;
  // In the order that Cleared() gives, and visible in the order that Visible() gives; the lists
  // are compared as they stand.
  std::vector<std::string> cleared;
  std::vector<std::string> visible;
  bool isCancelSound;
  // Covers the change under test only, because the record is emptied once the source has been
  // reached.
  std::vector<std::string> checked;  // promotional checks, in order
  // At most one name, "Show" followed by the class name of the dialog on screen.
  std::vector<std::string> dialogs;  // dialogs opened at the end
};

// All rows run in one game, one after another, so whatever a row leaves behind (place, dialog,
// promotion, play count) has to be put back before the next one is measured.
TEST_F(NavigationSlides, EachOperationFromEachSource) {
  using N = NavigationSlides;
  const auto L = ScreenTransitionDirection::LEFT;
  const auto R = ScreenTransitionDirection::RIGHT;
  auto toLobby = [](MainManager& m) { m.ToLobbyScreen(); };
  auto toLevelMap = [](MainManager& m) { m.ToLevelMapScreen(nullptr, false, false); };
  auto toStats = [](MainManager& m) { m.ToStatsScreen(); };
  // Nothing to do, as every row already starts at the lobby.
  auto fromLobby = [](N&) {};
  // Makes a function that reaches the game in the given state; it holds copies of the arguments,
  // so it can be kept in the table. Inside this test the name hides the fixture's harness of the
  // same name, so time is advanced through Step() and Settle().
  auto game = [](GameMode mode, bool isCompleted, bool isActive = true) {
    return [=](N& n) { n.ReachGame(mode, isCompleted, isActive); };
  };
  // Some rows matter as pairs. With "prog-puzzle-failed" due both times, a lost level checks it
  // and opens the promotion, while a level left running checks nothing; both play the cancel
  // sound. After a finished trial, a promotion due at "lobby-return" stops the checks there, and
  // without it "prog-puzzle-completed" is checked next.
  const std::vector<SlideCase> cases = {
      {"lobby from an unfinished puzzle", game(GameMode::INFINITE, false), toLobby, {}, R, ScreenState::LOBBY,
       {"GAME"}, {"LOBBY"}, true, {"lobby-return"}, {}},
      {"lobby from a finished INFINITE puzzle", game(GameMode::INFINITE, true), toLobby, {}, R, ScreenState::LOBBY,
       {"GAME"}, {"LOBBY"}, false, {"lobby-return", "infinite-puzzle-completed"}, {}},
      // A due promotion is what the lobby entry then shows.
      {"lobby-return due: no later check", game(GameMode::TEMP_PROGRESSION_UNLOCK, true), toLobby,
       {"lobby-return"}, R, ScreenState::LOBBY, {"GAME"}, {"LOBBY"}, false, {"lobby-return"}, {"ShowDynAudDialog"}},
      {"lobby from a finished trial", game(GameMode::TEMP_PROGRESSION_UNLOCK, true), toLobby, {}, R,
       ScreenState::LOBBY, {"GAME"}, {"LOBBY"}, false, {"lobby-return", "prog-puzzle-completed"}, {}},
      {"lobby from a finished PROGRESSION puzzle", game(GameMode::PROGRESSION, true), toLobby, {}, R,
       ScreenState::LOBBY, {"GAME"}, {"LOBBY"}, false, {"lobby-return"}, {}},
      {"lobby from a match", game(GameMode::MULTIPLAYER, false), toLobby, {}, R, ScreenState::LOBBY,
       {"GAME", "MULTIPLAYER"}, {"LOBBY"}, true, {"lobby-return"}, {}},
      {"lobby from statistics", [](N& n) { n.ReachStats(); }, toLobby, {}, R, ScreenState::LOBBY, {"STATS"},
       {"LOBBY"}, false, {"lobby-return"}, {}},
      {"lobby from a daily-puzzle chest room",
       [](N& n) {
         // Here the promotion is due at the second location: "lobby-return" is checked without
         // effect, then "daily-puzzle-completed" opens the dialog.
         n.root().ToChestRoomScreen(ChestRoomSource::DAILY_PUZZLE, nullptr, false);
       },
       toLobby, {"daily-puzzle-completed"}, R, ScreenState::LOBBY, {"CHEST_ROOM"}, {"LOBBY"}, false,
       {"lobby-return", "daily-puzzle-completed"}, {"ShowDynAudDialog"}},
      {"lobby from bingo over the lobby", [](N& n) { n.root().ShowBingoScreen(true, false); }, toLobby, {}, R,
       ScreenState::LOBBY, {"BINGO", "LOBBY"}, {"LOBBY"}, false, {"lobby-return"}, {}},
      {"level map from the lobby", fromLobby, toLevelMap, {}, L, ScreenState::LEVEL_MAP, {"LOBBY"}, {"LEVEL_MAP"},
       false, {}, {}},
      {"level map from bingo", [](N& n) { n.root().ShowBingoScreen(false, false); }, toLevelMap, {}, L,
       ScreenState::LEVEL_MAP, {"BINGO", "LOBBY"}, {"LEVEL_MAP"}, false, {}, {}},
      {"level map after a lost level", game(GameMode::PROGRESSION, false, false), toLevelMap, {"prog-puzzle-failed"},
       R, ScreenState::LEVEL_MAP, {"GAME"}, {"LEVEL_MAP"}, true, {"prog-puzzle-failed"}, {"ShowDynAudDialog"}},
      {"level map leaving a running level", game(GameMode::PROGRESSION, false), toLevelMap, {"prog-puzzle-failed"},
       R, ScreenState::LEVEL_MAP, {"GAME"}, {"LEVEL_MAP"}, true, {}, {}},
      {"level map after a won level", game(GameMode::PROGRESSION, true), toLevelMap, {"prog-puzzle-completed"}, R,
       ScreenState::LEVEL_MAP, {"GAME"}, {"LEVEL_MAP"}, false, {"prog-puzzle-completed"}, {"ShowDynAudDialog"}},
      {"level map after an infinity puzzle", game(GameMode::INFINITY_, true), toLevelMap, {}, R,
       ScreenState::LEVEL_MAP, {"GAME"}, {"LEVEL_MAP"}, false, {"infinity-puzzle-completed"}, {}},
      {"progression level from the map", [](N& n) { n.ReachLevelMap(); },
       [](MainManager& m) { m.ToProgressionGameScreen(nullptr, false, 0, true, false, false); },
       {"prog-puzzle-started"}, L, ScreenState::GAME, {"LEVEL_MAP"}, {"GAME"}, false, {"prog-puzzle-started"},
       {"ShowDynAudDialog"}},
      {"infinity level from the lobby", fromLobby,
       [](MainManager& m) { m.ToProgressionGameScreen(nullptr, true, 0, false, false, false); }, {}, L,
       ScreenState::GAME, {"LOBBY"}, {"GAME"}, false, {"infinity-puzzle-started"}, {}},
      {"infinite puzzle with its promotion due", fromLobby,
       [](MainManager& m) { m.ToInfiniteGameScreen(nullptr, GameDifficulty::HARD, false); },
       {"infinite-puzzle-started"}, L, ScreenState::GAME, {"LOBBY"}, {"GAME"}, false, {"infinite-puzzle-started"},
       {"ShowDynAudDialog"}},
      {"infinite puzzle offering free hints", fromLobby,
       [](MainManager& m) { m.ToInfiniteGameScreen(nullptr, GameDifficulty::HARD, false); }, {}, L,
       ScreenState::GAME, {"LOBBY"}, {"GAME"}, false, {"infinite-puzzle-started"}, {"ShowFreeHintsDialog"}},
      {"trial level from bingo", [](N& n) { n.root().ShowBingoScreen(false, false); },
       [](MainManager& m) { m.ToTempProgressionUnlockGameScreen(nullptr, 4, false, true); }, {}, L,
       ScreenState::GAME, {"BINGO", "LOBBY"}, {"GAME"}, false, {}, {}},
      {"daily puzzle from the lobby", fromLobby, [](MainManager& m) { m.ToDailyPuzzleGameScreen(); },
       {"daily-puzzle-started"}, L, ScreenState::GAME, {"LOBBY"}, {"GAME"}, false, {"daily-puzzle-started"},
       {"ShowDynAudDialog"}},
      {"statistics from the lobby", fromLobby, toStats, {}, L, ScreenState::STATS, {"LOBBY"}, {"STATS"}, false, {},
       {}},
      {"statistics from a match", game(GameMode::MULTIPLAYER, false), toStats, {}, L, ScreenState::STATS,
       {"GAME", "MULTIPLAYER"}, {"STATS"}, false, {}, {}},
      {"free highlighters from the level map keeps the map", [](N& n) { n.ReachLevelMap(); },
       [](MainManager& m) { m.ToFreeHighlightersGameScreen(); }, {}, L, ScreenState::GAME, {},
       {"GAME", "LEVEL_MAP"}, false, {}, {}},
  };
  // The order inside the loop is: clean lobby, source, reset of the records, counts, change,
  // checks. Counts taken earlier would include the clears and sounds of the way to the source.
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case from a lobby of its own, reached by a slide, without the last case's promotion.
    PromotionDueAt("");
    root().ToLobbyScreen();
    Step();
    // Fatal, since a row that starts anywhere but the lobby would be measured from the wrong
    // source, and so would the rows after it.
    ASSERT_EQ(root().navScreenManager->screenState, ScreenState::LOBBY);
    c.reachSource(*this);
    auto* dialogs = root().dialogsScreenManager;
    // A dialog still open here would be taken for the one the change opens.
    if (auto* greeting = dialogs->currentDialog) {  // the source's own offer (free hints), declined
      dialogs->HideDialog(*greeting, {});
      Settle();
    }
    ASSERT_LE(c.due.size(), 1u);
    // Made due only now. Game sources are entered as infinite puzzles, so a promotion due at
    // "infinite-puzzle-started" could otherwise come up on the way to the source.
    PromotionDueAt(c.due.empty() ? "" : c.due[0]);
    // Drops the checks made on the way to the source, which are not part of what the row expects.
    dialogs->checkedDynAudLocations.clear();
    // Of the lobby-entry dialogs only the promotion stays possible.
    ClearLobbyEntryCauses(*root().retentionManager);
    // Earlier rows have played infinite puzzles by now; with the count back at 0 the row that
    // expects the free hints dialog does not depend on its place in the table.
    root().gameScreenManager->infiniteModePlayCount = 0;
    const int cancelsBefore = CancelSounds();
    const Counts before = Count();

    // The clock stands still until Step() below, so the checks in between see the slide at its
    // very start, with panel B a full width away.
    c.go(root());
    // Mid-slide: the pictures cover the view; the new screen and the header wait.
    auto* stm = root().screenTransitionManager;
    EXPECT_TRUE(stm->panelsContainer->activeSelf());
    const float width = root().cameraManager->camWidth;
    EXPECT_FLOAT_EQ(stm->panelBTransform->transform().localPosition.x,
                    c.direction == ScreenTransitionDirection::LEFT ? width : -width);
    // The header is hidden during the slide although the state already names the new screen; code
    // that asks for the state mid-slide gets the target, not the source.
    EXPECT_FALSE(root().navScreenManager->gameObject().activeSelf());
    EXPECT_EQ(root().navScreenManager->screenState, c.state);
    Step();

    EXPECT_EQ(root().navScreenManager->screenState, c.state);
    EXPECT_TRUE(root().navScreenManager->gameObject().activeSelf());
    EXPECT_FALSE(stm->panelsContainer->activeSelf());
    EXPECT_EQ(Cleared(before, Count()), c.cleared);
    EXPECT_EQ(Visible(), c.visible);
    // Exactly one sound or none, so a cancel sound played twice fails as well.
    EXPECT_EQ(CancelSounds() - cancelsBefore, c.isCancelSound ? 1 : 0);
    EXPECT_EQ(dialogs->checkedDynAudLocations, c.checked);
    // The dialog asked for is the one on screen.
    std::vector<std::string> asked;
    DialogsScreen::Dialog* up = dialogs->currentDialog;
    // A DynAudDialog on screen is thus noted as "ShowDynAudDialog", the form the table uses.
    if (up) asked.push_back("Show" + up->descriptor().className);
    EXPECT_EQ(asked, c.dialogs);
    if (c.state == ScreenState::GAME) {
      EXPECT_TRUE(root().gameScreenManager->isGameActive);
    }
    if (up) {  // closed without an outcome
      // Closed and given time to go, so that the next row does not start with it on screen.
      dialogs->HideDialog(*up, {});
      Settle();
    }
  }
}

TEST_F(Navigation, TheNewScreenIsSetUpWithTheCallsArguments) {
  main->ToLevelMapScreen(nullptr, true, true);
  Settle();
  EXPECT_TRUE(main->levelMapScreenManager->isInfinityGame);
  EXPECT_TRUE(main->levelMapScreenManager->isFromBingoScreen);
  // One arrival has run the entry animation to its end exactly once.
  EXPECT_EQ(main->levelMapScreenManager->inAnimDoneCount, 1);

  const Content::CategoryDef* animals = main->assetsManager->GetCategoryDef("animals", "en", true);
  ASSERT_NE(animals, nullptr);
  // The false after the category makes this a PROGRESSION level; the same call with true opens an
  // infinity level. The two flags passed as true must arrive as double rewards and as coming from
  // bingo.
  main->ToProgressionGameScreen(animals, false, 30, true, false, true);
  Settle();
  EXPECT_EQ(main->gameScreenManager->mode, GameMode::PROGRESSION);
  EXPECT_EQ(main->gameScreenManager->categoryDef, animals);
  EXPECT_TRUE(main->gameScreenManager->isProgressionDoubleRewards);
  EXPECT_TRUE(main->gameScreenManager->isFromBingoScreen);

  main->ToLobbyScreen();
  Settle();
  // Read after the lobby has been entered, so the later return accounts for the whole difference:
  // the game and the statistics visited in between add no lobby view.
  const int64_t lobbyViews = main->retentionManager->GetLobbyScreenViewCount();
  main->ToTempProgressionUnlockGameScreen(animals, 7, false, false);
  Settle();
  EXPECT_EQ(main->gameScreenManager->mode, GameMode::TEMP_PROGRESSION_UNLOCK);
  EXPECT_EQ(main->gameScreenManager->categoryDef, animals);
  // The level number passed, 7, arrives unchanged.
  EXPECT_EQ(main->gameScreenManager->lockedLevelNum, 7);

  main->ToStatsScreen();
  Settle();
  EXPECT_TRUE(main->statsScreenManager->isCategoryButtonListBuilt);
  // The grid is shown while the statistics are open and hidden again after leaving them, the
  // change that Cleared() relies on.
  EXPECT_TRUE(main->statsScreenManager->gridContent->gameObject().activeSelf());
  main->ToLobbyScreen();
  Settle();
  EXPECT_EQ(main->retentionManager->GetLobbyScreenViewCount(), lobbyViews + 1);
  EXPECT_FALSE(main->statsScreenManager->gridContent->gameObject().activeSelf());
}

TEST_F(Navigation, TutorialLevelMovesTheTutorialOnInsteadOfAPromotion) {
  // SetUp ended the tutorial, so it is switched on again by hand for this test.
  main->tutorialScreenManager->isTutorialActive = true;
  PromotionDueAt("prog-puzzle-started");
  const int step = main->tutorialScreenManager->stepNum;
  main->ToProgressionGameScreen(nullptr, false, 0, false, false, false);
  Settle();
  // One step on, and no location checked although a promotion is due at this very one: an active
  // tutorial takes the place of the check.
  EXPECT_EQ(main->tutorialScreenManager->stepNum, step + 1);
  EXPECT_TRUE(main->dialogsScreenManager->checkedDynAudLocations.empty());

  PromotionDueAt("prog-puzzle-completed");
  // Finishes the puzzle through the game's own handler instead of setting the flag as ToGame does.
  // With the tutorial off, a won level with this promotion due opens the dialog, as a row of the
  // slide table shows.
  main->gameScreenManager->OnAllItemsFound();
  main->ToLevelMapScreen(nullptr, false, false);
  Settle();
  EXPECT_EQ(main->dialogsScreenManager->currentDialog, nullptr) << "no promotion";
}

TEST_F(Navigation, ACallDuringASlideWaitsForItsEnd) {
  main->ToStatsScreen();
  // 0.1 s into the first slide, with 0.2 s left. Both calls made now must wait, so the state still
  // reads STATS.
  game.StepSeconds(0.1);
  main->ToLobbyScreen();
  main->ToLevelMapScreen(nullptr, false, false);
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::STATS);
  // Now 0.4 s in: the first slide ended at about 0.3 s and the lobby slide that followed runs
  // until about 0.6 s.
  game.StepSeconds(0.3);
  // The stats slide ended; the lobby slide now runs and the level map waits for it.
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::LOBBY);
  EXPECT_TRUE(main->screenTransitionManager->IsTransitioning());
  // The level map's slide ends at about 0.9 s. One wait reaches 0.9 s, too close to rely on, and
  // the second goes well past it.
  Settle();
  Settle();
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::LEVEL_MAP);
  EXPECT_EQ(Visible(), std::vector<std::string>{"LEVEL_MAP"});
  EXPECT_TRUE(main->navScreenManager->gameObject().activeSelf());
  EXPECT_FALSE(main->screenTransitionManager->IsTransitioning());
}

TEST_F(Navigation, DialogOpenedDuringTheSlideKeepsTheLevelMapFromItsPromotion) {
  ToGame(GameMode::PROGRESSION, true);
  PromotionDueAt("prog-puzzle-completed");
  main->ToLevelMapScreen(nullptr, false, false);
  game.StepSeconds(0.1);
  // Set by hand while the slide runs, after the change was asked for, so it is the state at the
  // slide's end that counts. The flag alone marks a dialog as open; no dialog object is put up.
  main->dialogsScreenManager->isShowing = true;
  Settle();
  EXPECT_NE(main->dialogsScreenManager->currentDialog, main->dialogsScreenManager->dynAudDialog)
      << "no promotion over the open dialog";
}

// ---------------------------------------------------------------------------------------------
// The instant changes

TEST_F(Navigation, QuickMatchFromAScreenWithoutAMatchEntryOnlyLogs) {
  struct Case {
    const char* name;
    std::function<void()> reach;
    ScreenState state;
  };
  // Four states from which a quick match is refused.
  const Case cases[] = {
      {"statistics", [&] { ToStats(); }, ScreenState::STATS},
      {"bingo", [&] { main->ShowBingoScreen(true, false); }, ScreenState::BINGO},
      {"present", [&] { main->ShowPresentScreen(); }, ScreenState::PRESENT},
      {"consent", [&] { main->navScreenManager->SetScreenState(ScreenState::CONSENT); }, ScreenState::CONSENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    main->ToLobbyScreen();
    Settle();
    c.reach();
    // Taken as found and not written out per case: consent is set as a state alone, with no screen
    // of its own in the list, so what is visible then is what the lobby left.
    const auto visible = Visible();
    ::testing::internal::CaptureStderr();
    // The capture wraps this one call, so the message found in the text can come from nothing
    // earlier.
    main->ToMultiplayerQuickMatchScreen("room-1");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("not proceeding - invalid source screen state"), std::string::npos) << log;
    EXPECT_EQ(main->navScreenManager->screenState, c.state);
    EXPECT_EQ(Visible(), visible);
    // Still IDLE: the refusal comes before any search is started, not after one that is then
    // dropped.
    EXPECT_EQ(main->multiplayerScreenManager->matchState, Multiplayer::MultiplayerScreenManager::MatchState::IDLE);
  }
}

TEST_F(Navigation, InstantChangesHideTheSourceAtOnce) {
  // No time is stepped between this call and its checks; a change made by a slide would show its
  // panels first and fail them.
  main->ToMultiplayerQuickMatchScreen("room-7");
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::MULTIPLAYER);
  EXPECT_EQ(main->multiplayerScreenManager->matchState, Multiplayer::MultiplayerScreenManager::MatchState::SEARCHING);
  EXPECT_EQ(main->multiplayerScreenManager->roomID, "room-7");
  EXPECT_EQ(Visible(), std::vector<std::string>{"MULTIPLAYER"});
  // The lobby has been left once since the game started, so the count is exactly 1.
  EXPECT_EQ(main->nuLobbyScreenManager->clearCount, 1);
  // A second quick match from the multiplayer screen clears it only.
  main->ToMultiplayerQuickMatchScreen("");
  EXPECT_EQ(main->multiplayerScreenManager->clearCount, 1);
  EXPECT_EQ(main->multiplayerScreenManager->matchState, Multiplayer::MultiplayerScreenManager::MatchState::SEARCHING);
  // The empty ID replaces "room-7"; the room of the earlier match is not kept.
  EXPECT_EQ(main->multiplayerScreenManager->roomID, "");

  main->ToLobbyScreen();
  Settle();
  main->ToMultiplayerPlayFriendsScreen();
  EXPECT_TRUE(main->multiplayerScreenManager->CheckIfOnFriendsPanel());
  EXPECT_EQ(Visible(), std::vector<std::string>{"MULTIPLAYER"});

  main->ToLobbyScreen();
  Settle();
  // A finished puzzle as the source, so that isPuzzleCompleted turning false below shows that the
  // game was cleared and not merely hidden.
  ToGame(GameMode::PROGRESSION, true);
  main->ToChestRoomScreen(ChestRoomSource::PROGRESSION, nullptr, true);
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::CHEST_ROOM);
  EXPECT_EQ(Visible(), std::vector<std::string>{"CHEST_ROOM"});
  EXPECT_FALSE(main->gameScreenManager->isPuzzleCompleted);
  EXPECT_TRUE(main->chestRoomScreenManager->isProgDoubleRewards);
}

// ---------------------------------------------------------------------------------------------
// The overlays

TEST_F(Navigation, PresentScreenOverAnInactiveGameDoesNothing) {
  // Neither running nor finished: the state in which the present screen is refused and the game
  // stays as it was.
  ToGame(GameMode::INFINITE, false, false);
  main->ShowPresentScreen();
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::GAME);
  EXPECT_EQ(Visible(), std::vector<std::string>{"GAME"});
}

TEST_F(Navigation, PresentScreenRestoresTheGameAndRefreshesItsCounts) {
  ToGame(GameMode::INFINITE, false);
  main->ShowPresentScreen();
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::PRESENT);
  EXPECT_EQ(Visible(), std::vector<std::string>{"PRESENT"});
  // Read after the present screen has opened, so that the two updates expected below belong to
  // closing it.
  const int updates = main->gameScreenManager->countTextUpdates;
  main->HidePresentScreen();
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::GAME);
  EXPECT_EQ(Visible(), std::vector<std::string>{"GAME"});
  EXPECT_EQ(main->gameScreenManager->countTextUpdates, updates + 2);
  EXPECT_EQ(main->presentScreenManager->clearCount, 1);
}

TEST_F(Navigation, BingoClosedOverAFinishedGameCompletesIt) {
  ToGame(GameMode::INFINITE, false);
  // Opened from a game and without the lobby in view, the card hides the game; closing it must
  // bring the game back.
  main->ShowBingoScreen(false, true);
  EXPECT_EQ(Visible(), std::vector<std::string>{"BINGO"});
  // Every word of the (empty) bank is found: closing the card finishes the puzzle.
  main->HideBingoScreen();
  // Checked without stepping the clock: the return and the completion both happen within the
  // closing call.
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::GAME);
  EXPECT_EQ(Visible(), std::vector<std::string>{"GAME"});
  EXPECT_TRUE(main->gameScreenManager->isPuzzleCompleted);
  EXPECT_FALSE(main->gameScreenManager->isGameActive);
}

TEST_F(Navigation, BingoMovesAboveTheDialogsOrBelowTheHeader) {
  // A higher index is drawn later and so on top. Comparing two of them means something only
  // between children of one parent.
  auto index = [](const Platform::Component* c) { return c->gameObject().GetSiblingIndex(); };
  auto* bingo = main->bingoScreenManager;
  // Over the lobby kept in view, the card is drawn above the dialogs.
  main->ShowBingoScreen(true, false);
  EXPECT_GT(index(bingo), index(main->dialogsScreenManager));
  EXPECT_EQ(Visible(), (std::vector<std::string>{"BINGO", "LOBBY"}));
  main->HideBingoScreen();
  EXPECT_EQ(main->navScreenManager->screenState, ScreenState::LOBBY);
  // Without it, the header is drawn above the card again.
  main->ShowBingoScreen(false, false);
  // The first showing moved the card above the dialogs, so the second has to put it back below the
  // header; otherwise the place left by the last showing would remain.
  EXPECT_LT(index(bingo), index(main->navScreenManager));
  EXPECT_EQ(Visible(), std::vector<std::string>{"BINGO"});
  main->HideBingoScreen();
  EXPECT_EQ(Visible(), std::vector<std::string>{"LOBBY"});
}

TEST_F(Navigation, HeaderBackgroundFollowsItsSwitch) {
  // Tested both off and on, so a switch that does nothing fails one of the two whichever way the
  // background starts.
  main->SetHeaderBGVisible(false);
  EXPECT_FALSE(main->headerBGTransform->activeSelf());
  main->SetHeaderBGVisible(true);
  EXPECT_TRUE(main->headerBGTransform->activeSelf());
}

}  // namespace
}  // namespace Tessarine::Tests
