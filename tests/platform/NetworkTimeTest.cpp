// The headless clock against live servers: it runs no faster than real time while a request or
// a connection is in flight and free otherwise; and the pumps that wait for another side.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/motion/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkActivity.h"
#include "support/Harness.h"
#include "support/MatchPeer.h"
#include "support/MatchServerRig.h"
#include "support/Pump.h"
#include "support/StandIn.h"

namespace Tessarine::Tests {
namespace {

using Clock = std::chrono::steady_clock;
using Platform::NetworkActivity;

constexpr double FRAME = 1.0 / 60.0;

// Real seconds that frames of the harness take.
double RealSecondsOf(Testing::Harness& harness, int frames) {
  const auto start = Clock::now();
  harness.Step(frames);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(HeadlessClock, FollowsRealTimeWhileARequestIsInFlightAndRunsFreeAfter) {
  StandIn standIn;
  standIn.server().SetKnob("/getData", DevServer::Knob{.hold = true});
  Testing::Harness harness;
  Platform::MainThreadQueue queue;
  harness.scene().AddSystem(&queue);
  {
    Platform::HttpClient http(queue, standIn.certificates().caFile.string());
    EXPECT_FALSE(NetworkActivity::Busy());
    auto reply = http.Send({.url = standIn.server().origin() + "/getData", .body = "{}"});
    EXPECT_TRUE(NetworkActivity::Busy());
    ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return standIn.server().heldCount() == 1; }));
    // Each frame of 1/60 s waits for 1/60 s of real time since the one before.
    const double gameStart = harness.clock().realtimeSinceStartup();
    const double real = RealSecondsOf(harness, 31);
    EXPECT_GE(real, 30 * FRAME - 1e-3);
    EXPECT_NEAR(harness.clock().realtimeSinceStartup() - gameStart, 31 * FRAME, 1e-9);
    standIn.server().Release();
    ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return reply.IsDone(); }));
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_FALSE(NetworkActivity::Busy()) << "a reply taken leaves nothing in flight";
    // A request the client drops at its end is no longer in flight either.
    standIn.server().SetKnob("/getData", DevServer::Knob{.hold = true});
    auto dropped = http.Send({.url = standIn.server().origin() + "/getData", .body = "{}"});
    ASSERT_TRUE(StepUntilReal([&] { harness.Step(); }, [&] { return standIn.server().heldCount() == 1; }));
  }
  standIn.server().Release();
  harness.Step();
  EXPECT_FALSE(NetworkActivity::Busy());
  harness.scene().RemoveSystem(&queue);
}

TEST(HeadlessClock, AWebsocketIsInFlightFromItsConnectUntilItsClose) {
  MatchServerRig rig;
  Peer peer(rig);
  EXPECT_FALSE(NetworkActivity::Busy());
  ASSERT_TRUE(peer.Join("alice", rig.salt()));
  EXPECT_TRUE(NetworkActivity::Busy()) << "an open connection may bring a message at any time";
  peer.client->Close();
  EXPECT_FALSE(NetworkActivity::Busy());

  // A connection the server refuses ends as not in flight.
  Platform::WebSocketClient refused({.host = "localhost", .port = 1});
  refused.Connect();
  EXPECT_TRUE(NetworkActivity::Busy());
  ASSERT_TRUE(StepUntilReal([&] { refused.DispatchEvents(); }, [&] { return refused.HasEnded(); }));
  EXPECT_FALSE(NetworkActivity::Busy());
}

TEST(HeadlessClock, WithNothingInFlightFramesDoNotWait) {
  Testing::Harness harness;
  ASSERT_FALSE(NetworkActivity::Busy());
  // The clock is asked every frame and never told to wait.
  int asked = 0;
  auto& clock = harness.clock();
  const auto follow = clock.followRealTimeWhile;
  clock.followRealTimeWhile = [&] {
    ++asked;
    return follow();
  };
  harness.Step(600);
  EXPECT_EQ(asked, 600);
  EXPECT_NEAR(clock.realtimeSinceStartup(), 600 * FRAME, 1e-6);
}

TEST(HeadlessClock, TheHarnessStartsAtItsFixedDate) {
  Testing::Harness harness;
  harness.Step();
  EXPECT_EQ(harness.clock().UnixSeconds(), 1767225600);  // 2026-01-01T00:00:00Z
}

TEST(Pumps, AConditionMetLateOnASlowMachineStillHolds) {
  // Each step as slow as a sanitized frame on a saturated machine: the condition holds only
  // after 20 s of real time.
  int steps = 0;
  EXPECT_TRUE(StepUntilReal(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ++steps;
      },
      [&] { return steps == 80; }));
}

TEST(Pumps, AWaitThatNeverEndsFailsNamingItsPlace) {
  const int line = __LINE__ + 1;
  const testing::AssertionResult result = StepUntilReal([] {}, [] { return false; }, Where::current(), 0.05);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("NetworkTimeTest.cpp:" + std::to_string(line)), std::string::npos) << message;
  EXPECT_NE(message.find("0.05 s of real time"), std::string::npos) << message;
}

}  // namespace
}  // namespace Tessarine::Tests
