// Rooms are for the invited only and pushes for the signed-in owner of a token: a friend room's
// id cannot be guessed and only the invited player joins it; a connection waits in one
// quick-match room at most and a leave tells the other player; register_push needs a sign-in
// and the player's own token, and a push reaches the connection that registered it last.
#include <gtest/gtest.h>

#include <regex>

#include "DevServerRig.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

Json Command(const std::string& command, Json data = Json::object()) {
  return Json{{"command", command}, {"data", std::move(data)}};
}

TEST(DevServerRooms, OnlyTheInvitedFriendJoinsAFriendRoom) {
  DevServerRig rig;
  auto ann = rig.SignedIn("ann");
  ann->Send(Command("create_room_friend", {{"opponent_id", "bob"}, {"xp", 3}}));
  const Json made = ann->ReadUntil("create_room_friend");
  ASSERT_TRUE(made.is_object());
  const std::string roomID = made["data"].value("room_id", "");
  // 128 random bits.
  EXPECT_TRUE(std::regex_match(roomID, std::regex("[0-9a-f]{32}"))) << roomID;

  auto askJoin = [&](Raw::Socket& socket, const std::string& id) {
    socket.Send(Command("join_room", {{"room_id", id}, {"xp", 1}}));
    return socket.ReadUntil("join_room");
  };
  auto cat = rig.SignedIn("cat");
  const Json noSuchRoom = askJoin(*cat, "0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(noSuchRoom.is_object());
  EXPECT_EQ(noSuchRoom.value("status", ""), "error");
  // To a stranger, and to the creator, the room is not there.
  EXPECT_EQ(askJoin(*cat, roomID), noSuchRoom);
  EXPECT_EQ(askJoin(*ann, roomID), noSuchRoom);

  auto bob = rig.SignedIn("bob");
  bob->Send(Command("join_room", {{"room_id", roomID}, {"xp", 1}}));
  for (Raw::Socket* player : {ann.get(), bob.get()}) {
    const Json announced = player->ReadUntil("room_connected");
    ASSERT_TRUE(announced.is_object());
    EXPECT_EQ(announced["data"]["creator_id"], "ann");
    EXPECT_EQ(announced["data"]["players"][1]["player_id"], "bob");
  }
  // Now full: the stranger still finds nothing.
  EXPECT_EQ(askJoin(*cat, roomID), noSuchRoom);
}

TEST(DevServerRooms, ASecondCreateRoomLeavesTheFirstAndTheOtherIsTold) {
  DevServerRig rig;
  // Frames of one connection are taken in order: the answer to "settle" comes after the rest.
  auto settle = [](Raw::Socket& socket) { socket.Send(Command("settle")); return socket.ReadUntil("settle").is_object(); };
  auto playersOf = [](const Json& announced) {
    return std::vector<std::string>{announced["data"]["players"][0]["player_id"], announced["data"]["players"][1]["player_id"]};
  };
  auto dan = rig.SignedIn("dan");
  dan->Send(Command("create_room", {{"xp", 1}}));
  dan->Send(Command("create_room", {{"xp", 1}}));
  ASSERT_TRUE(settle(*dan));
  // Dan waits once: Eve pairs with him, then Fay waits for Gus.
  auto eve = rig.SignedIn("eve");
  eve->Send(Command("create_room", {{"xp", 1}}));
  const Json eveRoom = eve->ReadUntil("room_connected");
  ASSERT_TRUE(eveRoom.is_object());
  EXPECT_EQ(playersOf(eveRoom), (std::vector<std::string>{"dan", "eve"}));
  auto fay = rig.SignedIn("fay");
  fay->Send(Command("create_room", {{"xp", 1}}));
  ASSERT_TRUE(settle(*fay));
  auto gus = rig.SignedIn("gus");
  gus->Send(Command("create_room", {{"xp", 1}}));
  const Json fayRoom = fay->ReadUntil("room_connected");
  ASSERT_TRUE(fayRoom.is_object());
  EXPECT_EQ(playersOf(fayRoom), (std::vector<std::string>{"fay", "gus"}));
  ASSERT_TRUE(dan->ReadUntil("room_connected").is_object());

  // A new request from Dan leaves the room with Eve: she is told, as for any leave.
  dan->Send(Command("create_room", {{"xp", 1}}));
  EXPECT_TRUE(eve->ReadUntil("opp_leaved_room").is_object());
  eve->Send(Command("send_message", {{"message", R"({"GD":"1"})"}}));
  const Json alone = eve->ReadUntil("send_message");
  ASSERT_TRUE(alone.is_object());
  EXPECT_EQ(alone.value("status", ""), "error");
}

TEST(DevServerPushes, OnlyASignedInPlayerRegistersOnlyTheirOwnToken) {
  DevServerRig rig;
  rig.services().SetPlayerRecord("ann", Json{{"id", "ann"}, {"new_FCMtoken", "token-ann"}});
  rig.services().SetPlayerRecord("bob", Json{{"id", "bob"}, {"new_FCMtoken", "token-bob"}});
  rig.services().SetPlayerRecord("cat", Json{{"id", "cat"}});
  auto registers = [](Raw::Socket& socket, const std::string& token) {
    socket.Send(Command("register_push", {{"token", token}}));
    const Json reply = socket.ReadUntil("register_push");
    return reply.is_object() && reply.value("status", "") == "success";
  };

  Raw::Socket anonymous(rig.io(), rig.certificates(), rig.matchPort());
  EXPECT_FALSE(registers(anonymous, "token-ann"));

  auto bob = rig.SignedIn("bob");
  EXPECT_FALSE(registers(*bob, "token-ann"));
  EXPECT_TRUE(registers(*bob, "token-bob"));
  // A record without a token takes one nobody else holds.
  auto cat = rig.SignedIn("cat");
  EXPECT_FALSE(registers(*cat, "token-ann"));
  EXPECT_TRUE(registers(*cat, "token-cat"));
  EXPECT_EQ(rig.services().PlayerRecord("cat").value("new_FCMtoken", ""), "token-cat");
  // Nobody signs in as a player without a record and takes a token.
  auto dan = rig.SignedIn("dan");
  EXPECT_FALSE(registers(*dan, "token-dan"));
  EXPECT_EQ(rig.match().pushTokensRegistered(), (std::vector<std::string>{"token-bob", "token-cat"}));

  // Bob's second connection registers last and alone takes his pushes.
  auto bobAgain = rig.SignedIn("bob");
  ASSERT_TRUE(registers(*bobAgain, "token-bob"));
  rig.match().SendPush("token-bob", {{"roomid", "r1"}});
  const Json pushed = bobAgain->ReadUntil("push");
  ASSERT_TRUE(pushed.is_object());
  EXPECT_EQ(pushed["data"]["roomid"], "r1");
  // The first connection's answer to anything comes after any push sent to it before.
  bob->Send(Command("anything"));
  std::vector<std::string> commands;
  for (std::string text = bob->Read(); !text.empty(); text = bob->Read()) {
    commands.push_back(Json::parse(text).value("command", ""));
    if (commands.back() == "anything") break;
  }
  EXPECT_EQ(commands, std::vector<std::string>{"anything"});
}

}  // namespace
}  // namespace Tessarine::Tests
