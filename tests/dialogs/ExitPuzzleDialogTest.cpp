// The exit-puzzle and exit-Infinity dialogs: keeping on leaves the puzzle running; leaving sends
// the mode's event (or loses the Infinity run) and goes where the mode or the side-menu entry
// leads. Driven by taps.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/SignOutDialog.h"
#include "dialogs/ExitInfinityDialog.h"
#include "dialogs/ExitPuzzleDialog.h"
#include "platform/ui/Image.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CustomExitGameAction;
using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Core::Constants::ScreenState;
using Params = std::vector<Platform::AnalyticsParameter>;

// Opens the dialog over a running stage of the category played in that mode.
void OpenOver(DialogsRig& rig, const Content::CategoryDef& def, GameMode mode, bool isDoubleRewards,
              CustomExitGameAction action) {
  // Each row starts as a progression stage, whatever mode it wants, and the mode and difficulty
  // are overwritten on the game screen afterwards. The overwrite waits for the slide to end so
  // that it lands on a stage that is already open. The helper returns void because the ASSERT
  // macros need that.
  rig.main().ToProgressionGameScreen(&def, false, 0, isDoubleRewards, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  rig.gameScreen().mode = mode;
  // Every row gets HARD here. The infinite row reads it back in its event, while the progression
  // rows must report the lap's difficulty instead, so a NORMAL there shows that this field was not
  // used.
  rig.gameScreen().difficulty = GameDifficulty::HARD;
  rig.dialogs().ShowExitPuzzleDialog(def, action);
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().exitPuzzleDialog));
}

// One rig serves all rows, so each row starts from the screen the one before it ended on. The
// side-menu rows use modes that send an event when the action is NONE, and expect none: an action
// overrides both the destination and the event.
TEST(ExitPuzzleDialog, ExitLeadsByModeAndActionWithTheModesEvent) {
  struct Case {
    const char* row;
    GameMode mode;
    // Picks the category's stage through the rig and comes back as "puzzle_number" in the
    // progression event.
    int storedLevel;
    // Stored as the category's reset flag before the dialog opens; it decides between "HARD" and
    // "NORMAL" in the progression event.
    bool isSecondLap;
    bool isDoubleRewards;
    CustomExitGameAction action;
    const char* event;  // "" for none
    ScreenState screen;
  };
  // With no action the mode decides where to go, and double rewards sends a progression stage to
  // the lobby. The first row is the only one that ends on the level map.
  const std::vector<Case> cases = {
      {"progression, second lap", GameMode::PROGRESSION, 40, true, false, CustomExitGameAction::NONE,
       "exit_progression_puzzle", ScreenState::LEVEL_MAP},
      {"progression, double rewards", GameMode::PROGRESSION, 8, false, true, CustomExitGameAction::NONE,
       "exit_progression_puzzle", ScreenState::LOBBY},
      {"infinite", GameMode::INFINITE, 8, false, false, CustomExitGameAction::NONE, "exit_infinite_puzzle",
       ScreenState::LOBBY},
      {"daily puzzle", GameMode::DAILY_PUZZLE, 8, false, false, CustomExitGameAction::NONE, "", ScreenState::LOBBY},
      {"free highlighters", GameMode::FREE_HIGHLIGHTERS, 8, false, false, CustomExitGameAction::NONE, "",
       ScreenState::LOBBY},
      {"side menu lobby", GameMode::PROGRESSION, 8, false, false, CustomExitGameAction::SHOW_LOBBY_SCREEN, "",
       ScreenState::LOBBY},
      {"side menu stats", GameMode::INFINITE, 8, false, false, CustomExitGameAction::SHOW_STATS_SCREEN, "",
       ScreenState::STATS},
  };
  DialogsRig rig;
  // A reference to the live record, which keeps growing over the rows, so its size is read anew at
  // each use.
  const auto& events = rig.game().services().analytics.recorded;
  for (const auto& c : cases) {
    const auto& def = rig.Category(c.storedLevel);
    // Written on every row, false as well as true, so that no row depends on the lap an earlier
    // one left under the same key.
    rig.retention().SetProgressionIsReset(def.key, c.isSecondLap, rig.lang());
    OpenOver(rig, def, c.mode, c.isDoubleRewards, c.action);
    // Taken after the stage and the dialog are up, so that whatever opening them recorded stays
    // out of this row's count.
    const size_t before = events.size();
    ASSERT_TRUE(rig.Tap("ExitPuzzleDialog/ExitPuzzleButton")) << c.row;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.row;
    // The dialog closes first and the screens slide after it; the screen state is read only once
    // both are over.
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.row;

    EXPECT_EQ(rig.main().navScreenManager->screenState, c.screen) << c.row;
    if (c.screen == ScreenState::LEVEL_MAP) {
      // Compares addresses: the level map must hold the very definition the stage was opened with,
      // not an equal copy.
      EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def) << c.row;
    }
    // These point into the live record and are used up before the rig steps again, so nothing
    // recorded later can disturb them.
    std::vector<const Platform::AnalyticsRecord*> exits;
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test. Other events recorded while leaving are ignored.
    for (size_t i = before; i < events.size(); ++i)
      if (events[i].name.rfind("exit_", 0) == 0) exits.push_back(&events[i]);
    // The field is a plain character pointer, so it is made a string to compare its text. A row
    // without an event has no parameters to check and ends here.
    if (std::string(c.event).empty()) {
      EXPECT_TRUE(exits.empty()) << c.row;
      continue;
    }
    ASSERT_EQ(exits.size(), 1u) << c.row;
    EXPECT_EQ(exits[0]->name, c.event) << c.row;
    // An infinite puzzle has no number to report; its event carries the category and the
    // difficulty held by the game screen.
    if (c.mode == GameMode::INFINITE) {
      // Comparing whole lists fixes the order and the number of the parameters too. The values are
      // variants, so the type must match as well, hence the explicit strings and the 64-bit
      // integer below.
      EXPECT_EQ(exits[0]->parameters,
                (Params{{"puzzle_category", def.key}, {"puzzle_infinity_difficulty", std::string("HARD")}}))
          << c.row;
    } else {
      // The first row expects 40 and "HARD", the double-rewards row 8 and "NORMAL", although the
      // game screen holds HARD in both.
      EXPECT_EQ(exits[0]->parameters,
                (Params{{"puzzle_number", int64_t{c.storedLevel}},
                        {"puzzle_category", def.key},
                        {"puzzle_difficulty", std::string(c.isSecondLap ? "HARD" : "NORMAL")}}))
          << c.row;
    }
  }
}

TEST(ExitPuzzleDialog, SideMenuDialogEntriesQueueTheirDialogThenShowIt) {
  // The second value is "Show" followed by the class name of the dialog expected to come up, which
  // is how the check below builds it.
  const std::vector<std::pair<CustomExitGameAction, std::string>> cases = {
      {CustomExitGameAction::SHOW_SIGN_IN_DIALOG, "ShowSignInDialog"},
      {CustomExitGameAction::SHOW_SIGN_OUT_DIALOG, "ShowSignOutDialog"},
      {CustomExitGameAction::SHOW_LANGUAGE_SELECT_DIALOG, "ShowLanguageSelectDialog"},
  };
  DialogsRig rig;
  for (const auto& [action, shown] : cases) {
    OpenOver(rig, rig.Category(8), GameMode::PROGRESSION, false, action);
    ASSERT_TRUE(rig.Tap("ExitPuzzleDialog/ExitPuzzleButton")) << shown;
    // The exit dialog goes; a queued dialog that is built then comes up in the lobby.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !rig.dialogs().exitPuzzleDialog->gameObject().activeSelf(); }, 120))
        << shown;
    // Gives the queue some frames to put its dialog up before the current dialog is read.
    rig.StepSeconds(0.2);
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY) << shown;
    // The queued dialog itself comes up.
    auto* up = rig.dialogs().currentDialog;
    // Ends the test before the pointer is followed if nothing came up.
    ASSERT_NE(up, nullptr) << shown;
    EXPECT_EQ("Show" + up->descriptor().className, shown);
    // Closed without an outcome, so that the next row starts with no dialog up.
    ASSERT_TRUE(rig.StepUntilShown(*up)) << shown;
    rig.dialogs().HideDialog(*up, {});
    ASSERT_TRUE(rig.StepUntilClosed()) << shown;
  }
}

// The side-menu action is set on purpose: it would lead to the lobby if either button followed it,
// so still being on the game screen proves that both drop it.
TEST(ExitPuzzleDialog, CrossAndKeepPlayingLeaveThePuzzleActive) {
  DialogsRig rig;
  const auto& def = rig.Category(8);
  for (const char* button : {"ExitButton", "KeepPlayingButton"}) {
    OpenOver(rig, def, GameMode::PROGRESSION, false, CustomExitGameAction::SHOW_LOBBY_SCREEN);
    // Counted once the dialog is up. The equality below rules out every kind of event, not only
    // the exit ones.
    const size_t eventsBefore = rig.game().services().analytics.recorded.size();
    const int vibrations = rig.Vibrations();
    ASSERT_TRUE(rig.Tap(std::string("ExitPuzzleDialog/") + button)) << button;
    EXPECT_EQ(rig.Vibrations(), vibrations + 1) << button;
    ASSERT_TRUE(rig.StepUntilClosed()) << button;
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME) << button;
    EXPECT_EQ(rig.gameScreen().categoryDef, &def) << button;
    EXPECT_TRUE(rig.gameScreen().isGameActive) << button;
    EXPECT_EQ(rig.game().services().analytics.recorded.size(), eventsBefore) << button;
  }
}

TEST(ExitPuzzleDialog, ShowsTheCategoryIconAndItsTextsInEachLanguage) {
  DialogsRig rig;
  const auto& def = rig.Category(8);
  OpenOver(rig, def, GameMode::PROGRESSION, false, CustomExitGameAction::NONE);
  auto* icon = rig.dialogs().exitPuzzleDialog->iconImage;
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->sprite, rig.main().assetsManager->GetCategoryIconSprite(def.key));
  rig.Picture("exit-puzzle");
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    // The dialog is already on screen when the language changes, so it is told directly to redo
    // its texts.
    rig.dialogs().exitPuzzleDialog->OnUpdateLanguage();
    rig.StepSeconds(0.05);
    rig.Picture(std::string("exit-puzzle-") + lang);
  }
}

TEST(ExitInfinityDialog, ConfirmLosesTheRunAndGoesWhereTheEntryLeadsTheCrossKeepsIt) {
  struct Case {
    const char* button;
    CustomExitGameAction action;
    ScreenState screen;
    // The run is 12 before each row: the cross must leave it at 12 and a confirmed exit must bring
    // it to 0.
    int runAfter;
  };
  const std::vector<Case> cases = {
      {"ExitButton", CustomExitGameAction::NONE, ScreenState::GAME, 12},
      {"ExitConfirmButton", CustomExitGameAction::NONE, ScreenState::LOBBY, 0},
      {"ExitConfirmButton", CustomExitGameAction::SHOW_LOBBY_SCREEN, ScreenState::LOBBY, 0},
      {"ExitConfirmButton", CustomExitGameAction::SHOW_STATS_SCREEN, ScreenState::STATS, 0},
      {"ExitConfirmButton", CustomExitGameAction::SHOW_SIGN_OUT_DIALOG, ScreenState::LOBBY, 0},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const auto& c : cases) {
    // Four rows share a button name, so the action's number is added to tell their failures apart.
    const std::string row = std::string(c.button) + " " + std::to_string(Core::Constants::ToInt(c.action));
    rig.main().ToProgressionGameScreen(&rig.Category(8), false, 0, false, false, false);
    // INFINITY_ is a different mode from the INFINITE one used above. As there, the stage starts
    // as progression and the mode is set over it.
    rig.gameScreen().mode = GameMode::INFINITY_;
    // Set again on every row, because a confirmed exit leaves 0 behind. Saving the 12 as well
    // means that a 0 found in the saved state later can only have been written by the exit.
    rig.retention().SetInfinityLevelNum(12);
    rig.retention().SaveLocalData();
    m.ShowExitInfinityDialog(c.action);
    ASSERT_TRUE(rig.StepUntilShown(*m.exitInfinityDialog)) << row;
    // The comparison goes through a string so that it is made on text and not on pointers.
    if (c.button == std::string("ExitButton") && c.action == CustomExitGameAction::NONE) rig.Picture("exit-infinity");
    ASSERT_TRUE(rig.Tap(std::string("ExitInfinityDialog/") + c.button)) << row;
    // This has to come before the wait for closing, which needs the queued dialog to be gone as
    // well.
    if (c.action == CustomExitGameAction::SHOW_SIGN_OUT_DIALOG) {
      // The queued sign-out dialog comes up in the lobby.
      ASSERT_TRUE(rig.StepUntilShown(*m.signOutDialog)) << row;
      m.HideDialog(*m.signOutDialog, {});
    }
    ASSERT_TRUE(rig.StepUntilClosed()) << row;
    EXPECT_EQ(rig.main().navScreenManager->screenState, c.screen) << row;
    // This reads the value in memory and the next check the saved one, where -1 stands in for a
    // missing key so that an absent value cannot pass as a lost run.
    EXPECT_EQ(rig.retention().GetInfinityLevelNum(), c.runAfter) << row;
    // Saved at once: the statistics screen saves nothing after it, and a restart keeps no lost run.
    EXPECT_EQ(rig.SavedState().value("infinityLevelNum", -1), c.runAfter) << row;
  }
  // Here the texts are redone while the dialog is hidden, and it is opened afterwards. It is
  // hidden again at the end so that the next language can open it afresh.
  for (const char* lang : {"es", "fr"}) {
    rig.retention().SetLangCode(lang);
    m.exitInfinityDialog->OnUpdateLanguage();
    m.ShowExitInfinityDialog(CustomExitGameAction::NONE);
    ASSERT_TRUE(rig.StepUntilShown(*m.exitInfinityDialog));
    rig.Picture(std::string("exit-infinity-") + lang);
    m.HideDialog(*m.exitInfinityDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
