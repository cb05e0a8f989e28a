// The category-complete dialog: its texts, the share that keeps it open, and the close that
// locks a finished infinity run again before the lobby.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/ProgCompleteDialog.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameMode;
using Core::Constants::ScreenState;

constexpr const char* kStorePage = "https://store.example/tessarine";

// The address goes into the android entry of the setting, so the link that the share tests expect
// is the one read from there.
DialogsRigOptions WithStorePage(const std::string& address) {
  DialogsRigOptions o;
  o.settings = {{"appStore", Platform::Json{{"iPhone", ""}, {"android", address}}}};
  return o;
}

TEST(ProgCompleteDialog, NamesTheCompletedRunAndSharesTheStorePageAsOftenAsAsked) {
  DialogsRig rig(WithStorePage(kStorePage));
  auto& m = rig.dialogs();
  m.ShowProgCompleteDialog("Animals");
  ASSERT_TRUE(rig.StepUntilShown(*m.progCompleteDialog));
  EXPECT_EQ(m.progCompleteDialog->TextOf("CongratsText")->text, "Congratulations!");
  EXPECT_EQ(m.progCompleteDialog->TextOf("SubText")->text, "Animals progression complete!");
  rig.Picture("prog-complete");

  // Counted once the dialog is up, so that the sum further down covers the two taps on the button
  // and nothing before them.
  const int vibrations = rig.Vibrations();
  ASSERT_TRUE(rig.Tap("ProgCompleteDialog/ShareButton"));
  rig.StepSeconds(1);
  ASSERT_TRUE(rig.Tap("ProgCompleteDialog/ShareButton"));
  rig.StepSeconds(1);
  // The shared text is the greeting, a blank and the address run together, while the subject
  // checked below is the greeting without that blank. The vector holds the text twice because the
  // button must work again after the first share.
  const std::string expected = std::string("Come play Tessarine with me! ") + kStorePage;
  EXPECT_EQ(rig.harness().shares().shared, (std::vector<std::string>{expected, expected}));
  for (const auto& request : rig.harness().shares().requests) {
    EXPECT_EQ(request.subject, "Come play Tessarine with me!");
    EXPECT_EQ(request.url, kStorePage) << "the share carries the link";
  }
  EXPECT_EQ(rig.Vibrations(), vibrations + 2);
  EXPECT_TRUE(m.progCompleteDialog->isShowing) << "sharing leaves the dialog open";
}

TEST(ProgCompleteDialog, WithoutAStorePageTheSharedTextEndsWithTheBlank) {
  DialogsRig rig(WithStorePage(""));
  auto& m = rig.dialogs();
  m.ShowProgCompleteDialog("Animals");
  ASSERT_TRUE(rig.StepUntilShown(*m.progCompleteDialog));
  ASSERT_TRUE(rig.Tap("ProgCompleteDialog/ShareButton"));
  EXPECT_EQ(rig.harness().shares().shared, (std::vector<std::string>{"Come play Tessarine with me! "}));
}

TEST(ProgCompleteDialog, ClosingLocksAFinishedInfinityRunAndSavesItThenGoesToTheLobby) {
  struct Case {
    GameMode mode;
    const char* button;
    int infinityLevelAfter;
  };
  for (const Case c : {Case{GameMode::INFINITY_, "ExitButton", 0}, Case{GameMode::INFINITY_, "ReturnToLobbyButton", 0},
                       Case{GameMode::PROGRESSION, "ReturnToLobbyButton", 30}}) {
    const std::string row = std::string(c.button) + (c.mode == GameMode::INFINITY_ ? " infinity" : " category");
    DialogsRig rig;
    // Level 30 is stored and saved first, so the restart at the end can tell a saved lock from one
    // held only in memory: had the close not saved its 0, the second start would read 30 again.
    rig.retention().SetInfinityLevelNum(30);
    rig.retention().SaveLocalData();
    // The mode is set by hand and no run is played. Each row passes the same "INFINITY" name to
    // the dialog, so the differing results, 0 for the infinity rows and 30 for the category row,
    // must come from the mode on the game screen.
    rig.gameScreen().mode = c.mode;
    auto& m = rig.dialogs();
    m.ShowProgCompleteDialog("INFINITY");
    ASSERT_TRUE(rig.StepUntilShown(*m.progCompleteDialog)) << row;
    ASSERT_TRUE(rig.Tap(std::string("ProgCompleteDialog/") + c.button)) << row;
    ASSERT_TRUE(rig.StepUntilClosed()) << row;
    rig.StepSeconds(0.5);
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << row;
    EXPECT_EQ(rig.retention().GetInfinityLevelNum(), c.infinityLevelAfter) << row;

    rig.game().Start();  // the same data folder: what was saved comes back
    ASSERT_TRUE(rig.game().StepUntilLobby()) << row;
    EXPECT_EQ(rig.retention().GetInfinityLevelNum(), c.infinityLevelAfter) << row;
  }
}

}  // namespace
}  // namespace Tessarine::Tests
