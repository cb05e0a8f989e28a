// The secure websocket client against the match server: opening, relaying, close codes, the
// frame limit, what is dropped, and the certificates it refuses; and the server's pairing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Helper.h"
#include "platform/net/WebSocketClient.h"
#include "platform/system/Json.h"
#include "support/MatchPeer.h"
#include "support/MatchServerRig.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;
using Platform::WebSocketClient;

// Two signed-in players paired by quick match: a waits, b joins.
struct Pair {
  // EXPECT is used throughout because gtest's ASSERT macros cannot be used in a constructor. A
  // failed step therefore doesn't stop the ones after it.
  explicit Pair(MatchServerRig& rig) : a(rig), b(rig) {
    for (auto [peer, id] : {std::pair{&a, "alice"}, std::pair{&b, "bob"}}) {
      peer->client->Connect();
      EXPECT_TRUE(peer->PumpUntil([&] { return peer->opens == 1; }));
      peer->SignIn(id, rig.salt());
      EXPECT_TRUE(peer->PumpUntil([&] { return peer->HasCommand("auth"); }));
      peer->client->Send(R"({"command":"create_room","data":{"xp":7}})");
      // Holds the loop until the server has this player's request. Bob connects only after Alice's
      // create_room has arrived, which makes her the waiting player and so the creator in every
      // test that uses a pair.
      EXPECT_TRUE(rig.server().WaitForFrames([&](const auto& frames) {
        for (const auto& f : frames)
          if (f.playerID == id && f.text.find("create_room") != std::string::npos) return true;
        return false;
      }, PUMP_LIMIT_SECONDS));
    }
    // Waited for after the loop, since no announcement can come to Alice before Bob has asked for
    // a room too.
    EXPECT_TRUE(a.PumpUntil([&] { return a.HasCommand("room_connected"); }));
    EXPECT_TRUE(b.PumpUntil([&] { return b.HasCommand("room_connected"); }));
  }
  Peer a, b;
};

TEST(MatchConnection, QuickMatchPairsTheWaitingPlayerAsCreatorAndRelaysUnchanged) {
  MatchServerRig rig;
  Pair pair(rig);
  // The constructor stopped pumping b at room_connected, so the last message is the announcement.
  const Json announced = pair.b.Last();
  EXPECT_EQ(announced["status"], "success");
  EXPECT_EQ(announced["data"]["creator_id"], "alice");
  EXPECT_EQ(announced["data"]["players"][0]["player_id"], "alice");
  EXPECT_EQ(announced["data"]["players"][1]["player_id"], "bob");
  EXPECT_EQ(announced["data"]["players"][1]["player_xp"], 7);
  // Both sides must get the same announcement, so each can tell from creator_id which of the two
  // it is.
  EXPECT_EQ(announced, pair.a.Last());

  // The relayed text is itself JSON, carried as a string inside the command. It is escaped on the
  // way out and must compare equal, character for character, once the receiver has parsed the
  // outer message.
  const std::string relay = R"({"GD":"3"})";
  pair.a.client->Send(Json{{"command", "send_message"}, {"data", {{"message", relay}}}}.dump());
  ASSERT_TRUE(pair.b.PumpUntil([&] { return pair.b.HasCommand("got_message"); }));
  EXPECT_EQ(pair.b.Last()["data"]["message"], relay);
  // The server saw the host the client asked for in its TLS hello.
  for (const auto& name : rig.server().serverNamesSeen()) EXPECT_EQ(name, "localhost");
}

TEST(MatchConnection, APlayerIsNeverPairedWithItself) {
  MatchServerRig rig;
  Peer first(rig), second(rig);
  // Two connections sign in under one id. Both get their auth reply, so the second sign-in is
  // accepted and only the pairing is withheld.
  for (Peer* peer : {&first, &second}) {
    peer->client->Connect();
    ASSERT_TRUE(peer->PumpUntil([&] { return peer->opens == 1; }));
    peer->SignIn("same", rig.salt());
    ASSERT_TRUE(peer->PumpUntil([&] { return peer->HasCommand("auth"); }));
    peer->client->Send(R"({"command":"create_room","data":{"xp":1}})");
  }
  // Round trips after both requests: a pairing would have reached both before their answers.
  ASSERT_TRUE(second.RoundTrip());
  ASSERT_TRUE(first.RoundTrip());
  EXPECT_FALSE(first.HasCommand("room_connected"));
  EXPECT_FALSE(second.HasCommand("room_connected"));
}

TEST(MatchConnection, AWrongLoginKeyIsRefused) {
  MatchServerRig rig;
  Peer peer(rig);
  peer.client->Connect();
  ASSERT_TRUE(peer.PumpUntil([&] { return peer.opens == 1; }));
  // The id is the usual one and only the salt differs, so the refusal can come from nothing but
  // the key.
  peer.SignIn("alice", "another-salt-000000");
  ASSERT_TRUE(peer.PumpUntil([&] { return !peer.closes.empty(); }));
  // The error message is handled before the close, so it is still the last message once the close
  // handler has run.
  EXPECT_EQ(peer.Last()["status"], "error");
  // 1008 is the websocket standard's code for a policy violation. Comparing the whole list also
  // checks that the handler ran just once.
  EXPECT_EQ(peer.closes, std::vector<int>{1008});
  EXPECT_TRUE(rig.server().signedInPlayers().empty());
}

TEST(MatchConnection, AFriendRoomGivesItsIdAndIsJoinedByIt) {
  MatchServerRig rig;
  Peer host(rig), guest(rig);
  for (auto [peer, id] : {std::pair{&host, "host"}, std::pair{&guest, "guest"}}) {
    peer->client->Connect();
    ASSERT_TRUE(peer->PumpUntil([&] { return peer->opens == 1; }));
    peer->SignIn(id, rig.salt());
    ASSERT_TRUE(peer->PumpUntil([&] { return peer->HasCommand("auth"); }));
  }
  host.client->Send(R"({"command":"create_room_friend","data":{"opponent_id":"guest","xp":3}})");
  ASSERT_TRUE(host.PumpUntil([&] { return host.HasCommand("create_room_friend"); }));
  const std::string roomID = host.Last()["data"]["room_id"];
  // The rig records each friend room with the player it was opened for, here the new room id and
  // "guest".
  ASSERT_EQ(rig.friendRooms().size(), 1u);
  EXPECT_EQ(rig.friendRooms()[0], std::pair(roomID, std::string("guest")));

  guest.client->Send(Json{{"command", "join_room"}, {"data", {{"room_id", roomID}, {"xp", 5}}}}.dump());
  ASSERT_TRUE(host.PumpUntil([&] { return host.HasCommand("room_connected"); }));
  EXPECT_EQ(host.Last()["data"]["creator_id"], "host");
  // The second player is the one who joined, with the xp of 5 from its own join_room and not the
  // host's 3.
  EXPECT_EQ(host.Last()["data"]["players"][1]["player_xp"], 5);
}

// How the server ends the connection → the code the client's close handler gets.
TEST(MatchConnection, CloseCodesReachTheCloseHandler) {
  struct Case {
    const char* name;
    std::function<void(DevServer::MatchServer&)> end;
    int code;
  };
  // 4001 arrives as sent. The other two are codes the standard reserves for the receiving side and
  // never puts in a frame: 1005 for a close that carried no code, 1006 for a connection that ended
  // without a close frame.
  const std::vector<Case> cases{
      {"close frame with a code", [](auto& s) { s.CloseConnection("bob", 4001); }, 4001},
      {"close frame without a code", [](auto& s) { s.CloseConnection("bob", 0); }, 1005},
      {"TCP drop", [](auto& s) { s.DropConnection("bob"); }, 1006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends its connection for good, so each gets a new server and pair.
    MatchServerRig rig;
    Pair pair(rig);
    c.end(rig.server());
    ASSERT_TRUE(pair.b.PumpUntil([&] { return !pair.b.closes.empty(); }));
    EXPECT_EQ(pair.b.closes, std::vector<int>{c.code});
    EXPECT_FALSE(pair.b.client->IsOpen());
    // The other side is told however the connection ended.
    EXPECT_TRUE(pair.a.PumpUntil([&] { return pair.a.HasCommand("opp_leaved_room"); }));
  }
}

// A message over the limit of 64 KiB, or a binary one, is dropped; the connection stays and the
// next message arrives.
TEST(MatchConnection, AMessageOverTheLimitOrBinaryIsDroppedAndTheConnectionStays) {
  constexpr size_t kLimit = 64 * 1024;
  MatchServerRig rig;
  Pair pair(rig);
  // The announcement is already in the list, so arrivals are counted from here.
  const size_t before = pair.b.messages.size();
  // 65537 bytes, one over the limit; the next message is 262144 bytes, four times the limit.
  rig.server().SendRaw("bob", std::string(kLimit + 1, 'x'));
  rig.server().SendRaw("bob", std::string(4 * kLimit, 'z'));  // within the server's own queue bound
  // The last argument makes the frame binary. Its content would be fine as text, so only its type
  // can get it dropped.
  rig.server().SendRaw("bob", R"({"command":"binary"})", true);
  rig.server().SendRaw("bob", R"({"command":"after"})");
  // Messages on one connection arrive in order, so once "after" is here the three before it have
  // been dealt with. A count of exactly one more shows that none of them got through.
  ASSERT_TRUE(pair.b.PumpUntil([&] { return pair.b.messages.size() == before + 1; }));
  EXPECT_EQ(pair.b.messages.back(), R"({"command":"after"})");
  EXPECT_TRUE(pair.b.closes.empty());
  EXPECT_TRUE(pair.b.client->IsOpen());
  // A message at the limit itself is taken.
  rig.server().SendRaw("alice", std::string(kLimit, 'y'));
  // Exactly 65536 bytes; together with the 65537 dropped above, this pins the limit to the byte.
  ASSERT_TRUE(pair.a.PumpUntil([&] { return !pair.a.messages.empty() && pair.a.messages.back().size() == kLimit; }));
}

TEST(MatchConnection, SendsBeforeOpenAndAfterCloseAreDropped) {
  MatchServerRig rig;
  Peer peer(rig);
  peer.client->Send(R"({"command":"before-connect"})");
  peer.client->Connect();
  // Connect has been called but the open event has not been pumped yet, so this send counts as too
  // early and is not kept for later.
  peer.client->Send(R"({"command":"before-open"})");
  ASSERT_TRUE(peer.PumpUntil([&] { return peer.opens == 1; }));
  peer.client->Send(R"({"command":"while-open"})");
  // Waits for the frame to reach the server before closing, so the close cannot race with the one
  // send that must arrive.
  ASSERT_TRUE(rig.server().WaitForFrames([](const auto& frames) { return !frames.empty(); }, PUMP_LIMIT_SECONDS));
  const auto started = std::chrono::steady_clock::now();
  peer.client->Close();
  // At once: no wait for the server's answer (a pause of the busy machine aside).
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(500));
  peer.client->Send(R"({"command":"after-close"})");
  // Ended once the server has answered the close, which comes after anything sent before it.
  ASSERT_TRUE(peer.PumpUntil([&] { return peer.client->HasEnded(); }));
  const auto frames = rig.server().framesReceived();
  // Exactly one frame: of the four sends, only the one made while open reached the server.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].text, R"({"command":"while-open"})");
}

TEST(MatchConnection, NothingQueuedReachesAHandlerAfterClose) {
  MatchServerRig rig;
  Pair pair(rig);
  pair.b.messages.clear();
  // The client counts a message when it is received, the peer's list when it is dispatched. The
  // gap between the two is what this test uses.
  const size_t before = pair.b.client->messagesReceived();
  for (int i = 0; i < 3; ++i) rig.server().SendRaw("bob", "frame " + std::to_string(i));
  // All three are queued before one drain; the first handler closes.
  ASSERT_TRUE(StepUntilReal([] {}, [&] { return pair.b.client->messagesReceived() >= before + 3; }));
  // Closes from inside the handler while two more messages wait in the same drain.
  pair.b.onEachMessage = [&](const std::string&) { pair.b.client->Close(); };
  pair.b.client->DispatchEvents();
  rig.server().SendRaw("bob", "frame later");
  ASSERT_TRUE(pair.b.PumpUntil([&] { return pair.b.client->HasEnded(); }));
  // A second drain gives the two queued frames, the later one and a close event another chance to
  // show up.
  pair.b.client->DispatchEvents();
  EXPECT_EQ(pair.b.messages, std::vector<std::string>{"frame 0"});
  // The close handler is not called for a close that this side asked for.
  EXPECT_TRUE(pair.b.closes.empty());
}

TEST(MatchConnection, AnUntrustedOrMisnamedCertificateIsRefused) {
  struct Case {
    const char* name;
    const char* certHost;
    bool trustCa;
  };
  // Each case has a single fault: the first certificate names the right host but comes from a CA
  // the client was not given, the second comes from a trusted CA but names another host.
  for (const Case& c : {Case{"unknown CA", "localhost", false}, Case{"another host's certificate", "example.org", true}}) {
    SCOPED_TRACE(c.name);
    MatchServerRig rig(c.certHost);
    TempFolder other("otherca");
    // A real CA file from a separate set, so the client has something to check against that didn't
    // sign the server's certificate.
    const auto otherCa = DevServer::MakeCertificates(other.path, "localhost").caFile.string();
    Peer peer(rig, c.trustCa ? "" : otherCa);
    peer.client->Connect();
    ASSERT_TRUE(peer.PumpUntil([&] { return !peer.closes.empty(); }));
    // The refusal comes before the connection opens: no open event, an error, and 1006 because no
    // close frame was exchanged. The server must not have received a single frame either.
    EXPECT_EQ(peer.opens, 0);
    EXPECT_EQ(peer.closes, std::vector<int>{1006});
    EXPECT_FALSE(peer.errors.empty());
    EXPECT_TRUE(rig.server().framesReceived().empty());
  }
}

TEST(MatchConnection, KnobsHoldTheAuthReplyAndDelayTheAnnouncement) {
  MatchServerRig rig;
  DevServer::MatchServerKnobs knobs;
  knobs.noAuthReply = true;
  rig.server().SetKnobs(knobs);
  Peer silent(rig);
  silent.client->Connect();
  ASSERT_TRUE(silent.PumpUntil([&] { return silent.opens == 1; }));
  silent.SignIn("quiet", rig.salt());
  // The answer to this round trip shows that the server has got past the sign-in, so a missing
  // auth reply was held back and is not merely late.
  ASSERT_TRUE(silent.RoundTrip());
  EXPECT_FALSE(silent.HasCommand("auth"));

  // The same struct is used again, so the first knob has to be turned off: Pair waits for each
  // player's auth reply.
  knobs.noAuthReply = false;
  knobs.roomConnectedDelaySeconds = 0.6;
  rig.server().SetKnobs(knobs);
  const auto started = std::chrono::steady_clock::now();
  Pair pair(rig);
  // Pair's constructor returns only when both sides have the announcement, so the whole delay lies
  // inside the measured time. Only the lower bound is checked, as a slow machine can add to it.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(600));
}

TEST(MatchConnection, TheFrameLogMasksTheLoginKey) {
  TempFolder folder("matchlog");
  const auto logFile = folder.path / "frames.jsonl";
  {
    // The inner block destroys the pair and the rig before the log is read.
    MatchServerRig rig("localhost", logFile);
    Pair pair(rig);
  }
  const std::string log = ReadFile(logFile);
  // Finding the masked key shows that the sign-in was logged at all; without this, an empty log
  // would pass the next check.
  EXPECT_NE(log.find(R"("key":"***")"), std::string::npos);
  // Rebuilds the key Alice signed in with, the MD5 of her id followed by the salt, and looks for
  // it anywhere in the log, not just in the key field.
  EXPECT_EQ(log.find(Core::Helper::ConvertToMD5(std::string("alice") + TEST_LOGIN_SALT)), std::string::npos);
  EXPECT_NE(log.find("room_connected"), std::string::npos);
}

}  // namespace
}  // namespace Tessarine::Tests
