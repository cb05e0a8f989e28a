#pragma once
// The whole game booted headless against the test's match server, with short ways to the
// multiplayer screen, and a scripted opponent paired with it by quick match.
#include <memory>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

#include "core/GameHarness.h"
#include "gamescreen/Bank.h"
#include "gamescreen/GameScreenManager.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "support/MatchPeer.h"
#include "support/MatchServerRig.h"
#include "support/StandIn.h"

namespace Tessarine::Tests {

using MatchState = Multiplayer::MultiplayerScreenManager::MatchState;

inline std::vector<std::pair<std::string, Platform::Json>> Merge(std::vector<std::pair<std::string, Platform::Json>> a,
                                                                 std::vector<std::pair<std::string, Platform::Json>> b) {
  for (auto& change : b) a.push_back(std::move(change));
  return a;
}

class MatchGame {
 public:
  // The local player's id: "m-player" unless given. An opponent id before it builds the boards,
  // after it not.
  explicit MatchGame(MatchServerRig& rig, std::vector<std::pair<std::string, Platform::Json>> changes = {},
                     std::string userID = "m-player", uint64_t seed = 1)
      : rig_(rig), game_(GameSettings(Merge(rig.Settings(), std::move(changes))), 450, 720, seed), userID_(std::move(userID)) {
    game_.Start();
    EXPECT_TRUE(game_.StepUntilLobby());
    // A match is played past the first run: the tutorial's blocker would lie over its screens.
    EndTutorial(game_.main());
    mp().userID = userID_;
  }

  GameHarness& game() { return game_; }
  Core::MainManager& main() { return game_.main(); }
  Multiplayer::MultiplayerScreenManager& mp() { return *game_.main().multiplayerScreenManager; }
  Multiplayer::MatchPanel& panel() { return *mp().matchPanel; }
  GameScreen::GameScreenManager& gameScreen() { return *game_.main().gameScreenManager; }
  Platform::Settings& settings() { return game_.engine().settings(); }
  std::vector<std::string> crashReports() {
    std::vector<std::string> out;
    for (const auto& r : game_.services().crashReports.recorded) out.push_back(r.message);
    return out;
  }

  // Steps frames, letting real time pass for the network, until the condition holds.
  testing::AssertionResult StepUntil(const std::function<bool()>& condition,
                                     Where where = Where::current()) {
    return StepUntilReal([this] { game_.harness().Step(); }, condition, where);
  }
  // Steps frames for so many seconds of game time while the network runs.
  void StepSeconds(double seconds, Where where = Where::current()) {
    const double until = game_.Now() + seconds;
    EXPECT_TRUE(StepUntil([&] { return game_.Now() >= until; }, where));
  }

  // What the server received from this game, in order.
  std::vector<std::string> FramesSent() {
    std::vector<std::string> out;
    for (const auto& f : rig_.server().framesReceived())
      if (f.playerID == userID_ || (f.playerID.empty() && f.text.find(userID_) != std::string::npos))
        out.push_back(f.text);
    return out;
  }
  // Whether the server has received a frame from this game containing the text.
  bool Sent(const std::string& part) {
    for (const auto& f : FramesSent())
      if (f.find(part) != std::string::npos) return true;
    return false;
  }

  // A quick match from the lobby, paired with a scripted opponent signed in as opponentID.
  std::unique_ptr<Peer> PairWith(const std::string& opponentID, int opponentXP = 4) {
    main().ToMultiplayerQuickMatchScreen("");
    EXPECT_TRUE(StepUntil([&] { return Sent("create_room"); }));
    auto peer = std::make_unique<Peer>(rig_);
    peer->alsoStep = [this] { game_.harness().Step(); };
    EXPECT_TRUE(peer->Join(opponentID, rig_.salt()));
    peer->client->Send(Platform::Json{{"command", "create_room"}, {"data", {{"xp", opponentXP}}}}.dump());
    EXPECT_TRUE(peer->PumpUntil([&] { return mp().matchState == MatchState::EXCHANGING; }));
    return peer;
  }

  // Pairs and starts a game that this client builds: the opponent acknowledges the board.
  std::unique_ptr<Peer> PlayWith(const std::string& opponentID = "z-opp") {
    auto peer = PairWith(opponentID);
    EXPECT_TRUE(peer->PumpUntil([&] { return !peer->Relays().empty(); }));
    peer->Relay(Platform::Json{{"GB", "1"}});
    EXPECT_TRUE(peer->PumpUntil([&] { return mp().matchState == MatchState::IN_GAME; }));
    return peer;
  }

 private:
  MatchServerRig& rig_;
  GameHarness game_;
  std::string userID_;
};

}  // namespace Tessarine::Tests
