// What a won match leaves for a signed-in player, the board played by drags: a named opponent
// joins the recent opponents, the robot and a person under a guest name do not, the statistics
// service hears the result and the experience with the named opponent's id or else "x", the
// experience and the win are saved, and the completion event goes out once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MatchGame.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "screens/NavScreenManager.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Platform::Json;

TEST(MatchResultsBookkeeping, AWonMatchRecordsTheOpponentTheStatisticsAndTheExperienceOnce) {
  constexpr int kStoredXP = 7;
  struct Case {
    const char* opponent;  // the person's id and name, or none for the robot
    const char* statsID;
    bool isRecent;
  };
  // The account "A1" sorts before every opponent here, so this game builds the boards.
  for (const Case& c : {Case{nullptr, "x", false}, Case{"z-opp", "z-opp", true}, Case{"Guest", "x", false}}) {
    const bool isRobot = c.opponent == nullptr;
    SCOPED_TRACE(isRobot ? "the robot" : c.opponent);
    MatchServerRig rig;
    auto settings = rig.Settings();
    if (isRobot) settings.push_back({"matchServer.port", 1});  // nobody to meet: the robot comes
    CloudGame cloud(settings);
    cloud.server().SetPlayerRecord("A1", {{"id", "A1"}, {"UID", "OWNID0001"}, {"fullName", "Ada"}, {"authP", "g"},
                                          {"xp_count", std::to_string(kStoredXP)}});
    Json state = SignedInState(1767000000);
    state["userID"] = "A1";
    state["isTutorialDone"] = true;
    ASSERT_TRUE(cloud.StartToLobby(state));
    auto& game = cloud.game();
    auto& main = game.main();
    auto& mp = *main.multiplayerScreenManager;
    auto& screen = *main.gameScreenManager;
    auto& r = cloud.retention();
    const auto step = [&] { game.harness().Step(); };
    ASSERT_TRUE(StepUntilReal(step, [&] { return mp.isPlayerDetailsReady; }));
    ASSERT_EQ(mp.userID, "A1");
    ASSERT_EQ(mp.userXP, kStoredXP);

    main.ToMultiplayerQuickMatchScreen("");
    std::unique_ptr<Peer> peer;
    if (isRobot) {
      game.StepSeconds(49);
    } else {
      ASSERT_TRUE(StepUntilReal(step, [&] { return !rig.server().framesReceived().empty(); }));
      peer = std::make_unique<Peer>(rig);
      peer->alsoStep = step;
      ASSERT_TRUE(peer->Join(c.opponent, rig.salt()));
      peer->client->Send(Json{{"command", "create_room"}, {"data", {{"xp", 4}}}}.dump());
      ASSERT_TRUE(peer->PumpUntil([&] { return !peer->Relays().empty(); }));
      peer->Relay(Json{{"GB", "1"}});
    }
    ASSERT_TRUE(StepUntilReal(step, [&] { return mp.matchState == MatchState::IN_GAME; }));
    ASSERT_EQ(mp.robotOpponent != nullptr, isRobot);

    // Every word by a drag, before the robot's first find.
    const int words = screen.bank->GetItemCount();
    ASSERT_GT(words, 0);
    const auto at = [&](int col, int row) {
      return screen.board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
    };
    for (auto* item : screen.bank->itemList)
      if (!item->isFound) game.harness().Drag(at(item->startCol, item->startRow), at(item->endCol, item->endRow), 6);
    ASSERT_EQ(mp.countOfUserFoundWords, words);
    ASSERT_TRUE(StepUntilReal(step, [&] { return main.navScreenManager->screenState == ScreenState::MULTIPLAYER; }));
    ASSERT_TRUE(StepUntilReal(step, [&] { return !cloud.RequestsTo("/set_stats").empty(); }));
    game.StepSeconds(1);

    // One point a word and one for the completed game.
    const int xp = kStoredXP + words + 1;
    const auto stats = cloud.RequestsTo("/set_stats");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(Json::parse(stats[0].body), (Json{{"player_id", "A1"},
                                                {"opp_id", c.statsID},
                                                {"opp_win", "n"},
                                                {"xp", std::to_string(xp)}}));
    const std::vector<Json> recent = r.GetRecentOpponentsArray();
    if (c.isRecent) {
      ASSERT_EQ(recent.size(), 1u);
      EXPECT_EQ(recent[0], (Json{{"id", c.opponent}, {"name", c.opponent}, {"isPic", false}}));
    } else {
      EXPECT_TRUE(recent.empty()) << recent.front().dump();
    }
    const Json saved = cloud.SavedState();
    EXPECT_EQ(saved.value("xpCount", -1), xp);
    EXPECT_EQ(saved.value("winCount", -1), 1);
    EXPECT_EQ(saved.value("recentOpponentsArray", Json::array()).size(), c.isRecent ? 1u : 0u);
    EXPECT_EQ(game.CountEvents("multiplayer_match_completed"), 1);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
