#pragma once
// The multiplayer screen: the client side of a real-time one-against-one word race over a secure
// websocket to the match server, the robot that stands in for a missing opponent, and the local
// player's multiplayer identity.
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "platform/motion/Task.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class WebSocketClient;
}

namespace Tessarine::Multiplayer {

class FriendsPanel;
class HeaderPanel;
class MatchPanel;
class RobotPlayer;

class MultiplayerScreenManager : public Platform::Component {
 public:
  // Where the series stands; each relayed or announced message is taken only in its states.
  enum class MatchState { IDLE, SEARCHING, EXCHANGING, WAITING_FOR_START, IN_GAME, RESULTS, ENDED };

  // Finds "SafeArea" and its three panels.
  void Awake() override;
  // Keeps the root manager, fits the safe area and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Sets up the three panels after start-up.
  void InitElements();
  // Shows or hides the multiplayer screen.
  void SetVisible(bool isVisible);
  // (Re)builds the local player's identity; offline it ends at once with the identity not ready.
  Platform::Task<void> InitPlayerDetailsAsync();
  // Tells the player when multiplayer is not ready, and answers whether it was not.
  bool ShowAlertIfPlayerDetailsNotReady();
  // Starts a quick match, or joins an invitation's room when roomID is not empty.
  void SetQuickMatch(const std::string& roomID);
  // Shows the play-with-friends panel.
  void SetPlayFriends();
  // Starts a search on a new connection: a quick match ("", "", ""), an accepted invitation
  // ("", "", roomID) or an invitation sent to a friend (opponentID, opponentName, "").
  void StartFindingOpponent(const std::string& opponentID, const std::string& opponentName, const std::string& roomID);
  // Invites a friend from the friends panel or the add-friend dialog.
  void OnUserInitiateMatchInvite(const std::string& opponentID, const std::string& opponentName);
  // The local player found the bank word at wordIndex (its place in the record's words).
  void OnUserFoundWord(int wordIndex);
  // The opponent found the bank word at wordIndex; -1 from the robot (any unfound word).
  void OnOpponentFoundWord(int wordIndex);
  // The game screen found the board's last word, by either side.
  void OnAllWordsFound();
  // The rematch exchange, from the match panel's buttons and from the opponent.
  void OnUserRequestRematch();
  void OnUserAcceptRematch();
  void OnUserDeclineRematch();
  void OnOpponentRequestRematch();
  void OnOpponentAcceptRematch();
  void OnOpponentDeclineRematch();
  // Sends one of the five emojis; shows one the opponent sent ({"set", "item"}).
  void OnUserSendEmoji(int emojiNum);
  void OnUserReceiveEmoji(const Platform::Json& rObj);
  // The player left a game (the exit dialog, or the connection lost during a game).
  void OnUserLeaveGame();
  // The server reported that the opponent's connection went away.
  void OnOpponentLeaveRoom();
  // The invited friend declined the invitation to roomID.
  void OnOpponentDeclineMatchInvite(const std::string& roomID);
  // Whether the friends panel is shown.
  bool CheckIfOnFriendsPanel() const;
  // Whether a connection to the match server is set.
  bool CheckIfWebsocketActive() const { return websocket != nullptr; }
  // Opens the connection for a search; the room request follows the server's "auth" reply.
  void ConnectToWebSocket(const std::string& opponentID, const std::string& roomID);
  // The two 45-second waits: for an opponent, and for an answer to a rematch request.
  void WaitForOpponentToNeverRespond();
  void WaitForOpponentToNeverRespondToRematch();
  // The robot's side of the rematch exchange.
  void RobotOpponentRequestRematchAfterDelay(float delaySeconds);
  void RobotOpponentAcceptRematchAfterDelay(float delaySeconds);
  // The board exchange: the builder sends (or, against the robot, starts) the game's board.
  void SendInitialGameDataAfterDelay(float delaySeconds);
  // The opponent's entry of the room announcement, or the robot's record, arrived.
  Platform::Task<void> OnRoomConnectedAsync(Platform::Json opponentObj);
  // Starts a game on the record; false (nothing started) for a record the game screen rejects.
  bool StartGame(const Platform::Json& giObj);
  // Shows the game's results after the delay and records them.
  void ShowGameResultsAfterDelay(float delaySeconds, bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom);
  // Sends the compact JSON of obj when connected; nothing otherwise.
  void SendToWebSocket(const Platform::Json& obj);
  // Starts closing the connection without waiting, and forgets it at once.
  void CloseWebSocket();
  // Ends the match and empties the screen when the player leaves it.
  void Clear();
  // Re-reads the screen's texts after a language change.
  void OnUpdateLanguage();
  // Each frame: runs the handlers of what the connection received.
  void Update() override;
  // A text frame the connection received, as its handler takes it: the server's "auth" reply
  // answered with the search's room request (an invitation sent to invitedOpponentID, a join of
  // joinRoomID, else a quick match), every other frame handled by its command.
  void OnSocketText(const std::string& text, const std::string& invitedOpponentID, const std::string& joinRoomID);

  Core::MainManager* mainManager = nullptr;
  Platform::GameObject* safeArea = nullptr;
  HeaderPanel* headerPanel = nullptr;
  MatchPanel* matchPanel = nullptr;
  FriendsPanel* friendsPanel = nullptr;
  std::shared_ptr<Platform::WebSocketClient> websocket;
  Platform::Json userGeneratedInitialGameData;  // null when none
  RobotPlayer* robotOpponent = nullptr;
  bool isPlayerDetailsReady = false;
  std::string userID;
  std::string userInviteID;
  std::string userName;
  std::string userPic = "guest";
  int userXP = 0;
  std::string userPlatform = "ANDROID";
  int userXPOnGameStart = 0;
  std::string opponentID, opponentName, opponentPic;
  int opponentXP = -1;
  std::string opponentPlatform;
  std::string roomID;
  // The room of an invitation this player sent, read from the server's "create_room_friend" reply.
  std::string sentInviteRoomID;
  int countOfUserFoundWords = 0;
  std::vector<int> userFoundWordIndexes;  // the bank positions the player found this game, in order
  int countOfOpponentFoundWords = 0;
  int countOfUserWins = 0;
  int countOfOpponentWins = 0;
  MatchState matchState = MatchState::IDLE;
  int clearCount = 0;

 private:
  // A fresh guest id, no invite id, the guest name in the player's language, the stored experience.
  void MakeGuestIdentity();
  // The message, error and close handlers of the connection.
  void OnSocketMessage(const Platform::Json& frame);
  void OnSocketClose(int code);
  void OnRelayMessage(const Platform::Json& relay);
  void SendRelay(const std::string& key, Platform::Json value);
  // Stops this component's timed steps (never the robot's).
  void StopTimedSteps();
  void FindPanels();
  void DestroyRobot();
  bool IsBuilder() const;
  void ReportCrash(const std::string& message);
  void ApplyGameResults(bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom);
  // Each search and each run of InitPlayerDetailsAsync gets a number; a continuation that
  // finds a later number applies nothing.
  uint64_t searchNumber_ = 0;
  uint64_t detailsRunNumber_ = 0;
};

}  // namespace Tessarine::Multiplayer
