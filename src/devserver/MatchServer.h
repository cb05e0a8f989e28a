#pragma once
// The match server for development and the tests: secure websockets on 127.0.0.1, the login key
// checked, quick matches paired, friend rooms made and joined by the invited player only, relay
// messages forwarded unchanged, and the other player told when one side leaves. Connections,
// waits, queues and the frame record are bounded by the limits. Knobs make it misbehave for tests.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/Serving.h"
#include "devserver/StandInServices.h"

namespace Tessarine::DevServer {

struct MatchServerOptions {
  Certificates certificates;
  // Shared with the game (matchServer.loginSalt): the login key is MD5(player id + salt).
  std::string loginSalt;
  uint16_t port = 0;  // 0: any free port
  ServerLimits limits;
  // The threads it runs on, shared with another server; none: a pool of its own.
  std::shared_ptr<IoPool> pool;
  // When set, one JSON line per frame in either direction, "key" and "token" masked; it holds
  // the latest frames (limits.recordLength to twice that, the older half in logFile.1).
  std::filesystem::path logFile;
  // Told of what the server refused and why, such as a message over the size limit.
  std::function<void(const std::string& notice)> onNotice;
  // Told of each friend room made: its id, its creator and the invited player (on the server's thread).
  std::function<void(const std::string& roomID, const std::string& creatorID, const std::string& opponentID)>
      onFriendRoomCreated;
  // When set, a friend room made also pushes the invitation to the invited player's push token
  // (as this returns it for the player id; "" for none), through the relay (on the server's thread).
  std::function<std::string(const std::string& playerID)> pushTokenOf;
  // Whether a signed-in player may take the pushes to a token: it is theirs, or it becomes theirs
  // (on the server's thread). None: no connection registers for pushes.
  std::function<bool(const std::string& playerID, const std::string& token)> claimPushToken;
};

// Ways to make the server misbehave; every one is off by default.
struct MatchServerKnobs {
  bool noAuthReply = false;                // "auth" is taken but never answered
  double roomConnectedDelaySeconds = 0;    // the room's announcement comes this late
};

class MatchServer {
 public:
  explicit MatchServer(MatchServerOptions options);
  ~MatchServer();
  MatchServer(const MatchServer&) = delete;
  MatchServer& operator=(const MatchServer&) = delete;

  uint16_t port() const { return port_; }
  void SetKnobs(MatchServerKnobs knobs);

  // Sends a raw frame to a signed-in player (its latest connection not registered for pushes):
  // text, or binary with isBinary.
  void SendRaw(const std::string& playerID, const std::string& text, bool isBinary = false);
  // Ends a player's connection without a close frame.
  void DropConnection(const std::string& playerID);
  // Closes a player's connection with a close code.
  void CloseConnection(const std::string& playerID, int code);

  // The push relay: a signed-in connection that sent {"command": "register_push", "data": {"token"}}
  // for a token of its player is sent {"command": "push", "data": data} for each push to it, the
  // connection that registered it last only.
  void SendPush(const std::string& token, const std::map<std::string, std::string>& data);
  // The push tokens registered so far, in order.
  std::vector<std::string> pushTokensRegistered() const;

  // The players signed in now, in order of sign-in.
  std::vector<std::string> signedInPlayers() const;
  // The server names the clients asked for in their TLS hellos, in order of connection.
  std::vector<std::string> serverNamesSeen() const;
  // The latest frames received (limits.recordLength), as text, in order, with the sender's
  // player id ("" before auth, and then cut to UNSIGNED_FRAME_RECORD_BYTES).
  struct Frame {
    std::string playerID;
    std::string text;
  };
  std::vector<Frame> framesReceived() const;
  // Blocks until the condition on the received frames holds or the real seconds pass.
  bool WaitForFrames(const std::function<bool(const std::vector<Frame>&)>& condition, double realSeconds = 10) const;

  struct Impl;

 private:
  std::shared_ptr<IoPool> pool_;
  std::shared_ptr<Impl> impl_;
  uint16_t port_ = 0;
};

}  // namespace Tessarine::DevServer
