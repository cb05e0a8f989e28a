// The multiplayer dialog and the match-invitation dialog played by touches through the real
// scene, and the push messages that open the invitation: the quick match and play-with-friends
// outcomes, the inviter's card and picture against the loopback stand-in of the web services,
// the decline push, and the gate that drops invitations. Pictures of each dialog in every language.
#include <gtest/gtest.h>

#include <thread>

#include "DialogsRig.h"
#include "dialogs/MatchInviteDialog.h"
#include "dialogs/MultiplayerDialog.h"
#include "dialogs/SignInDialog.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/net/WebSocketClient.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Platform::Json;
using Settings = std::vector<std::pair<std::string, Json>>;
using MatchState = Multiplayer::MultiplayerScreenManager::MatchState;

// A closed port on this machine: a search started in a test connects nowhere else.
const Settings NO_MATCH_SERVER = {{"matchServer.host", "localhost"}, {"matchServer.port", 9}};

// The title that marks an alert as coming from player details that are not ready, as opposed to
// any other alert raised on the way.
constexpr const char* IDENTITY_ALERT = "Multiplayer Error";

// ---- the multiplayer dialog

TEST(MultiplayerDialog, EachButtonLeadsWhereTheSignInAndTheIdentityAllow) {
  // The rows show two separate gates. Details that are not ready stop both play buttons with an
  // alert. Being signed out stops only playing with friends, which leads to the sign-in dialog,
  // while a quick match still goes ahead.
  struct Case {
    const char* button;
    bool isSignedIn;
    bool isReady;
    ScreenState screen;
    bool isSignInShown;
    bool isAlerted;
  };
  const std::vector<Case> cases = {
      {"ExitButton", true, true, ScreenState::LOBBY, false, false},
      {"QuickMatchButton", false, true, ScreenState::MULTIPLAYER, false, false},
      {"QuickMatchButton", true, false, ScreenState::LOBBY, false, true},
      {"PlayFriendsButton", false, true, ScreenState::LOBBY, true, false},
      {"PlayFriendsButton", true, true, ScreenState::MULTIPLAYER, false, false},
      {"PlayFriendsButton", true, false, ScreenState::LOBBY, false, true},
  };
  DialogsRig rig({.settings = NO_MATCH_SERVER});
  auto& m = rig.dialogs();
  auto& mp = *rig.main().multiplayerScreenManager;
  for (const auto& c : cases) {
    const std::string row = std::string(c.button) + (c.isSignedIn ? " signed in" : " signed out") +
                            (c.isReady ? " ready" : " not ready");
    // The rows share one rig, and some end on the multiplayer screen, so each begins by going back
    // to the lobby and setting its own sign-in and readiness.
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << row;
    rig.retention().SetAuthProps(c.isSignedIn ? "u1" : "", c.isSignedIn ? "g" : "");
    mp.isPlayerDetailsReady = c.isReady;
    // Alerts pile up over the rows, so each row compares with the count it started from.
    const size_t alerts = rig.game().alerts().size();
    m.ShowMultiplayerDialog();
    ASSERT_TRUE(rig.StepUntilShown(*m.multiplayerDialog)) << row;
    ASSERT_TRUE(rig.Tap(std::string("MultiplayerDialog/") + c.button)) << row;
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !m.multiplayerDialog->gameObject().activeSelf(); }, 120)) << row;
    if (c.isSignInShown) {
      // Straight after the fade-out, in place of the multiplayer dialog.
      EXPECT_EQ(m.currentDialog, m.signInDialog) << row;
      ASSERT_TRUE(rig.StepUntilShown(*m.signInDialog)) << row;
      // The sign-in dialog has no part in the row beyond being shown. Left open, it would keep the
      // wait for all dialogs to close from ending.
      m.HideDialog(*m.signInDialog, {});
    }
    ASSERT_TRUE(rig.StepUntilClosed()) << row;
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << row;
    EXPECT_EQ(rig.main().navScreenManager->screenState, c.screen) << row;
    // An ASSERT, since the next check reads the last alert and would otherwise look at an earlier
    // row's, or at none.
    ASSERT_EQ(rig.game().alerts().size(), alerts + (c.isAlerted ? 1 : 0)) << row;
    if (c.isAlerted) {
      EXPECT_EQ(rig.game().alerts().back().title, IDENTITY_ALERT) << row;
      // Its button closes it, as the player would.
      ASSERT_TRUE(rig.harness().alerts().isShowing()) << row;
      // The alert must really be dismissed, because it would still be up when the next row opens
      // its dialog and taps.
      rig.harness().Tap(rig.harness().CentreOf(*rig.harness().alerts().currentPanel()->FindChild("AlertButton")));
      EXPECT_FALSE(rig.harness().alerts().isShowing()) << row;
    }
    if (c.screen != ScreenState::MULTIPLAYER) continue;
    // One side is made a std::string on purpose: comparing two plain character pointers would
    // compare addresses and not the text.
    const bool isFriends = c.button == std::string("PlayFriendsButton");
    EXPECT_EQ(mp.CheckIfOnFriendsPanel(), isFriends) << row;
    if (!isFriends) {
      EXPECT_EQ(mp.matchState, MatchState::SEARCHING) << row;
    }
  }
}

TEST(MultiplayerDialog, ShowsItsTextsInEachLanguage) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const char* lang : {"en", "es", "fr"}) {
    ChangeLanguage(rig.main(), lang);
    m.ShowMultiplayerDialog();
    ASSERT_TRUE(rig.StepUntilShown(*m.multiplayerDialog));
    // The expected text is read from the language assets, so a reworded translation doesn't break
    // the test while a label left in the former language does.
    EXPECT_EQ(m.multiplayerDialog->TextOf("PlayFriendsButton")->text,
              rig.main().assetsManager->GetLangString("misc-play-friends", lang));
    rig.Picture(std::string("multiplayer-") + lang);
    // NONE closes the dialog without going anywhere, so the next language starts from the same
    // lobby.
    m.HideMultiplayerDialog(Core::Constants::MultiplayerDialogOnHideAction::NONE);
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

// ---- the match-invitation dialog, against the stand-in of the web services

class MatchInvite : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings settings = NO_MATCH_SERVER;
    cloud = std::make_unique<CloudGame>(settings);
    // Facebook pictures come from the stand-in too.
    cloud->game().engine().settings().Set("facebook.graphBaseUrl", cloud->server().origin());
    Json state = SignedInState(1767000000);
    // The first name in this full name is what the decline message is later expected to carry.
    state["fullName"] = "Ada Lovelace";
    ASSERT_TRUE(cloud->StartToLobby(state));
    EndTutorial(main());
    server().SetPicture("/pics/trophy.png", ReadFile(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "Art/Ui/trophy.png"));
    server().ClearRequests();
  }
  GameHarness& game() { return cloud->game(); }
  Core::MainManager& main() { return game().main(); }
  DevServer::StandInServices& server() { return cloud->server(); }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  DialogsScreen::MatchInviteDialog& dialog() { return *dialogs().matchInviteDialog; }
  testing::AssertionResult Until(const std::function<bool()>& condition,
                                 Where where = Where::current()) {
    // Steps frames while real time passes, as the replies come over a real loopback connection and
    // not at a fixed frame. The location is a default argument, so a failure points at the line in
    // the test that waited.
    return StepUntilReal([&] { game().harness().Step(); }, condition, where);
  }
  bool Tap(const std::string& path) { return game().harness().Tap(std::string(kSafeArea) + "/MatchInviteDialog/" + path); }
  // Compares which sprite object is in use, not its pixels, so any downloaded picture counts as
  // different from the default.
  bool IsDefaultPic() { return dialog().badges->picImage->sprite == dialog().badges->defaultPicSprite; }
  // The GET requests for pictures so far.
  int PictureRequests() {
    // Counts GET requests whatever their path, so the tests compare it with an earlier count or
    // with 0 after a clear.
    int n = 0;
    for (const auto& r : server().requests()) n += r.method == "GET" ? 1 : 0;
    return n;
  }
  void Open(const std::string& opponentID, int xp = 7, const std::string& name = "Bob Stone",
            const std::string& platform = "IOS") {
    // The room is always room-7, which the accept and decline tests rely on when they check where
    // the answer goes.
    dialogs().ShowMatchInviteDialog("room-7", opponentID, name, xp, platform);
  }
  void Close() {
    dialogs().HideDialog(dialog(), {});
    ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  }
  // Runs frames until every request they made has been answered and taken.
  void Settle(Where where = Where::current()) { EXPECT_TRUE(cloud->Settle(0.2, where)); }
  void Picture(const std::string& name) {
    const auto file = PictureFile("dialogs/" + name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(game().harness().Screenshot(file));
  }

  // Built in SetUp, so the accessors above may be used only from then on. GoogleTest makes a new
  // fixture for each test, and with it a new game and server.
  std::unique_ptr<CloudGame> cloud;
};

TEST_F(MatchInvite, PictureFollowsTheInvitersDetails) {
  struct Case {
    const char* row;
    Json details;  // null: no record at all
    bool isShown;
    bool isDownloaded;
  };
  const std::string pic = server().origin() + "/pics/trophy.png";
  // An address that is present but empty means no picture, even for a Facebook player. Only when
  // the key is absent does the provider decide: Facebook's picture is fetched for "fb" and also
  // when no provider is given, while Google has none to fall back on.
  const std::vector<Case> cases = {
      {"its own address", Json{{"picURL", pic}, {"authP", "g"}}, true, true},
      {"an empty address, whatever the provider", Json{{"picURL", ""}, {"authP", "fb"}}, false, false},
      {"Google without an address", Json{{"authP", "g"}}, false, false},
      {"Facebook without an address", Json{{"authP", "fb"}}, true, true},
      {"neither key: Facebook's", Json{{"fullName", "Bob"}}, true, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    // Each row has its own id, friend-1 to friend-5, because pictures are cached by player. With a
    // shared id the first row's picture would show in the later ones without a download.
    const std::string id = "friend-" + std::to_string(++n);
    server().SetPlayerRecord(id, c.details);
    // The provider's picture is served for each row, even where none should be fetched. A wrong
    // request would then succeed and be seen, and not hide behind a failed download.
    server().SetPicture("/" + id + "/picture", ReadFile(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "Art/Ui/trophy.png"));
    const int before = PictureRequests();
    Open(id);
    ASSERT_TRUE(Until([&] { return dialog().isShowing; })) << c.row;
    Settle();
    EXPECT_EQ(!IsDefaultPic(), c.isShown) << c.row;
    EXPECT_EQ(PictureRequests() > before, c.isDownloaded) << c.row;
    Close();
  }
  // A cached picture shows at once, without a request.
  const size_t requests = server().requests().size();
  // friend-1 got its picture in the first row. A single frame is enough now, and the total of
  // requests stays the same, so not even the player's details are asked for again.
  Open("friend-1");
  game().harness().Step();
  EXPECT_FALSE(IsDefaultPic());
  EXPECT_EQ(dialog().badges->picImage->sprite->texture, main().assetsManager->GetPlayerPicTexture("friend-1"));
  Settle();
  EXPECT_EQ(server().requests().size(), requests);
}

TEST_F(MatchInvite, AFastPictureReplyShowsDuringTheSlideIn) {
  server().SetPlayerRecord("friend-1", Json{{"picURL", server().origin() + "/pics/trophy.png"}});
  Open("friend-1");
  // Less than the slide's 18 frames, each once the stand-in has answered what the last asked.
  const auto& http = *game().engine().scene().Service<Platform::HttpClient>();
  // The loop ends with the first frame that shows the picture, or after 15 at the latest, which
  // leaves at least 3 of the slide's 18 frames.
  for (int frame = 0; frame < 15 && IsDefaultPic(); ++frame) {
    // The empty step function waits in real time without running a frame, so a slow reply doesn't
    // use up the slide's frames and the result doesn't depend on the machine's speed.
    ASSERT_TRUE(StepUntilReal([] {}, [&] { return http.awaitingNetwork() == 0; }));
    game().harness().Step();
  }
  EXPECT_FALSE(IsDefaultPic());
  // Confirms that the picture really arrived during the movement; without this the test would also
  // pass with the dialog at rest.
  EXPECT_TRUE(dialog().isTransitioning) << "the slide-in had ended";
}

TEST_F(MatchInvite, AReplyForAnEarlierInvitationNeverReachesALaterOne) {
  server().SetPlayerRecord("friend-1", Json{{"picURL", server().origin() + "/pics/trophy.png"}});
  server().SetPlayerRecord("friend-2", Json{{"picURL", ""}});
  // Holding the details replies puts both invitations' requests in flight together. Only friend-1
  // has a picture, so if its late reply reached friend-2's dialog, the default picture would be
  // replaced.
  server().SetKnob("/getUserDetails", {.hold = true});
  Open("friend-1");
  // A held count of 1 here, and of 2 below, proves that each request was really sent before its
  // dialog went on.
  ASSERT_TRUE(Until([&] { return server().heldCount() == 1 && dialog().isShowing; }));
  dialogs().HideMatchInviteDialog(Core::Constants::MatchInviteDialogOnHideAction::DECLINE);
  ASSERT_TRUE(Until([&] { return !dialogs().isShowing; }));
  Open("friend-2");
  ASSERT_TRUE(Until([&] { return server().heldCount() == 2 && dialog().isShowing; }));
  // The knob is cleared before the release, so that requests made in answer to the released
  // replies are not held in turn and Settle can finish.
  server().ClearKnobs();
  server().Release();
  Settle();
  EXPECT_TRUE(IsDefaultPic());
  // Stricter than the sprite check: the stale reply must not even start a download for the earlier
  // inviter.
  EXPECT_EQ(PictureRequests(), 0);
  EXPECT_EQ(dialog().opponentID, "friend-2");
}

TEST_F(MatchInvite, DeclineAndTheCrossSendTheSameDeclinePush) {
  std::vector<std::string> bodies;
  for (const char* button : {"DeclineButton", "ExitButton"}) {
    // Cleared for each button, so that the front push read below is the one this button sent.
    server().ClearRequests();
    Open("friend-9");
    ASSERT_TRUE(Until([&] { return dialog().isShowing; })) << button;
    ASSERT_TRUE(Tap(button)) << button;
    ASSERT_TRUE(Until([&] { return !cloud->RequestsTo("/sendPush").empty(); })) << button;
    EXPECT_EQ(main().navScreenManager->screenState, ScreenState::LOBBY) << button;
    bodies.push_back(cloud->RequestsTo("/sendPush").front().body);
    // The dialog forgets the invitation it answered.
    EXPECT_EQ(dialog().roomID, "") << button;
  }
  EXPECT_EQ(bodies[0], bodies[1]);
  // The body is compared as parsed JSON, so the order of its keys doesn't matter here. The push
  // goes to the inviter, friend-9, while fbid names the signed-in player who declined.
  const Json body = Json::parse(bodies[0]);
  EXPECT_EQ(body["id"], "friend-9");
  EXPECT_EQ(body["data"], (Json{{"action", "Decline"},
                                {"roomid", "room-7"},
                                {"fbid", "u1"},
                                {"alert", "Ada declined the match request."}}));
}

TEST_F(MatchInvite, AcceptJoinsTheInvitersRoom) {
  Open("friend-9");
  ASSERT_TRUE(Until([&] { return dialog().isShowing; }));
  ASSERT_TRUE(Tap("AcceptButton"));
  ASSERT_TRUE(Until([&] { return main().navScreenManager->screenState == ScreenState::MULTIPLAYER; }));
  // The room comes from the invitation, so the player joins the inviter's match and doesn't open a
  // new one. No push is sent for an accept, unlike a decline.
  EXPECT_EQ(main().multiplayerScreenManager->roomID, "room-7");
  EXPECT_TRUE(cloud->RequestsTo("/sendPush").empty());
}

TEST_F(MatchInvite, TheCardShowsTheNameLiterallyAndItsBadges) {
  struct Case {
    const char* name;
    int xp;
    const char* platform;
    bool isBadgeShown;
    const char* level;
    bool isPlatformShown;
  };
  // An xp of 7 gives level 2 and 0 gives level 1, while -1 means the xp is unknown and hides the
  // badge altogether. Zero must therefore not be treated as missing. A platform other than the two
  // mobile ones shows no platform badge.
  const std::vector<Case> cases = {
      {"<color=red>Bob</color>", 7, "IOS", true, "2", true},
      {"Zoë", -1, "ANDROID", false, "", true},
      {"Eve", 0, "WINDOWS", true, "1", false},
  };
  for (const auto& c : cases) {
    Open("friend-3", c.xp, c.name, c.platform);
    ASSERT_TRUE(Until([&] { return dialog().isShowing; })) << c.name;
    auto* title = dialog().TextOf("TitleText");
    // The name comes from another player, so markup in it has to appear as typed. With rich text
    // on, the first row's tags would colour the name and vanish from the title.
    EXPECT_FALSE(title->richText) << c.name;
    EXPECT_EQ(title->text, std::string(c.name) + "\n" + main().assetsManager->GetLangString("dialog-matchinvite-wants-to-play", "en"))
        << c.name;
    EXPECT_EQ(dialog().badges->xpBadge->activeSelf(), c.isBadgeShown) << c.name;
    if (c.isBadgeShown) {
      EXPECT_EQ(dialog().badges->levelText->text, c.level) << c.name;
    }
    EXPECT_EQ(dialog().badges->platformBadge->activeSelf(), c.isPlatformShown) << c.name;
    Close();
  }
}

TEST_F(MatchInvite, ShowsTheInviterInEachLanguage) {
  server().SetPlayerRecord("friend-1", Json{{"picURL", server().origin() + "/pics/trophy.png"}});
  for (const char* lang : {"en", "es", "fr"}) {
    // The language is stored first and the dialogs are told afterwards, since they are to take
    // their texts from the new setting.
    cloud->retention().SetLangCode(lang);
    dialogs().OnUpdateLanguage();
    Open("friend-1", 40, "Bob Stone", "ANDROID");
    // Waits for the picture as well as the dialog, so that the screenshot doesn't catch the
    // default one still in place.
    ASSERT_TRUE(Until([&] { return dialog().isShowing && !IsDefaultPic(); })) << lang;
    EXPECT_EQ(dialog().TextOf("AcceptButton")->text, main().assetsManager->GetLangString("misc-accept", lang));
    Picture(std::string("match-invite-") + lang);
    Close();
  }
  // No record was set for friend-2, so this picture shows the card at its barest: default picture,
  // xp unknown and a platform without a badge.
  Open("friend-2", -1, "Eve", "WINDOWS");
  ASSERT_TRUE(Until([&] { return dialog().isShowing; }));
  Picture("match-invite-default-picture-no-badges");
}

// ---- the push gate

// An invitation push from friend-5; changes applied to its data map.
Platform::MessagingMessage Invitation(const std::map<std::string, std::optional<std::string>>& changes = {}) {
  Platform::MessagingMessage m;
  m.data = {{"roomid", "room-5"}, {"fbid", "friend-5"}, {"name", "Bob"}, {"xp", "12"}, {"device", "IOS"}};
  for (const auto& [key, value] : changes) {
    // A value sets or adds a key, and nullopt removes it. That keeps a missing xp apart from an
    // empty one, which are separate rows in the gate's table.
    if (value) m.data[key] = *value;
    else m.data.erase(key);
  }
  return m;
}

TEST(PushGate, AnInvitationShowsOnlyWhenEveryTestHoldsAndIsDroppedOtherwise) {
  enum class Where { LOBBY, MULTIPLAYER, STATS, GAME };
  struct Case {
    const char* row;
    Platform::MessagingMessage message;
    Where where = Where::LOBBY;
    bool isDialogUp = false;
    bool isConnected = false;
    bool isSignedIn = true;
    bool isShown = false;
  };
  // The defaults describe a signed-in player in the lobby with nothing in the way and a dropped
  // message, so a short row names only what spoils it. The two rows that expect an invitation
  // spell out the final true.
  const std::vector<Case> cases = {
      {"in the lobby", Invitation(), Where::LOBBY, false, false, true, true},
      {"on the multiplayer screen", Invitation(), Where::MULTIPLAYER, false, false, true, true},
      {"on the statistics screen", Invitation(), Where::STATS},
      {"on the game screen", Invitation(), Where::GAME},
      {"over another dialog", Invitation(), Where::LOBBY, true},
      {"with a match connection", Invitation(), Where::LOBBY, false, true},
      {"signed out", Invitation(), Where::LOBBY, false, false, false},
      {"without a room", Invitation({{"roomid", std::nullopt}})},
      {"without the inviter's id", Invitation({{"fbid", std::nullopt}})},
      {"without a name", Invitation({{"name", std::nullopt}})},
      {"without xp", Invitation({{"xp", std::nullopt}})},
      {"without a device", Invitation({{"device", std::nullopt}})},
      {"xp with letters", Invitation({{"xp", "12a"}})},
      {"xp with a fraction", Invitation({{"xp", "1.5"}})},
      {"xp empty", Invitation({{"xp", ""}})},
      {"xp too large", Invitation({{"xp", "99999999999999999999"}})},
      {"another action", Invitation({{"action", "Accept"}})},
      {"a decline in the lobby", Invitation({{"action", "decline"}})},
  };
  DialogsRig rig({.settings = NO_MATCH_SERVER});
  auto& m = rig.dialogs();
  auto& mp = *rig.main().multiplayerScreenManager;
  auto& messaging = rig.game().services().messaging;
  for (const auto& c : cases) {
    switch (c.where) {
      case Where::LOBBY: rig.main().ToLobbyScreen(); break;
      case Where::MULTIPLAYER: rig.main().ToMultiplayerPlayFriendsScreen(); break;
      case Where::STATS: rig.main().ToStatsScreen(); break;
      case Where::GAME: rig.main().ToProgressionGameScreen(&rig.Category(8), false, 0, false, false, false); break;
    }
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.row;
    rig.StepSeconds(0.5);
    // A dialog left up by the arrival would itself block the invitation, and the row would then
    // pass or fail for the wrong reason.
    if (auto* up = m.currentDialog) {  // what greeted the game screen
      m.HideDialog(*up, {});
      ASSERT_TRUE(rig.StepUntilClosed()) << c.row;
    }
    rig.retention().SetAuthProps(c.isSignedIn ? "u1" : "", c.isSignedIn ? "g" : "");
    // The socket is never connected to anything: its mere presence on the multiplayer screen
    // manager is what the gate takes for a match connection.
    if (c.isConnected) mp.websocket = std::make_shared<Platform::WebSocketClient>(Platform::WebSocketOptions{});
    if (c.isDialogUp) {
      m.ShowMultiplayerDialog();
      ASSERT_TRUE(rig.StepUntilShown(*m.multiplayerDialog)) << c.row;
    }
    messaging.DeliverMessage(c.message);
    rig.StepSeconds(0.1);
    EXPECT_EQ(m.matchInviteDialog->gameObject().activeSelf(), c.isShown) << c.row;
    if (c.isShown) {
      EXPECT_EQ(m.matchInviteDialog->roomID, "room-5") << c.row;
      EXPECT_EQ(m.matchInviteDialog->opponentID, "friend-5") << c.row;
      // An xp of 12 arrives as text and gives level 3, so the number was parsed and passed on and
      // not just checked for being valid.
      EXPECT_EQ(m.matchInviteDialog->badges->levelText->text, "3") << c.row;
    }
    // Nothing was kept for later.
    EXPECT_TRUE(m.pendingDialogList.empty()) << c.row;
    if (c.isDialogUp) m.HideMultiplayerDialog(Core::Constants::MultiplayerDialogOnHideAction::NONE);
    if (c.isShown) m.HideDialog(*m.matchInviteDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed()) << c.row;
    // With the blocking dialog gone, this half second would let a held-back invitation come up. It
    // must not, because a blocked one is dropped and not put off.
    rig.StepSeconds(0.5);
    EXPECT_FALSE(m.matchInviteDialog->gameObject().activeSelf()) << c.row;
    // Removed at the end of the row, or the later ones would be dropped for the connection and no
    // longer for their own reason.
    mp.websocket.reset();
  }
  // Malformed messages must be turned down quietly. The xp of twenty nines, for instance, doesn't
  // fit in 64 bits, and its failed conversion must not surface as a crash report.
  EXPECT_TRUE(WithoutDynAudReports(rig.CrashReports()).empty());
}

}  // namespace
}  // namespace Tessarine::Tests
