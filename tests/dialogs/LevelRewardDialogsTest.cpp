// The level-end reward dialogs: the level reward with its panel, chests and multiply video, the
// earlier mode's chest, and the key; what each grants, once, and where each leads, by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <variant>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "dialogs/ProgCompleteDialog.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/ProgWinDialogLevelProgress.h"
#include "dialogs/ProgWinExtendTimeDialog.h"
#include "dialogs/ProgWinKeyRewardDialog.h"
#include "dialogs/ProgWinRewardDialog.h"
#include "dialogs/ProgWinRewardDialogReward.h"
#include "dialogs/ProgWinRewardOldDialog.h"
#include "gamescreen/HeaderClock.h"
#include "platform/text/Text.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NavScreenManager.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "services/AdsManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CurrencyType;
using Core::Constants::DialogType;
using Core::Constants::ScreenState;
using DialogsScreen::ProgWinRewardDialog;
using Platform::RewardedAdEnd;

// The numbers go as they are into the reward tables that Table writes, so each value has to match
// the code the reward configuration uses. NONE is 0, which is also what Table writes for any level
// it is not given.
enum Reward { NONE = 0, HIGHLIGHTER = 1, KEY = 2, PRESENT = 3, CHEST_ROOM = 4, CHEST_NORMAL = 5, CHEST_FANCY = 6, CHEST_INFINITY = 7 };

// A 30-level reward table with the given levels set.
std::string Table(const std::map<int, int>& rewards) {
  // Builds one comma-separated entry per level, level 1 first. With {{3, CHEST_NORMAL}} the text
  // begins "0,0,5,0" and goes on with zeros up to the thirtieth entry. A key outside 1 to 30 is
  // never looked up and so leaves no trace in the text.
  std::string out;
  for (int level = 1; level <= 30; ++level) {
    if (level > 1) out += ",";
    auto it = rewards.find(level);
    out += std::to_string(it == rewards.end() ? 0 : it->second);
  }
  return out;
}

// Every reward map of the first run holds prog, of the second run reset; the Infinity run holds
// infinity. Amounts are fixed and the factor is always 3, so that each case knows its count.
DialogsRigOptions RewardOptions(const std::map<int, int>& prog, const std::map<int, int>& reset = {},
                                const std::map<int, int>& infinity = {}) {
  // The optional maps default to empty, which gives tables of thirty zeros. A case that forgets to
  // pass a reset or Infinity map therefore finds no reward in that run, rather than the first
  // run's.
  DialogsRigOptions o;
  Platform::Json values = {
      {"enable_new_level_rewards", 1},
      {"infinity_level_rewards", Table(infinity)},
      {"prog_reward_highlighter_amount", "4,4"},
      {"prog_reward_present_amount", "2,2"},
      {"prog_reward_multiplier", "0,0,100,0,0"},
      {"chest_normal_highlighter_amount", "5,5"},
      {"chest_fancy_rewards", "100,0,0,0"},
      {"chest_fancy_present_amount", "6,6"},
  };
  // The same table goes under the plain key and under the four suffixed ones, so a case gets the
  // same reward whichever map is assigned to the category.
  for (const std::string suffix : {"", "_2", "_3", "_4", "_5"}) {
    values["prog_level_rewards" + suffix] = Table(prog);
    values["prog_reset_level_rewards" + suffix] = Table(reset);
  }
  o.remoteValues = values;
  return o;
}

// Takes the options by value and adds to the copy, so it can wrap RewardOptions directly. A
// setting makes a rewarded video available and a remote value sets the ads type; tests that tap a
// video button build their rig with both.
DialogsRigOptions WithVideos(DialogsRigOptions o) {
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  o.remoteValues["ads_type"] = 1;
  return o;
}

// Reads the stored balance, not the figure drawn on the screen. Only the three currencies that the
// cases grant are covered; any other reads as 0 both before and after a claim, so a new case with
// another currency needs its own branch here.
int Balance(DialogsRig& rig, CurrencyType currency) {
  auto& r = rig.retention();
  switch (currency) {
    case CurrencyType::HIGHLIGHTER: return r.GetHighlighterCount();
    case CurrencyType::KEY: return r.GetKeyCount();
    case CurrencyType::PRESENT: return r.GetPresentCount();
    default: return 0;
  }
}

// An object counts as active only when its parents are active too, so hiding a container hides
// what is in it. A path that finds nothing also reads as inactive, so an EXPECT_FALSE on a
// mistyped path would still pass.
bool Active(DialogsRig& rig, const std::string& path) {
  auto* o = rig.Find(path);
  return o && o->activeInHierarchy();
}

// Searches from the newest event back, so that in a rig which plays several claims the one just
// made is found. The result points into the recorder's own list and is null when no event has that
// name; callers read it at once, before more is recorded.
const Platform::AnalyticsRecord* LastEvent(DialogsRig& rig, const std::string& name) {
  const auto& events = rig.game().services().analytics.recorded;
  for (auto it = events.rbegin(); it != events.rend(); ++it)
    if (it->name == name) return &*it;
  return nullptr;
}

// Adds the comparison itself, which counts as 1 for a match and 0 otherwise. It is used where an
// event must have been sent exactly once, which LastEvent cannot tell.
int EventCount(DialogsRig& rig, const std::string& name) {
  int n = 0;
  for (const auto& e : rig.game().services().analytics.recorded) n += e.name == name;
  return n;
}

// The category at the stored level with its reward map assigned, as the game screen assigns it.
const Content::CategoryDef& RewardCategory(DialogsRig& rig, int storedLevel) {
  // The stored level is the next one to play, so the level just won is one less: 4 stored means
  // that level 3 was won. The level is set before the reward map is assigned, and the map is
  // assigned for the language in use at that moment.
  const auto& def = rig.Category(storedLevel);
  rig.retention().SetProgressionRewardMapID(def.key, rig.lang());
  return def;
}

// The player on the game screen of the category's stage, as the game screen opens the dialogs.
void PlaceOnGame(DialogsRig& rig, const Content::CategoryDef& def, bool isDoubleRewards) {
  // A game is reached from the lobby, the level map or the chest room, never from another game:
  // one left on screen would stay drawn under the new one.
  if (rig.main().navScreenManager->screenState == Core::Constants::ScreenState::GAME) {
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds());
  }
  // The double-rewards flag enters here, with the game, and not with the dialog:
  // ShowProgWinRewardDialog takes only the category and the Infinity flag. A case that wants
  // doubled amounts must therefore come through this function first.
  rig.main().ToProgressionGameScreen(&def, false, 0, isDoubleRewards, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
}

// The reward dialog of the level won at the stored level, slid in over its game screen.
const Content::CategoryDef& ShowReward(DialogsRig& rig, int storedLevel, bool isDoubleRewards) {
  // The order matters: level and reward map first, then the game screen with its double-rewards
  // flag, and the dialog last, since the dialog's reward depends on all of these.
  const auto& def = RewardCategory(rig, storedLevel);
  PlaceOnGame(rig, def, isDoubleRewards);
  rig.dialogs().ShowProgWinRewardDialog(&def, false);
  // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
  // that returns a reference. On a timeout the failure is recorded and the calling test goes on.
  EXPECT_TRUE(rig.StepUntilShown(*rig.dialogs().progWinRewardDialog));
  return def;
}

// Opens a chest (when there is one) and waits until the claim is offered.
void OpenIfChest(DialogsRig& rig, ProgWinRewardDialog& dialog) {
  // Rewards without a chest show no open button, so the helper returns and the same steps serve
  // both kinds. With a chest it waits until the dialog is no longer busy, because a claim made
  // during the opening would be refused.
  if (!Active(rig, "ProgWinRewardDialog/OpenChestButton")) return;
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/OpenChestButton"));
  // A timeout here ends only this helper, not the test that called it; the caller's own next tap
  // or check then shows the follow-on failure.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
}

// The placement of the last rewarded video watched to its end.
std::string VideoPlacement(DialogsRig& rig) {
  // The placement is read as the first parameter of the event and must be a string: std::get
  // throws if the variant holds anything else. With no such event, or one without parameters, the
  // result is empty and the caller's comparison fails.
  const auto* e = LastEvent(rig, "video_ad_view");
  return e && !e->parameters.empty() ? std::get<std::string>(e->parameters[0].second) : "";
}

bool StepUntilVideoReady(DialogsRig& rig) {
  // Steps frames until a rewarded video can be shown, up to 200 of them. It is called before each
  // tap on a video button, and again for a second video in the same rig.
  return rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200);
}

TEST(ProgWinRewardDialog, EachRewardAndLevelBandLeadsOnAsItsLevelSays) {
  // What the dialog does once the reward is claimed: it shows the level progress with a button
  // onward, offers extra time for the next level, or shows no further state and closes after a
  // short wait. In these cases levels 3 and 4 give the first, 5 and 29 the second, level 30 and
  // the Infinity run the third.
  enum class Band { PROGRESS, EXTRA_TIME, CLOSES_ITSELF };
  // Where the player stands when the dialog has gone. The two complete values share one dialog and
  // differ only in the title it names.
  enum class Leads { NEXT_LEVEL_IN_PLACE, LEVEL_MAP, LOBBY, CATEGORY_COMPLETE, INFINITY_LEVEL_MAP, INFINITY_COMPLETE };
  struct Case {
    const char* name;
    int stored;  // the stored next level (the Infinity run's state for an Infinity case)
    bool isInfinity;
    bool isDoubleRewards;
    CurrencyType currency;
    int amount;
    Band band;
    const char* button;  // the follow-up state's button
    Leads leads;
  };
  // Amounts are the whole grant for one claim. Level 5 pays 4 highlighters, and 8 in a double run,
  // while the key on level 4 stays 1 even when doubled. Replays count on past 30: stored 35 means
  // level 34 was won, which is level 4 of the second run and reads the reset table.
  const std::vector<Case> cases = {
      {"level 3, first normal chest", 4, false, false, CurrencyType::HIGHLIGHTER, 5, Band::PROGRESS, "NextLevelButton",
       Leads::NEXT_LEVEL_IN_PLACE},
      {"level 4, key", 5, false, false, CurrencyType::KEY, 1, Band::PROGRESS, "ExitGameButton", Leads::LEVEL_MAP},
      {"level 5, highlighters", 6, false, false, CurrencyType::HIGHLIGHTER, 4, Band::EXTRA_TIME,
       "ExitButtonContainer/ExitButton", Leads::NEXT_LEVEL_IN_PLACE},
      {"level 5, double run", 6, false, true, CurrencyType::HIGHLIGHTER, 8, Band::EXTRA_TIME,
       "ExitButtonContainer/ExitButton", Leads::NEXT_LEVEL_IN_PLACE},
      {"level 4, double run leaves to the lobby", 5, false, true, CurrencyType::KEY, 1, Band::PROGRESS, "ExitGameButton",
       Leads::LOBBY},
      {"level 29, presents", 30, false, false, CurrencyType::PRESENT, 2, Band::EXTRA_TIME,
       "ExitButtonContainer/ExitButton", Leads::NEXT_LEVEL_IN_PLACE},
      {"level 30, fancy chest", 31, false, false, CurrencyType::PRESENT, 6, Band::CLOSES_ITSELF, "",
       Leads::CATEGORY_COMPLETE},
      {"replay 34 counts as 4", 35, false, false, CurrencyType::HIGHLIGHTER, 4, Band::PROGRESS, "NextLevelButton",
       Leads::NEXT_LEVEL_IN_PLACE},
      {"replay 60 counts as 30", 61, false, false, CurrencyType::PRESENT, 2, Band::CLOSES_ITSELF, "",
       Leads::CATEGORY_COMPLETE},
      {"Infinity 7, first infinity chest", 8, true, false, CurrencyType::KEY, 1, Band::CLOSES_ITSELF, "",
       Leads::INFINITY_LEVEL_MAP},
      {"Infinity 30, highlighters", 31, true, false, CurrencyType::HIGHLIGHTER, 4, Band::CLOSES_ITSELF, "",
       Leads::INFINITY_COMPLETE},
  };
  // A few cases a rig: frames slow down as a rig plays on, and a fresh one is quicker.
  constexpr size_t kCasesPerRig = 4;
  // Eleven cases make rigs of four, four and three. Cases in one group share stored state, so
  // their order within the group matters, as with the reset flag below.
  for (size_t first = 0; first < cases.size(); first += kCasesPerRig) {
    DialogsRig rig(RewardOptions({{3, CHEST_NORMAL}, {4, KEY}, {5, HIGHLIGHTER}, {29, PRESENT}, {30, CHEST_FANCY}},
                                 {{4, HIGHLIGHTER}, {30, PRESENT}}, {{7, CHEST_INFINITY}, {30, HIGHLIGHTER}}));
    auto& m = rig.dialogs();
    auto& dialog = *m.progWinRewardDialog;
    auto& game = rig.gameScreen();
    rig.retention().SetIsFirstFancyChestRewardDone(true);  // the fancy chest draws by its shares
    for (size_t i = first; i < std::min(cases.size(), first + kCasesPerRig); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.name);
      // An Infinity case passes no category to the dialog, but the game screen still needs one to
      // be placed on, so the category at level 1 stands in there.
      const auto& def = RewardCategory(rig, c.isInfinity ? 1 : c.stored);
      // Above 31 the level belongs to the second run; 31 itself is still level 30 of the first,
      // just won. Nothing clears the flag again, which works because no first-run case follows a
      // replay within the same group of four.
      if (c.stored > 31 && !c.isInfinity) rig.retention().SetProgressionIsReset(def.key, true, rig.lang());
      if (c.isInfinity) rig.retention().SetInfinityLevelNum(c.stored);
      PlaceOnGame(rig, def, c.isDoubleRewards);
      // Earlier cases in this rig have already paid into the balances, so the claim is measured as
      // a difference and not as a total.
      const int before = Balance(rig, c.currency);
      m.ShowProgWinRewardDialog(c.isInfinity ? nullptr : &def, c.isInfinity);
      ASSERT_TRUE(rig.StepUntilShown(dialog));
      OpenIfChest(rig, dialog);
      ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
      EXPECT_EQ(Balance(rig, c.currency), before + c.amount);

      if (c.band == Band::CLOSES_ITSELF) {
        // Half a second lies inside the wait, so a dialog that closed straight after the claim
        // would fail here, and one that never closed would fail at the next step.
        rig.StepSeconds(0.5);
        EXPECT_TRUE(dialog.isShowing) << "it waits 0.9 s";
        ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.gameObject().activeSelf(); }, 120));
      } else {
        ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
        EXPECT_FALSE(Active(rig, "ProgWinRewardDialog/Reward"));
        EXPECT_TRUE(Active(rig, "ProgWinRewardDialog/ProgRewardProgressBar"));
        // The two follow-up states share the progress bar but no other element listed here. Both
        // lists are checked in both cases, the other state's elements being expected inactive, so
        // leftovers from the wrong state are caught as well as missing parts.
        const bool isProgress = c.band == Band::PROGRESS;
        for (const char* e : {"LevelProgress", "NextLevelButton", "ExitGameButton"})
          EXPECT_EQ(Active(rig, std::string("ProgWinRewardDialog/") + e), isProgress) << e;
        for (const char* e : {"Hourglass", "WatchAdExtendTimeButton", "ExitButtonContainer/ExitButton", "SubText"})
          EXPECT_EQ(Active(rig, std::string("ProgWinRewardDialog/") + e), !isProgress) << e;
        if (isProgress) {
          // The bar ends at the won level's share of its run of 30. Stored 4 gives 3 / 30 = 0.1,
          // and stored 35 gives 34 % 30 = 4, so about 0.133. Level 30 would come out as 0, but it
          // never reaches this branch, since the dialog closes itself there.
          EXPECT_NEAR(dialog.levelProgress->endProgressPerc, (c.stored - 1) % 30 / 30.0f, 1e-5);
        } else {
          EXPECT_EQ(dialog.subText->text, ProgWinRewardDialog::MORE_TIME_TEXT);
        }
        ASSERT_TRUE(rig.Tap(std::string("ProgWinRewardDialog/") + c.button));
        ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.gameObject().activeSelf(); }, 60));
      }
      ASSERT_TRUE(rig.StepUntilSlideEnds());
      const ScreenState state = rig.main().navScreenManager->screenState;
      switch (c.leads) {
        case Leads::NEXT_LEVEL_IN_PLACE:
          EXPECT_EQ(state, ScreenState::GAME);
          // Compares addresses: the next level must be played in the very category that was won.
          // The double-rewards flag checked below must carry over as well, or the run would lose
          // its doubling after one level.
          EXPECT_EQ(game.categoryDef, &def);
          EXPECT_TRUE(game.isGameActive);
          EXPECT_EQ(game.isProgressionDoubleRewards, c.isDoubleRewards);
          break;
        case Leads::LEVEL_MAP:
          EXPECT_EQ(state, ScreenState::LEVEL_MAP);
          EXPECT_EQ(rig.main().levelMapScreenManager->categoryDef, &def);
          break;
        case Leads::LOBBY: EXPECT_EQ(state, ScreenState::LOBBY); break;
        case Leads::INFINITY_LEVEL_MAP:
          EXPECT_EQ(state, ScreenState::LEVEL_MAP);
          EXPECT_TRUE(rig.main().levelMapScreenManager->isInfinityGame);
          break;
        case Leads::CATEGORY_COMPLETE:
        case Leads::INFINITY_COMPLETE:
          // This dialog opens on its own after the reward dialog has closed. The test hides it
          // again itself, so that the next case starts with no dialog open.
          ASSERT_EQ(m.currentDialog, m.progCompleteDialog);
          EXPECT_EQ(m.progCompleteDialog->TextOf("SubText")->text,
                    (c.leads == Leads::INFINITY_COMPLETE ? std::string("INFINITY") : def.title) + " progression complete!");
          ASSERT_TRUE(rig.StepUntilShown(*m.progCompleteDialog));
          m.HideDialog(*m.progCompleteDialog, {});
          break;
      }
      ASSERT_TRUE(rig.StepUntilClosed());
      rig.StepSeconds(0.1);
      // Puts the stored Infinity number back to 0, so that it does not carry over into a later
      // case of the same rig.
      if (c.isInfinity) rig.retention().SetInfinityLevelNum(0);
    }
  }
}

TEST(ProgWinRewardDialog, WatchedVideoMultipliesOnceAndTheButtonIsGone) {
  DialogsRig rig(WithVideos(RewardOptions({{3, HIGHLIGHTER}, {5, PRESENT}})));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  // The video is made ready before the dialog opens, so the multiply button has something to play
  // when it is tapped.
  ASSERT_TRUE(StepUntilVideoReady(rig));
  ShowReward(rig, 4, true);
  EXPECT_EQ(dialog.subText->text, "Triple your reward?");
  EXPECT_EQ(dialog.reward->countBoxText->text, "8");  // 4, doubled by the run
  ASSERT_NE(LastEvent(rig, "multiply_3x"), nullptr);
  rig.Picture("prog-win-reward-factor");

  // The outcome is set before the tap, since it decides how the video that the tap starts will
  // end.
  rig.videos().videoEnd = RewardedAdEnd::Rewarded;
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/WatchAdMultiplyCurrencyButton"));
  // Both conditions are needed: the multiplied flag shows that the video's result has arrived, and
  // the cleared busy flag that the dialog takes taps again. Busy alone could still be false before
  // the video has done anything.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialog.reward->isRewardMultiplied && !dialog.isBusy; }, 240));
  EXPECT_EQ(VideoPlacement(rig), "3X_REWARD");
  // 4 from the table, doubled by the run to 8 and tripled by the video to 24. The factor applies
  // to the doubled amount, not to the table's.
  EXPECT_EQ(dialog.reward->countBoxText->text, "24");
  EXPECT_FALSE(Active(rig, "ProgWinRewardDialog/WatchAdMultiplyCurrencyButton"));
  EXPECT_TRUE(Active(rig, "ProgWinRewardDialog/ClaimButton"));
  EXPECT_TRUE(rig.gameScreen().isWatchedRewardedAd);
  const auto* multiplied = LastEvent(rig, "reward_multiplied");
  ASSERT_NE(multiplied, nullptr);
  // The whole list is compared, so names, order and value types all count: the amount must be
  // recorded as int64_t and the words as std::string.
  EXPECT_EQ(multiplied->parameters, (std::vector<Platform::AnalyticsParameter>{{"reward_type", std::string("highlighter")},
                                                                             {"chest_type", std::string("none")},
                                                                             {"reward_amount_after", int64_t{24}},
                                                                             {"multiply_amount", std::string("3x")}}));
  EXPECT_EQ(EventCount(rig, "multiply_3x_clicked"), 1);
  rig.Picture("prog-win-reward-multiplied");

  // Read after the multiplying, so that the full 24 must come from the claim itself.
  const int before = rig.retention().GetHighlighterCount();
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), before + 24);
  EXPECT_EQ(LastEvent(rig, "reward_claimed")->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"reward_type", std::string("highlighter")},
                                                       {"reward_amount", int64_t{24}},
                                                       {"multiplied", std::string("yes")}}));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
  rig.StepSeconds(1);
  rig.Picture("prog-win-reward-level-progress");
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/NextLevelButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
}

TEST(ProgWinRewardDialog, FailedVideoRestoresThePromptAndTheClaimPaysUnmultiplied) {
  // Level 5 pays 2 presents. With a factor of 3 a claim of 6 would show that the failed video had
  // multiplied after all.
  DialogsRig rig(WithVideos(RewardOptions({{5, PRESENT}})));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  ASSERT_TRUE(StepUntilVideoReady(rig));
  const auto& def = ShowReward(rig, 6, false);
  // A video that fails must leave the dialog as it was before the tap: the prompt back, the claim
  // button there and the reward not multiplied.
  rig.videos().videoEnd = RewardedAdEnd::Failed;
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/WatchAdMultiplyCurrencyButton"));
  rig.StepSeconds(0.5);
  EXPECT_EQ(dialog.subText->text, "Triple your reward?");
  EXPECT_TRUE(Active(rig, "ProgWinRewardDialog/ClaimButton"));
  EXPECT_FALSE(dialog.reward->isRewardMultiplied);
  const int before = rig.retention().GetPresentCount();
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetPresentCount(), before + 2);
  // The last parameter of the claim event says whether a video multiplied the amount, so only that
  // one is compared here.
  EXPECT_EQ(LastEvent(rig, "reward_claimed")->parameters.back(), (Platform::AnalyticsParameter{"multiplied", std::string("no")}));

  // The extra-time offer; a watched video starts the next level with 30 more seconds.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
  rig.StepSeconds(0.5);
  rig.Picture("prog-win-reward-extra-time");
  // One video has already been asked for in this rig, so readiness is awaited again, and the
  // outcome is changed from failed to rewarded before the next tap.
  ASSERT_TRUE(StepUntilVideoReady(rig));
  rig.videos().videoEnd = RewardedAdEnd::Rewarded;
  // The count of extensions is kept per category and language and is compared as a difference, so
  // that it need not start at 0.
  const int extended = rig.retention().GetProgressionExtendTimeCount(def.key, rig.lang());
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/WatchAdExtendTimeButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(VideoPlacement(rig), "MORE_TIME_BEFORE");
  EXPECT_EQ(rig.retention().GetProgressionExtendTimeCount(def.key, rig.lang()), extended + 1);
  EXPECT_TRUE(rig.gameScreen().isGameActive);
}

// The extra-time offer after the claim on level 6: closed, level 7 starts with its own time; the
// video watched, with 30 seconds more on its clock, flashed at its first running frame.
TEST(ProgWinRewardDialog, TheExtraTimeVideoGivesTheNextLevelThirtySecondsMore) {
  // The closed pass must run first: it stores the next level's own extra seconds, and the watched
  // pass is measured against them. If the first pass left 10, the second would have to show 40, in
  // the field and in the clock's text alike.
  int closedSeconds = -1;
  for (const bool isWatched : {false, true}) {
    SCOPED_TRACE(isWatched ? "watched" : "closed");
    // Each pass gets a fresh rig, so both start from the same stored level and differ only in the
    // button tapped.
    DialogsRig rig(WithVideos(RewardOptions({{6, PRESENT}})));
    auto& dialog = *rig.dialogs().progWinRewardDialog;
    ASSERT_TRUE(StepUntilVideoReady(rig));
    ShowReward(rig, 7, false);
    ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
    rig.StepSeconds(0.5);
    ASSERT_TRUE(StepUntilVideoReady(rig));
    ASSERT_TRUE(rig.Tap(isWatched ? "ProgWinRewardDialog/WatchAdExtendTimeButton" : "ProgWinRewardDialog/ExitButtonContainer/ExitButton"));
    ASSERT_TRUE(rig.StepUntilClosed());
    auto& game = rig.gameScreen();
    ASSERT_TRUE(game.isGameActive);
    // The stored level was 7 with level 6 just won, so the game now running is level 7 in both
    // passes.
    EXPECT_EQ(game.progressionLevelNum, 7);
    if (!isWatched) {
      closedSeconds = game.clockExtraSeconds;
      continue;
    }
    EXPECT_EQ(game.clockExtraSeconds, closedSeconds + 30);
    auto& clock = *rig.main().navScreenManager->headerClock;
    // The extra-time text appears only when the level's clock starts running, so the test steps up
    // to 60 frames for it before reading the text.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return clock.extraTimeText->gameObject().activeSelf(); }, 60));
    EXPECT_EQ(clock.extraTimeText->text, "+" + GameScreen::HeaderClock::SecondsToTimeString(closedSeconds + 30));
  }
}

TEST(ProgWinRewardDialog, BusyStepsRefuseEveryTapAndGrantOnce) {
  DialogsRig rig(RewardOptions({{3, CHEST_NORMAL}, {30, HIGHLIGHTER}}));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  const auto& def = ShowReward(rig, 4, false);
  EXPECT_EQ(dialog.TextOf("OpenChestButton/Label")->text, "Open Chest");
  rig.Picture("prog-win-reward-chest-closed");
  // A tap on the chest itself opens it; a second one while it opens is refused.
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/Reward/Chest/ChestNormal"));
  // The busy flag is up as soon as the first tap is taken. While it is, the dialog also refuses
  // clicks on the bingo button bar.
  EXPECT_TRUE(dialog.isBusy);
  EXPECT_FALSE(dialog.CheckIfBingoButtonBarClickAllowed());
  rig.StepSeconds(0.2);
  // The vibration count shows whether a click was acted on. Calling the handler directly skips the
  // screen's own hit test, so the refusal has to come from the dialog and not from a button that
  // is hidden or covered.
  const int vibrations = rig.Vibrations();
  dialog.OnOpenChestButtonClicked();
  EXPECT_EQ(rig.Vibrations(), vibrations);
  EXPECT_EQ(EventCount(rig, "normal_chest_opened"), 1);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
  EXPECT_TRUE(dialog.reward->chestNormal->IsComplete());
  rig.StepSeconds(0.5);
  rig.Picture("prog-win-reward-chest-opened");
  // The flag for the first normal chest is already set by the opening, before anything has been
  // claimed.
  EXPECT_TRUE(rig.retention().GetIsFirstNormalChestRewardDone());

  const int before = rig.retention().GetHighlighterCount();
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  dialog.OnClaimButtonClicked();  // a second claim, as a late tap would
  // The second call comes before any further frame is stepped by the test, and the balance still
  // rises by 5, not 10.
  EXPECT_EQ(rig.retention().GetHighlighterCount(), before + 5);
  EXPECT_EQ(LastEvent(rig, "chest_reward_claimed")->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"chest_type", std::string("normal")},
                                                       {"reward_type", std::string("highlighter")},
                                                       {"reward_amount", int64_t{5}},
                                                       {"multiplied", std::string("no")}}));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/NextLevelButton"));
  ASSERT_TRUE(rig.StepUntilClosed());

  // Level 30: claim taps during the 0.9 s wait grant nothing more.
  RewardCategory(rig, 31);
  m.ShowProgWinRewardDialog(&def, false);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  // Here the second claim comes later, during the closing wait, and again only one grant of 4 may
  // arrive. The dialog must still lead on to the category's complete dialog afterwards.
  const int atThirty = rig.retention().GetHighlighterCount();
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  rig.StepSeconds(0.3);
  dialog.OnClaimButtonClicked();
  EXPECT_EQ(rig.retention().GetHighlighterCount(), atThirty + 4);
  EXPECT_EQ(rig.main().rewardsPopUpOverlayManager->flownCurrencies.back(), CurrencyType::HIGHLIGHTER);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.currentDialog == m.progCompleteDialog; }, 120));
}

TEST(ProgWinRewardDialog, EmptyChestGrantsNothingAndStillLeadsOn) {
  DialogsRigOptions o = RewardOptions({{3, CHEST_NORMAL}});
  // All four shares are 0, so the draw has nothing to give. The flag for the first normal chest is
  // set below so that the draw goes by these shares; the first chest is handled apart from them.
  o.remoteValues["chest_normal_rewards"] = "0,0,0,0";
  DialogsRig rig(o);
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  rig.retention().SetIsFirstNormalChestRewardDone(true);
  // Both counts are taken before the dialog opens, so a grant or a flying icon at any step, from
  // the opening to the claim, would show up.
  const auto flown = rig.main().rewardsPopUpOverlayManager->flownCurrencies.size();
  const int highlighters = rig.retention().GetHighlighterCount();
  ShowReward(rig, 4, false);
  OpenIfChest(rig, dialog);
  EXPECT_EQ(dialog.reward->chestCountBoxText->text, "0");
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), highlighters);
  EXPECT_EQ(rig.main().rewardsPopUpOverlayManager->flownCurrencies.size(), flown) << "nothing flies";
  EXPECT_EQ(LastEvent(rig, "chest_reward_claimed")->parameters,
            (std::vector<Platform::AnalyticsParameter>{{"chest_type", std::string("normal")},
                                                       {"reward_type", std::string("")},
                                                       {"reward_amount", int64_t{0}},
                                                       {"multiplied", std::string("no")}}));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.isBusy; }, 240));
  EXPECT_TRUE(Active(rig, "ProgWinRewardDialog/NextLevelButton"));
}

TEST(ProgWinRewardDialog, ChestRoomChestOpensOnItsClipAndEntersTheChestRoom) {
  DialogsRig rig(RewardOptions({{6, CHEST_ROOM}}));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  // Won level 6 in a double run. The flag matters at the end of the test, where the chest room
  // must have received it along with the category.
  const auto& def = ShowReward(rig, 7, true);
  EXPECT_EQ(dialog.TextOf("OpenChestButton/Label")->text, "Enter Chest Room");
  rig.Picture("prog-win-reward-chest-room");
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/OpenChestButton"));
  rig.StepSeconds(0.3);
  EXPECT_NE(rig.main().navScreenManager->screenState, ScreenState::CHEST_ROOM) << "the clip plays first";
  // The way in has three steps: the chest's clip, the closing of the dialog and the overlay's
  // zoom. The screen state is checked after the first two and must not have changed yet; only then
  // is the chest room awaited.
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(EventCount(rig, "room_chest_opened"), 1);
  // The rewards overlay zooms the chest up to the screen first; the chest room follows under its cover.
  EXPECT_NE(rig.main().navScreenManager->screenState, ScreenState::CHEST_ROOM) << "the zoom plays first";
  ASSERT_TRUE(rig.harness().StepUntil(
      [&] { return rig.main().navScreenManager->screenState == ScreenState::CHEST_ROOM; }, 180));
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::CHEST_ROOM);
  // The chest room keeps the category it was entered from and the double-rewards flag, so both
  // have to travel from the game through the dialog.
  EXPECT_EQ(rig.main().chestRoomScreenManager->progSourceCategoryDef, &def);
  EXPECT_TRUE(rig.main().chestRoomScreenManager->isProgDoubleRewards);
}

TEST(ProgWinRewardDialog, DamagedLevelsAndBalancesAreHeldInBounds) {
  DialogsRig rig(RewardOptions({{5, HIGHLIGHTER}}, {}, {{30, HIGHLIGHTER}}));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  // The Infinity state reset to 0 meanwhile: won level -1 is reported and earns nothing.
  rig.retention().SetInfinityLevelNum(0);
  // Both damaged cases are counted from this one figure: the first must add one report, making +
  // 1, and the second one more, making + 2. Each time the dialog still opens, with no reward in
  // it.
  const auto reports = rig.CrashReports().size();
  m.ShowProgWinRewardDialog(nullptr, true);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  EXPECT_EQ(dialog.reward->rewardType, Core::Constants::ProgLevelRewardType::NONE);
  EXPECT_EQ(rig.CrashReports().size(), reports + 1);
  m.HideDialog(dialog, {});
  ASSERT_TRUE(rig.StepUntilClosed());
  // No category at all outside the Infinity run: reported, and nothing is read of it.
  m.ShowProgWinRewardDialog(nullptr, false);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  EXPECT_EQ(dialog.reward->rewardType, Core::Constants::ProgLevelRewardType::NONE);
  EXPECT_EQ(rig.CrashReports().size(), reports + 2);
  m.HideDialog(dialog, {});
  ASSERT_TRUE(rig.StepUntilClosed());

  // A balance near the limit (a restored cloud copy) is held at the largest int.
  rig.retention().SetHighlighterCount(INT_MAX - 1);
  // Level 5 pays 4 highlighters, but INT_MAX - 1 has room for only one. A plain int addition would
  // overflow, so the check asks for exactly INT_MAX.
  ShowReward(rig, 6, false);
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), INT_MAX);
}

TEST(ProgWinRewardDialog, ClaimedRewardAndFirstChestFlagSurviveARestart) {
  DialogsRig rig(RewardOptions({{3, CHEST_NORMAL}}));
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardDialog;
  ShowReward(rig, 4, false);
  OpenIfChest(rig, dialog);
  ASSERT_TRUE(rig.Tap("ProgWinRewardDialog/ClaimButton"));
  // The balance is read after the claim and the game is stopped straight away, with no save asked
  // for by the test. Dialog references taken before the stop are not used after the start; the
  // stored state is fetched anew through the rig.
  const int balance = rig.retention().GetHighlighterCount();
  rig.game().Stop();
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_EQ(rig.retention().GetHighlighterCount(), balance);
  EXPECT_TRUE(rig.retention().GetIsFirstNormalChestRewardDone());
}

TEST(ProgWinRewardDialog, FixedTextsStayEnglishBesideEachLanguagesOwn) {
  DialogsRig rig(RewardOptions({{3, HIGHLIGHTER}}));
  auto& m = rig.dialogs();
  for (const std::string lang : {"es", "fr"}) {
    SCOPED_TRACE(lang);
    // The language changes before the reward map is assigned, because RewardCategory assigns the
    // map for the language in use.
    ChangeLanguage(rig.main(), lang);
    const auto& def = RewardCategory(rig, 4);
    m.ShowProgWinRewardDialog(&def, false);
    ASSERT_TRUE(rig.StepUntilShown(*m.progWinRewardDialog));
    EXPECT_EQ(m.progWinRewardDialog->subText->text, "Triple your reward?");
    // The expected word comes from the language table itself, so the check holds whatever the
    // translation says, while the multiply prompt above is compared with its fixed English text.
    EXPECT_EQ(m.progWinRewardDialog->TextOf("ClaimButton")->text,
              rig.main().assetsManager->GetLangString("misc-claim", lang));
    rig.Picture("prog-win-reward-factor-" + lang);
    m.HideDialog(*m.progWinRewardDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());

    m.ShowProgWinKeyRewardDialog(&def, false);
    ASSERT_TRUE(rig.StepUntilShown(*m.progWinKeyRewardDialog));
    EXPECT_EQ(m.progWinKeyRewardDialog->TextOf("TitleText")->text,
              rig.main().assetsManager->GetLangString("dialog-progwinkeyreward-title", lang));
    rig.Picture("prog-win-key-reward-" + lang);
    m.HideDialog(*m.progWinKeyRewardDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

// ---- the earlier mode

DialogsRigOptions OldMode() {
  DialogsRigOptions o;
  // The same switch that RewardOptions sets to 1. With 0 here, none of the new reward tables are
  // given either, and the amounts come from the earlier mode's own table.
  o.remoteValues = {{"enable_new_level_rewards", 0}};
  return o;
}

TEST(ProgWinRewardOldDialog, GrantsItsTableTripledThenQueuesTheRunsNextDialog) {
  struct Case {
    const char* name;
    int stored;
    bool isReset;
    bool isInfinity;
    bool isDoubleRewards;
    int highlighters;
  };
  // The amounts are what the claim pays in the end, doubling included: level 7 gives 3, and 6 in a
  // double run. Replay 34 pays as level 4 of its run. A level without a chest still shows the
  // dialog and must lead on, claiming 0.
  const std::vector<Case> cases = {
      {"level 7", 8, false, false, false, 3},
      {"level 7, double run", 8, false, false, true, 6},
      {"replay 54", 55, true, false, false, 18},
      {"Infinity 26", 27, false, true, false, 39},
      {"replay 34 is level 4", 35, true, false, false, 3},
      {"level 30 has no chest", 31, false, false, false, 0},
  };
  DialogsRig rig(OldMode());
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinRewardOldDialog;
  EXPECT_TRUE(rig.Find("ProgWinRewardOldDialog/Chest/SkeletonGraphic")
                  ->GetComponent<Platform::SkeletonGraphic>()
                  ->IsComplete())
      << "the chest shows open";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& def = rig.Category(c.isInfinity ? 1 : c.stored);
    // Written for every case, true or false, because all of them share one rig and a replay is
    // followed by first-run levels.
    rig.retention().SetProgressionIsReset(def.key, c.isReset, rig.lang());
    if (c.isInfinity) rig.retention().SetInfinityLevelNum(c.stored);
    PlaceOnGame(rig, def, c.isDoubleRewards);
    const int before = rig.retention().GetHighlighterCount();
    m.ShowProgWinRewardOldDialog(c.isInfinity ? nullptr : &def, c.isInfinity);
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    // The button names the amount before it is tapped, so the figure promised and the figure paid
    // are both held to the same number.
    EXPECT_EQ(dialog.TextOf("ClaimButton/Label")->text, "Claim " + std::to_string(c.highlighters));
    if (std::string(c.name) == "level 7") rig.Picture("prog-win-reward-old");
    ASSERT_TRUE(rig.Tap("ProgWinRewardOldDialog/ClaimButton"));
    EXPECT_EQ(rig.retention().GetHighlighterCount(), before + c.highlighters);
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !dialog.gameObject().activeSelf(); }, 60));
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    if (c.isInfinity) {
      EXPECT_TRUE(rig.main().levelMapScreenManager->isInfinityGame);
      rig.retention().SetInfinityLevelNum(0);
    } else {
      // The won level within its run: stored 55 in a replay gives 55 - 1 - 30 = 24, stored 35
      // gives 4, and stored 31 in the first run gives 30.
      const int inRun = c.stored - 1 - (c.isReset ? 30 : 0);
      DialogsScreen::Dialog* next = m.progWinDialog;
      // The order of the two tests matters, since 30 is also above 4: the later line replaces the
      // extra-time dialog with the complete one. Level 4 keeps the plain win dialog, while 7 and
      // 24 get extra time.
      if (inRun > 4) next = m.progWinExtendTimeDialog;
      if (inRun == 30) next = m.progCompleteDialog;
      EXPECT_EQ(m.currentDialog, next);
      ASSERT_TRUE(rig.StepUntilShown(*m.currentDialog));
      m.HideDialog(*m.currentDialog, {});
    }
    ASSERT_TRUE(rig.StepUntilClosed());
    rig.StepSeconds(0.1);
  }
}

TEST(ProgWinRewardOldDialog, ClaimIsRefusedWhileAVideoPlays) {
  DialogsRig rig(OldMode());
  auto& m = rig.dialogs();
  const auto& def = rig.Category(8);
  PlaceOnGame(rig, def, false);
  m.ShowProgWinRewardOldDialog(&def, false);
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinRewardOldDialog));
  const int before = rig.retention().GetHighlighterCount();
  // The flag is set by hand, so no video has to run. The tap itself still lands on the button;
  // only the dialog's handler refuses it.
  rig.main().adsManager->isShowingRewardedAd = true;
  ASSERT_TRUE(rig.Tap("ProgWinRewardOldDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), before);
  rig.main().adsManager->isShowingRewardedAd = false;
  // The same dialog pays its 3 highlighters once the flag is down, so the refused tap has not used
  // up the claim or closed anything.
  ASSERT_TRUE(rig.Tap("ProgWinRewardOldDialog/ClaimButton"));
  EXPECT_EQ(rig.retention().GetHighlighterCount(), before + 3);
}

// ---- the key

TEST(ProgWinKeyRewardDialog, EitherButtonGrantsOneKeyOnceThenTheRunGoesOn) {
  // Each case pairs a button with a level, so the two buttons and the two ways onward are covered
  // in two passes. Stored 60 in a replay is level 29 of its run, which leads to extra time; stored
  // 31 is level 30, which completes the category.
  struct Case {
    const char* name;
    const char* button;
    int stored;
    bool isReset;
    bool isDoubleRewards;
    bool isComplete;  // else the extra-time level-win dialog
  };
  DialogsRig rig(OldMode());
  auto& m = rig.dialogs();
  auto& dialog = *m.progWinKeyRewardDialog;
  for (const Case c : {Case{"old-mode replay 59", "ThanksButton", 60, true, true, false},
                       Case{"level 30", "ExitButton", 31, false, false, true}}) {
    SCOPED_TRACE(c.name);
    const auto& def = rig.Category(c.stored);
    rig.retention().SetProgressionIsReset(def.key, c.isReset, rig.lang());
    PlaceOnGame(rig, def, c.isDoubleRewards);
    // One key is expected in both cases, although the first is a double run: doubling does not
    // apply to keys.
    const int keys = rig.retention().GetKeyCount();
    m.ShowProgWinKeyRewardDialog(&def, false);
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    if (c.isComplete) rig.Picture("prog-win-key-reward");
    ASSERT_TRUE(rig.Tap(std::string("ProgWinKeyRewardDialog/") + c.button));
    EXPECT_FALSE(dialog.CheckIfBingoButtonBarClickAllowed());
    rig.StepSeconds(0.4);
    ASSERT_TRUE(rig.Tap("ProgWinKeyRewardDialog/ThanksButton"));  // during the 0.8 s wait
    EXPECT_EQ(rig.retention().GetKeyCount(), keys + 1);
    // The dialog stays up through its wait even after a second tap, which must neither grant
    // another key nor cut the wait short.
    EXPECT_TRUE(dialog.isShowing);
    // Waits for the current dialog to change rather than for this one to hide, since the next
    // check is about which dialog took its place.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return m.currentDialog != &dialog; }, 120));
    // The two members point to different dialog classes, and the conditional operator needs one
    // common type, so both are cast to the base pointer.
    EXPECT_EQ(m.currentDialog, c.isComplete ? static_cast<DialogsScreen::Dialog*>(m.progCompleteDialog)
                                            : static_cast<DialogsScreen::Dialog*>(m.progWinExtendTimeDialog));
    ASSERT_TRUE(rig.StepUntilShown(*m.currentDialog));
    m.HideDialog(*m.currentDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed());
    rig.StepSeconds(0.1);
  }
}

// ---- flows through the real scene

TEST(LevelRewardFlows, KeyOnLevelThirtyThenCategoryCompleteThenTheLobby) {
  // Starts from level 30 just won and plays the rest by taps alone: the key, the complete dialog
  // and the way back. The test hides no dialog itself, so each step must be brought up by the one
  // before it.
  DialogsRig rig(RewardOptions({{30, KEY}}));
  auto& m = rig.dialogs();
  const auto& def = RewardCategory(rig, 31);
  PlaceOnGame(rig, def, false);
  m.ShowProgWinKeyRewardDialog(&def, false);
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinKeyRewardDialog));
  ASSERT_TRUE(rig.Tap("ProgWinKeyRewardDialog/ThanksButton"));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.progCompleteDialog->isShowing; }, 240));
  ASSERT_TRUE(rig.Tap("ProgCompleteDialog/ReturnToLobbyButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // The dialog may be gone while the screens are still sliding, so the lobby is checked only after
  // the slide has ended.
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LOBBY);
}

TEST(LevelRewardFlows, OldModeLevelSevenClaimLeadsToTheExtraTimeDialog) {
  DialogsRig rig(OldMode());
  auto& m = rig.dialogs();
  const auto& def = rig.Category(8);
  PlaceOnGame(rig, def, false);
  m.ShowProgWinRewardOldDialog(&def, false);
  ASSERT_TRUE(rig.StepUntilShown(*m.progWinRewardOldDialog));
  ASSERT_TRUE(rig.Tap("ProgWinRewardOldDialog/ClaimButton"));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.progWinExtendTimeDialog->isShowing; }, 240));
  // The title names the level just won, 7, and not the stored 8 that is to be played next.
  EXPECT_EQ(m.progWinExtendTimeDialog->titleText->text, "Stage 7\nComplete!");
}

}  // namespace
}  // namespace Tessarine::Tests
