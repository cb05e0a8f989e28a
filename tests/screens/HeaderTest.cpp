// The header over every screen: what each screen state shows, the player card's badge and
// picture, the counters, the exit and menu buttons with their guards, and the hidden ads tools,
// driven through the running game on the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/CameraManager.h"
#include "core/GameHarness.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/DialogActions.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/ExitMultiplayerDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/HeaderClock.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/BingoScreenManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/HeaderInfoButton.h"
#include "screens/HeaderPlayerCard.h"
#include "retention/RetentionManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/SideMenuManager.h"
#include "services/AdsManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameMode;
using Core::Constants::HeaderInfoButtonType;
using Core::Constants::ScreenState;
using Screens::NavScreenManager;

// Each test gets a new fixture and so a new game, stepped to the lobby with the first-run tutorial
// ended. The tutorial has to go because it holds the exit and menu buttons and changes which parts
// a level shows. A fatal failure during this set-up keeps the test body from running.
class Header : public ::testing::Test {
 protected:
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    nav = main->navScreenManager;
  }

  Platform::GameObject* Part(const std::string& path) const {
    return nav->gameObject().FindChild("SafeArea/Header/" + path);
  }
  // A part that doesn't exist counts as hidden, so a path must be spelled exactly for a false
  // result to mean anything.
  bool Shown(const std::string& path) const {
    auto* o = Part(path);
    return o && o->activeSelf();
  }
  // Unlike the check above, this needs the part to exist. It works for hidden parts too, which
  // lets the table test positions in states that don't show them.
  Platform::Vec2 Anchored(const std::string& path) const {
    return Part(path)->GetComponent<Platform::RectTransform>()->anchoredPosition;
  }
  // Counts the click sounds among everything played since the game started, so tests take the
  // number before an action and compare afterwards.
  int Clicks() {
    int n = 0;
    for (const auto& clip : game.harness().audio().PlayedClips()) n += clip == "Sounds/click.wav" ? 1 : 0;
    return n;
  }
  // Taps a part of the header through the real scene.
  void TapPart(const std::string& path) { ASSERT_TRUE(game.harness().Tap("CanvasUI/NavScreen/SafeArea/Header/" + path)); }

  // The game owns the objects behind the two pointers below, which are valid only while it lives
  // and are filled in by the set-up.
  GameHarness game;
  Core::MainManager* main = nullptr;
  NavScreenManager* nav = nullptr;

  // The free-hints offer that greets an infinite puzzle, closed without a video.
  void DeclineFreeHints() {
    auto* dialogs = main->dialogsScreenManager;
    // When no offer is up this hides nothing and only lets half a second pass.
    if (auto* offer = dialogs->currentDialog) dialogs->HideDialog(*offer, {});
    game.StepSeconds(0.5);
  }
};

// ---------------------------------------------------------------------------------------------
// The screen states

TEST_F(Header, EachScreenStateShowsItsParts) {
  struct Case {
    const char* name;
    std::function<void(Core::MainManager&)> prepare;
    ScreenState state;
    bool logo, card, exit, menu, dailyChallenge, others, clock, headerBG, doubleRewards;
    // The menu button takes the exit button's place at -30 when there is no exit, as in the lobby,
    // and otherwise moves left to -230. The rows that hide it carry a 0 that isn't compared.
    float menuX;  // where the menu button sits, when shown
    // The three currency counters start at 377, but in the lobby the daily challenge counter
    // stands there and pushes them to 581. They follow at steps of 199: 581, 780 and 979 in the
    // lobby.
    float firstCounterX;
  };
  // Builds a preparation step for a game state. The inner function copies the arguments, because
  // they are gone once this one returns, and sets all three flags, so a row never inherits double
  // rewards or the tutorial from the one before.
  auto mode = [](GameMode m, bool isTutorial = false, bool isDouble = false) {
    return [=](Core::MainManager& main) {
      main.gameScreenManager->mode = m;
      main.gameScreenManager->isProgressionDoubleRewards = isDouble;
      main.tutorialScreenManager->isTutorialActive = isTutorial;
    };
  };
  auto none = [](Core::MainManager&) {};
  // The two bingo rows differ in a single flag, and that flag alone decides whether the clock and
  // the header background show. The infinite row keeps double rewards switched on to show that the
  // badge also depends on the mode.
  const Case cases[] = {
      {"lobby", none, ScreenState::LOBBY, false, true, false, true, true, true, false, false, false, -30, 581},
      {"level map", none, ScreenState::LEVEL_MAP, false, true, true, true, false, true, false, true, false, -230, 377},
      {"chest room with double rewards",
       [](Core::MainManager& m) { m.chestRoomScreenManager->isProgDoubleRewards = true; }, ScreenState::CHEST_ROOM,
       false, true, true, true, false, true, false, true, true, -230, 377},
      {"tutorial level", mode(GameMode::PROGRESSION, true), ScreenState::GAME, true, false, false, false, false, false,
       false, true, false, 0, 377},
      {"match", mode(GameMode::MULTIPLAYER), ScreenState::GAME, false, false, true, true, false, false, false, true,
       false, -230, 377},
      {"level with double rewards", mode(GameMode::PROGRESSION, false, true), ScreenState::GAME, false, true, true,
       true, false, true, true, true, true, -230, 377},
      {"infinite puzzle, double rewards kept for progression", mode(GameMode::INFINITE, false, true),
       ScreenState::GAME, false, true, true, true, false, true, true, true, false, -230, 377},
      {"daily puzzle, untimed", mode(GameMode::DAILY_PUZZLE), ScreenState::GAME, false, true, true, true, false, true,
       false, true, false, -230, 377},
      {"bingo over a game", [](Core::MainManager& m) { m.bingoScreenManager->isOverlayBG = true; },
       ScreenState::BINGO, false, true, true, true, false, true, true, true, false, -230, 377},
      {"bingo alone", [](Core::MainManager& m) { m.bingoScreenManager->isOverlayBG = false; }, ScreenState::BINGO,
       false, true, true, true, false, true, false, false, false, -230, 377},
      {"multiplayer screen", none, ScreenState::MULTIPLAYER, true, false, true, true, false, false, false, true, false,
       -230, 377},
      {"present", none, ScreenState::PRESENT, false, false, false, false, false, false, false, false, false, 0, 377},
      {"statistics", none, ScreenState::STATS, true, false, true, false, false, false, false, true, false, 0, 377},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tutorial row leaves the tutorial active, so it is ended before each row prepares its own
    // state.
    EndTutorial(*main);
    c.prepare(*main);
    nav->SetScreenState(c.state);
    EXPECT_EQ(nav->screenState, c.state);
    EXPECT_EQ(Shown("Logo"), c.logo);
    EXPECT_EQ(Shown("PlayerCard"), c.card);
    EXPECT_EQ(Shown("ExitButton"), c.exit);
    EXPECT_EQ(Shown("MenuButton"), c.menu);
    EXPECT_EQ(Shown("InfoButtons/DailyChallenge"), c.dailyChallenge);
    for (const char* other : {"InfoButtons/Highlighter", "InfoButtons/Key", "InfoButtons/Present"})
      EXPECT_EQ(Shown(other), c.others) << other;
    EXPECT_EQ(Shown("Clock"), c.clock);
    EXPECT_EQ(main->headerBGTransform->activeSelf(), c.headerBG);
    EXPECT_EQ(Shown("PlayerCard/DoubleRewardsBadge"), c.doubleRewards);
    // Positions in the header before its scale.
    EXPECT_EQ(Anchored("ExitButton"), (Platform::Vec2{-30, 0}));
    if (c.menu) {
      EXPECT_EQ(Anchored("MenuButton").x, c.menuX);
    }
    EXPECT_EQ(Anchored("InfoButtons/DailyChallenge"), (Platform::Vec2{377, 0}));
    EXPECT_EQ(Anchored("InfoButtons/Highlighter"), (Platform::Vec2{c.firstCounterX, 37}));
    EXPECT_EQ(Anchored("InfoButtons/Key"), (Platform::Vec2{c.firstCounterX + 199, 37}));
    EXPECT_EQ(Anchored("InfoButtons/Present"), (Platform::Vec2{c.firstCounterX + 398, 37}));
    // Cleared after each row so that the chest room's double rewards can't put the badge on a
    // later state.
    main->chestRoomScreenManager->isProgDoubleRewards = false;
  }
}

TEST_F(Header, NoneAndConsentLeaveTheHeaderAsItWas) {
  // Statistics gives a known look to start from: the logo shown and the menu button hidden. The
  // two states that follow change the stored state but must leave both parts alone.
  nav->SetScreenState(ScreenState::STATS);
  for (ScreenState s : {ScreenState::NONE, ScreenState::CONSENT}) {
    nav->SetScreenState(s);
    EXPECT_EQ(nav->screenState, s);
    EXPECT_TRUE(Shown("Logo"));
    EXPECT_FALSE(Shown("MenuButton"));
  }
}

TEST_F(Header, HeaderBackgroundReachesFromTheTopOfTheViewToTheHeadersLowerEdge) {
  // 450 px wide: the safe area is the reference width, so the header is drawn at full scale.
  EXPECT_FLOAT_EQ(nav->scale, 1.0f);
  EXPECT_FLOAT_EQ(nav->headerRectHeight, 200.0f);
  EXPECT_FLOAT_EQ(nav->headerScaledRectHeight, 200.0f);
  EXPECT_GT(nav->headerCenterYPos, nav->headerBottomYPos);
  // The background covers the header's share of the view: 200 of 2560 canvas units, about 7.8% of
  // the camera's height. Its lower edge, checked next, lies that far below the top of the view,
  // which is half the camera's height above the centre.
  EXPECT_NEAR(nav->headerBGHeightWorld, main->cameraManager->camHeight * 200 / 2560, 1e-3);
  EXPECT_NEAR(nav->headerBottomYPos, main->cameraManager->camHalfHeight - nav->headerBGHeightWorld, 1e-3);
  // The game lays its board out under the clock when the mode is timed.
  main->gameScreenManager->mode = GameMode::INFINITE;
  // The method works from the current mode, unlike the stored field. With a timed mode it answers
  // a lower edge, below the clock; with the untimed daily puzzle it answers the header's own edge.
  EXPECT_LT(nav->GetHeaderBottomYPos(), nav->headerBottomYPos);
  main->gameScreenManager->mode = GameMode::DAILY_PUZZLE;
  EXPECT_FLOAT_EQ(nav->GetHeaderBottomYPos(), nav->headerBottomYPos);
}

TEST_F(Header, NarrowSafeAreaScalesTheHeaderDown) {
  // A second game in a narrower window runs beside the fixture's own, so everything below must be
  // read from this one.
  GameHarness narrow(GameSettings(), 300, 720);
  Core::MainManager& m = narrow.Start();
  ASSERT_TRUE(narrow.StepUntilLobby());
  // The canvas keeps the reference height: 300 of 720 px are 1066.7 of 2560 canvas units.
  EXPECT_NEAR(m.navScreenManager->safeAreaWidth, 1066.67f, 0.1);
  // The reference width is 1600 units, which a 450 px window gives at this height: 450 / 720 *
  // 2560. Here 1066.67 / 1600 = 0.6667, and the header's height of 200 shrinks to 133.33.
  EXPECT_NEAR(m.navScreenManager->scale, 0.6667f, 1e-3);
  EXPECT_NEAR(m.navScreenManager->GetHeaderRTScale().x, 0.6667f, 1e-3);
  EXPECT_NEAR(m.navScreenManager->headerScaledRectHeight, 133.33f, 0.1);
}

// ---------------------------------------------------------------------------------------------
// The player card

TEST_F(Header, XPBadgeShowsLevelAndRing) {
  auto* card = nav->headerPlayerCard;
  struct Case {
    int xp;
    bool shown;
    std::string level;
    // With 8 points the player has 2 of the 6 between 6 and 12, a third or 120 degrees: the right
    // half stands at 180 - 120 = 60 and the left still at 180. With 11 points it is 300 degrees:
    // the right half is done at 0 and the left stands at 360 - 300 = 60. A level with no progress
    // yet is a case of its own, with both at 0.
    float right, left;
  };
  const Case cases[] = {
      {-1, false, "", 0, 0},
      {0, true, "1", 0, 0},     // a level just begun: a full ring
      {5, true, "1", 0, 60},    // 5 of 0..6
      {6, true, "2", 0, 0},     // level 2 begins
      {8, true, "2", 60, 180},  // 2 of 6..12: the right half a third of the way
      {11, true, "2", 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xp);
    // No case expects -1, so finding it again after a negative amount proves that the hidden
    // badge's ring was not touched.
    card->ringRight->transform().localRotationZ = -1;
    card->ringLeft->transform().localRotationZ = -1;
    card->SetXPBadge(c.xp);
    EXPECT_EQ(card->xpBadge->activeSelf(), c.shown);
    if (!c.shown) {
      EXPECT_EQ(card->ringRight->transform().localRotationZ, -1) << "nothing else changes";
      card->SetXPBadge(0);
      continue;
    }
    EXPECT_EQ(card->levelText->text, c.level);
    EXPECT_NEAR(card->ringRight->transform().localRotationZ, c.right, 1e-3);
    EXPECT_NEAR(card->ringLeft->transform().localRotationZ, c.left, 1e-3);
  }
}

TEST_F(Header, PictureFromTheCacheAndTheLatestPlayersDownloadOnly) {
  auto* card = nav->headerPlayerCard;
  // Holds the requests in the order they are made. Each stays open until the test gives it a
  // result, so the test decides which download ends first. The guest and the cached player ask for
  // nothing, so index 0 belongs to the second player.
  std::vector<Platform::Promise<Platform::TexturePtr>> downloads;
  card->downloadPic = [&](const std::string&, const std::string&) {
    downloads.emplace_back();
    return downloads.back().GetTask();
  };
  // Makes a new square texture for each call, four bytes per pixel. The tests compare the
  // pointers, so the content doesn't matter.
  auto texture = [&](int w) {
    const std::vector<unsigned char> pixels(static_cast<size_t>(w * w * 4), 200);
    return Platform::Texture::FromRgba(game.engine().renderer().sdl(), pixels.data(), w, w);
  };
  // A guest shows the guest picture without asking for any.
  card->SetPicAndXPBadge("g", "Invité", "guest", 0);
  EXPECT_EQ(card->picImage->sprite, card->defaultPicSprite);
  EXPECT_TRUE(downloads.empty());

  // A cached picture shows at once.
  auto cached = texture(8);
  // The cache is keyed by the player's id, so the address passed with the card is not used for a
  // download here.
  main->assetsManager->SetPlayerPicTexture("p1", cached);
  card->SetPicAndXPBadge("p1", "Ana", "https://pics/p1", 3);
  EXPECT_EQ(card->picImage->sprite->texture, cached);
  EXPECT_TRUE(downloads.empty());

  // Two downloads: the first player's ends last, after the card moved on to the second.
  card->SetPicAndXPBadge("p2", "Bo", "https://pics/p2", 3);
  card->SetPicAndXPBadge("p3", "Cy", "https://pics/p3", 3);
  ASSERT_EQ(downloads.size(), 2u);
  auto third = texture(9);
  downloads[1].SetResult(third);
  // The card takes up a finished download while the game steps, so the frames must run before the
  // picture is read.
  game.harness().Step(2);
  EXPECT_EQ(card->picImage->sprite->texture, third);
  downloads[0].SetResult(texture(10));
  game.harness().Step(2);
  EXPECT_EQ(card->picImage->sprite->texture, third) << "the earlier player's picture arrived late";
  // A failed download keeps the picture.
  card->SetPicAndXPBadge("p4", "Di", "https://pics/p4", 3);
  // A null texture stands for a failed download. This is the third request, made by the fourth
  // player, and the card goes on showing the last picture that did arrive.
  downloads[2].SetResult(nullptr);
  game.harness().Step(2);
  EXPECT_EQ(card->picImage->sprite->texture, third);
}

// ---------------------------------------------------------------------------------------------
// The counters

TEST_F(Header, CountersShowTheCurrenciesAndTodaysChallenges) {
  main->retentionManager->SetHighlighterCount(12);
  main->retentionManager->SetKeyCount(0);
  main->retentionManager->SetPresentCount(4);
  nav->UpdateHeaderInfoButtonCountTexts();
  auto label = [&](HeaderInfoButtonType t) { return nav->headerInfoButtonDict.at(t)->text->text; };
  EXPECT_EQ(label(HeaderInfoButtonType::HIGHLIGHTER), "12");
  EXPECT_EQ(label(HeaderInfoButtonType::KEY), "0");
  EXPECT_EQ(label(HeaderInfoButtonType::PRESENT), "4");
  // A new player: none of today's three challenges done yet.
  EXPECT_EQ(label(HeaderInfoButtonType::DAILY_CHALLENGE), "0 <color=#496B82>/</color> 3");
  EXPECT_EQ(nav->headerInfoButtonDict.size(), 4u);
}

// Taps one counter per row and checks the sound, the event, the dialog and the screen. The sound
// and the event come in every row, even when nothing opens, as with no presents or with a dialog
// already up.
TEST_F(Header, CounterTapsByScreen) {
  struct Case {
    const char* name;
    ScreenState state;
    const char* counter;
    int presents;
    bool isDialogShowing;
    const char* event;  // logged, or none
    // The class names of the dialogs expected to be open after the tap; empty when there should be
    // none.
    std::vector<std::string> dialogs;
    ScreenState after;
  };
  const Case cases[] = {
      {"daily challenges in the lobby", ScreenState::LOBBY, "DailyChallenge", 0, false,
       "top_menu_dailychallenge_clicked", {"DailyChallengeDialog"}, ScreenState::LOBBY},
      {"daily challenges over a dialog", ScreenState::LOBBY, "DailyChallenge", 0, true,
       "top_menu_dailychallenge_clicked", {}, ScreenState::LOBBY},
      {"presents with none", ScreenState::LOBBY, "Present", 0, false, "top_menu_present_clicked", {},
       ScreenState::LOBBY},
      {"presents", ScreenState::LOBBY, "Present", 2, false, "top_menu_present_clicked", {}, ScreenState::PRESENT},
      {"presents on the level map", ScreenState::LEVEL_MAP, "Present", 1, false, "top_menu_present_clicked", {},
       ScreenState::PRESENT},
      {"highlighters", ScreenState::CHEST_ROOM, "Highlighter", 0, false, "top_menu_highlighter_clicked", {},
       ScreenState::CHEST_ROOM},
      {"keys", ScreenState::BINGO, "Key", 0, false, "top_menu_key_clicked", {}, ScreenState::BINGO},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nav->SetScreenState(c.state);
    main->retentionManager->SetPresentCount(c.presents);
    // Only the flag is set, no dialog is built. That is enough for the daily challenge counter to
    // hold its dialog back, and it leaves the current dialog empty for the check below.
    main->dialogsScreenManager->isShowing = c.isDialogShowing;
    const int clicks = Clicks();
    const int events = game.CountEvents(c.event);
    TapPart(std::string("InfoButtons/") + c.counter);
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(game.CountEvents(c.event), events + 1);
    // The dialog that opened, if any.
    auto* dialogs = main->dialogsScreenManager;
    std::vector<std::string> asked;
    if (dialogs->currentDialog) asked.push_back(dialogs->currentDialog->descriptor().className);
    EXPECT_EQ(asked, c.dialogs);
    EXPECT_EQ(nav->screenState, c.after);
    if (dialogs->currentDialog) {
      dialogs->HideDialog(*dialogs->currentDialog, {});
      // Hiding takes time, so the next row waits until the manager no longer reports a dialog;
      // otherwise its counter would find the way blocked.
      ASSERT_TRUE(game.harness().StepUntil([&] { return !dialogs->isShowing; }, 120));
    }
    // Clears the flag that a row may have set by hand, for which no dialog exists to close.
    main->dialogsScreenManager->isShowing = false;
    if (nav->screenState == ScreenState::PRESENT) main->HidePresentScreen();
  }
}

TEST_F(Header, DailyChallengeCounterOutsideTheLobbyOnlyClicks) {
  // The counter is hidden outside the lobby; a tap that reaches it anyway only clicks.
  nav->SetScreenState(ScreenState::LEVEL_MAP);
  const int clicks = Clicks();
  // Called directly because the hidden counter can't be tapped. The half second below gives a
  // dialog time to appear, so finding none means that none was asked for.
  nav->OnHeaderButtonClicked(HeaderInfoButtonType::DAILY_CHALLENGE);
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(game.CountEvents("top_menu_dailychallenge_clicked"), 0);
  game.StepSeconds(0.5);
  EXPECT_EQ(main->dialogsScreenManager->currentDialog, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The exit and menu buttons

TEST_F(Header, HeldButtonsDoNotEvenClick) {
  struct Case {
    const char* name;
    std::function<void(bool)> hold;
  };
  const Case cases[] = {
      {"side menu open", [&](bool on) { main->navScreenManager->sideMenuManager->isShown = on; }},
      {"rewarded video", [&](bool on) { main->adsManager->isShowingRewardedAd = on; }},
      {"tutorial", [&](bool on) { main->tutorialScreenManager->isTutorialActive = on; }},
  };
  main->ToStatsScreen();
  game.StepSeconds(0.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hold(true);
    const int clicks = Clicks();
    nav->OnExitButtonClicked();
    nav->OnMenuButtonClicked();
    game.StepSeconds(0.5);
    // A held button makes no sound at all, unlike a menu tap over a finished puzzle, which clicks
    // and then does nothing.
    EXPECT_EQ(Clicks(), clicks);
    EXPECT_EQ(nav->screenState, ScreenState::STATS);
    // Each hold is released before the next, so that every case is explained by its own flag
    // alone.
    c.hold(false);
  }
}

TEST_F(Header, ExitLeavesByScreen) {
  ClearLobbyEntryCauses(*main->retentionManager);  // the lobby it returns to greets with nothing
  // Statistics and the level map slide back to the lobby.
  for (auto go : {+[](Core::MainManager& m) { m.ToStatsScreen(); },
                  +[](Core::MainManager& m) { m.ToLevelMapScreen(nullptr, false, false); }}) {
    go(*main);
    game.StepSeconds(0.5);
    TapPart("ExitButton");
    game.StepSeconds(0.5);
    EXPECT_EQ(nav->screenState, ScreenState::LOBBY);
  }
  // The multiplayer screen logs its exit unless it shows the friends panel.
  main->ToMultiplayerQuickMatchScreen("");
  TapPart("ExitButton");
  game.StepSeconds(0.5);
  EXPECT_EQ(nav->screenState, ScreenState::LOBBY);
  // The quick match exit logs the first event. The count must still be 1 after the friends panel
  // is left, so that second exit is shown to log nothing.
  EXPECT_EQ(game.CountEvents("exit_multiplayer"), 1);
  main->ToMultiplayerPlayFriendsScreen();
  TapPart("ExitButton");
  game.StepSeconds(0.5);
  EXPECT_EQ(game.CountEvents("exit_multiplayer"), 1);

  // A puzzle asks first, and only while it can be left.
  main->ToInfiniteGameScreen(nullptr, Core::Constants::GameDifficulty::EASY, false);
  game.StepSeconds(0.5);
  DeclineFreeHints();
  // The mode is changed by hand in a puzzle that is already running, which spares starting a real
  // infinity level. The exit button goes by the mode at the time of the tap, and the same game
  // serves for the multiplayer case below.
  main->gameScreenManager->mode = GameMode::INFINITY_;
  nav->headerClock->Set(60, 0);  // an Infinity level runs against its clock
  TapPart("ExitButton");
  // The exit-Infinity dialog is built and shows itself; the player stays in the run.
  game.StepSeconds(0.5);
  EXPECT_TRUE(main->dialogsScreenManager->exitInfinityDialog->gameObject().activeSelf());
  // Hidden with no follow-up action, so the player stays in the game and the next case can go on
  // from it.
  main->dialogsScreenManager->HideExitInfinityDialog(Core::Constants::ExitInfinityDialogOnHideAction::NONE);
  game.StepSeconds(0.5);
  main->gameScreenManager->mode = GameMode::MULTIPLAYER;
  TapPart("ExitButton");
  // The exit-multiplayer dialog is built and shows itself; a finished game asks nothing.
  game.StepSeconds(0.5);
  EXPECT_TRUE(main->dialogsScreenManager->exitMultiplayerDialog->gameObject().activeSelf());
  main->dialogsScreenManager->HideExitMultiplayerDialog(Core::Constants::ExitMultiplayerDialogOnHideAction::NONE);
  game.StepSeconds(0.5);
  // From here on the game counts as over. The tap must then open neither exit dialog nor leave the
  // screen, which is why the state is still the game at the end.
  main->gameScreenManager->isGameActive = false;
  TapPart("ExitButton");
  game.StepSeconds(0.5);
  EXPECT_FALSE(main->dialogsScreenManager->exitMultiplayerDialog->gameObject().activeSelf());
  EXPECT_EQ(main->dialogsScreenManager->currentDialog, nullptr) << "a finished game asks nothing";
  EXPECT_EQ(nav->screenState, ScreenState::GAME);
}

// The first part shows that the button works in the lobby, so the menu staying closed later is due
// to the finished puzzle. The menu is hidden in between, because an open one would hold the
// button.
TEST_F(Header, MenuOpensTheSideMenuButNotOverAFinishedPuzzle) {
  TapPart("MenuButton");
  EXPECT_TRUE(nav->CheckIfSideMenuIsShown());
  nav->sideMenuManager->HideMenu();

  main->ToInfiniteGameScreen(nullptr, Core::Constants::GameDifficulty::EASY, false);
  game.StepSeconds(0.5);
  DeclineFreeHints();
  // Ends the puzzle directly, without finding its items on the board.
  main->gameScreenManager->OnAllItemsFound();
  const int clicks = Clicks();
  TapPart("MenuButton");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FALSE(nav->CheckIfSideMenuIsShown());
}

// ---------------------------------------------------------------------------------------------
// The hidden ads tools

class HiddenTool : public Header {
 protected:
  // One tap on the player card after so many seconds.
  void TapCardAfter(double seconds) {
    game.StepSeconds(seconds);
    TapPart("PlayerCard/Background");
  }
  bool KeyboardOpen() { return game.harness().keyboard().visible(); }
  // Counts every opening of the tools since the start, so a test that opens them twice expects 2.
  int DebugOpens() { return main->adsManager->debugAdsCount; }
};

TEST_F(HiddenTool, TenQuickTapsOpenTheKeyboard) {
  for (int i = 0; i < 9; ++i) TapCardAfter(0.4);
  EXPECT_FALSE(KeyboardOpen());
  TapCardAfter(0.4);
  EXPECT_TRUE(KeyboardOpen());
  EXPECT_EQ(game.harness().keyboard().text(), "");
  // Opening the keyboard also sets the count back to 0, so a further ten taps are needed to open
  // it again.
  EXPECT_EQ(nav->hbClickCount, 0);
}

TEST_F(HiddenTool, APauseStartsTheSeriesAgain) {
  for (int i = 0; i < 9; ++i) TapCardAfter(0.4);
  // A pause of 0.4 seconds keeps the series going and 0.7 breaks it. The tenth tap then counts as
  // the first of a new series, leaving 1 instead of opening the keyboard.
  TapCardAfter(0.7);
  EXPECT_EQ(nav->hbClickCount, 1);
  EXPECT_FALSE(KeyboardOpen());
}

TEST_F(HiddenTool, TapsOnOtherScreensNeitherCountNorReset) {
  for (int i = 0; i < 5; ++i) TapCardAfter(0.4);
  nav->SetScreenState(ScreenState::LEVEL_MAP);
  // Calls on the level map leave the count at 5, neither 7 nor 0, and the five taps back in the
  // lobby complete the ten. No time is stepped in between, so the pause limit plays no part.
  nav->OnHiddenButtonClicked();
  nav->OnHiddenButtonClicked();
  nav->SetScreenState(ScreenState::LOBBY);
  EXPECT_EQ(nav->hbClickCount, 5);
  for (int i = 0; i < 5; ++i) TapCardAfter(0.1);
  EXPECT_TRUE(KeyboardOpen());
}

TEST_F(HiddenTool, TheAccessCodeOpensTheToolsAndThenEveryTapDoes) {
  struct Case {
    const char* typed;
    bool opens;
  };
  // The wrong text goes first and is the right one without its last letter, so a partial match is
  // shown to fail. The order matters: once the right one is accepted, taps open the tools directly
  // and the keyboard no longer appears.
  for (const Case& c : {Case{"kvlqm", false}, Case{"kvlqmt", true}}) {
    SCOPED_TRACE(c.typed);
    for (int i = 0; i < 10; ++i) TapCardAfter(0.1);
    ASSERT_TRUE(KeyboardOpen());
    ::testing::internal::CaptureStderr();
    game.harness().keyboard().Type(c.typed);
    // Closing the keyboard hands over what was typed; the frames after it let the game act on it
    // before the result is read.
    game.harness().keyboard().Close();
    game.harness().Step(2);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find(c.typed), std::string::npos) << "the typed text is never logged";
    EXPECT_EQ(DebugOpens(), c.opens ? 1 : 0);
    EXPECT_EQ(nav->isHBPasswordDone, c.opens);
    // Empties the keyboard so that the next case's text isn't added to this one.
    game.harness().keyboard().SetText("");
    game.StepSeconds(1);
  }
  // One tap is now enough: the count of openings goes from 1 to 2 with no keyboard in between.
  TapCardAfter(1);
  EXPECT_EQ(DebugOpens(), 2);
  EXPECT_FALSE(KeyboardOpen());
}

// Starts its own game, because the code has to be in the settings before the game starts. The
// handler is called directly ten times, 0.1 seconds apart, which is quick enough for one series.
TEST(HiddenToolCode, IsASetting) {
  GameHarness game(GameSettings({{"ads.debugAccessCode", "zzzzzz"}}));
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  EndTutorial(main);
  for (int i = 0; i < 10; ++i) {
    game.StepSeconds(0.1);
    main.navScreenManager->OnHiddenButtonClicked();
  }
  game.harness().keyboard().Type("zzzzzz");
  game.harness().keyboard().Close();
  game.harness().Step(2);
  EXPECT_TRUE(main.navScreenManager->isHBPasswordDone);
}

// ---------------------------------------------------------------------------------------------
// Pictures of the header in each state

// One picture per row of the header's table, each of the screen it names with nothing over it:
// the lobby entries between them greet with no dialog, the daily challenges stay drawn.
TEST_F(Header, PicturesOfEachState) {
  auto& retention = *main->retentionManager;
  QuietLobbyEntryKeepingChallenges(retention);
  // With 5 points the badge reads level 1 and its ring is five sixths of the way, so the pictures
  // show a ring in use and not an empty badge.
  main->multiplayerScreenManager->userXP = 5;
  nav->UpdateHeaderPlayerCardPicAndXP();
  const std::string lang = retention.GetLangCode();
  retention.SetCategoryDefaults("animals", lang, true);
  retention.SetProgressionLevelNum("animals", 3, lang, true);
  const auto* animals = main->assetsManager->GetCategoryDef("animals", lang);
  ASSERT_NE(animals, nullptr);
  auto* screen = main->gameScreenManager;
  struct Shot {
    const char* file;
    ScreenState state;
    std::function<void()> go;
  };
  // The steps refer to the locals above instead of copying them, so they may only run inside this
  // test. Each starts from the lobby, to which the loop returns after every picture.
  const Shot shots[] = {
      {"header-lobby.png", ScreenState::LOBBY, [&] {}},
      {"header-level-map.png", ScreenState::LEVEL_MAP, [&] { main->ToLevelMapScreen(animals, false, false); }},
      {"header-game-progression-double.png", ScreenState::GAME,
       [&] { main->ToProgressionGameScreen(animals, false, 0, true, false, false); }},
      {"header-game-infinite.png", ScreenState::GAME,
       [&] {
         main->ToInfiniteGameScreen(animals, Core::Constants::GameDifficulty::EASY, false);
         game.StepSeconds(1);
         DeclineFreeHints();
       }},
      {"header-chest-room-double.png", ScreenState::CHEST_ROOM,
       [&] { main->ToChestRoomScreen(Core::Constants::ChestRoomSource::PROGRESSION, animals, true); }},
      {"header-bingo.png", ScreenState::BINGO, [&] { main->ShowBingoScreen(false, false); }},
      {"header-bingo-over-game.png", ScreenState::BINGO,
       [&] {
         main->ToProgressionGameScreen(animals, false, 0, false, false, false);
         // The puzzle gets a second to come up, so that the bingo screen is drawn over a game that
         // is really there.
         game.StepSeconds(1);
         main->ShowBingoScreen(true, false);
       }},
      {"header-present.png", ScreenState::PRESENT,
       [&] {
         retention.SetPresentCount(1);
         main->ShowPresentScreen();
       }},
      {"header-stats.png", ScreenState::STATS, [&] { main->ToStatsScreen(); }},
      {"header-multiplayer.png", ScreenState::MULTIPLAYER, [&] { main->ToMultiplayerPlayFriendsScreen(); }},
      {"header-game-multiplayer.png", ScreenState::GAME,
       [&] {
         main->ToMultiplayerQuickMatchScreen("");
         game.StepSeconds(1);
         // An assertion that stops its function needs one that returns nothing, as this one does.
         // It leaves only this step; the state check in the loop then fails as well.
         ASSERT_TRUE(main->multiplayerScreenManager->StartGame(screen->BuildAndReturnInitialMultiplayerGameData()));
       }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    s.go();
    game.StepSeconds(1.5);
    EXPECT_EQ(nav->screenState, s.state);
    // The dialog check comes before the picture, so a greeting or an offer that was left open is
    // reported instead of spoiling the picture unnoticed.
    EXPECT_FALSE(main->dialogsScreenManager->isShowing) << "a dialog would hide the header";
    EXPECT_TRUE(game.harness().Screenshot(PictureFile(s.file)));
    // Bingo and presents are shown over another screen, so they are hidden by their own calls
    // before the lobby is asked for.
    if (nav->screenState == ScreenState::BINGO) main->HideBingoScreen();
    if (nav->screenState == ScreenState::PRESENT) main->HidePresentScreen();
    game.StepSeconds(1);
    main->ToLobbyScreen();
    game.StepSeconds(1.5);
  }
  main->ToStatsScreen();
  // Long enough for the slide to start and too short for it to end; the check that follows
  // confirms that the picture catches both screens in motion.
  game.StepSeconds(0.15);
  EXPECT_TRUE(main->screenTransitionManager->IsTransitioning());
  EXPECT_FALSE(main->dialogsScreenManager->isShowing);
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("slide-lobby-to-stats-mid.png")));
}

// The first-run tutorial's level: the header shows the logo and nothing else.
TEST(HeaderPictures, TutorialLevel) {
  GameHarness game;
  Core::MainManager& main = game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  game.StepSeconds(1);
  ASSERT_TRUE(main.tutorialScreenManager->isTutorialActive);
  game.harness().Tap(game.harness().CentreOf(main.nuLobbyScreenManager->categoryButtonList.at(0)->gameObject()));
  // Waits for both the game state and the end of the slide, so that the picture is not taken
  // halfway between two screens.
  ASSERT_TRUE(game.harness().StepUntil([&] {
    return main.navScreenManager->screenState == ScreenState::GAME && !main.screenTransitionManager->IsTransitioning();
  }));
  game.StepSeconds(1);
  // Checked again after the level has opened, since without the tutorial the header would show the
  // usual parts of a level.
  EXPECT_TRUE(main.tutorialScreenManager->isTutorialActive);
  EXPECT_TRUE(game.harness().Screenshot(PictureFile("header-game-tutorial.png")));
}

}  // namespace
}  // namespace Tessarine::Tests
