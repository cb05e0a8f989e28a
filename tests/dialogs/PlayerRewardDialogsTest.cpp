// The daily reward and the highlighter dialogs: what each outcome credits, saves, refreshes and
// leads to, and the closes that a playing video refuses.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "dialogs/DailyRewardDialog.h"
#include "dialogs/EarnHighlighterDialog.h"
#include "dialogs/HighlighterOfferDialogs.h"
#include "platform/system/Random.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/HeaderInfoButton.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameMode;
using Core::Constants::HeaderInfoButtonType;
using Core::Constants::ScreenState;
using DialogsScreen::DailyRewardDialog;
using DialogsScreen::EarnHighlighterDialog;

// Tests that need a rewarded video build their rig with these options; the others use the default
// rig.
DialogsRigOptions VideosOn() {
  DialogsRigOptions o;
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  return o;
}

// Gives the ad at most 200 steps to become ready. Callers assert the result, so a video that never
// loads fails there and not at a later tap.
bool StepUntilVideoReady(DialogsRig& rig) {
  return rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200);
}

// Reads the text on screen and not the stored count, so a credit that was saved without refreshing
// the header is noticed.
std::string HeaderHighlighters(DialogsRig& rig) {
  return rig.main().navScreenManager->headerInfoButtonDict.at(HeaderInfoButtonType::HIGHLIGHTER)->text->text;
}

// Opens the gift at the given position with the random service answering amount.
void ChooseGift(DialogsRig& rig, int amount, const std::string& gift = "Gift2") {
  // The scripted service is a local object, so the scene may hold it only until this function
  // returns; the previous service is put back before that. The tap in between uses EXPECT and not
  // ASSERT, because an early return would skip the restore and leave a dangling pointer.
  Platform::ScriptedRandom scripted;
  scripted.Int(amount);
  auto& scene = rig.harness().scene();
  auto* engineRandom = scene.Service<Platform::Random>();
  scene.Provide<Platform::Random>(&scripted);
  EXPECT_TRUE(rig.Tap("DailyRewardDialog/GiftButtons/" + gift));
  scene.Provide<Platform::Random>(engineRandom);
  EXPECT_EQ(scripted.Remaining(), 0u) << "the gift draws from the game's random service";
}

// Each case opens a dialog, acts on it, waits for the close and then compares stored count, saved
// state and header against the count before. The action has to lead to a close, by a button or by
// a finished video.
TEST(PlayerRewardDialogs, EachOutcomeCreditsSavesAndRefreshesAsItsDialogSays) {
  struct Case {
    const char* name;
    const char* dialog;
    std::function<void(DialogsRig&)> open;
    std::function<void(DialogsRig&)> act;
    // The change made while the dialog is open, not the amount it announces. Showing three earned
    // highlighters credits nothing by itself; the video adds another 3, and closing without it
    // adds 0.
    int credited;
  };
  // The inner lambda captures the button path by value because it runs long after this call has
  // returned. An ASSERT inside it leaves only that lambda, so the case's later checks still run.
  auto video = [](const std::string& button) {
    return [button](DialogsRig& rig) {
      ASSERT_TRUE(StepUntilVideoReady(rig));
      ASSERT_TRUE(rig.Tap(button));
    };
  };
  auto tap = [](const std::string& button) { return [button](DialogsRig& rig) { ASSERT_TRUE(rig.Tap(button)); }; };
  const std::vector<Case> cases = {
      {"daily reward closed before a choice", "DailyRewardDialog", [](DialogsRig& r) { r.dialogs().ShowDailyRewardDialog(); },
       tap("DailyRewardDialog/ExitButton"), 0},
      {"daily reward closed after a choice", "DailyRewardDialog", [](DialogsRig& r) { r.dialogs().ShowDailyRewardDialog(); },
       [](DialogsRig& rig) {
         ChooseGift(rig, 4);
         // This tap lands but must not close the dialog, since the gift is still opening. The
         // second tap, after the wait, is the one that closes it.
         ASSERT_TRUE(rig.Tap("DailyRewardDialog/ExitButton"));
         EXPECT_TRUE(rig.dialogs().dailyRewardDialog->isShowing) << "busy until the doubling offer";
         rig.StepSeconds(1.6);
         ASSERT_TRUE(rig.Tap("DailyRewardDialog/ExitButton"));
       },
       4},
      {"daily reward doubled by a video", "DailyRewardDialog", [](DialogsRig& r) { r.dialogs().ShowDailyRewardDialog(); },
       [](DialogsRig& rig) {
         // A gift of 5 followed by a video gives 5 + 5 = 10 in total, with no exit tap needed.
         ChooseGift(rig, 5, "Gift1");
         rig.StepSeconds(1.6);
         ASSERT_TRUE(StepUntilVideoReady(rig));
         ASSERT_TRUE(rig.Tap("DailyRewardDialog/PostRewardElements/WatchAdButton"));
       },
       10},
      {"free hints by video", "FreeHintsDialog", [](DialogsRig& r) { r.dialogs().ShowFreeHintsDialog(); },
       video("FreeHintsDialog/WatchAdButton"), 3},
      {"free hints exited", "FreeHintsDialog", [](DialogsRig& r) { r.dialogs().ShowFreeHintsDialog(); },
       tap("FreeHintsDialog/ExitButton"), 0},
      {"out of highlighters by video", "OutOfHighlightsDialog",
       [](DialogsRig& r) { r.dialogs().ShowOutOfHighlightsDialog(); }, video("OutOfHighlightsDialog/WatchAdButton"), 1},
      {"out of highlighters exited", "OutOfHighlightsDialog",
       [](DialogsRig& r) { r.dialogs().ShowOutOfHighlightsDialog(); }, tap("OutOfHighlightsDialog/ExitButton"), 0},
      {"earned highlighters doubled", "EarnHighlighterDialog",
       [](DialogsRig& r) { r.dialogs().ShowEarnHighlighterDialog(3, true); }, video("EarnHighlighterDialog/WatchAdButton"), 3},
      {"earned highlighters without doubling", "EarnHighlighterDialog",
       [](DialogsRig& r) { r.dialogs().ShowEarnHighlighterDialog(2, false); }, tap("EarnHighlighterDialog/CloseButton"), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case keeps counts, the save and the day's reward from carrying over.
    DialogsRig rig(VideosOn());
    // Read before the dialog opens, so an unwanted credit on showing would also be caught.
    const int before = rig.retention().GetHighlighterCount();
    c.open(rig);
    auto* dialog = rig.dialogs().FindDialog(c.dialog);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    c.act(rig);
    ASSERT_TRUE(rig.StepUntilClosed());
    EXPECT_EQ(rig.retention().GetHighlighterCount(), before + c.credited);
    // The save is checked only where something was credited. The default of -1 makes a missing key
    // fail, as no expected count can equal it.
    if (c.credited > 0) {
      EXPECT_EQ(rig.SavedState().value("highlighterCount", -1), before + c.credited);
    }
    EXPECT_EQ(HeaderHighlighters(rig), std::to_string(before + c.credited));
    if (std::string(c.dialog) == "DailyRewardDialog") {
      EXPECT_FALSE(rig.retention().CheckIfCanShowDailyReward()) << "every close takes the day's reward";
      EXPECT_TRUE(rig.retention().GetIsFirstDailyRewardDone());
      EXPECT_EQ(rig.dialogs().dailyRewardDialog->rewardAmount, 0) << "cleared after the fade";
    }
  }
}

// Pins the sequence after a choice: the amount is set at once but transparent, other gifts are
// dead, and the offer arrives together with the end of the busy state.
TEST(DailyRewardDialog, OnlyOneGiftOpensAndItsAmountFadesInBeforeTheDoublingOffer) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().dailyRewardDialog;
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->giftButtons.size(), 3u);
  rig.dialogs().ShowDailyRewardDialog();
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.Picture("daily-reward-gifts");
  ChooseGift(rig, 3);
  // ChooseGift opens Gift2 unless told otherwise, which is index 1 here.
  auto* chosen = dialog->giftButtons[1];
  EXPECT_EQ(chosen->amountText->text, "3");
  EXPECT_EQ(chosen->animator->currentAnimation(), DialogsScreen::DailyRewardDialogGiftButton::OPEN_CLIP);
  EXPECT_FLOAT_EQ(chosen->amountText->color.a, 0);
  // A second gift does not react.
  ASSERT_TRUE(rig.Tap("DailyRewardDialog/GiftButtons/Gift3"));
  // The tap on Gift3 must leave the amount at 3 and that gift's own text hidden.
  EXPECT_EQ(dialog->rewardAmount, 3);
  EXPECT_FALSE(dialog->giftButtons[2]->amountText->gameObject().activeSelf());
  // The two waits bracket the offer: still absent at 1.2 seconds, present at 1.2 + 0.4 = 1.6. That
  // is why other tests step 1.6 seconds after choosing a gift.
  rig.StepSeconds(1.2);
  EXPECT_FALSE(dialog->postRewardElements->activeSelf());
  rig.StepSeconds(0.4);
  EXPECT_FLOAT_EQ(chosen->amountText->color.a, 1);
  EXPECT_TRUE(dialog->postRewardElements->activeSelf());
  EXPECT_FALSE(dialog->isBusy);
  rig.Picture("daily-reward-opened");
}

// The opened gift shows what it gave: the header's highlighter icon over the amount, in every
// language, with the doubling offer under it.
TEST(DailyRewardDialog, TheOpenedGiftShowsTheHeadersHighlighterIconOverItsAmount) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().dailyRewardDialog;
  ASSERT_NE(dialog, nullptr);
  // Answers null when the object, its image or its sprite is missing. The assertion on the
  // header's texture below is therefore essential: without it, two missing icons would compare as
  // equal.
  auto texture = [&](Platform::GameObject* o) {
    auto* image = o ? o->GetComponent<Platform::Image>() : nullptr;
    return image && image->sprite ? image->sprite->texture : nullptr;
  };
  const auto headerIcon = texture(rig.harness().scene().FindPath("CanvasUI/NavScreen/SafeArea/Header/InfoButtons/Highlighter/Icon"));
  ASSERT_NE(headerIcon, nullptr);
  for (const std::string lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    // The language changes while the dialog is hidden, so each round also shows it opening afresh
    // in that language.
    ChangeLanguage(rig.main(), lang);
    rig.dialogs().ShowDailyRewardDialog();
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    ChooseGift(rig, 4, "Gift3");
    rig.StepSeconds(1.6);
    auto* amount = dialog->giftButtons[2]->amountText;
    EXPECT_EQ(amount->text, "4");
    EXPECT_FLOAT_EQ(amount->color.a, 1);
    auto* icon = rig.Find("DailyRewardDialog/GiftButtons/Gift3/AmountText/Icon");
    ASSERT_TRUE(icon && icon->activeInHierarchy());
    EXPECT_EQ(texture(icon), headerIcon);
    // Compares centres, with a larger y being higher on the screen.
    EXPECT_GT(rig.harness().CentreOf(*icon).y, rig.harness().CentreOf(amount->gameObject()).y) << "the icon sits over the amount";
    EXPECT_TRUE(dialog->postRewardElements->activeSelf());
    rig.Picture("daily-reward-picked-" + lang);
    // Closes through the manager with the amount just won instead of tapping the exit. The close
    // has to finish before the next language reuses the same dialog.
    rig.dialogs().HideDailyRewardDialog(dialog->rewardAmount);
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

// Starts from a running progression game, closes the reward without choosing a gift, and checks
// that the game screen stays while its level is started again.
TEST(DailyRewardDialog, ClosingOnTheGameScreenStartsTheCategorysStoredLevelInPlace) {
  DialogsRig rig;
  const auto& def = rig.Category(6);
  rig.main().ToProgressionGameScreen(&def, false, 0, true, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  rig.gameScreen().progressionLevelNum = 0;  // what the new start must set again
  rig.dialogs().ShowDailyRewardDialog();
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().dailyRewardDialog));
  ASSERT_TRUE(rig.Tap("DailyRewardDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
  // The 0 written above can turn into 6 only if the close really started the level; without that
  // reset the old value could pass by itself.
  EXPECT_EQ(rig.gameScreen().progressionLevelNum, 6);
  EXPECT_FALSE(rig.gameScreen().isProgressionDoubleRewards) << "the level after it has no double rewards";
  EXPECT_TRUE(rig.gameScreen().isGameActive);
}

// Holds the video's answer back, presses every close the dialog has, and then lets the answer
// through. The dialog must outlast the presses and still pay out its reward.
TEST(PlayerRewardDialogs, ClosesAreRefusedWhileAVideoPlaysSoNoRewardReachesAClosedDialog) {
  struct Case {
    const char* dialog;
    std::function<void(DialogsRig&)> open;
    const char* watch;
    std::vector<const char*> closes;
    // The total for the case: a gift of 4 doubled gives 8, while the earned dialog opened with 2
    // credits just the 2 added by the video.
    int credited;
  };
  const std::vector<Case> cases = {
      {"DailyRewardDialog",
       [](DialogsRig& r) {
         r.dialogs().ShowDailyRewardDialog();
         // The gift can be tapped only once the dialog is up, so this case waits here, ahead of
         // the common wait in the loop.
         ASSERT_TRUE(r.StepUntilShown(*r.dialogs().dailyRewardDialog));
         ChooseGift(r, 4);
         r.StepSeconds(1.6);
       },
       "PostRewardElements/WatchAdButton", {"ExitButton"}, 8},
      {"FreeHintsDialog", [](DialogsRig& r) { r.dialogs().ShowFreeHintsDialog(); }, "WatchAdButton", {"ExitButton"}, 3},
      {"OutOfHighlightsDialog", [](DialogsRig& r) { r.dialogs().ShowOutOfHighlightsDialog(); }, "WatchAdButton",
       {"ExitButton"}, 1},
      {"EarnHighlighterDialog", [](DialogsRig& r) { r.dialogs().ShowEarnHighlighterDialog(2, true); }, "WatchAdButton",
       {"ExitButton", "CloseButton"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    DialogsRig rig(VideosOn());
    const int before = rig.retention().GetHighlighterCount();
    c.open(rig);
    auto* dialog = rig.dialogs().FindDialog(c.dialog);
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    ASSERT_TRUE(StepUntilVideoReady(rig));
    // Must come before the tap on the watch button, or the video could be answered before the
    // closes are tried.
    rig.videos().answers.Hold();
    ASSERT_TRUE(rig.Tap(std::string(c.dialog) + "/" + c.watch));
    ASSERT_TRUE(rig.main().adsManager->isShowingRewardedAd);
    // Taken after the watch tap, so that a vibration from that press is not counted. A refused
    // close should give no feedback at all, and the taps themselves still succeed because the
    // button is hit.
    const int vibrations = rig.Vibrations();
    for (const char* close : c.closes) {
      // The earned dialog's close button hides while the doubling is offered; press it anyway.
      rig.dialogs().FindDialog(c.dialog)->Element(close)->SetActive(true);
      ASSERT_TRUE(rig.Tap(std::string(c.dialog) + "/" + close));
    }
    EXPECT_EQ(rig.Vibrations(), vibrations);
    EXPECT_TRUE(dialog->isShowing);
    rig.videos().answers.Release();
    ASSERT_TRUE(rig.StepUntilClosed());
    // A few more steps after the close give a late or repeated credit the chance to show up in the
    // count.
    rig.harness().Step(5);
    EXPECT_EQ(rig.retention().GetHighlighterCount(), before + c.credited);
  }
}

// Shows the same dialog twice, first with the doubling offer and then without, so the second
// showing must undo what the first one set up.
TEST(EarnHighlighterDialog, TitleBalanceAndOfferFollowTheCountAndTheDoubling) {
  // The plural depends on the count: 1 gives "Highlighter", 3 gives "Highlighters".
  EXPECT_EQ(EarnHighlighterDialog::TitleText(1), "You Earned <color=#E84855>+1</color> Highlighter");
  EXPECT_EQ(EarnHighlighterDialog::TitleText(3), "You Earned <color=#E84855>+3</color> Highlighters");

  DialogsRig rig;
  auto* dialog = rig.dialogs().earnHighlighterDialog;
  ASSERT_NE(dialog, nullptr);
  rig.retention().SetHighlighterCount(9);  // the opener has already credited
  rig.dialogs().ShowEarnHighlighterDialog(3, true);
  // The balance reads 9 and not 9 + 3 = 12, because the dialog displays the stored count as it is.
  // The 3 appears only on the offer.
  EXPECT_EQ(dialog->TextOf("HighlighterCountBG/CountText")->text, "9");
  EXPECT_EQ(dialog->TextOf("WatchAdButton/HighlighterCount/CountBG/Text")->text, "3");
  EXPECT_EQ(dialog->TextOf("WatchAdButton")->text, "WATCH A VIDEO");
  EXPECT_FALSE(dialog->Element("CloseButton")->activeSelf());
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  // The scale is 0 when the slide-in ends and reaches 1 within the next 1.1 seconds, so the
  // picture below is taken after that wait.
  EXPECT_EQ(dialog->highlighter->localScale.x, 0) << "the picture waits for the slide-in";
  rig.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(dialog->highlighter->localScale.x, 1);
  rig.Picture("earn-highlighter-double");
  ASSERT_TRUE(rig.Tap("EarnHighlighterDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());

  rig.dialogs().ShowEarnHighlighterDialog(1, false);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  // Without doubling, the offer and its text are off and the close button takes their place, the
  // reverse of the first showing.
  EXPECT_FALSE(dialog->Element("WatchAdButton")->activeSelf());
  EXPECT_FALSE(dialog->Element("SubText")->activeSelf());
  EXPECT_TRUE(dialog->Element("CloseButton")->activeSelf());
  rig.StepSeconds(1.1);
  rig.Picture("earn-highlighter-close");
  // Neither showing credited anything: no video was watched, so the count is still the 9 set at
  // the start.
  EXPECT_EQ(rig.retention().GetHighlighterCount(), 9);
}

// The mode of the game behind the dialog decides where its close leads; from a free-highlighters
// game it is the lobby.
TEST(EarnHighlighterDialog, AfterAFreeHighlightersGameTheCloseGoesToTheLobby) {
  DialogsRig rig;
  rig.main().ToFreeHighlightersGameScreen();
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_EQ(rig.gameScreen().mode, GameMode::FREE_HIGHLIGHTERS);
  rig.dialogs().ShowEarnHighlighterDialog(3, true);
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().earnHighlighterDialog));
  ASSERT_TRUE(rig.Tap("EarnHighlighterDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // The dialog's close and the change of screen are separate movements, so both are waited for
  // before the screen state is read.
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

// Takes each offer's picture twice in one showing, before and after the video is ready, and fails
// only if a step in between does.
TEST(HighlighterOfferDialogs, PicturesOfBothOffersWithAndWithoutAVideo) {
  DialogsRig rig(VideosOn());
  for (const char* name : {"FreeHintsDialog", "OutOfHighlightsDialog"}) {
    auto* dialog = rig.dialogs().FindDialog(name);
    ASSERT_NE(dialog, nullptr);
    const bool isFree = std::string(name) == "FreeHintsDialog";
    isFree ? rig.dialogs().ShowFreeHintsDialog() : rig.dialogs().ShowOutOfHighlightsDialog();
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    // Taken as soon as the dialog is up, before any wait for the video.
    rig.Picture(std::string(isFree ? "free-hints" : "out-of-highlights") + "-no-video");
    ASSERT_TRUE(StepUntilVideoReady(rig));
    // One more step after the ad reports ready lets the dialog take up the change before the
    // second picture.
    rig.harness().Step();
    rig.Picture(std::string(isFree ? "free-hints" : "out-of-highlights") + "-video-ready");
    ASSERT_TRUE(rig.Tap(std::string(name) + "/ExitButton"));
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
