// Two game instances signed in as two accounts, against the development server in-process: the
// match server, the web services' stand-in and the push relay over one store. One finds the
// other by invite id on the friends page and invites; the other accepts and both reach the
// match; invited again, the other declines and the inviter's panel says so. Each side's screens
// go to the build folder's pictures/multiplayer/.
#include <gtest/gtest.h>

#include <source_location>

#include "core/GameHarness.h"
#include "devserver/PlayServer.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/MatchInviteDialog.h"
#include "multiplayer/FriendsGame.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/text/Utf8.h"
#include "screens/NavScreenManager.h"
#include "support/CloudGame.h"
#include "support/MatchServerRig.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using MatchState = Multiplayer::MultiplayerScreenManager::MatchState;
using Platform::Json;
using Settings = std::vector<std::pair<std::string, Json>>;

class DevServerRig {
 public:
  DevServerRig() : folder_("devserver"), certificates_(DevServer::MakeCertificates(folder_.path / "certs", "localhost")) {
    DevServer::MatchServerOptions match;
    match.certificates = certificates_;
    match.loginSalt = TEST_LOGIN_SALT;
    match.logFile = logFile();
    server_ = std::make_unique<DevServer::PlayServer>(match, TestStandInOptions(certificates_));
  }
  DevServer::PlayServer& server() { return *server_; }
  std::filesystem::path logFile() const { return folder_.path / "frames.jsonl"; }

  // What a game on this server is set to, with its own push token.
  Settings SettingsFor(const std::string& pushToken) const {
    const std::string ca = certificates_.caFile.string();
    const std::string origin = server_->services().origin();
    const std::string wss = "wss://localhost:" + std::to_string(server_->match().port());
    return {{"matchServer.host", "localhost"},        {"matchServer.port", server_->match().port()},
            {"matchServer.caFile", ca},               {"matchServer.loginSalt", TEST_LOGIN_SALT},
            {"cloudSave.baseUrl", origin},            {"cloudSave.user", CLOUD_USER},
            {"cloudSave.password", CLOUD_PASSWORD},   {"playerDetails.baseUrl", origin},
            {"playerDetails.user", DETAILS_USER},     {"playerDetails.password", DETAILS_PASSWORD},
            {"net.extraCaFile", ca},                  {"messaging.relayUrl", wss},
            {"messaging.relayCaFile", ca},            {"firebase.messagingToken", pushToken}};
  }

 private:
  TempFolder folder_;
  DevServer::Certificates certificates_;
  std::unique_ptr<DevServer::PlayServer> server_;
};

class Player {
 public:
  Player(DevServerRig& rig, const std::string& account, const std::string& fullName, uint64_t seed)
      : rig_(rig), account_(account), token_("push-token-" + account), game_(GameSettings(rig.SettingsFor(token_)), 450, 720, seed) {
    Json state = SignedInState(1767000000);
    state["userID"] = account;
    state["fullName"] = fullName;
    game_.WriteSavedState(state);
    game_.Start();
  }
  GameHarness& game() { return game_; }
  Core::MainManager& main() { return game_.main(); }
  Multiplayer::MultiplayerScreenManager& mp() { return *main().multiplayerScreenManager; }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  ScreenState screen() { return main().navScreenManager->screenState; }
  // In the lobby, with the identity stored and the push token taken by the relay.
  bool IsReady() {
    const auto tokens = rig_.server().match().pushTokensRegistered();
    return main().isAppFullyInitialized && mp().isPlayerDetailsReady && screen() == ScreenState::LOBBY &&
           std::find(tokens.begin(), tokens.end(), token_) != tokens.end() &&
           rig_.server().services().PlayerRecord(account_).value("new_FCMtoken", "") == token_;
  }
  void Shot(const std::string& state) {
    game_.harness().Step(2);
    EXPECT_TRUE(game_.harness().Screenshot(PictureFile("multiplayer/invite-" + account_ + "-" + state + ".png")));
  }

 private:
  DevServerRig& rig_;
  std::string account_;
  std::string token_;
  GameHarness game_;
};

class TwoAccounts : public ::testing::Test {
 protected:
  testing::AssertionResult StepUntil(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal(
        [this] {
          a.game().harness().Step();
          b.game().harness().Step();
        },
        condition, where);
  }
  // a invites b from the multiplayer screen; b's invitation dialog comes up in the lobby.
  void Invite() {
    a.main().ToMultiplayerPlayFriendsScreen();
    a.mp().OnUserInitiateMatchInvite("acct-b", "Bea");
    ASSERT_TRUE(StepUntil([&] { return b.dialogs().matchInviteDialog->isShowing; }));
    EXPECT_EQ(b.dialogs().matchInviteDialog->opponentID, "acct-a");
    EXPECT_EQ(b.dialogs().matchInviteDialog->roomID, a.mp().sentInviteRoomID);
  }
  // a finds b by b's invite id in the add-friend dialog of the friends page, typed a key a frame,
  // and invites b from the friend card.
  void InviteByID() {
    auto& ha = a.game().harness();
    a.main().ToMultiplayerPlayFriendsScreen();
    ASSERT_TRUE(StepUntil([&] { return a.screen() == ScreenState::MULTIPLAYER; }));
    ASSERT_TRUE(ha.Tap(std::string(FRIENDS_PANEL) + "/Layout/Invite/Elements/AddFriendButton"));
    auto& dialog = *a.dialogs().addFriendDialog;
    ASSERT_TRUE(StepUntil([&] { return dialog.isShowing; }));
    ASSERT_TRUE(ha.Tap(std::string(kSafeArea) + "/AddFriendDialog/InputPod1"));
    const std::string id = b.mp().userInviteID;
    ASSERT_EQ(Platform::Utf8::Length(id), 9u);
    TypeKeys(ha, id);
    DialogsScreen::AddFriendDialogOpponentDetails* card = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (card = ShownFriendCard(dialog)) != nullptr; }));
    a.Shot("friend-found");
    ha.Tap(ha.CentreOf(*card->gameObject().FindChild("InviteButton")));
    ASSERT_TRUE(StepUntil([&] { return b.dialogs().matchInviteDialog->isShowing; }));
    EXPECT_EQ(b.dialogs().matchInviteDialog->opponentID, "acct-a");
    EXPECT_EQ(b.dialogs().matchInviteDialog->roomID, a.mp().sentInviteRoomID);
    EXPECT_EQ(a.mp().opponentID, "acct-b");
  }
  bool TapOnB(const std::string& button) {
    return b.game().harness().Tap(std::string(kSafeArea) + "/MatchInviteDialog/" + button);
  }

  static constexpr const char* kSafeArea = "CanvasUI/DialogsScreen/SafeArea";
  DevServerRig rig;
  Player a{rig, "acct-a", "Ada Lovelace", 11};
  Player b{rig, "acct-b", "Bea Brown", 22};
};

TEST_F(TwoAccounts, AnInvitedFriendInTheLobbyAcceptsAndBothReachTheMatchThenDeclinesTheNext) {
  std::filesystem::create_directories(PictureFile("multiplayer"));
  ASSERT_TRUE(StepUntil([&] { return a.IsReady() && b.IsReady(); }));
  EndTutorial(a.main());
  EndTutorial(b.main());

  InviteByID();
  a.Shot("inviting");
  b.Shot("invited");
  ASSERT_TRUE(TapOnB("AcceptButton"));
  ASSERT_TRUE(StepUntil([&] { return a.mp().matchState == MatchState::IN_GAME && b.mp().matchState == MatchState::IN_GAME; }));
  EXPECT_EQ(a.mp().opponentID, "acct-b");
  EXPECT_EQ(b.mp().opponentID, "acct-a");
  a.Shot("in-game");
  b.Shot("in-game");

  // Both back to the lobby; the second invitation is declined.
  a.main().ToLobbyScreen();
  b.main().ToLobbyScreen();
  ASSERT_TRUE(StepUntil([&] { return a.screen() == ScreenState::LOBBY && b.screen() == ScreenState::LOBBY && !a.mp().CheckIfWebsocketActive() && !b.mp().CheckIfWebsocketActive(); }));
  a.game().StepSeconds(1);
  b.game().StepSeconds(1);
  Invite();
  ASSERT_TRUE(TapOnB("DeclineButton"));
  ASSERT_TRUE(StepUntil([&] { return !a.mp().CheckIfWebsocketActive(); }));
  EXPECT_EQ(a.mp().matchState, MatchState::ENDED);
  EXPECT_EQ(a.mp().matchPanel->infoText,
            "Bea " + a.main().assetsManager->GetLangString("screen-multiplayer-not-available", "en"));
  EXPECT_EQ(b.screen(), ScreenState::LOBBY);
  a.Shot("declined");
  b.Shot("after-declining");
  // The frame log keeps no push token.
  const std::string log = ReadFile(rig.logFile());
  EXPECT_NE(log.find("register_push"), std::string::npos);
  EXPECT_EQ(log.find("push-token-"), std::string::npos);
}

}  // namespace
}  // namespace Tessarine::Tests
