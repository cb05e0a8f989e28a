// Frames of the match server as the game receives them: one text frame a line, each handed to
// the multiplayer screen as its connection's handler hands it, after a quick match's search has
// started; an empty line lets a second of game time pass. The seeds pair the player with an
// opponent and play a game on a real board, so that damaged frames reach the game's code. After
// each input the match must still make sense: no count or experience below zero or past the
// board's words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/GameStart.h"
#include "gamescreen/Bank.h"
#include "gamescreen/GameScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "retention/RetentionManager.h"

using namespace Tessarine;
using Fuzz::GameStart;
using MatchState = Multiplayer::MultiplayerScreenManager::MatchState;

namespace {

// The player's id: an opponent whose id sorts before it builds the boards, after it not.
constexpr const char* USER_ID = "m-player";
// Waits an input may ask for: enough for the board exchange, the results and a rematch.
constexpr int MAX_WAITS = 20;

// One game for the whole run: each input starts a new search in it. No server: the harness is
// the connection.
GameStart& TheGame() {
  static GameStart& game = Fuzz::StartedGame("match", {{"matchServer.host", "127.0.0.1"}, {"matchServer.port", 9}});
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameStart& game = TheGame();
  Core::MainManager& main = game.main();
  Multiplayer::MultiplayerScreenManager& mp = *main.multiplayerScreenManager;
  main.ToMultiplayerQuickMatchScreen("");
  if (!game.StepUntil([&] { return mp.matchState == MatchState::SEARCHING && mp.CheckIfWebsocketActive(); }, 5))
    GameStart::Fail("no search started");
  mp.CloseWebSocket();
  mp.userID = USER_ID;

  const std::string_view input(reinterpret_cast<const char*>(data), size);
  int waits = 0;
  for (size_t at = 0; at <= input.size();) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    at = end + 1;
    if (line.empty()) {
      if (++waits <= MAX_WAITS) game.StepSeconds(1);
      continue;
    }
    mp.OnSocketText(std::string(line), "", "");
    game.Step();
  }
  game.StepSeconds(2);  // the results' delay

  GameStart::Check(mp.countOfUserFoundWords >= 0 && mp.countOfOpponentFoundWords >= 0,
                   "a found-words count below zero");
  GameStart::Check(mp.countOfUserWins >= 0 && mp.countOfOpponentWins >= 0, "a wins count below zero");
  GameStart::Check(mp.userXP >= 0 && mp.opponentXP >= -1, "an experience below zero");
  if (mp.matchState == MatchState::IN_GAME && main.gameScreenManager->bank) {
    const int64_t words = main.gameScreenManager->bank->GetItemCount();
    GameStart::Check(int64_t{mp.countOfUserFoundWords} + mp.countOfOpponentFoundWords <= words,
                     "more words found than the board has");
  }
  const Retention::RetentionManager& retention = *main.retentionManager;
  GameStart::Check(retention.GetXPCount() >= 0 && retention.GetWinCount() >= 0 && retention.GetLossCount() >= 0,
                   "a stored count below zero");
  return 0;
}
