// The timed ends of a search and a series, and games against the robot.
#include <gtest/gtest.h>

#include <algorithm>

#include "MatchGame.h"
#include "multiplayer/RobotPlayer.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Multiplayer::MultiplayerRobotMode;
using Platform::Json;

// Expected texts are looked up in the game's own English strings, so rewording a string does not
// break these tests.
std::string Lang(MatchGame& game, const std::string& key) {
  return game.main().assetsManager->GetLangString(key, "en");
}

// A quick match nobody joins, run until the robot's game has started.
void StartRobotGame(MatchGame& game) {
  // Game time runs on while the network is waited for: the steps count from the search's start.
  const double start = game.game().Now();
  // Steps to a moment counted from the search's start. If waiting for create_room took 2 s of game
  // time, stepTo(44.5) steps 42.5 s more; a moment already past gives 0 instead of a negative
  // step.
  const auto stepTo = [&](double at) { game.game().StepSeconds(std::max(0.0, start + at - game.game().Now())); };
  game.main().ToMultiplayerQuickMatchScreen("");
  ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room"); }));
  // Half a second either side of 45 s pins the moment the robot appears: still absent at 44.5,
  // present at 45.5. The connection is closed by then, so no real player can join as well.
  stepTo(44.5);
  ASSERT_EQ(game.mp().robotOpponent, nullptr);
  stepTo(45.5);
  ASSERT_NE(game.mp().robotOpponent, nullptr);
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  // The robot's board comes 3 s after it.
  ASSERT_EQ(game.mp().matchState, MatchState::EXCHANGING);
  // 45 s of search, 3 s until the board and half a second to spare.
  stepTo(48.5);
  ASSERT_EQ(game.mp().matchState, MatchState::IN_GAME);
}

TEST(RobotGames, AQuickMatchNobodyJoinsIsARobotGameAfter45Seconds) {
  MatchServerRig rig;
  MatchGame game(rig);
  StartRobotGame(game);
  auto& mp = game.mp();
  const auto& robot = *mp.robotOpponent;
  EXPECT_EQ(mp.opponentID, "x");
  EXPECT_EQ(mp.opponentName, Lang(game, "misc-guest"));
  EXPECT_EQ(mp.opponentPic, "guest");
  EXPECT_EQ(mp.opponentXP, robot.playerXP);
  EXPECT_EQ(robot.mode, MultiplayerRobotMode::MEDIUM);
  EXPECT_TRUE(mp.opponentPlatform == "ANDROID" || mp.opponentPlatform == "IOS");
  // Its first word comes at the slow range.
  ASSERT_EQ(robot.scheduledDelays.size(), 1u);
  EXPECT_GE(robot.scheduledDelays[0], 20);
  EXPECT_LE(robot.scheduledDelays[0], 30);
  // Steps just past the drawn delay, whatever it was. The robot finds its word and at once draws
  // the delay for the next, so the list grows to two.
  game.game().StepSeconds(robot.scheduledDelays[0] + 0.1);
  EXPECT_EQ(mp.countOfOpponentFoundWords, 1);
  EXPECT_EQ(robot.scheduledDelays.size(), 2u);
  // Nothing of a robot game goes to the server.
  EXPECT_FALSE(game.Sent("send_message"));
}

TEST(RobotGames, NoServerAtAllAlsoGivesTheRobot) {
  MatchServerRig rig;
  // Points the game at port 1 in place of the rig's server, so the connection cannot be made and
  // the search must run out by its own timer.
  MatchGame game(rig, {{"matchServer.port", 1}});
  game.main().ToMultiplayerQuickMatchScreen("");
  // 45 s of search plus 3 s for the board, with 1 s to spare. There is no frame to wait for here,
  // so game time is simply stepped.
  game.game().StepSeconds(49);
  EXPECT_NE(game.mp().robotOpponent, nullptr);
  EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME);
}

TEST(RobotGames, TheModeFollowsTheResult) {
  struct Case {
    const char* name;
    int userWords, robotWords;
    MultiplayerRobotMode mode;
  };
  // The robot starts at MEDIUM, so each expected mode is a real change. A player's win makes it
  // harder; a loss makes it easier, and a tie is treated like a loss.
  for (const Case& c : {Case{"win", 3, 1, MultiplayerRobotMode::HARD}, Case{"loss", 1, 3, MultiplayerRobotMode::EASY},
                        Case{"tie", 2, 2, MultiplayerRobotMode::EASY}}) {
    SCOPED_TRACE(c.name);
    MatchServerRig rig;
    MatchGame game(rig);
    StartRobotGame(game);
    // The counts are set by hand and the game ended directly, so the result does not depend on
    // when the robot finds words.
    game.mp().countOfUserFoundWords = c.userWords;
    game.mp().countOfOpponentFoundWords = c.robotWords;
    game.mp().OnAllWordsFound();
    game.game().StepSeconds(1.5);
    EXPECT_EQ(game.mp().matchState, MatchState::RESULTS);
    EXPECT_EQ(game.mp().robotOpponent->mode, c.mode);
  }
}

TEST(RobotGames, NoWordAfterTheLastWordALeaveOrClear) {
  struct Case {
    const char* name;
    std::function<void(MatchGame&)> end;
  };
  const Case cases[] = {
      {"the last word",
       [](MatchGame& g) {
         // One found word for each item in the bank, so the last call completes the robot's list
         // and ends the game the regular way.
         const int words = g.gameScreen().bank->GetItemCount();
         for (int i = 0; i < words; ++i) g.mp().OnOpponentFoundWord(-1);
       }},
      {"a leave", [](MatchGame& g) { g.mp().OnUserLeaveGame(); }},
      {"Clear", [](MatchGame& g) { g.main().ToLobbyScreen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MatchServerRig rig;
    MatchGame game(rig);
    StartRobotGame(game);
    // Taken before the end, to compare with the mode after a leave.
    const MultiplayerRobotMode mode = game.mp().robotOpponent->mode;
    c.end(game);
    const int found = game.mp().countOfOpponentFoundWords;
    // Returning to the lobby removes the robot, so its list can be read only while it still
    // exists.
    const size_t scheduled = game.mp().robotOpponent ? game.mp().robotOpponent->scheduledDelays.size() : 0;
    // The first delay is at most 30 s, so a word still pending after the end would show well
    // within 80 s, either as a higher count or as a newly drawn delay.
    game.game().StepSeconds(80);
    EXPECT_EQ(game.mp().countOfOpponentFoundWords, found);
    if (game.mp().robotOpponent) {
      EXPECT_EQ(game.mp().robotOpponent->scheduledDelays.size(), scheduled);
      if (std::string(c.name) == "a leave") {
        // A left game keeps the mode and asks for no rematch.
        EXPECT_EQ(game.mp().robotOpponent->mode, mode);
        EXPECT_EQ(game.mp().matchState, MatchState::ENDED);
      }
    } else {
      // A missing robot is accepted for this case alone; after the last word or a leave it must
      // still be there.
      EXPECT_EQ(std::string(c.name), "Clear");
    }
  }
}

TEST(RobotGames, ARematchWithTheRobotPlaysOnWhoeverAsks) {
  using Type = Multiplayer::MultiplayerMatchPanelActionButtonType;
  MatchServerRig rig;
  MatchGame game(rig);
  StartRobotGame(game);
  game.mp().OnAllWordsFound();
  // After the results the robot may ask within 3.5 s; otherwise the player asks and it accepts.
  game.game().StepSeconds(1.3 + 3.6);
  // The robot's choice is drawn, so the test reads the panel to learn which way it went and takes
  // the matching button.
  if (game.panel().infoText == Lang(game, "misc-guest") + " " + Lang(game, "screen-multiplayer-requested-rematch")) {
    game.panel().OnActionButtonClicked(Type::ACCEPT_REMATCH);
  } else {
    game.panel().OnActionButtonClicked(Type::REQUEST_REMATCH);
    // Gives the robot time to answer; its acceptance must be on the panel before the new game
    // starts.
    game.game().StepSeconds(3.1);
    EXPECT_EQ(game.panel().infoText, Lang(game, "screen-multiplayer-rematch-accepted"));
  }
  game.game().StepSeconds(1.1);
  EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME);
  EXPECT_EQ(game.mp().countOfOpponentWins, 1);  // a 0 - 0 game is a loss
}

TEST(RobotGames, ANewSearchStopsTheStepsOfThePreviousSeries) {
  MatchServerRig rig;
  MatchGame game(rig);
  StartRobotGame(game);
  game.mp().OnAllWordsFound();
  // Just after the results are up, while the robot's 3.5 s window for asking is still open, so a
  // step of the old series may be waiting.
  game.game().StepSeconds(1.4);
  // Whatever the robot drew, a search begun now sees no request or acceptance of it.
  game.panel().OnActionButtonClicked(Multiplayer::MultiplayerMatchPanelActionButtonType::FIND_NEW_OPPONENT);
  EXPECT_EQ(game.mp().robotOpponent, nullptr);
  // Longer than that window, so a leftover step would have run, yet far short of the 45 s after
  // which this search would get a robot of its own.
  game.game().StepSeconds(5);
  EXPECT_EQ(game.mp().matchState, MatchState::SEARCHING);
  EXPECT_EQ(game.panel().infoText, Lang(game, "screen-multiplayer-finding-opponent"));
  // The finished 0 - 0 game counted as a win for the robot; a new search starts the series from
  // zero.
  EXPECT_EQ(game.mp().countOfOpponentWins, 0);
}

TEST(SeriesEnds, AnInvitationNobodyAnswersEndsAsNeverResponded) {
  MatchServerRig rig;
  MatchGame game(rig);
  game.main().ToMultiplayerPlayFriendsScreen();
  game.mp().OnUserInitiateMatchInvite("friend-1", "Bob");
  ASSERT_TRUE(game.StepUntil([&] { return game.Sent("create_room_friend"); }));
  EXPECT_FALSE(game.mp().CheckIfOnFriendsPanel());
  // The same 45 s wait as in a quick match, but an invitation is meant for one friend, so it ends
  // the series instead of bringing in a robot.
  game.game().StepSeconds(46);
  EXPECT_EQ(game.mp().matchState, MatchState::ENDED);
  EXPECT_EQ(game.mp().robotOpponent, nullptr);
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  EXPECT_EQ(game.panel().infoText, "Bob " + Lang(game, "screen-multiplayer-never-responded"));
}

TEST(SeriesEnds, ADeclinedInvitationEndsByTheRoomTheServerGave) {
  MatchServerRig rig;
  MatchGame game(rig);
  game.main().ToMultiplayerPlayFriendsScreen();
  game.mp().OnUserInitiateMatchInvite("friend-1", "Bob");
  // The server's reply gives the invitation its room. That id is kept apart from roomID, which
  // stays empty while nobody has joined.
  ASSERT_TRUE(game.StepUntil([&] { return !game.mp().sentInviteRoomID.empty(); }));
  EXPECT_TRUE(game.mp().roomID.empty());
  // A decline for some other room must leave this invitation waiting; only the matching id ends
  // it.
  game.mp().OnOpponentDeclineMatchInvite("another-room");
  EXPECT_TRUE(game.mp().CheckIfWebsocketActive());
  game.mp().OnOpponentDeclineMatchInvite(game.mp().sentInviteRoomID);
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  EXPECT_EQ(game.panel().infoText, "Bob " + Lang(game, "screen-multiplayer-not-available"));
  // The 45-second wait is over with it.
  game.game().StepSeconds(46);
  // Had the timer survived the decline, the text would now say that Bob never responded.
  EXPECT_EQ(game.panel().infoText, "Bob " + Lang(game, "screen-multiplayer-not-available"));
}

TEST(SeriesEnds, AnAcceptedInvitationWithNoRoomGetsTheRobot) {
  MatchServerRig rig;
  MatchGame game(rig);
  game.main().ToMultiplayerQuickMatchScreen("no-such-room");
  ASSERT_TRUE(game.StepUntil([&] { return game.Sent("join_room"); }));
  // Unlike a sent invitation, an accepted one that leads nowhere falls back to the robot, on the
  // timing of a quick match: 45 s, 3 s for the board, 1 s to spare.
  game.game().StepSeconds(49);
  EXPECT_NE(game.mp().robotOpponent, nullptr);
  EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME);
}

TEST(SeriesEnds, AnUnansweredRematchClosesTheConnection) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  game.mp().OnAllWordsFound();
  game.game().StepSeconds(1.5);
  game.panel().OnActionButtonClicked(Multiplayer::MultiplayerMatchPanelActionButtonType::REQUEST_REMATCH);
  ASSERT_TRUE(peer->PumpUntil([&] { return peer->Relays().back() == Json{{"GR", "1"}}; }));
  // 44 s and then 1.5 s lie on either side of the 45 s limit counted from the click. The peer's
  // pumping above steps the game too, so that wait uses up part of the one second left before the
  // limit.
  game.game().StepSeconds(44);
  EXPECT_TRUE(game.mp().CheckIfWebsocketActive());
  game.game().StepSeconds(1.5);
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  EXPECT_EQ(game.panel().infoText, "z-opp " + Lang(game, "screen-multiplayer-never-responded"));
}

TEST(SeriesEnds, ADeclinedRematchKeepsTheConnection) {
  MatchServerRig rig;
  MatchGame game(rig);
  auto peer = game.PlayWith();
  game.mp().OnAllWordsFound();
  game.game().StepSeconds(1.5);
  peer->Relay(Json{{"RD", "1"}});
  ASSERT_TRUE(game.StepUntil([&] { return game.mp().matchState == MatchState::ENDED; }));
  EXPECT_TRUE(game.mp().CheckIfWebsocketActive());
  EXPECT_EQ(game.panel().infoText, "z-opp " + Lang(game, "screen-multiplayer-has-declined"));
  // The opponent leaving now raises the player's wins without results.
  const int xp = game.mp().userXP;
  peer->client->Close();
  ASSERT_TRUE(game.StepUntil([&] { return !game.mp().CheckIfWebsocketActive(); }));
  // The 0 - 0 game gave the player no win, so the one counted here comes from the opponent's
  // leaving after the decline.
  EXPECT_EQ(game.mp().countOfUserWins, 0 + 1);
  EXPECT_EQ(game.mp().userXP, xp + 1);
  EXPECT_EQ(game.panel().infoText, Lang(game, "screen-multiplayer-opponent-left"));
}

}  // namespace
}  // namespace Tessarine::Tests
