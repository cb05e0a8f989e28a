#include "platform/services/MessagingRelay.h"

#include <charconv>

#include "platform/motion/Clock.h"
#include "platform/services/MessagingService.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace Tessarine::Platform {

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

namespace {

std::string TextOf(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void MessagingRelay::SignInAs(const std::string& playerID, const std::string& loginKey) {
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
  WebSocketClient* self = client_.get();
  client_->onOpen = [this, self] {
    self->Send(Json{{"command", "auth"}, {"data", {{"key", loginKey_}, {"player_id", playerID_}}}}.dump());
  };
  client_->onMessage = [this](const std::string& text) { OnMessage(text); };
  client_->onError = [](const std::string& error) { Log::Warn("push relay: " + error); };
  client_->onClose = [this](int) {
    isRegistered_ = false;
    retryAt_ = clock_.realtimeSinceStartup() + RETRY_SECONDS;
  };
  client_->Connect();
}

void MessagingRelay::OnMessage(const std::string& text) {
  const std::optional<Json> frame = ParseJson(text);
  if (!frame || !frame->is_object()) return;
  const std::string command = TextOf(*frame, "command");
  const bool success = TextOf(*frame, "status") == "success";
  if (command == "auth") {
    if (success) client_->Send(Json{{"command", "register_push"}, {"data", {{"token", messaging_.token()}}}}.dump());
    return;
  }
  if (command == "register_push") {
    isRegistered_ = success;
    return;
  }
  auto data = frame->find("data");
  if (command != "push" || data == frame->end() || !data->is_object()) return;
  MessagingMessage message;
  message.from = "relay";
  for (const auto& [key, value] : data->items()) message.data[key] = value.is_string() ? value.get<std::string>() : value.dump();
  messaging_.DeliverMessage(std::move(message));
}

void MessagingRelay::Tick() {
  if (playerID_.empty()) return;
  if (!client_ || (retryAt_ > 0 && clock_.realtimeSinceStartup() >= retryAt_)) {
    retryAt_ = 0;
    Connect();
  }
  // A close handler may replace the client; the one dispatching stays alive until it returns.
  client_->DispatchEvents();
}

}  // namespace Tessarine::Platform
