// The development server holds up as a small real server does: many short connections leave its
// threads and memory flat and play goes on; silent connections are closed by their time-outs;
// past the connection limit a connection is closed at once; a player who does not read is
// disconnected and the other told; messages over the size limit are refused, the connection
// kept; the frame record keeps the latest frames only.
#include <gtest/gtest.h>

#include "DevServerRig.h"
#include "devserver/ServerTool.h"
#include "platform/system/Settings.h"

// The sanitizer holds freed memory back (256 MB by default); held back less, the resident size
// shows what the server itself keeps.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}

namespace Tessarine::Tests {
namespace {

using Platform::Json;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::string Relay(const std::string& message) {
  return Json{{"command", "send_message"}, {"data", {{"message", message}}}}.dump();
}

TEST(DevServerLimits, TheShippedSettingsHoldTheServersLimits) {
  std::string error;
  const auto settings = Platform::Settings::Load(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "settings.json", error);
  ASSERT_TRUE(settings) << error;
  const DevServer::ServerLimits limits = DevServer::Tool::LimitsFrom(*settings);
  EXPECT_EQ(limits.maxMessageBytes, 65536u);
  EXPECT_EQ(limits.maxConnections, 1000);
  EXPECT_EQ(limits.queueBytes, 1048576u);
  EXPECT_EQ(limits.tlsHandshakeSeconds, 10);
  EXPECT_EQ(limits.requestReadSeconds, 15);
  EXPECT_EQ(limits.upgradeSeconds, 10);
  EXPECT_EQ(limits.signInSeconds, 15);
  EXPECT_EQ(limits.idleSeconds, 60);
  const std::string printed = DevServer::Tool::DescribeLimits(limits);
  EXPECT_NE(printed.find("matchServer.maxMessageBytes = 65536"), std::string::npos) << printed;
  EXPECT_NE(printed.find("devServer.maxConnections = 1000"), std::string::npos) << printed;
  EXPECT_NE(printed.find("devServer.recordLength = " + std::to_string(limits.recordLength)), std::string::npos);
}

TEST(DevServerChurn, ThousandsOfShortConnectionsLeaveThreadsAndMemoryFlatAndPlayGoesOn) {
  DevServerRig rig;
  // Once through everything first, so that what is made once is there before the count.
  {
    auto [a, b] = rig.Pair("warm-a", "warm-b");
    ASSERT_EQ(rig.GetData("warm").first, 200);
  }
  constexpr int CONNECTIONS = 3000;
  auto churn = [&] {
    for (uint16_t port : {rig.matchPort(), rig.servicesPort()}) {
      for (int i = 0; i < CONNECTIONS; ++i) {
        tcp::socket socket(rig.io());
        socket.connect(Raw::Loopback(port));
        socket.close();
      }
    }
  };
  // The first round grows the allocator's pools to what connections need; the second shows
  // whether connections cost memory that stays.
  churn();
  const long threads = Raw::ProcStatus("Threads");
  const long rss = Raw::ProcStatus("VmRSS");
  const long size = Raw::ProcStatus("VmSize");
  churn();
  auto [a, b] = rig.Pair("ann", "bob");
  a->Send(Relay(R"({"GD":"3"})"));
  const Json got = b->ReadUntil("got_message");
  ASSERT_TRUE(got.is_object());
  EXPECT_EQ(got["data"]["message"], R"({"GD":"3"})");
  rig.services().SetCloudCopy("acct-1", "g", Json{{"xp", 5}});
  const auto [status, body] = Raw::Eventually([&] { return rig.GetData("acct-1"); });
  EXPECT_EQ(status, 200);
  EXPECT_EQ(Json::parse(body).value("xp", 0), 5);

  // The pool is fixed: not one thread more. A thread or a stack per connection would show in
  // the thousands of megabytes of address space.
  EXPECT_LE(Raw::ProcStatus("Threads"), threads);
  EXPECT_LT(Raw::ProcStatus("VmSize") - size, 1024L * 1024) << "kB";
  EXPECT_LT(Raw::ProcStatus("VmRSS") - rss, 128L * 1024) << "kB";
}

DevServer::ServerLimits ShortTimeOuts() {
  DevServer::ServerLimits limits;
  limits.tlsHandshakeSeconds = 1;
  limits.requestReadSeconds = 1;
  limits.upgradeSeconds = 1;
  limits.signInSeconds = 1;
  limits.idleSeconds = 2;
  return limits;
}

TEST(DevServerTimeOuts, SilentConnectionsAreClosed) {
  DevServerRig rig(ShortTimeOuts());
  // How far each connection gets before it falls silent.
  enum class Stage { TCP, TLS, WEBSOCKET };
  struct Case {
    const char* what;
    bool match;
    Stage stage;
    std::string sent = "";
  };
  const std::vector<Case> cases = {
      {"the match server, no TLS hello", true, Stage::TCP},
      {"the match server, no websocket upgrade", true, Stage::TLS},
      {"the match server, no sign-in", true, Stage::WEBSOCKET},
      {"the services, no TLS hello", false, Stage::TCP},
      {"the services, no request", false, Stage::TLS},
      {"the services, half a request", false, Stage::TLS, "POST /getData HTTP/1.1\r\nHost: local"},
  };
  for (const auto& c : cases) {
    const uint16_t port = c.match ? rig.matchPort() : rig.servicesPort();
    if (c.stage == Stage::WEBSOCKET) {
      Raw::Socket silent(rig.io(), rig.certificates(), port);
      EXPECT_EQ(silent.Read(), "") << c.what;
      EXPECT_EQ(silent.closeCode, 1008) << c.what;
      continue;
    }
    Raw::Tls silent(rig.io(), rig.certificates(), port, c.stage == Stage::TLS);
    if (!c.sent.empty()) boost::asio::write(silent.stream, boost::asio::buffer(c.sent));
    EXPECT_TRUE(Raw::EndedByServer(boost::beast::get_lowest_layer(silent.stream))) << c.what;
  }

  // A signed-in player whose side answers nothing is pinged and closed; the other, reading and
  // so answering the pings, is told and stays.
  auto [reader, mute] = rig.Pair("reader", "mute");
  EXPECT_TRUE(reader->ReadUntil("opp_leaved_room").is_object());
  reader->Send(R"({"command":"still-there"})");
  const Json answer = reader->ReadUntil("still-there");
  ASSERT_TRUE(answer.is_object());
  EXPECT_EQ(answer["data"]["error"], "unknown command");
}

TEST(DevServerConnections, PastTheLimitANewConnectionIsClosedAtOnce) {
  DevServer::ServerLimits limits;
  limits.maxConnections = 3;
  limits.tlsHandshakeSeconds = 600;  // the three silent ones stay for the test
  DevServerRig rig(limits);
  for (uint16_t port : {rig.matchPort(), rig.servicesPort()}) {
    std::vector<std::unique_ptr<boost::beast::tcp_stream>> held;
    for (int i = 0; i < limits.maxConnections; ++i) {
      held.push_back(std::make_unique<boost::beast::tcp_stream>(rig.io()));
      held.back()->connect(Raw::Loopback(port));
    }
    boost::beast::tcp_stream onePast(rig.io());
    onePast.connect(Raw::Loopback(port));
    EXPECT_TRUE(Raw::EndedByServer(onePast)) << port;
    // One goes: a connection is taken again.
    held.pop_back();
    const bool served = port == rig.matchPort() ? Raw::Eventually([&] { return rig.SignedIn("after") != nullptr; })
                                                : Raw::Eventually([&] { return rig.GetData("after").first == 200; });
    EXPECT_TRUE(served) << port;
  }
}

TEST(DevServerQueues, APlayerWhoDoesNotReadIsDisconnectedAndTheOtherTold) {
  DevServer::ServerLimits limits;
  limits.queueBytes = 64 * 1024;
  DevServerRig rig(limits);
  auto [sender, sleeper] = rig.Pair("sender", "sleeper", 4096);
  const std::string word = Json{{"GI", std::string(30000, 'w')}}.dump();
  // Far more than the sleeper's socket buffers and queue hold.
  for (int i = 0; i < 400; ++i) sender->Send(Relay(word));
  EXPECT_TRUE(sender->ReadUntil("opp_leaved_room").is_object());
  // What was queued still reaches the sleeper, then the close with its code.
  EXPECT_TRUE(sleeper->ReadUntil("never-sent").is_null());
  EXPECT_EQ(sleeper->closeCode, 1008);
}

TEST(DevServerMessages, AMessageOverTheSizeLimitIsRefusedAndTheConnectionKept) {
  DevServerRig rig;
  auto [a, b] = rig.Pair("ann", "bob");
  constexpr size_t LIMIT = 64 * 1024;
  const std::string envelope = Relay("");
  struct Case {
    const char* what;
    std::string frame;
  };
  const std::vector<Case> cases = {
      {"a frame over the limit", Relay(std::string(LIMIT, 'x'))},
      // Within the limit as sent, over it as the other player would receive it.
      {"a relay over the limit", Relay(std::string(LIMIT - envelope.size(), 'x'))},
  };
  ASSERT_EQ(cases[1].frame.size(), LIMIT);
  for (const auto& c : cases) {
    a->Send(c.frame);
    // The first is refused before it is read as a command.
    const Json refused = a->ReadUntil(&c == &cases[0] ? "" : "send_message");
    ASSERT_TRUE(refused.is_object()) << c.what;
    EXPECT_EQ(refused.value("status", ""), "error") << c.what;
    EXPECT_EQ(refused["data"].value("error", ""), "the message is over the size limit") << c.what;
  }
  // Both connections stay, and the next message is the first the other player gets.
  a->Send(Relay(R"({"GD":"1"})"));
  const Json got = b->ReadUntil("got_message");
  ASSERT_TRUE(got.is_object());
  EXPECT_EQ(got["data"]["message"], R"({"GD":"1"})");
}

TEST(DevServerRecord, TheRecordKeepsTheLatestFramesAndOnlyTheHeadOfUnsignedOnes) {
  DevServer::ServerLimits limits;
  limits.recordLength = 4;
  limits.signInSeconds = 600;  // two hundred large frames take a while on a busy machine
  DevServerRig rig(limits);
  Raw::Socket stranger(rig.io(), rig.certificates(), rig.matchPort());
  // 200 large frames before any sign-in: each kept as its first 256 bytes.
  const std::string large = R"({"command":"x","data":{"pad":")" + std::string(60000, 'p') + R"("}})";
  for (int i = 0; i < 200; ++i) {
    stranger.Send(large);
    ASSERT_TRUE(stranger.ReadUntil("x").is_object());
  }
  for (const auto& frame : rig.match().framesReceived()) {
    EXPECT_EQ(frame.playerID, "");
    EXPECT_EQ(frame.text, large.substr(0, 256));
  }
  auto player = rig.SignedIn("ann");
  for (int i = 0; i < 10; ++i) {
    player->Send(Json{{"command", "c" + std::to_string(i)}}.dump());
    ASSERT_TRUE(player->ReadUntil("c" + std::to_string(i)).is_object());
  }
  const auto frames = rig.match().framesReceived();
  ASSERT_EQ(frames.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frames[i].playerID, "ann");
    const std::string expected = Json{{"command", "c" + std::to_string(6 + i)}}.dump();
    EXPECT_EQ(frames[i].text, expected);
  }
  // The log file holds the latest frames, its older half in a second file.
  for (const auto& file : {rig.logFile(), std::filesystem::path(rig.logFile().string() + ".1")}) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) EXPECT_LE(line.size(), 256u + 100) << file;
    EXPECT_GE(lines, 1) << file;
    EXPECT_LE(lines, 4) << file;
  }
}

}  // namespace
}  // namespace Tessarine::Tests
