#pragma once
// A scripted player for match tests: a websocket client of its own against the test's match
// server, with everything its handlers saw.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Helper.h"
#include "platform/net/WebSocketClient.h"
#include "platform/system/Json.h"
#include "support/MatchServerRig.h"

namespace Tessarine::Tests {

// One client with everything its handlers saw.
struct Peer {
  Peer(MatchServerRig& rig, std::string caFile = "", std::string host = "localhost") {
    Platform::WebSocketOptions o;
    o.host = std::move(host);
    o.port = rig.server().port();
    o.extraCaFile = caFile.empty() ? rig.certificates().caFile.string() : caFile;
    client = std::make_unique<Platform::WebSocketClient>(o);
    client->onOpen = [this] { ++opens; };
    client->onMessage = [this](const std::string& text) {
      messages.push_back(text);
      if (onEachMessage) onEachMessage(text);
    };
    client->onError = [this](const std::string& error) { errors.push_back(error); };
    client->onClose = [this](int code) { closes.push_back(code); };
  }

  // Dispatches until the condition holds; false after the real seconds.
  bool PumpUntil(const std::function<bool()>& condition, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      client->DispatchEvents();
      if (alsoStep) alsoStep();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void PumpFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    PumpUntil([&] { return std::chrono::steady_clock::now() > until; }, seconds + 1);
  }

  void SignIn(const std::string& id, const std::string& salt) {
    client->Send(Platform::Json{{"command", "auth"},
                      {"data",
                       {{"key", Core::Helper::ConvertToMD5(id + salt)},
                        {"player_id", id},
                        {"player_name", id},
                        {"player_pic", "guest"},
                        {"player_device", "ANDROID"},
                        {"ulang", "en"}}}}
                     .dump());
  }
  Platform::Json Last() const { return Platform::Json::parse(messages.back()); }
  bool HasCommand(const std::string& command) const {
    for (const auto& m : messages)
      if (Platform::Json::parse(m).value("command", "") == command) return true;
    return false;
  }

  std::unique_ptr<Platform::WebSocketClient> client;
  int opens = 0;
  std::vector<std::string> messages, errors;
  std::vector<int> closes;
  std::function<void(const std::string&)> onEachMessage;
  // Run with each pump (a game's frame, when a game plays against this peer).
  std::function<void()> alsoStep;
  // Connects and signs in as id.
  bool Join(const std::string& id, const std::string& salt) {
    client->Connect();
    if (!PumpUntil([&] { return opens == 1; })) return false;
    SignIn(id, salt);
    return PumpUntil([&] { return HasCommand("auth"); });
  }
  // Sends a relay message to the other player of the room.
  void Relay(const Platform::Json& relay) {
    client->Send(Platform::Json{{"command", "send_message"}, {"data", {{"message", relay.dump()}}}}.dump());
  }
  // The relay messages received, in order.
  std::vector<Platform::Json> Relays() const {
    std::vector<Platform::Json> out;
    for (const auto& m : messages) {
      const auto frame = Platform::Json::parse(m, nullptr, false);
      if (frame.is_object() && frame.value("command", "") == "got_message")
        out.push_back(Platform::Json::parse(frame["data"]["message"].get<std::string>()));
    }
    return out;
  }
};

}  // namespace Tessarine::Tests
