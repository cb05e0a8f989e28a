// The challenge-complete, description and reset dialogs driven by taps: the completed records
// in turn with their rewards granted at the close, the video's double, the description by
// action, and the reset that draws a new set and opens the daily challenges again.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/ChallengeCompleteDialog.h"
#include "dialogs/ChallengeDescriptionDialog.h"
#include "dialogs/ChallengeResetDialog.h"
#include "dialogs/DailyChallengeDialog.h"
#include "dialogs/EarnHighlighterDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/DailyChallengeManager.h"
#include "screens/HeaderInfoButton.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::HeaderInfoButtonType;
using Platform::Json;

// One stored challenge; its slot is its place in the array. It is finished once the current count
// reaches the target, and rewarded only after its dialog has closed.
Json Record(int id, const char* action, int target, int current, bool isRewarded = false) {
  return Json{{"id", id}, {"action", action}, {"target_count", target}, {"current_count", current}, {"is_rewarded", isRewarded}};
}

// Slot 0 finished (common, 2 highlighters), slot 1 under way, slot 2 finished (legendary, 10).
std::vector<Json> TwoFinished() {
  // The slot under way, at 1 of 2, stands between the finished ones to show that it is passed
  // over. The rarity and reward are not in the record: they are looked up by the id.
  return {Record(1, "find_words", 25, 25), Record(12, "complete_medium", 2, 1), Record(36, "find_words", 150, 150)};
}

// One flag per slot, in slot order. A record without the flag counts as not rewarded.
std::vector<bool> Rewarded(const std::vector<Json>& records) {
  std::vector<bool> out;
  for (const Json& r : records) out.push_back(r.value("is_rewarded", false));
  return out;
}

// The raw text with its colour tag, so the expected strings must hold the tag as well.
std::string HeaderChallengeCount(DialogsRig& rig) {
  return rig.main().navScreenManager->headerInfoButtonDict.at(HeaderInfoButtonType::DAILY_CHALLENGE)->text->text;
}

// After a challenge's close the earned-highlighters dialog shows the count just granted; its
// exit grants nothing more.
void CloseEarnedHighlighters(DialogsRig& rig, int earnCount) {
  auto& m = rig.dialogs();
  ASSERT_TRUE(rig.StepUntilShown(*m.earnHighlighterDialog));
  EXPECT_EQ(m.earnHighlighterDialog->earnCount, earnCount);
  // Read while the dialog is still open, when the grant has already been made. The same count
  // after the exit shows that the dialog only reports the reward and does not pay it again.
  const int count = rig.retention().GetHighlighterCount();
  ASSERT_TRUE(rig.Tap("EarnHighlighterDialog/ExitButton"));
  // Waits for this dialog alone and not for all to be closed, because the next one in the queue
  // may open right after it.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !m.earnHighlighterDialog->isShowing; }, 120));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), count);
}

// For the tests whose dialogs offer a video; without this setting the rig has none to count on.
DialogsRigOptions WithVideos() {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  return o;
}

// Follows both finished slots through the queue: slot 2 pays 10, its highlighters dialog shows,
// then slot 0 pays 2 and does the same. The highlighters go 5, 15, 17 and the header 0, 1, 2 of 3,
// and each step is checked in the saved state or in memory before the next begins.
TEST(ChallengeCompleteDialog, CompletedSlotsShowLastFirstEachGrantedAtItsCloseAndFollowedByItsHighlighters) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& daily = *rig.main().dailyChallengeManager;
  rig.retention().SetChallengeArray(TwoFinished());
  rig.retention().SetHighlighterCount(5);
  // The array was set directly, so the header has to be told. It counts rewarded challenges, not
  // finished ones, and so starts at 0 although two are finished.
  rig.main().navScreenManager->UpdateHeaderInfoButtonCountTexts();
  EXPECT_EQ(HeaderChallengeCount(rig), "0 <color=#496B82>/</color> 3");

  rig.ReenterLobby();  // the scheduler opens the finished challenges
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  auto& dialog = *m.challengeCompleteDialog;
  EXPECT_EQ(dialog.challenge.slot, 2);
  EXPECT_EQ(dialog.TextOf("SubText")->text, "Find 150 words");
  EXPECT_EQ(dialog.TextOf("RewardBG/RewardText")->text, "Reward: <color=#FE3350>10</color> Highlighters");
  EXPECT_EQ(Rewarded(rig.retention().GetChallengeArray()), (std::vector<bool>{false, false, false}))
      << "marked only at the close";
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilShown(*m.earnHighlighterDialog));
  EXPECT_EQ(m.currentDialog, m.earnHighlighterDialog);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 15);
  EXPECT_EQ(Rewarded(rig.retention().GetChallengeArray()), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(HeaderChallengeCount(rig), "1 <color=#496B82>/</color> 3");
  // Read while the highlighters dialog is still open: the count and the flag must be stored
  // together at the challenge's close, or a kill at this point would lose the reward or pay it
  // twice.
  const Json saved = rig.SavedState();
  EXPECT_EQ(saved.value("highlighterCount", -1), 15);
  EXPECT_EQ(Rewarded(saved["challengeArray"].get<std::vector<Json>>()), (std::vector<bool>{false, false, true}));

  // The earned-highlighters dialog's close shows the next in the queue.
  ASSERT_EQ(m.pendingDialogList.size(), 1u);
  CloseEarnedHighlighters(rig, 10);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  EXPECT_EQ(dialog.challenge.slot, 0);
  EXPECT_EQ(dialog.rewardCount, 2);
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  CloseEarnedHighlighters(rig, 2);
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(m.currentDialog, nullptr);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 17);
  EXPECT_EQ(HeaderChallengeCount(rig), "2 <color=#496B82>/</color> 3");
  // Slot 1 is still unfinished, so nothing is left to pay.
  EXPECT_TRUE(daily.GetCompleteAndUnrewardedChallengeObjList().empty());
  EXPECT_EQ(rig.SavedState().value("highlighterCount", -1), 17);
}

// A video watched to its end doubles the 10 to 20 and closes the dialog by itself. One that fails
// or is closed early leaves the dialog open with its 10, which the exit then pays.
TEST(ChallengeCompleteDialog, TheVideoDoublesOnceAndAFailedOrShortVideoChangesNothing) {
  struct Case {
    Platform::RewardedAdEnd end;
    bool isClosed;
    int granted;
  };
  const std::vector<Case> cases = {{Platform::RewardedAdEnd::Rewarded, true, 20},
                                   {Platform::RewardedAdEnd::Failed, false, 10},
                                   {Platform::RewardedAdEnd::Closed, false, 10}};
  DialogsRig rig(WithVideos());
  auto& m = rig.dialogs();
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
  for (const Case& c : cases) {
    // All cases share one rig, so the records, the highlighters and the queue are set back each
    // time; a record marked by the case before would no longer be listed as finished.
    rig.retention().SetChallengeArray(TwoFinished());
    rig.retention().SetHighlighterCount(0);
    m.pendingDialogList.clear();
    rig.videos().videoEnd = c.end;
    // The list runs from the last slot to the first, so its front is slot 2 with the reward of 10.
    // Only that one is queued, which is why no dialog may be left at the end of the case.
    m.ShowChallengeCompletedDialogs({rig.main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList().front()});
    ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
    // The case before has used its video, so the next one has to become ready first.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
    ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/WatchAdButton"));
    rig.StepSeconds(0.6);
    EXPECT_EQ(m.challengeCompleteDialog->isShowing, !c.isClosed) << static_cast<int>(c.end);
    if (!c.isClosed) {
      EXPECT_EQ(m.challengeCompleteDialog->rewardCount, 10);
      ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
    }
    CloseEarnedHighlighters(rig, c.granted);
    ASSERT_TRUE(rig.StepUntilClosed());
    EXPECT_EQ(rig.retention().GetHighlighterCount(), c.granted) << static_cast<int>(c.end);
    EXPECT_EQ(m.currentDialog, nullptr);
  }
}

// The three records differ only in their id, so the badge can only come from the rarity the
// catalogue gives for it.
TEST(ChallengeCompleteDialog, TheBadgeOfTheRarityPlaysOnceTheSlideHasEnded) {
  DialogsRig rig(WithVideos());
  auto& m = rig.dialogs();
  struct Case {
    int id;
    const char* rarity;
  };
  for (const Case& c : std::vector<Case>{{1, "common"}, {25, "rare"}, {36, "legendary"}}) {
    rig.retention().SetChallengeArray({Record(c.id, "find_words", 1, 1)});
    m.ShowChallengeCompletedDialogs(rig.main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList());
    auto& dialog = *m.challengeCompleteDialog;
    // Two steps in, the dialog is still sliding; the badge must exist by then but stay hidden.
    rig.harness().Step(2);
    auto* badge = dialog.Badge(c.rarity);
    ASSERT_NE(badge, nullptr) << c.rarity;
    EXPECT_FALSE(badge->gameObject().activeSelf()) << c.rarity << ": hidden while sliding in";
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    // One step after the slide's end, which is when the badge must be visible and playing.
    rig.harness().Step();
    EXPECT_TRUE(badge->gameObject().activeSelf()) << c.rarity;
    EXPECT_EQ(badge->currentAnimation(), "animation") << c.rarity;
    rig.StepSeconds(0.6);
    rig.Picture(std::string("challenge-complete-") + c.rarity);
    m.HideDialog(dialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
    // Empties the queue, so that the next rarity's dialog is the first to show.
    m.pendingDialogList.clear();
  }
}

// The reward is paid at the close, so a dialog that never closes must leave no trace: after the
// restart both records are still listed and the count is still 3. Closing slot 2's dialog then
// pays once, 3 + 10 = 13, and slot 0 goes on waiting.
TEST(ChallengeCompleteDialog, AKillBeforeTheCloseLeavesTheRecordToBeGrantedOnceLater) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  rig.retention().SetChallengeArray(TwoFinished());
  rig.retention().SetHighlighterCount(3);
  rig.retention().SaveLocalData();
  m.ShowChallengeCompletedDialogs(rig.main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList());
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  rig.retention().SaveLocalData();  // any save in between keeps the record unrewarded
  // Stopping and starting the game with the dialog still open stands for the kill; what comes back
  // is what the last save held.
  rig.game().Stop();
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EndTutorial(rig.main());
  // The managers are asked for again after the restart, as the references taken before it belong
  // to the stopped game.
  auto& daily = *rig.main().dailyChallengeManager;
  ASSERT_EQ(daily.GetCompleteAndUnrewardedChallengeObjList().size(), 2u);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 3);
  auto& again = rig.dialogs();
  again.ShowChallengeCompletedDialogs(daily.GetCompleteAndUnrewardedChallengeObjList());
  ASSERT_TRUE(rig.StepUntilShown(*again.challengeCompleteDialog));
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  CloseEarnedHighlighters(rig, 10);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 13);
  EXPECT_EQ(daily.GetCompleteAndUnrewardedChallengeObjList().size(), 1u);
}

// The dialog pays what it showed, from what it took over when it opened, and not from the array as
// it is at the close. The mark, on the other hand, must not land on whatever record now sits in
// the slot.
TEST(ChallengeCompleteDialog, ASetReplacedWhileOpenStillGrantsTheShownRewardAndMarksNothingNew) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  rig.retention().SetChallengeArray(TwoFinished());
  rig.retention().SetHighlighterCount(0);
  m.ShowChallengeCompletedDialogs({rig.main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList().front()});
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  // None of the new records has the id of the shown challenge, 36, and none is finished.
  rig.retention().SetChallengeArray({Record(5, "complete_progression", 3, 0), Record(6, "complete_easy", 3, 0),
                                     Record(7, "complete_category", 2, 0)});
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  CloseEarnedHighlighters(rig, 10);
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 10);
  EXPECT_EQ(Rewarded(rig.retention().GetChallengeArray()), (std::vector<bool>{false, false, false}));
}

// Harder than the test above, since here both the id and the slot of the new record equal those of
// the shown challenge. They are not enough to decide the marking: the new record stands at 0 of
// 150, and marking it would take away a reward the player can still earn.
TEST(ChallengeCompleteDialog, ANewSetWithTheSameIdInTheSameSlotStaysUnrewardedAndPaysOnceFinished) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  auto& daily = *rig.main().dailyChallengeManager;
  rig.retention().SetChallengeArray(TwoFinished());
  rig.retention().SetHighlighterCount(0);
  m.ShowChallengeCompletedDialogs({daily.GetCompleteAndUnrewardedChallengeObjList().front()});
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  ASSERT_EQ(m.challengeCompleteDialog->challenge.slot, 2);
  // The midnight draw puts challenge 36 in slot 2 again, not yet begun.
  rig.retention().SetChallengeArray({Record(5, "complete_progression", 3, 0), Record(6, "complete_easy", 3, 0),
                                     Record(36, "find_words", 150, 0)});
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  CloseEarnedHighlighters(rig, 10);  // the shown dialog's grant still stands
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 10);
  EXPECT_EQ(Rewarded(rig.retention().GetChallengeArray()), (std::vector<bool>{false, false, false}));

  std::vector<Json> records = rig.retention().GetChallengeArray();
  // Finishes the new record by hand; it must now be listed and pay its own 10, which makes 20 with
  // the first.
  records[2]["current_count"] = 150;
  rig.retention().SetChallengeArray(records);
  const auto finished = daily.GetCompleteAndUnrewardedChallengeObjList();
  ASSERT_EQ(finished.size(), 1u) << "the new record can still pay";
  m.ShowChallengeCompletedDialogs(finished);
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  CloseEarnedHighlighters(rig, 10);
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 20);
  EXPECT_EQ(Rewarded(rig.retention().GetChallengeArray()), (std::vector<bool>{false, false, true}));
}

// The record counts as finished, 1 of 1, so it is listed and its dialog opens even though there is
// nothing to show. The text, icon and badges must stay empty, and the exit must still work so that
// the queue is not stuck.
TEST(ChallengeCompleteDialog, AnIdTheCatalogueLacksShowsNothingGrantsNothingAndReportsOnce) {
  DialogsRig rig;
  auto& m = rig.dialogs();
  rig.retention().SetChallengeArray({Record(9999, "find_words", 1, 1)});
  rig.retention().SetHighlighterCount(4);
  m.ShowChallengeCompletedDialogs(rig.main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList());
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeCompleteDialog));
  rig.harness().Step();
  auto& dialog = *m.challengeCompleteDialog;
  EXPECT_EQ(dialog.TextOf("SubText")->text, "");
  EXPECT_EQ(rig.Find("ChallengeCompleteDialog/Icon")->GetComponent<Platform::Image>()->sprite, nullptr);
  for (const char* rarity : {"common", "rare", "legendary"}) EXPECT_FALSE(dialog.Badge(rarity)->gameObject().activeSelf());
  ASSERT_TRUE(rig.Tap("ChallengeCompleteDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // A few steps for a highlighters dialog to turn up, if the close had queued one.
  rig.harness().Step(5);
  EXPECT_FALSE(m.isShowing) << "no earned-highlighters dialog for nothing earned";
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 4);
  int reports = 0;
  // Counts the reports that name the lookup. One is expected for the whole showing, however many
  // steps the dialog stayed open.
  for (const auto& r : rig.CrashReports()) reports += r.find("GetChallengeInfo") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

// ---- the description

TEST(ChallengeDescriptionDialog, TheDescriptionFollowsTheActionAndBothButtonsClose) {
  struct Case {
    const char* action;
    const char* key;  // "" for the empty text
  };
  // The three word actions share one text, and each of the next four has its own. The last three,
  // an unknown action among them, must give an empty text and still open a dialog that can be
  // closed.
  const std::vector<Case> cases = {
      {"starts_with", "dialog-challengedescription-desc1"}, {"ends_with", "dialog-challengedescription-desc1"},
      {"find_words", "dialog-challengedescription-desc1"},  {"complete_easy", "dialog-challengedescription-desc2"},
      {"complete_medium", "dialog-challengedescription-desc3"}, {"complete_hard", "dialog-challengedescription-desc4"},
      {"complete_progression", "dialog-challengedescription-desc5"}, {"complete_category", ""}, {"login", ""},
      {"no_such_action", ""},
  };
  DialogsRig rig;
  auto& m = rig.dialogs();
  int i = 0;
  for (const Case& c : cases) {
    // The action travels with the queued dialog as its argument, and the next line takes it from
    // the queue and shows it.
    m.AddToPendingDialogList(Core::Constants::DialogType::CHALLENGE_DESCRIPTION, {std::string(c.action)}, false, false);
    ASSERT_TRUE(m.CheckIfIsPendingDialogAndShow()) << c.action;
    ASSERT_TRUE(rig.StepUntilShown(*m.challengeDescriptionDialog)) << c.action;
    // Tests the first character of the key, so an empty key means that an empty text is expected
    // and no string is looked up.
    const std::string expected = *c.key ? rig.main().assetsManager->GetLangString(c.key, "en") : "";
    EXPECT_EQ(m.challengeDescriptionDialog->TextOf("DescriptionText")->text, expected) << c.action;
    if (std::string(c.action) == "complete_hard") rig.Picture("challenge-description");
    // Takes the buttons in turn: the counter is 1 on the first case, which is odd and taps OK, and
    // 2 on the second, which taps the cross. Ten cases give five taps of each.
    ASSERT_TRUE(rig.Tap(++i % 2 ? "ChallengeDescriptionDialog/OKButton" : "ChallengeDescriptionDialog/ExitButton"));
    ASSERT_TRUE(rig.StepUntilClosed()) << c.action;
  }
}

// ---- the reset

TEST(ChallengeResetDialog, ResetDrawsANewSetAndOpensTheDailyChallengesTheCrossDoesNothing) {
  DialogsRig rig(WithVideos());
  auto& m = rig.dialogs();
  const std::vector<Json> before = {Record(1, "find_words", 25, 25), Record(12, "complete_medium", 2, 1),
                                    Record(3, "starts_with", 5, 2)};
  rig.retention().SetChallengeArray(before);
  rig.retention().SetIsPendingChallengeSlotAnim(false);

  m.ShowChallengeResetDialog();
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeResetDialog));
  ASSERT_TRUE(rig.Tap("ChallengeResetDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // Time for the daily challenges to open if the cross had wrongly led on to them as the reset
  // does.
  rig.StepSeconds(0.2);
  EXPECT_FALSE(m.isShowing);
  EXPECT_EQ(rig.retention().GetChallengeArray(), before);

  // The first showing was direct; this one goes through the queue, so both ways of opening the
  // dialog are covered.
  m.AddToPendingDialogList(Core::Constants::DialogType::CHALLENGE_RESET, {}, true, false);
  ASSERT_TRUE(m.CheckIfIsPendingDialogAndShow());
  ASSERT_TRUE(rig.StepUntilShown(*m.challengeResetDialog));
  // Videos going away leave the reset button green and working.
  m.OnRAAvailabilityChanged(false);
  auto* reset = rig.Find("ChallengeResetDialog/ResetButton");
  EXPECT_TRUE(reset->GetComponent<Platform::Button>()->interactable);
  EXPECT_EQ(reset->GetComponent<Platform::Image>()->color, DialogsScreen::ChallengeResetDialog::RESET_GREEN);
  rig.Picture("challenge-reset");
  ASSERT_TRUE(rig.Tap("ChallengeResetDialog/ResetButton"));
  // Waits for the next dialog and not for all to be closed, because the reset leads straight on to
  // it.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.dailyChallengeDialog->isShowing; }, 120));
  const auto after = rig.retention().GetChallengeArray();
  // Sure to differ even if the draw repeats an id: the new counts are all 0, while the old ones
  // were 25, 1 and 2.
  EXPECT_NE(after, before);
  for (const Json& r : after) {
    // The fallbacks, -1 here and true below, are the wrong answers on purpose, so a record that
    // lacks either field fails the check.
    EXPECT_EQ(r.value("current_count", -1), 0);
    EXPECT_FALSE(r.value("is_rewarded", true));
  }
  EXPECT_FALSE(rig.retention().GetIsPendingChallengeSlotAnim()) << "the reveal has begun";
  // The new set must also count as current; were it expired already, it would be due for
  // replacement at once.
  EXPECT_FALSE(rig.retention().CheckIfChallengesExpired());
}

}  // namespace
}  // namespace Tessarine::Tests
