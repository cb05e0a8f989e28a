/*
 * Keeps a signed-in connection to the push relay, driven by Tick. Once SignInAs has named a
 * player, a tick connects; opening sends the login, a successful login sends the device token, and
 * pushes then go to the messaging service. A close schedules the next attempt, which a later tick
 * makes.
 */
#include "platform/services/MessagingRelay.h"

#include <charconv>

#include "platform/motion/Clock.h"
#include "platform/services/MessagingService.h"
#include "platform/system/Json.h"
#include "platform/system/JsonRead.h"
#include "platform/system/Log.h"

namespace Tessarine::Platform {

// Only the host and port are kept: after the scheme, "host:8443/push" gives "host" and 8443, and
// the path is dropped. Without a colon the port keeps the default of WebSocketOptions.
std::optional<WebSocketOptions> MessagingRelay::ParseUrl(const std::string& url) {
  constexpr std::string_view SCHEME = "wss://";
  if (url.rfind(SCHEME, 0) != 0) return std::nullopt;
  const std::string rest = url.substr(SCHEME.size());
  const std::string authority = rest.substr(0, rest.find('/'));
  WebSocketOptions options;
  const size_t colon = authority.find(':');
  options.host = authority.substr(0, colon);
  if (options.host.empty()) return std::nullopt;
  if (colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    // The number must use up the whole text and fit a port, so "80a", "0", "70000" and a colon
    // with nothing after it are all rejected.
    if (error != std::errc() || end != port.data() + port.size() || value == 0 || value > 65535) return std::nullopt;
    options.port = static_cast<uint16_t>(value);
  }
  return options;
}

MessagingRelay::MessagingRelay(LocalMessagingService& messaging, const Clock& clock, WebSocketOptions options)
    : messaging_(messaging), clock_(clock), options_(std::move(options)) {}

MessagingRelay::~MessagingRelay() {
  if (client_) client_->Close();
}

void MessagingRelay::SignInAs(const std::string& playerID, const std::string& loginKey) {
  // Repeating the same player and key keeps the current connection. Any change drops the client
  // and clears the retry time, so the next tick connects at once with the new credentials.
  if (playerID == playerID_ && loginKey == loginKey_) return;
  playerID_ = playerID;
  loginKey_ = loginKey;
  if (client_) client_->Close();
  client_.reset();
  retryAt_ = 0;
  isRegistered_ = false;
}

void MessagingRelay::Connect() {
  isRegistered_ = false;
  client_ = std::make_unique<WebSocketClient>(options_);
  // The login goes out on the very client that opened, whatever client_ holds by then. The
  // handlers are all set before Connect is called, so no event can come before them.
  WebSocketClient* self = client_.get();
  client_->onOpen = [this, self] {
    self->Send(Json{{"command", "auth"}, {"data", {{"key", loginKey_}, {"player_id", playerID_}}}}.dump());
  };
  client_->onMessage = [this](const std::string& text) { OnMessage(text); };
  client_->onError = [](const std::string& error) { Log::Warn("push relay: " + error); };
  client_->onClose = [this](int) {
    isRegistered_ = false;
    // A connection closed at 10.0 seconds is due again at 12.0. The token must be registered anew
    // on the next one, hence the cleared flag.
    retryAt_ = clock_.realtimeSinceStartup() + RETRY_SECONDS;
  };
  client_->Connect();
}

RelayMessage MessagingRelay::Read(const std::string& text) {
  const std::optional<Json> frame = ParseJson(text);
  const std::string command = frame ? JsonRead(*frame, "command", "") : std::string();
  // Any status other than "success", or none, counts as a refusal, which leaves both flags false.
  const bool isSuccess = frame && JsonRead(*frame, "status", "") == "success";
  if (command == "auth") return {isSuccess, false, std::nullopt};
  if (command == "register_push") return {false, isSuccess, std::nullopt};
  const Json* data = frame ? JsonObjectMember(*frame, "data") : nullptr;
  if (command != "push" || !data) {
    Log::Warn("push relay: a message that is no push, or names no text command, is dropped");
    return {};
  }
  MessagingMessage message;
  message.from = "relay";
  // The message's data holds text only: a string goes in without its quotes, anything else as its
  // JSON text, so 5 becomes "5" and true becomes "true".
  for (const auto& [key, value] : data->items()) message.data[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return {false, false, std::move(message)};
}

void MessagingRelay::OnMessage(const std::string& text) {
  RelayMessage message = Read(text);
  // Signed in: the token is registered on this connection, as its owner's.
  if (message.authed) client_->Send(Json{{"command", "register_push"}, {"data", {{"token", messaging_.token()}}}}.dump());
  if (message.registered) isRegistered_ = true;
  if (message.push) messaging_.DeliverMessage(std::move(*message.push));
}

void MessagingRelay::Tick() {
  if (playerID_.empty()) return;
  // A retry time of 0 means none is pending. It is cleared before connecting, so a slow attempt is
  // not replaced on every tick; only another close sets it again.
  if (!client_ || (retryAt_ > 0 && clock_.realtimeSinceStartup() >= retryAt_)) {
    retryAt_ = 0;
    Connect();
  }
  // A close handler may replace the client; the one dispatching stays alive until it returns.
  client_->DispatchEvents();
}

}  // namespace Tessarine::Platform
