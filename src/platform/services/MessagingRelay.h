#pragma once
// Push messages between game instances on the desktop: a wss connection to the development
// server's relay that signs in as the player, registers this device's token and hands every data
// map pushed to it to the messaging stand-in. A lost connection is opened again after a pause.
#include <memory>
#include <optional>
#include <string>

#include "platform/net/WebSocketClient.h"
#include "platform/scene/Scene.h"
#include "platform/services/MessagingService.h"

namespace Tessarine::Platform {

class Clock;
class LocalMessagingService;

// What one message from the relay says: that it signed the player in, that it took the token, a
// push to hand over, or none of these (a message that is not JSON, has no text command or names
// another one is dropped; a refused sign-in or registration is neither).
struct RelayMessage {
  bool authed = false;
  bool registered = false;
  std::optional<MessagingMessage> push;
};

class MessagingRelay final : public SceneSystem {
 public:
  // Seconds between a lost connection and the next try.
  static constexpr double RETRY_SECONDS = 2;

  // The relay's address: "wss://host[:port][/...]"; nothing for any other text.
  static std::optional<WebSocketOptions> ParseUrl(const std::string& url);

  // Reads one message received from the relay; never throws.
  static RelayMessage Read(const std::string& text);

  MessagingRelay(LocalMessagingService& messaging, const Clock& clock, WebSocketOptions options);
  ~MessagingRelay() override;

  // The player the relay signs in as (the server takes a token from its own player only), with
  // the login key of the match server; a new player starts a new connection.
  void SignInAs(const std::string& playerID, const std::string& loginKey);
  // Connects at the first tick after SignInAs, runs what the connection received, and reconnects
  // when due.
  void Tick() override;
  // Whether the relay has taken this device's token.
  bool isRegistered() const { return isRegistered_; }

 private:
  void Connect();
  void OnMessage(const std::string& text);

  LocalMessagingService& messaging_;
  const Clock& clock_;
  WebSocketOptions options_;
  std::string playerID_, loginKey_;
  std::unique_ptr<WebSocketClient> client_;
  double retryAt_ = 0;
  bool isRegistered_ = false;
};

}  // namespace Tessarine::Platform
