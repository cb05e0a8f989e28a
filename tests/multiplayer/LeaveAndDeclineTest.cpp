// Leaving a running match through the exit-multiplayer dialog, from the header's exit and from
// each side-menu entry, and the decline push that ends an invitation this player sent. Played
// against the test's match server and a scripted opponent.
#include <gtest/gtest.h>

#include "MatchGame.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ExitMultiplayerDialog.h"
#include "dialogs/LanguageSelectDialog.h"
#include "dialogs/SignInDialog.h"
#include "dialogs/SignOutDialog.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CustomExitGameAction;
using Core::Constants::ScreenState;
// Ends in a slash because the test appends a button's name to it: with "ExitButton" the path
// reaches that button inside the dialog.
constexpr const char* SAFE_AREA = "CanvasUI/DialogsScreen/SafeArea/ExitMultiplayerDialog/";

// Looks the key up in the language the game is set to at the moment of the call, so an expectation
// follows a language change.
std::string Lang(MatchGame& game, const std::string& key) {
  return game.main().assetsManager->GetLangString(key, game.main().retentionManager->GetLangCode());
}

// A game against a scripted opponent with the exit dialog up for the action.
std::unique_ptr<Peer> PlayAndAskToLeave(MatchGame& game, CustomExitGameAction action) {
  // PlayWith returns once the match state is IN_GAME. The screen may still be changing then, so it
  // is waited for separately before the dialog is asked for.
  auto peer = game.PlayWith();
  // EXPECT and not ASSERT: gtest's ASSERT macros only work in functions that return void.
  EXPECT_TRUE(game.StepUntil([&] { return game.main().navScreenManager->screenState == ScreenState::GAME; }));
  game.main().navScreenManager->ShowLeaveGameDialog(action);
  auto& dialog = *game.main().dialogsScreenManager->exitMultiplayerDialog;
  EXPECT_TRUE(game.StepUntil([&] { return dialog.isShowing; }));
  return peer;
}

// One game runs every row, with a new match for each, so whatever a row leaves behind reaches the
// next one. That is why counts are compared as differences and the end of the loop restores the
// lobby.
TEST(ExitMultiplayerDialog, EachButtonAndActionLeadsWhereTheTableSays) {
  struct Case {
    const char* button;
    CustomExitGameAction action;
    ScreenState screen;
    const char* dialogUp;  // the class of the dialog the exit queued, "" for none
    bool isLost;           // recorded as a loss, with the results shown
  };
  // The action counts only when ExitPuzzleButton confirms it: ExitButton with SHOW_LOBBY_SCREEN
  // still ends on GAME, while ExitPuzzleButton with the same action ends on LOBBY.
  const std::vector<Case> cases = {
      {"KeepPlayingButton", CustomExitGameAction::NONE, ScreenState::GAME, "", false},
      {"ExitButton", CustomExitGameAction::SHOW_LOBBY_SCREEN, ScreenState::GAME, "", false},
      {"ExitPuzzleButton", CustomExitGameAction::NONE, ScreenState::MULTIPLAYER, "", true},
      // Side-menu exits leave by the screen change alone: no loss is recorded.
      {"ExitPuzzleButton", CustomExitGameAction::SHOW_LOBBY_SCREEN, ScreenState::LOBBY, "", false},
      {"ExitPuzzleButton", CustomExitGameAction::SHOW_STATS_SCREEN, ScreenState::STATS, "", false},
      {"ExitPuzzleButton", CustomExitGameAction::SHOW_LANGUAGE_SELECT_DIALOG, ScreenState::LOBBY, "LanguageSelectDialog", false},
      {"ExitPuzzleButton", CustomExitGameAction::SHOW_SIGN_IN_DIALOG, ScreenState::LOBBY, "SignInDialog", false},
      {"ExitPuzzleButton", CustomExitGameAction::SHOW_SIGN_OUT_DIALOG, ScreenState::LOBBY, "SignOutDialog", false},
  };
  MatchServerRig rig;
  MatchGame game(rig);
  EndTutorial(game.main());
  auto& dialogs = *game.main().dialogsScreenManager;
  auto& retention = *game.main().retentionManager;
  // Each row comes back to the lobby: nothing greets it there.
  ClearLobbyEntryCauses(retention);
  for (const auto& c : cases) {
    const std::string row = std::string(c.button) + " " + std::to_string(Core::Constants::ToInt(c.action));
    auto peer = PlayAndAskToLeave(game, c.action);
    // Both counts are taken after the dialog is up and before the tap, so the differences below
    // belong to this row's exit and not to pairing or to earlier rows.
    const int losses = retention.GetLossCount();
    const int vibrations = static_cast<int>(game.game().harness().haptics().played.size());
    ASSERT_TRUE(game.game().harness().Tap(std::string(SAFE_AREA) + c.button)) << row;
    EXPECT_EQ(static_cast<int>(game.game().harness().haptics().played.size()), vibrations + 1) << row;
    ASSERT_TRUE(game.StepUntil([&] { return !dialogs.exitMultiplayerDialog->gameObject().activeSelf(); })) << row;
    // Extra game time after the dialog has gone, for the screen change and a queued dialog to
    // arrive. It also gives an unwanted change time to show in the rows that expect none.
    game.StepSeconds(2.5);
    EXPECT_EQ(game.main().navScreenManager->screenState, c.screen) << row;
    EXPECT_EQ(retention.GetLossCount(), losses + (c.isLost ? 1 : 0)) << row;
    // Staying must leave both the match and its connection untouched. Every way out must close the
    // connection, including the side-menu exits that record no loss.
    if (c.screen == ScreenState::GAME) {
      EXPECT_EQ(game.mp().matchState, MatchState::IN_GAME) << row;
      EXPECT_TRUE(game.mp().CheckIfWebsocketActive()) << row;
    } else {
      EXPECT_FALSE(game.mp().CheckIfWebsocketActive()) << row;
    }
    if (c.isLost) {
      EXPECT_EQ(game.panel().infoText, Lang(game, "screen-multiplayer-you-left")) << row;
    }
    // With no dialog up this gives "", the table's mark for none, so one comparison covers both
    // the dialog expected and the dialog that should not be there.
    const std::string up = dialogs.currentDialog ? dialogs.currentDialog->descriptor().className : "";
    EXPECT_EQ(up, c.dialogUp) << row;
    // A dialog left up would carry over into the next row, so it is hidden and its end awaited
    // first.
    if (dialogs.currentDialog) {
      dialogs.HideDialog(*dialogs.currentDialog, {});
      ASSERT_TRUE(game.StepUntil([&] { return !dialogs.isShowing; })) << row;
    }
    // The next row's quick match starts from the lobby. Rows that kept playing are still in their
    // match here, and this call takes them out of it.
    game.main().ToLobbyScreen();
    game.StepSeconds(1);
  }
}

TEST(ExitMultiplayerDialog, ConfirmingAfterTheGameEndedDoesNothing) {
  MatchServerRig rig;
  MatchGame game(rig);
  EndTutorial(game.main());
  // An action with its own screen makes a wrongly honoured exit visible: in the table above, the
  // same action confirmed in a running match ends on STATS.
  auto peer = PlayAndAskToLeave(game, CustomExitGameAction::SHOW_STATS_SCREEN);
  // The opponent leaves while the dialog is up: the results replace the game.
  peer->client->Close();
  ASSERT_TRUE(game.StepUntil([&] { return game.main().navScreenManager->screenState != ScreenState::GAME; }));
  const ScreenState after = game.main().navScreenManager->screenState;
  auto& dialogs = *game.main().dialogsScreenManager;
  // Calls the hide directly with EXIT, the confirmed outcome, instead of tapping a button.
  dialogs.HideExitMultiplayerDialog(Core::Constants::ExitMultiplayerDialogOnHideAction::EXIT);
  ASSERT_TRUE(game.StepUntil([&] { return !dialogs.isShowing; }));
  // A late screen change needs time to happen before its absence means anything.
  game.StepSeconds(2);
  EXPECT_EQ(game.main().navScreenManager->screenState, after);
}

TEST(ExitMultiplayerDialog, ShowsItsTextsInEachLanguage) {
  MatchServerRig rig;
  MatchGame game(rig);
  EndTutorial(game.main());
  auto& dialogs = *game.main().dialogsScreenManager;
  // One match serves all three languages: each round closes the dialog with NONE, so the game goes
  // on underneath.
  auto peer = game.PlayWith();
  ASSERT_TRUE(game.StepUntil([&] { return game.main().navScreenManager->screenState == ScreenState::GAME; }));
  std::filesystem::create_directories(PictureFile("dialogs"));
  for (const char* lang : {"en", "es", "fr"}) {
    ChangeLanguage(game.main(), lang);
    dialogs.ShowExitMultiplayerDialog(CustomExitGameAction::NONE);
    ASSERT_TRUE(game.StepUntil([&] { return dialogs.exitMultiplayerDialog->isShowing; })) << lang;
    // The expected text is looked up with the loop's own language and not through Lang(). If the
    // language change had no effect, Lang() would return the old language on both sides and the
    // check would still pass.
    EXPECT_EQ(dialogs.exitMultiplayerDialog->TextOf("TitleText")->text,
              game.main().assetsManager->GetLangString("dialog-exitmultiplayer-title", lang));
    EXPECT_TRUE(game.game().harness().Screenshot(PictureFile(std::string("dialogs/exit-multiplayer-") + lang + ".png")));
    dialogs.HideExitMultiplayerDialog(Core::Constants::ExitMultiplayerDialogOnHideAction::NONE);
    ASSERT_TRUE(game.StepUntil([&] { return !dialogs.isShowing; })) << lang;
  }
}

TEST(PushGate, ADeclineEndsTheInvitationOnlyForTheInvitedFriendAndRoomOnTheMultiplayerScreen) {
  MatchServerRig rig;
  MatchGame game(rig);
  game.main().ToMultiplayerPlayFriendsScreen();
  game.mp().OnUserInitiateMatchInvite("friend-1", "Bob");
  // The room id is set some time after the invitation is made, and the pushes below need the real
  // one.
  ASSERT_TRUE(game.StepUntil([&] { return !game.mp().sentInviteRoomID.empty(); }));
  const std::string room = game.mp().sentInviteRoomID;
  // Delivers the data as a push with its first two fields blank, then steps two frames so the game
  // can act on it before the next check.
  auto deliver = [&](std::map<std::string, std::string> data) {
    game.game().services().messaging.DeliverMessage({"", "", std::move(data)});
    game.game().harness().Step(2);
  };
  // Four near misses, each wrong in one respect: another friend, another room, "Declined" for the
  // action, and no room id. They come before the matching push because that one ends the
  // connection they must leave standing.
  deliver({{"action", "Decline"}, {"roomid", room}, {"fbid", "friend-2"}});
  deliver({{"action", "Decline"}, {"roomid", "another-room"}, {"fbid", "friend-1"}});
  deliver({{"action", "Declined"}, {"roomid", room}, {"fbid", "friend-1"}});
  deliver({{"action", "Decline"}, {"fbid", "friend-1"}});
  EXPECT_TRUE(game.mp().CheckIfWebsocketActive());
  // The odd capitals show that the action is compared without regard to case, though as a whole
  // word, since "Declined" was ignored above.
  deliver({{"action", "dEcLiNe"}, {"roomid", room}, {"fbid", "friend-1"}});
  EXPECT_FALSE(game.mp().CheckIfWebsocketActive());
  // "Bob" is the name given when the invitation was made; the push itself carries only the
  // friend's id.
  EXPECT_EQ(game.panel().infoText, "Bob " + Lang(game, "screen-multiplayer-not-available"));
}

}  // namespace
}  // namespace Tessarine::Tests
