#pragma once
// A scripted player for match tests: a websocket client of its own against the test's match
// server, with everything its handlers saw.
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "platform/net/WebSocketClient.h"
#include "platform/system/Json.h"
#include "support/MatchServerRig.h"
#include "support/Pump.h"

namespace Tessarine::Tests {

// One client with everything its handlers saw.
struct Peer {
  // The command of a round trip.
  static constexpr const char* ROUND_TRIP = "round-trip";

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

  // Dispatches (and runs alsoStep) until the condition holds.
  testing::AssertionResult PumpUntil(const std::function<bool()>& condition,
                                     Where where = Where::current()) {
    return StepUntilReal(
        [this] {
          client->DispatchEvents();
          if (alsoStep) alsoStep();
        },
        condition, where);
  }
  // A round trip through the server: a command it does not know, answered in order after
  // everything this peer sent before. Once its answer is here, whatever the server sent this
  // peer in answer to those frames is here too.
  testing::AssertionResult RoundTrip(Where where = Where::current()) {
    const size_t before = CountCommand(ROUND_TRIP);
    client->Send(Platform::Json{{"command", ROUND_TRIP}}.dump());
    return PumpUntil([&] { return CountCommand(ROUND_TRIP) > before; }, where);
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
  bool HasCommand(const std::string& command) const { return CountCommand(command) > 0; }
  size_t CountCommand(const std::string& command) const {
    size_t n = 0;
    for (const auto& m : messages) {
      const auto frame = Platform::Json::parse(m, nullptr, false);
      n += frame.is_object() && frame.value("command", "") == command ? 1 : 0;
    }
    return n;
  }

  std::unique_ptr<Platform::WebSocketClient> client;
  int opens = 0;
  std::vector<std::string> messages, errors;
  std::vector<int> closes;
  std::function<void(const std::string&)> onEachMessage;
  // Run with each pump (a game's frame, when a game plays against this peer).
  std::function<void()> alsoStep;
  // Connects and signs in as id.
  testing::AssertionResult Join(const std::string& id, const std::string& salt) {
    client->Connect();
    if (auto opened = PumpUntil([&] { return opens == 1; }); !opened) return opened;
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
