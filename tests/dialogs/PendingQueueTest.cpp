// The pending-dialog queue and the manager's two broadcasts to its dialogs.
#include <gtest/gtest.h>

#include <any>

#include "DialogsRig.h"
#include "dialogs/DeleteCloudProgDialog.h"
#include "dialogs/SignInDialog.h"
#include "dialogs/SignOutDialog.h"
#include "dialogs/ChallengeCompleteDialog.h"
#include "dialogs/ChallengeDescriptionDialog.h"
#include "dialogs/ChallengeResetDialog.h"
#include "dialogs/DailyChallengeDialog.h"
#include "dialogs/DailyRewardDialog.h"
#include "dialogs/DynAudDialog.h"
#include "dialogs/EarnHighlighterDialog.h"
#include "dialogs/EarnKeyDialog.h"
#include "dialogs/HighlighterOfferDialogs.h"
#include "dialogs/LanguageSelectDialog.h"
#include "dialogs/InfiniteChooseDifficultyDialog.h"
#include "dialogs/PickGameModeDialog.h"
#include "dialogs/ProgCompleteDialog.h"
#include "dialogs/ProgLoseDialog.h"
#include "dialogs/ProgResetDialog.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "dialogs/SettingsDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::DialogType;

// Reduces the queue to its types, front entry first, so that a single vector comparison checks
// both length and order.
std::vector<DialogType> Types(const DialogsScreen::DialogsScreenManager& m) {
  std::vector<DialogType> out;
  for (const auto& e : m.pendingDialogList) out.push_back(e.dialogType);
  return out;
}

// Each case runs its inserts from an empty queue and then compares two views of the result: which
// types wait in which order, and which parameter each entry carries. Nothing is shown here, so the
// entries stay in the queue to be read.
TEST(PendingQueue, InsertsKeepTheirPlaceAndDuplicatesOnlyWhenAllowed) {
  struct Add {
    DialogType type;
    int param;
    bool front, duplicates;
  };
  struct Case {
    const char* name;
    std::vector<Add> adds;
    std::vector<DialogType> order;
    std::vector<int> params;
  };
  // In the third case LANGUAGE_SELECT(1) and PROG_LOSE(2) are waiting when PROG_LOSE(3) asks for
  // the front. The expected result is still {1, 2}: the duplicate check covers the whole queue,
  // and a refused insert neither moves the waiting entry nor replaces its parameter.
  const std::vector<Case> cases = {
      {"front before a waiting entry",
       {{DialogType::SIGN_IN, 1, false, false}, {DialogType::PROG_RESET, 2, true, false}},
       {DialogType::PROG_RESET, DialogType::SIGN_IN},
       {2, 1}},
      {"second back insert of a queued type",
       {{DialogType::SIGN_IN, 1, false, false}, {DialogType::SIGN_IN, 2, false, false}},
       {DialogType::SIGN_IN},
       {1}},
      {"front insert blocked by the same type further back",
       {{DialogType::LANGUAGE_SELECT, 1, false, false},
        {DialogType::PROG_LOSE, 2, false, false},
        {DialogType::PROG_LOSE, 3, true, false}},
       {DialogType::LANGUAGE_SELECT, DialogType::PROG_LOSE},
       {1, 2}},
      {"duplicates allowed, each with its own record",
       {{DialogType::CHALLENGE_COMPLETE, 1, false, true}, {DialogType::CHALLENGE_COMPLETE, 2, false, true}},
       {DialogType::CHALLENGE_COMPLETE, DialogType::CHALLENGE_COMPLETE},
       {1, 2}},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const auto& c : cases) {
    // The rig is shared by all cases, so entries left from one would shift the order expected by
    // the next.
    m.pendingDialogList.clear();
    for (const auto& a : c.adds) m.AddToPendingDialogList(a.type, {a.param}, a.front, a.duplicates);
    EXPECT_EQ(Types(m), c.order) << c.name;
    std::vector<int> params;
    // The types alone cannot tell which of two equal inserts survived, but the parameters can: {1}
    // in the second case means the first one stayed. The cast must name int exactly, because
    // std::any_cast throws on any other type.
    for (const auto& e : m.pendingDialogList) params.push_back(std::any_cast<int>(e.paramsArray.at(0)));
    EXPECT_EQ(params, c.params) << c.name;
  }
}

// Takes one entry at a time through the whole cycle: queue it, show it, compare the current
// dialog, hide it and wait for the close. The parameter lists in the table double as a reference
// for what each type takes and in which order.
TEST(PendingQueue, EachTypeShowsWithItsParametersByPosition) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  // std::any remembers the exact type it was given, constness of the pointee included, so every
  // row that passes a category stores this same pointer-to-const type. For the same reason the
  // text rows build a std::string, since a bare literal would be stored as a const char*.
  const Content::CategoryDef* def = &rig.Category(4);
  struct Case {
    DialogType type;
    std::vector<std::any> params;
    DialogsScreen::Dialog* shown;
  };
  const std::vector<Case> cases = {
      {DialogType::CHALLENGE_COMPLETE, {Platform::Json{{"id", 1}}}, m.challengeCompleteDialog},
      {DialogType::CHALLENGE_DESCRIPTION, {std::string("find_words")}, m.challengeDescriptionDialog},
      {DialogType::CHALLENGE_RESET, {}, m.challengeResetDialog},
      {DialogType::DAILY_CHALLENGE, {}, m.dailyChallengeDialog},
      {DialogType::DAILY_REWARD, {}, m.dailyRewardDialog},
      {DialogType::DELETE_CLOUD_PROGRESS, {}, m.deleteCloudProgDialog},
      {DialogType::DYNAUD, {}, m.dynAudDialog},
      {DialogType::EARN_HIGHLIGHTER, {3}, m.earnHighlighterDialog},
      {DialogType::FREE_HINTS, {}, m.freeHintsDialog},
      {DialogType::LANGUAGE_SELECT, {}, m.languageSelectDialog},
      {DialogType::PROG_COMPLETE, {std::string("ANIMALS")}, m.progCompleteDialog},
      {DialogType::PROG_RESET, {def, true}, m.progResetDialog},
      {DialogType::SETTINGS, {}, m.settingsDialog},
      {DialogType::SIGN_IN, {}, m.signInDialog},
      {DialogType::SIGN_OUT, {}, m.signOutDialog},
      {DialogType::PICK_GAME_MODE, {def}, m.pickGameModeDialog},
      {DialogType::PROG_LOSE, {}, m.progLoseDialog},
      {DialogType::PROG_WIN, {def}, m.progWinDialog},
      {DialogType::PROG_WIN_EXTEND_TIME, {def}, m.progWinExtendTimeDialog},
      {DialogType::EARN_KEY, {1, true}, m.earnKeyDialog},
      {DialogType::INFINITE_CHOOSE_DIFFICULTY, {def, false}, m.infiniteChooseDifficultyDialog},
  };
  for (const auto& c : cases) {
    m.AddToPendingDialogList(c.type, c.params, false, false);
    EXPECT_TRUE(m.CheckIfIsPendingDialogAndShow()) << Core::Constants::ToInt(c.type);
    // Guards the dereferences below; the pointer was copied from the manager when the table was
    // built.
    ASSERT_NE(c.shown, nullptr) << Core::Constants::ToInt(c.type);
    EXPECT_EQ(m.currentDialog, c.shown) << Core::Constants::ToInt(c.type);
    // Both the opening and the closing are stepped to their end, so the next row starts with no
    // dialog on its way in or out.
    ASSERT_TRUE(rig.StepUntilShown(*c.shown));
    m.HideDialog(*c.shown, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
  // A parameter list that failed to read back would leave a report with this text, so its absence
  // over the whole run shows that every row was understood.
  for (const auto& report : rig.CrashReports()) EXPECT_EQ(report.find("pending dialog"), std::string::npos) << report;
  // The pick-game-mode dialog from the queue has no bingo letter.
  EXPECT_FALSE(m.pickGameModeDialog->isFromBingoScreen);
}

// Queues two unreadable entries ahead of a good one. A single call has to drop both, report each
// and still show the third, so a bad entry can't block those behind it.
TEST(PendingQueue, EntryThatDoesNotReadBackIsDroppedWithAReportAndTheNextShows) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  // Counted through the same filter as the later list; otherwise the number would not match the
  // entries to skip there.
  const auto atStart = WithoutDynAudReports(rig.CrashReports()).size();
  // PROG_WIN takes a category pointer, so a string has the right position but the wrong type.
  m.AddToPendingDialogList(DialogType::PROG_WIN, {std::string("animals")}, false, false);
  m.AddToPendingDialogList(DialogType::EARN_KEY, {1}, false, false);  // the second parameter is missing
  m.AddToPendingDialogList(DialogType::PROG_LOSE, {}, false, false);
  EXPECT_TRUE(m.CheckIfIsPendingDialogAndShow());
  EXPECT_EQ(m.currentDialog, m.progLoseDialog);
  EXPECT_TRUE(m.pendingDialogList.empty());
  auto reports = WithoutDynAudReports(rig.CrashReports());
  // Removes what was reported before the first insert, leaving just the reports caused by this
  // test.
  reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(atStart));
  ASSERT_EQ(reports.size(), 2u);
  // Reports come in queue order, PROG_WIN as 18 and then EARN_KEY as 8. The second search can't be
  // satisfied by the first report, because "type 18" does not contain "type 8".
  EXPECT_NE(reports[0].find("type 18"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("type 8"), std::string::npos) << reports[1];
  EXPECT_FALSE(m.CheckIfIsPendingDialogAndShow());
}

// Follows one button through three states of its dialog: hidden, fully shown and sliding out. Only
// the hidden one may ignore the broadcast.
TEST(DialogFanOuts, AvailabilityReachesASlidingOutDialogAndNoHiddenOne) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto* watch = m.progWinExtendTimeDialog->Element("WatchAdButton")->GetComponent<Platform::Button>();
  // The button has to start enabled, or the check after the ignored broadcast would prove nothing.
  ASSERT_TRUE(watch->interactable);
  m.OnRAAvailabilityChanged(false);  // hidden: untouched
  EXPECT_TRUE(watch->interactable);

  m.ShowProgWinExtendTimeDialog(rig.Category(8));
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinExtendTimeDialog));
  EXPECT_FALSE(watch->interactable);  // no video ready at the showing
  m.OnRAAvailabilityChanged(true);
  EXPECT_TRUE(watch->interactable);

  m.HideDialog(*m.progWinExtendTimeDialog, {});
  // Two steps leave the dialog partway through its slide-out. Waiting for the full close would
  // hide it, and the button would then keep the true set above.
  rig.harness().Step(2);
  m.OnRAAvailabilityChanged(false);
  EXPECT_FALSE(watch->interactable);
}

TEST(DialogFanOuts, LanguageChangeReachesAHiddenDialog) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  // The point of the test is a dialog that is not active, so it stops here if that precondition
  // fails.
  ASSERT_FALSE(m.progWinDialog->gameObject().activeSelf());
  // The code is stored before the broadcast, so that the dialogs find the new language when they
  // are told to update.
  rig.retention().SetLangCode("fr");
  m.OnUpdateLanguage();
  EXPECT_EQ(m.progWinDialog->TextOf("NextButton")->text,
            rig.main().assetsManager->GetLangString("dialog-progwin-next-stage", "fr"));
  EXPECT_EQ(m.progLoseDialog->TextOf("TitleText")->text,
            rig.main().assetsManager->GetLangString("dialog-proglose-title", "fr"));
}

// Walks the text table in each dialog's descriptor, checking that the element exists and that its
// key resolves in all three languages. This relies on GetLangString throwing for a missing key; a
// silent fallback would make the language half pass unnoticed.
TEST(DialogTexts, EveryKeyADialogNamesExistsInEveryLanguage) {
  DialogsRig rig;
  for (const char* name : {"PickGameModeDialog", "ProgContinueNoAdsDialog", "ProgLoseDialog", "ProgWinDialog",
                           "ProgWinExtendTimeDialog"}) {
    const auto* d = rig.dialogs().FindDialog(name);
    ASSERT_NE(d, nullptr) << name;
    for (const auto& [element, key] : d->descriptor().texts) {
      EXPECT_NE(d->TextOf(element), nullptr) << name << " " << element;
      for (const char* lang : {"en", "es", "fr"})
        EXPECT_NO_THROW(rig.main().assetsManager->GetLangString(key, lang)) << key << " " << lang;
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests
