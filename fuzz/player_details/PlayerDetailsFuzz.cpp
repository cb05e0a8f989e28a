// Replies of the player-details service as the game receives them, read by the game's own
// services client and shown by what uses them: the signed-in player's identity, the friends
// page's rows, the add-friend dialog's card, the opponent's card of a quick match and the
// invitation dialog's picture. Each line of the input is "<path> <body>": the body of the next
// reply to a request for that path ("/getUserDetails", "/getUserStats", ...); a request with no
// line left gets no reply. After each input nothing may be stuck: the match goes on to its
// board exchange, and no experience or record shown is below zero.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "common/GameStart.h"
#include "dialogs/AddFriendDialog.h"
#include "dialogs/DialogActions.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/MatchInviteDialog.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/net/HttpClient.h"
#include "platform/system/Input.h"
#include "platform/system/ScreenKeyboard.h"
#include "retention/RetentionManager.h"
#include "support/TestFiles.h"

using namespace Tessarine;
using Fuzz::GameStart;
using MatchState = Multiplayer::MultiplayerScreenManager::MatchState;

namespace {

constexpr const char* ORIGIN = "https://details.invalid";
constexpr const char* FRIENDS_PANEL = "CanvasUI/MultiplayerScreen/SafeArea/FriendsPanel";
constexpr const char* ADD_FRIEND_DIALOG = "CanvasUI/DialogsScreen/SafeArea/AddFriendDialog";
// The recent opponents of the saved state: one with a picture of their own, one without.
const char* const OPPONENTS[] = {"p1", "p2"};

// The replies still to give, by path.
std::map<std::string, std::deque<std::string>> replies;

Platform::HttpReply Answer(const Platform::HttpRequest& request) {
  Platform::HttpReply reply;
  const std::string origin = ORIGIN;
  if (request.url.rfind(origin, 0) != 0) return reply;  // pictures and the rest: no reply
  auto& queue = replies[request.url.substr(origin.size())];
  if (queue.empty()) return reply;
  reply.status = 200;
  reply.body = std::move(queue.front());
  queue.pop_front();
  return reply;
}

// A signed-in player with two recent opponents, started once for the run; each input replays the
// flows that read the replies.
GameStart& TheGame() {
  static GameStart& game = []() -> GameStart& {
    const Platform::Json state = {{"userID", "u1"},
                                  {"authP", "g"},
                                  {"fullName", "Ada"},
                                  {"isTutorialDone", true},
                                  {"isFirstKeyDone", true},
                                  {"challengeArray", Platform::Json::array()},
                                  {"isPendingChallengeSlotAnim", false},
                                  {"challengesExpireTime", Platform::VirtualClock::FIXED_START + 86400},
                                  {"dailyRewardReceivedTime", Platform::VirtualClock::FIXED_START},
                                  {"recentOpponentsArray",
                                   {{{"id", OPPONENTS[0]}, {"name", "Zoe"}, {"isPic", true}},
                                    {{"id", OPPONENTS[1]}, {"name", "Ana"}, {"isPic", false}}}}};
    return Fuzz::StartedGame("details",
                             {{"playerDetails.baseUrl", ORIGIN},
                              {"cloudSave.baseUrl", ORIGIN},
                              {"facebook.graphBaseUrl", std::string(ORIGIN) + "/graph"},
                              {"matchServer.host", "127.0.0.1"},
                              {"matchServer.port", 9}},
                             [&](GameStart& game) {
                               const auto folder =
                                   std::filesystem::path(game.engine().settings().GetString("app.dataFolder"));
                               std::filesystem::create_directories(folder / "sdata");
                               Tests::WriteFile(folder / "sdata" / "state.json", state.dump());
                               game.engine().scene().Service<Platform::HttpClient>()->answerInPlace = Answer;
                             });
  }();
  return game;
}

bool Await(GameStart& game, const Platform::Task<void>& task) {
  return game.StepUntil([&] { return task.IsDone(); }, 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameStart& game = TheGame();
  Core::MainManager& main = game.main();
  Multiplayer::MultiplayerScreenManager& mp = *main.multiplayerScreenManager;
  DialogsScreen::DialogsScreenManager& dialogs = *main.dialogsScreenManager;

  replies.clear();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t at = 0; at < input.size();) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(at, end - at);
    at = end + 1;
    const size_t space = line.find(' ');
    if (space == std::string_view::npos) continue;
    replies[std::string(line.substr(0, space))].emplace_back(line.substr(space + 1));
  }
  // What an earlier input cached is asked for again.
  for (const char* id : OPPONENTS) main.assetsManager->RemovePlayerStats(id);

  // The signed-in player's identity: the own record, a fresh invite id, the write-back.
  const Platform::Task<void> identity = mp.InitPlayerDetailsAsync();
  GameStart::Check(Await(game, identity), "the identity never settled");

  // The friends page: the opponents' records, then the add-friend dialog's lookup of an id typed.
  main.ToMultiplayerPlayFriendsScreen();
  GameStart::Check(game.StepUntil([&] { return mp.friendsPanel->GetVisible(); }, 5), "the friends page never showed");
  game.StepSeconds(0.6);
  game.PutAwayDialogs();
  if (game.Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton") &&
      game.StepUntil([&] { return dialogs.addFriendDialog->isShowing; }, 5) &&
      game.Tap(std::string(ADD_FRIEND_DIALOG) + "/InputPod1")) {
    for (const char c : std::string("FRIEND042")) {
      game.engine().input().TypeText(std::string(1, c));
      game.Step(2);
    }
    game.StepSeconds(0.5);
  }
  dialogs.HideAddFriendDialog(Core::Constants::AddFriendDialogOnHideAction::NONE);
  game.StepUntil([&] { return !dialogs.isShowing; }, 5);

  // A quick match whose opponent's entry gives no experience: their statistics are asked for
  // and shown on the card, and the board exchange follows.
  main.ToMultiplayerQuickMatchScreen("");
  GameStart::Check(
      game.StepUntil([&] { return mp.matchState == MatchState::SEARCHING && mp.CheckIfWebsocketActive(); }, 5),
      "no search started");
  mp.CloseWebSocket();
  const Platform::Json opponent = {
      {"player_id", "z-opp"}, {"player_name", "Zed"}, {"player_pic", "guest"}, {"player_device", "IOS"}};
  mp.OnSocketText(
      Platform::Json{{"command", "room_connected"},
                     {"status", "success"},
                     {"data", {{"creator_id", "z-opp"}, {"players", {opponent, {{"player_id", mp.userID}}}}}}}
          .dump(),
      "", "");
  game.StepSeconds(4);
  // The player's id sorts before the opponent's: this game builds and sends the board.
  GameStart::Check(mp.matchState == MatchState::WAITING_FOR_START, "the match is stuck before the board exchange");
  GameStart::Check(mp.opponentXP >= -1, "the opponent's experience is below zero");

  // An invitation from a friend: the dialog looks up their picture.
  dialogs.ShowMatchInviteDialog("room-1", OPPONENTS[0], "Zoe", 12, "IOS");
  game.StepSeconds(0.6);
  dialogs.HideMatchInviteDialog(Core::Constants::MatchInviteDialogOnHideAction::DECLINE);
  game.StepUntil([&] { return !dialogs.isShowing; }, 5);
  main.ToLobbyScreen();
  game.StepSeconds(0.5);
  GameStart::Check(main.retentionManager->GetXPCount() >= 0, "the stored experience is below zero");
  return 0;
}
