// A signed-in player's multiplayer identity against the loopback player-details service: what
// each stored record makes of the local fields, the exact write-back, and the three failures.
#include <gtest/gtest.h>

#include "multiplayer/FriendsGame.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/ui/Image.h"
#include "screens/HeaderPlayerCard.h"
#include "screens/NavScreenManager.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// A record as the service stores it, with changes replacing fields or adding new ones. The counts
// are text, and wins and losses are JSON maps kept as text, whose values are added up: 2 + 3 makes
// 5 wins, and the losses make 1. There is no push token in it, so a test that wants no write-back
// has to add one.
Json Complete(Json changes = Json::object()) {
  Json record{{"id", "u1"},           {"authP", "g"},         {"UID", "AB1CD2EF3"},  {"fullName", "Ann"},
              {"xp_count", "42"},     {"win_count", R"({"a":2,"b":3})"}, {"loss_count", R"({"a":1})"}};
  for (const auto& [k, v] : changes.items()) record[k] = v;
  return record;
}

struct DetailsRun {
  std::vector<std::string> paths;  // the player-details requests, in order
  std::string writeBack;           // the body of "/setUserDetails", "" when none was sent
};

// A player "u1" already signed in and in the lobby, where the details have been read once. Tests
// change the local fields and then call RunWith, so they look at a second run over a record of
// their choice.
class Identity {
 public:
  // The sign-in provider is put into both the saved state and the stored record, so the two agree
  // unless a test makes them differ.
  explicit Identity(const std::string& authP = "g") {
    Json state = SignedInState(0);
    state["authP"] = authP;
    cloud.server().SetPlayerRecord("u1", Complete({{"authP", authP}}));
    // A constructor can't use the ASSERT macros, because they return from the function, so a
    // failed start is noted here and the test goes on.
    EXPECT_TRUE(cloud.StartToLobby(state));
  }
  Multiplayer::MultiplayerScreenManager& mp() { return *cloud.game().main().multiplayerScreenManager; }
  Retention::RetentionManager& retention() { return cloud.retention(); }

  // Runs InitPlayerDetailsAsync again over the stored record (none: no record at all).
  DetailsRun RunWith(const std::optional<Json>& record) {
    if (record) cloud.server().SetPlayerRecord("u1", *record);
    // Drops the requests made on the way to the lobby, so the paths and the body below belong to
    // this run.
    cloud.server().ClearRequests();
    const auto task = mp().InitPlayerDetailsAsync();
    EXPECT_TRUE(cloud.Await(task));
    DetailsRun run;
    for (const auto& r : cloud.server().requests()) {
      // Requests are recorded without a filter, so comparing the whole list also shows that
      // nothing else was asked of this server.
      run.paths.push_back(r.target);
      if (r.target == "/setUserDetails") run.writeBack = r.body;
    }
    return run;
  }
  // Returns a new vector on each call. Keep the vector in a variable before holding a reference to
  // one of its messages.
  std::vector<std::string> crashReports() {
    std::vector<std::string> out;
    for (const auto& r : cloud.game().services().crashReports.recorded) out.push_back(r.message);
    return out;
  }

  CloudGame cloud;
};

// Shows which side wins for each field. A write-back holds just the fields that differ, followed
// by the id, and is compared as exact text, so the order of fields matters.
TEST(PlayerIdentity, RecordsGiveTheExactWriteBackAndLocalFields) {
  struct Case {
    const char* name;
    const char* authP;
    std::string localName, localPic;
    Json record;
    std::string writeBack;  // "" when nothing is written
    std::string userName, storedName, userPic, inviteID;
  };
  // The picture an "fb" account gets when it has none of its own. It is formed from the user id
  // and, as the case shows, isn't written to the record.
  const std::string fbPic = "https://graph.facebook.com/u1/picture?width=150&height=150";
  // The first word of the local name is what others see: "Ann Lee" gives "Ann". If the record
  // agrees, the stored local name is shortened to "Ann" as well; if it says "Bob", "Ann" is
  // written and the local name stays "Ann Lee". With no name on either side, one is made from the
  // invite id in small letters: AB1CD2EF3 gives player-ab1cd2ef3.
  const std::vector<Case> cases{
      {"Ann Lee and Ann: nothing written", "g", "Ann Lee", "", Complete(), "", "Ann", "Ann", "guest", "AB1CD2EF3"},
      {"Ann Lee and Bob: Ann written", "g", "Ann Lee", "", Complete({{"fullName", "Bob"}}),
       R"({"fullName":"Ann","id":"u1"})", "Ann", "Ann Lee", "guest", "AB1CD2EF3"},
      {"Facebook without a picture", "fb", "Ann", "", Complete({{"authP", "fb"}}), "", "Ann", "Ann", fbPic,
       "AB1CD2EF3"},
      {"a new picture", "g", "Ann", "https://pics.example/a.png", Complete(),
       R"({"picURL":"https://pics.example/a.png","id":"u1"})", "Ann", "Ann", "https://pics.example/a.png",
       "AB1CD2EF3"},
      {"a bare record", "g", "", "", Json{{"id", "u1"}, {"UID", "AB1CD2EF3"}},
       R"({"authP":"g","fullName":"player-ab1cd2ef3","xp_count":"0","win_count":"{}","loss_count":"{}","id":"u1"})",
       "player-ab1cd2ef3", "player-ab1cd2ef3", "guest", "AB1CD2EF3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Identity id(c.authP);
    // The start to the lobby has already set these fields from its own record, so the case's
    // values have to go in after it and before the run.
    id.retention().SetFullName(c.localName);
    id.retention().SetPicURL(c.localPic);
    // The device's push token is on every record but the bare one, which has it written back.
    const std::string token = id.retention().GetFCMToken();
    ASSERT_FALSE(token.empty());
    Json record = c.record;
    std::string writeBack = c.writeBack;
    // The bare record is the one without authP. For it the token is inserted into the expected
    // text: replacing zero characters just before xp_count puts it between the name and the
    // counts, where the game writes it.
    if (record.contains("authP")) record["new_FCMtoken"] = token;
    else writeBack.replace(writeBack.find(R"("xp_count")"), 0, R"("new_FCMtoken":")" + token + R"(",)");
    const DetailsRun run = id.RunWith(record);
    EXPECT_EQ(run.writeBack, writeBack);
    EXPECT_TRUE(id.mp().isPlayerDetailsReady);
    EXPECT_EQ(id.mp().userName, c.userName);
    EXPECT_EQ(id.retention().GetFullName(false), c.storedName);
    EXPECT_EQ(id.mp().userPic, c.userPic);
    EXPECT_EQ(id.mp().userInviteID, c.inviteID);
    EXPECT_EQ(id.mp().userID, "u1");
    // A complete record that differs in nothing makes one request.
    if (c.writeBack.empty()) {
      // One read and no write: a player whose record is up to date costs a single request.
      EXPECT_EQ(run.paths, std::vector<std::string>{"/getUserDetails"});
    }
  }
}

// The service wins even when its number is lower: 9 local wins become 5, the sum of the record's
// map, and 3 experience becomes 42.
TEST(PlayerIdentity, TheServiceCountsReplaceTheLocalOnes) {
  Identity id;
  id.retention().SetXPCount(3);
  id.retention().SetWinCount(9);
  id.RunWith(Complete());
  EXPECT_EQ(id.mp().userXP, 42);
  EXPECT_EQ(id.retention().GetXPCount(), 42);
  EXPECT_EQ(id.retention().GetWinCount(), 5);
  EXPECT_EQ(id.retention().GetLossCount(), 1);
}

// An invite id has nine characters, and this one has eight. Name and token are made to match the
// record, so the new id is the one difference and the write-back holds nothing else.
TEST(PlayerIdentity, AnInviteIdOfEightCharactersIsReplaced) {
  Identity id;
  id.retention().SetFullName("Ann");
  const DetailsRun run = id.RunWith(Complete({{"UID", "AB1CD2EF"}, {"new_FCMtoken", id.retention().GetFCMToken()}}));
  // The order is part of the check: the new id has to be generated before it can be written.
  EXPECT_EQ(run.paths, (std::vector<std::string>{"/getUserDetails", "/generateUID", "/setUserDetails"}));
  ASSERT_EQ(id.mp().userInviteID.size(), 9u);
  EXPECT_EQ(run.writeBack, R"({"UID":")" + id.mp().userInviteID + R"(","id":"u1"})");
}

// A UID of "short" makes the run need all three requests: read, generate, write. Failing one of
// them at a time therefore reaches each error path, and none may leave the details marked as
// ready.
TEST(PlayerIdentity, EachFailureAlertsReportsAndLeavesItNotReady) {
  struct Case {
    const char* path;
    std::string message, report;
  };
  // The last report is given up to the opening quote of the UID, because the generated id that
  // follows isn't known in advance.
  const std::vector<Case> cases{
      {"/getUserDetails", "Unable to get player details. Check your internet connection and try restarting the app.",
       "caught multiplayer error - unable to get player details - userID: u1"},
      {"/generateUID", "Unable to generate UID. Check your internet connection and try restarting the app.",
       "caught multiplayer error - unable to generate uid"},
      {"/setUserDetails", "Unable to set player details. Check your internet connection and try restarting the app.",
       R"(caught multiplayer error - unable to set player details - userID: u1, paramsObj: {"UID":")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Identity id;
    // A known token, so that the reports can be searched for it. The record has none, which leaves
    // it to the failing write-back to carry it, and the report on that write lists its parameters.
    id.retention().SetFCMToken("device-push-token-123");
    DevServer::Knob knob;
    knob.status = 500;
    id.cloud.server().SetKnob(c.path, knob);
    id.RunWith(Complete({{"UID", "short"}}));
    EXPECT_FALSE(id.mp().isPlayerDetailsReady);
    const auto& alerts = id.cloud.game().alerts();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().title, "Multiplayer Error");
    EXPECT_EQ(alerts.back().message, c.message);
    ASSERT_FALSE(id.crashReports().empty());
    EXPECT_EQ(id.crashReports().back().rfind(c.report, 0), 0u) << id.crashReports().back();
    // A crash report leaves the device, so the push token must be kept out of it.
    EXPECT_EQ(id.crashReports().back().find("device-push-token-123"), std::string::npos);
  }
}

TEST(PlayerIdentity, OfflineSendsNothingAndKeepsTheStoredXP) {
  Identity id;
  id.retention().SetXPCount(17);
  // Cleared so that 17 can come from nowhere but the stored count. The record's 42 would mean that
  // the service had been read.
  id.cloud.game().main().multiplayerScreenManager->userXP = 0;
  auto* app = id.cloud.game().engine().scene().Service<Platform::Application>();
  ASSERT_NE(app, nullptr);
  app->isInternetReachable = false;
  // Being offline isn't treated as a failure: the number of alerts must stay the same, unlike when
  // a request fails.
  const size_t alerts = id.cloud.game().alerts().size();
  const DetailsRun run = id.RunWith(Complete());
  EXPECT_TRUE(run.paths.empty());
  EXPECT_FALSE(id.mp().isPlayerDetailsReady);
  EXPECT_EQ(id.mp().userXP, 17);
  EXPECT_EQ(id.cloud.game().alerts().size(), alerts);
}

// The sign-out can't reach the service, so the guest has to be made locally. Three places hold the
// identity and must change together: the multiplayer manager, the header's card and the friends
// page.
TEST(PlayerIdentity, ASignOutOfflineLeavesAGuestInTheIdentityTheHeaderAndTheFriendsPage) {
  Identity id;
  auto& main = id.cloud.game().main();
  // Confirms that the account's id and invite id were there to begin with; without this the checks
  // after the sign-out could pass on an identity that was never loaded.
  ASSERT_EQ(id.mp().userID, "u1");
  ASSERT_EQ(id.mp().userInviteID, "AB1CD2EF3");
  id.cloud.game().engine().scene().Service<Platform::Application>()->isInternetReachable = false;
  main.OnSignOut(false);
  id.cloud.game().harness().Step(3);

  EXPECT_EQ(id.mp().userID.size(), 32u) << id.mp().userID;
  EXPECT_EQ(id.mp().userInviteID, "");
  EXPECT_EQ(id.mp().userName, "Guest");
  EXPECT_EQ(id.mp().userPic, "guest");
  EXPECT_FALSE(id.mp().isPlayerDetailsReady) << "offline, matches still wait for the connection";
  const auto& card = *main.navScreenManager->headerPlayerCard;
  EXPECT_NE(card.playerID, "u1") << "the header's card is the guest's";
  // The card must show the same guest as the manager. Differing from "u1" alone would also hold
  // for a second, unrelated guest id.
  EXPECT_EQ(card.playerID, id.mp().userID);
  ASSERT_NE(card.picImage, nullptr);
  EXPECT_EQ(card.picImage->sprite, card.defaultPicSprite);
  // Fills the page again from the current identity before its text is read.
  id.mp().friendsPanel->Set();
  const auto* panel = id.cloud.game().harness().scene().FindPath(FRIENDS_PANEL);
  EXPECT_EQ(FriendsGame::TextOf(panel, "Layout/Invite/Elements/IDText"), "") << "not the old account's invite id";
}

}  // namespace
}  // namespace Tessarine::Tests

namespace Tessarine::Tests {
namespace {

// Two runs overlap: the signed-in one starts first and finishes last. When its reply comes, the
// player is someone else, so it must leave the identity alone.
TEST(PlayerIdentity, ASlowSignedInRunNeverOverwritesALaterGuestIdentity) {
  Identity id;
  DevServer::Knob hold;
  hold.hold = true;
  id.cloud.server().SetKnob("/getUserDetails", hold);
  const auto slow = id.mp().InitPlayerDetailsAsync();
  // Waits until the server holds the request, so the first run is truly under way when the player
  // signs out.
  ASSERT_TRUE(StepUntilReal([&] { id.cloud.game().harness().Step(); },
                            [&] { return id.cloud.server().heldCount() == 1; }));
  // Signed out meanwhile: the guest identity is built at once.
  id.retention().SetAuthProps("", "");
  const auto guest = id.mp().InitPlayerDetailsAsync();
  // The guest run finishes while getUserDetails is still held, so it doesn't depend on that
  // request.
  ASSERT_TRUE(id.cloud.Await(guest));
  const std::string guestID = id.mp().userID;
  ASSERT_EQ(guestID.size(), 32u);
  id.cloud.server().ClearKnobs();
  id.cloud.server().Release();
  // The old run has to end before the checks, or they would pass simply because its reply hadn't
  // been handled yet.
  ASSERT_TRUE(id.cloud.Await(slow));
  EXPECT_EQ(id.mp().userID, guestID);
  EXPECT_EQ(id.mp().userInviteID, "");
  // The late run may not withdraw the readiness either: the guest, being online, can still play.
  EXPECT_TRUE(id.mp().isPlayerDetailsReady);
}

}  // namespace
}  // namespace Tessarine::Tests
