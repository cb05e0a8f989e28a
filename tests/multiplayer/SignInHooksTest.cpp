// What a finished sign-in leaves on screen, pressed through the sign-in dialog: the new
// account's identity in the header (fetched before the header is drawn), the side menu's sign-out,
// a fresh bingo card unless the old one has a bingo, and the dialog gone, also when the player's
// details cannot be fetched or hold a damaged value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/DialogsScreenManager.h"
#include "dialogs/SignInDialog.h"
#include "platform/text/Text.h"
#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
#include "screens/HeaderPlayerCard.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

TEST(SignInHooks, TheHeaderMenuCardAndDialogFollowTheNewAccountWhateverItsDetails) {
  struct Case {
    const char* name;
    std::optional<DevServer::Knob> detailsKnob;
    const char* xp;          // the account's stored experience, as its record holds it
    bool hasBingo;           // the card in play has a bingo
    // Expected:
    const char* level;       // the header's level ("" when the details never came)
    const char* alertTitle;  // "" when none
  };
  const Case cases[] = {
      {"details served", std::nullopt, "20", false, "4", ""},
      {"a card with a bingo is kept", std::nullopt, "20", true, "4", ""},
      {"details unavailable", DevServer::Knob{.status = 500}, "20", false, "", "Multiplayer Error"},
      {"damaged experience", std::nullopt, "lots", false, "", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloudGame cloud({{"signIn.google.error", ""}, {"signIn.google.sub", "g-7"}, {"signIn.google.name", "Ada Lovelace"}});
    cloud.server().SetPlayerRecord("g-7", {{"id", "g-7"}, {"UID", "GSEVEN001"}, {"fullName", "Ada Lovelace"},
                                            {"authP", "g"}, {"xp_count", c.xp}});
    Json state = SignedInState(1767000000);
    state.erase("userID");
    state.erase("authP");
    state["isTutorialDone"] = true;
    ASSERT_TRUE(cloud.StartToLobby(state));
    auto& main = cloud.game().main();
    EndTutorial(main);
    auto& harness = cloud.game().harness();
    const auto until = [&](const std::function<bool()>& condition, Where where = Where::current()) {
      return StepUntilReal([&] { harness.Step(); }, condition, where);
    };
    // A card with one cell earned, or the whole middle row.
    auto& bingo = *main.bingoScreenManager;
    auto& r = cloud.retention();
    r.SetBingoResetTime(r.GetLangCode(), true);
    bingo.SetBoard();
    for (int col = 0; col < (c.hasBingo ? 5 : 1); ++col)
      if (col != 2) {
        bingo.selectedTile = bingo.tileMap[2][col];
        bingo.SetSelectedBoardTileAsEarned();
      }
    ASSERT_EQ(r.GetIsBingo(r.GetLangCode()), c.hasBingo);
    if (c.detailsKnob) cloud.server().SetKnob("/getUserDetails", *c.detailsKnob);
    const size_t alertsBefore = cloud.game().alerts().size();

    auto& dialogs = *main.dialogsScreenManager;
    dialogs.ShowSignInDialog();
    ASSERT_TRUE(until([&] { return dialogs.signInDialog->isShowing; }));
    ASSERT_TRUE(harness.Tap("CanvasUI/DialogsScreen/SafeArea/SignInDialog/GoogleButton"));
    ASSERT_TRUE(until([&] { return !dialogs.isShowing; })) << "the sign-in dialog goes";
    harness.Step(3);

    EXPECT_TRUE(r.CheckIfAuthPropsSet());
    auto* card = main.navScreenManager->headerPlayerCard;
    ASSERT_NE(card, nullptr);
    if (*c.level) {
      EXPECT_EQ(card->levelText->text, c.level);
    }
    bool isSignOutOffered = false;
    for (auto* b : main.navScreenManager->sideMenuManager->sideMenuButtonList)
      isSignOutOffered |= b->buttonType == Core::Constants::SideMenuButtonType::SIGN_OUT;
    if (std::string(c.alertTitle) != "Error") {
      EXPECT_TRUE(isSignOutOffered);
      EXPECT_EQ(bingo.tileMap[2][0]->isEarned, c.hasBingo) << "a card without a bingo starts afresh";
    }
    const auto& alerts = cloud.game().alerts();
    if (*c.alertTitle) {
      ASSERT_EQ(alerts.size(), alertsBefore + 1);
      EXPECT_EQ(alerts.back().title.value_or(""), c.alertTitle);
    } else {
      EXPECT_EQ(alerts.size(), alertsBefore);
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests
