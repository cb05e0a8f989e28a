// The daily-challenge dialog: the cards at rest and by look, the reveal of a new set on its
// timeline with its sounds, a close in the middle of it, a set expiring while it is open, and
// where each Go button leads. Driven by taps through the real scene on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "DialogsRig.h"
#include "core/HtmlColor.h"
#include "dialogs/ChallengeCompleteDialog.h"
#include "dialogs/ChallengeDescriptionDialog.h"
#include "dialogs/DailyChallengeDialog.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "screens/DailyChallengeManager.h"
#include "screens/NavScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

using DialogsScreen::DailyChallengeDialogChallengeBlurredButton;
using DialogsScreen::DailyChallengeDialogChallengeButton;
using DialogsScreen::DailyChallengeDialogChallengeResetButton;
using Platform::Json;

// In seconds, the unit of the unix clock that the expiry test moves forward.
constexpr int64_t DAY = 86400;

// Builds a stored challenge record. The extra fields are merged before the last two assignments,
// so an extra "current_count" or "is_rewarded" loses to the argument, while an extra
// "target_count" would replace the one passed in.
Json Record(int id, const char* action, int target, int current, bool isRewarded = false, Json extra = Json::object()) {
  Json r = {{"id", id}, {"action", action}, {"target_count", target}};
  for (const auto& [key, value] : extra.items()) r[key] = value;
  r["current_count"] = current;
  r["is_rewarded"] = isRewarded;
  return r;
}

// A common, a rare and a legendary challenge.
std::vector<Json> ThreeLooks() {
  // The position in the list becomes the card's slot: slot 0 is in progress at 4/25, slot 1 is
  // finished at 60/60 but unrewarded, and slot 2 is finished and rewarded. The tests that index
  // their expectations by slot depend on this order.
  return {Record(1, "find_words", 25, 4), Record(25, "find_words", 60, 60), Record(36, "find_words", 150, 150, true)};
}

// Collects the components of one card type from the direct children of the dialog's elements. The
// list is a snapshot: blurred cards leave during a reveal and closing empties the elements, so
// callers ask again after stepping rather than keep an old list.
template <typename T>
std::vector<T*> Cards(DialogsRig& rig) {
  std::vector<T*> out;
  auto* elements = rig.dialogs().dailyChallengeDialog->elements;
  for (auto* child : elements->children())
    if (auto* c = child->GetComponent<T>()) out.push_back(c);
  return out;
}

// Matches on the slot stored in the card's challenge, not on the order of the children, and gives
// null when no card holds that slot.
DailyChallengeDialogChallengeButton* CardOfSlot(DialogsRig& rig, int slot) {
  for (auto* c : Cards<DailyChallengeDialogChallengeButton>(rig))
    if (c->challengeObj.slot == slot) return c;
  return nullptr;
}

float X(Platform::Component& c) { return c.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x; }
float Y(Platform::Component& c) { return c.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.y; }

// Opens the dialog with the records stored and the reveal pending or not.
void Open(DialogsRig& rig, const std::vector<Json>& records, bool isPending) {
  // The records and the flag are stored before the dialog is shown, so it finds both when it
  // decides between cards at rest and a reveal.
  rig.retention().SetChallengeArray(records);
  rig.retention().SetIsPendingChallengeSlotAnim(isPending);
  rig.dialogs().ShowDailyChallengeDialog();
}

// Counts the events of one kind whose clip name contains the part, over the whole life of the rig.
// A short part counts a family of clips: "challengeButton" takes in the common, rare and legendary
// sounds together. As the log keeps growing, a test that looks for new sounds compares with an
// earlier count.
int SoundsPlayed(DialogsRig& rig, const std::string& part, Platform::SilentAudioBackend::Event::Kind kind) {
  int n = 0;
  for (const auto& e : rig.harness().audio().events) n += e.kind == kind && e.clip.find(part) != std::string::npos;
  return n;
}

TEST(DailyChallengeDialog, AtRestTheCardsTakeTheirRowsAndLooks) {
  DialogsRig rig;
  Open(rig, ThreeLooks(), false);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  struct Look {
    const char* background;
    bool isCompleted;
    const char* title;
    const char* count;
    const char* titleColor;
    bool isGoOn;
  };
  // Finished but unrewarded still looks open with Go; rewarded shows the completed look.
  const Look looks[] = {{"BG/Common", false, "Find 25 words", "4/25", "#212121", true},
                        {"BG/Rare", false, "Find 60 words", "60/60", "#ffffff", true},
                        {"CompletedBG/Legendary", true, "Find 150 words", "150/150", "#4b2700", false}};
  for (int slot = 0; slot < 3; ++slot) {
    auto* card = CardOfSlot(rig, slot);
    ASSERT_NE(card, nullptr) << slot;
    const Look& l = looks[slot];
    auto& o = card->gameObject();
    EXPECT_FLOAT_EQ(X(*card), 0) << slot;
    // Rows are 345 apart going down from 298, which puts the three slots at 298, -47 and -392.
    EXPECT_FLOAT_EQ(Y(*card), 298.0f - 345.0f * static_cast<float>(slot)) << slot;
    EXPECT_TRUE(o.FindChild(l.background)->activeSelf()) << slot;
    // Counts the active backgrounds in both groups, so a card that shows the right one with
    // another still lit behind it fails too.
    int shownBackgrounds = 0;
    for (const char* group : {"BG", "CompletedBG"})
      for (auto* bg : o.FindChild(group)->children()) shownBackgrounds += bg->activeSelf();
    EXPECT_EQ(shownBackgrounds, 1) << slot;
    EXPECT_EQ(o.FindChild("Check")->activeSelf(), l.isCompleted) << slot;
    EXPECT_EQ(o.FindChild("GoButton")->GetComponent<Platform::Button>()->interactable, l.isGoOn) << slot;
    auto* title = o.FindChild("TitleText")->GetComponent<Platform::Text>();
    EXPECT_EQ(title->text, l.title) << slot;
    EXPECT_EQ(title->color, *Core::ParseHtmlColor(l.titleColor)) << slot;
    EXPECT_EQ(o.FindChild("CountText")->GetComponent<Platform::Text>()->text, l.count) << slot;
  }
  auto resets = Cards<DailyChallengeDialogChallengeResetButton>(rig);
  ASSERT_EQ(resets.size(), 1u);
  // The row formula would give 298 - 3 * 345 = -737 for a fourth row; the reset card sits one unit
  // higher, so its place is written out.
  EXPECT_FLOAT_EQ(Y(*resets[0]), -736.0f);
  EXPECT_TRUE(resets[0]->gameObject().FindChild("Static")->activeSelf());
  EXPECT_TRUE(Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty());
  // Matches the text up to the colour tag and leaves open what follows it.
  EXPECT_NE(dialog.resetText->text.find("New challenges in <color=#FE3350>"), std::string::npos);
  rig.Picture("daily-challenge-at-rest");
  rig.retention().SetLangCode("es");
  rig.dialogs().OnUpdateLanguage();
  // The close has to finish before the dialog is opened again, so that the second picture shows
  // cards built after the language change.
  rig.dialogs().HideDialog(dialog, {});
  ASSERT_TRUE(rig.StepUntilClosed());
  Open(rig, ThreeLooks(), false);
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  rig.Picture("daily-challenge-at-rest-es");
}

TEST(DailyChallengeDialog, AStoredFieldOfAnotherTypeReadsAsMissingAndTheCardIsWhole) {
  // "is_rewarded": "no" once threw halfway through building the card: a blank card.
  DialogsRig rig;
  // A flag that is a string counts as not rewarded, so this card keeps its open look and its Go
  // button.
  Json wrongFlag = Record(1, "find_words", 25, 4);
  wrongFlag["is_rewarded"] = "no";
  Json wrongCounts = Record(25, "find_words", 60, 60);
  // Both counts read as 0, giving "0/0", yet the title is still expected to say 60 words: it must
  // not be built from the stored target.
  wrongCounts["target_count"] = "60";
  wrongCounts["current_count"] = Json::array();
  // The id is the string "36". If it were converted to a number, the card would take the legendary
  // look of challenge 36 instead of the common one expected below.
  const Json wrongEverything = Json::parse(
      R"({"id":"36","action":5,"target_count":{},"current_count":"x","is_rewarded":null,"target_category":7})");
  Open(rig, {wrongFlag, wrongCounts, wrongEverything}, false);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  struct Look {
    const char* background;
    const char* title;
    const char* count;
  };
  // An id that is no number names no challenge: the common look, no title.
  const Look looks[] = {{"BG/Common", "Find 25 words", "4/25"}, {"BG/Rare", "Find 60 words", "0/0"}, {"BG/Common", "", "0/0"}};
  for (int slot = 0; slot < 3; ++slot) {
    auto* card = CardOfSlot(rig, slot);
    ASSERT_NE(card, nullptr) << slot;
    auto& o = card->gameObject();
    EXPECT_TRUE(o.FindChild(looks[slot].background)->activeSelf()) << slot;
    EXPECT_FALSE(o.FindChild("Check")->activeSelf()) << slot;
    EXPECT_TRUE(o.FindChild("GoButton")->GetComponent<Platform::Button>()->interactable) << slot;
    EXPECT_EQ(o.FindChild("TitleText")->GetComponent<Platform::Text>()->text, looks[slot].title) << slot;
    EXPECT_EQ(o.FindChild("CountText")->GetComponent<Platform::Text>()->text, looks[slot].count) << slot;
  }
  rig.Picture("daily-challenge-damaged-records");
}

TEST(DailyChallengeDialog, ARevealOfThreeRunsOnItsTimelineAfterSavingTheFlagCleared) {
  DialogsRig rig;
  auto& audio = rig.harness().audio();
  Open(rig, ThreeLooks(), true);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  rig.harness().Step();
  // Cleared and saved before it plays.
  EXPECT_FALSE(rig.retention().GetIsPendingChallengeSlotAnim());
  // The default of true makes the check fail when the key is absent from the saved state, so the
  // cleared flag must really have been written.
  EXPECT_FALSE(rig.SavedState().value("isPendingChallengeSlotAnim", true));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty(); }, 60));
  const double t0 = rig.game().Now() - 1.0 / 60;  // the reveal began on the previous frame
  ASSERT_TRUE(dialog.isShowing);
  // Sounds logged before this index belong to the opening and are left out when the rarity sounds
  // are looked for.
  const size_t eventsAtStart = audio.events.size();
  EXPECT_EQ(SoundsPlayed(rig, "challengeSpin", Platform::SilentAudioBackend::Event::Kind::Play), 1);
  // Where the real cards wait, beyond the dialog's half width. A row counts as moving once its
  // card is more than 0.01 to the left of this.
  const float x0 = dialog.halfWidth + 700;
  // -1 stands for not seen yet. It cannot be mistaken for a measured time, since those run from
  // the start of the reveal and are positive.
  double moved[3] = {-1, -1, -1}, landed[3] = {-1, -1, -1}, sounds[3] = {-1, -1, -1};
  double spinOff = -1, resetGrows = -1, resetFull = -1;
  const char* soundNames[] = {"challengeButtonCommon", "challengeButtonRare", "challengeButtonLegendary"};
  std::vector<int> blurredPerRow;
  // Seven seconds outlast the last expected moment, the reset card at full size at 6.45.
  while (rig.game().Now() - t0 < 7.0) {
    rig.harness().Step();
    const double t = rig.game().Now() - t0;
    for (int i = 0; i < 3; ++i) {
      auto* card = CardOfSlot(rig, i);
      ASSERT_NE(card, nullptr) << i;
      const float x = X(*card);
      if (moved[i] < 0 && x < x0 - 0.01f) moved[i] = t;
      // Leaving the middle again wipes the landing time, so what remains is the start of the final
      // stay at 0. A card that merely crosses 0 and swings back is not taken as landed.
      if (std::fabs(x) > 0.01f) landed[i] = -1;
      else if (landed[i] < 0) landed[i] = t;
      // Keeps the first frame on which the row's sound is in the log; later plays of the same clip
      // do not move the time.
      if (sounds[i] < 0)
        for (size_t e = eventsAtStart; e < audio.events.size(); ++e)
          if (audio.events[e].clip.find(soundNames[i]) != std::string::npos) sounds[i] = t;
    }
    if (spinOff < 0 && SoundsPlayed(rig, "challengeSpin", Platform::SilentAudioBackend::Event::Kind::Stop) > 0) spinOff = t;
    auto& reset = Cards<DailyChallengeDialogChallengeResetButton>(rig).front()->gameObject().transform();
    if (resetGrows < 0 && reset.localScale.x > 0) resetGrows = t;
    // Same rule as for landing: a scale that passes 1 and returns restarts the search, so the time
    // kept is when it settles at full size.
    if (std::fabs(reset.localScale.x - 1) > 0.001f) resetFull = -1;
    else if (resetFull < 0) resetFull = t;
  }
  // Waits and tweens are seen on the first frame at or after their time.
  constexpr double FRAME = 2.0 / 60 + 1e-6;
  // Rows start 1.75 s apart and travel for 0.7 s. The third therefore lands at 5.25 + 0.7 = 5.95,
  // the moment at which the spin sound stops and the reset card begins to grow, and half a second
  // of growth ends at 6.45.
  const double starts[3] = {1.75, 3.5, 5.25};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(moved[i], starts[i], FRAME) << "row " << i << " starts moving";
    EXPECT_NEAR(landed[i], starts[i] + 0.7, FRAME) << "row " << i << " lands";
    EXPECT_NEAR(sounds[i], starts[i] + 0.14, FRAME) << "row " << i << "'s rarity sound";
  }
  EXPECT_NEAR(spinOff, 5.95, FRAME);
  EXPECT_NEAR(resetGrows, 5.95, FRAME);
  EXPECT_NEAR(resetFull, 6.45, FRAME);
  EXPECT_TRUE(Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty()) << "each blurred card goes once across";
}

TEST(DailyChallengeDialog, RowsRunTenBlurredCardsPerRowNumber) {
  DialogsRig rig;
  Open(rig, ThreeLooks(), true);
  // The count is taken on the first frame that has blurred cards, before any of them has crossed
  // and gone.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty(); }, 60));
  // Grouping by an exact float works because the cards of a row share one y and the three values
  // are whole numbers that a float holds exactly. Row numbers count from one, so the rows hold 10,
  // 20 and 30 cards.
  std::map<float, int> perRow;
  for (auto* b : Cards<DailyChallengeDialogChallengeBlurredButton>(rig)) ++perRow[Y(*b)];
  EXPECT_EQ(perRow, (std::map<float, int>{{298.0f, 10}, {-47.0f, 20}, {-392.0f, 30}}));
  // At 2.2 s the first row is between its start at 1.75 and its landing at 2.45, so the picture
  // catches a card on its way.
  rig.StepSeconds(2.2);
  rig.Picture("daily-challenge-mid-reveal");
  rig.dialogs().HideDialog(*rig.dialogs().dailyChallengeDialog, {});
  ASSERT_TRUE(rig.StepUntilClosed());
  rig.retention().SetLangCode("es");
  rig.dialogs().OnUpdateLanguage();
  // The pending flag has to be set again, because the first reveal cleared it; otherwise this
  // opening would show the cards at rest.
  Open(rig, ThreeLooks(), true);
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().dailyChallengeDialog));
  rig.StepSeconds(2.2);
  rig.Picture("daily-challenge-mid-reveal-es");
}

TEST(DailyChallengeDialog, AnEmptySetRevealsOnlyTheResetCardAfterSevenTenths) {
  DialogsRig rig;
  Open(rig, {}, true);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !Cards<DailyChallengeDialogChallengeResetButton>(rig).empty(); }, 60));
  ASSERT_TRUE(dialog.isShowing);
  auto& reset = Cards<DailyChallengeDialogChallengeResetButton>(rig).front()->gameObject().transform();
  // The three waits straddle the growth: 0.65 is before the start at 0.7, 0.75 is just after it,
  // and 1.25 is past the end at 1.2.
  rig.StepSeconds(0.65);
  EXPECT_FLOAT_EQ(reset.localScale.x, 0);
  rig.StepSeconds(0.1);
  EXPECT_GT(reset.localScale.x, 0) << "growing from 0.7 s";
  rig.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(reset.localScale.x, 1);
  EXPECT_TRUE(Cards<DailyChallengeDialogChallengeButton>(rig).empty());
  // The spin sound has to be stopped even though no row lands to end it, and stopped once.
  EXPECT_EQ(SoundsPlayed(rig, "challengeSpin", Platform::SilentAudioBackend::Event::Kind::Stop), 1);
}

TEST(DailyChallengeDialog, AClosedRevealStopsAtOnceAndTheNextOpeningIsAtRest) {
  DialogsRig rig;
  Open(rig, ThreeLooks(), true);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  // Two seconds in, the first card is moving and not yet landed. A reveal that kept running after
  // the close would therefore change its x in the frames that follow.
  rig.StepSeconds(2.0);
  ASSERT_TRUE(rig.Tap("DailyChallengeDialog/ExitButton"));
  EXPECT_EQ(SoundsPlayed(rig, "challengeSpin", Platform::SilentAudioBackend::Event::Kind::Stop), 1) << "at once";
  auto* moving = CardOfSlot(rig, 0);
  ASSERT_NE(moving, nullptr);
  const float frozenAt = X(*moving);
  rig.harness().Step(5);
  EXPECT_FLOAT_EQ(X(*moving), frozenAt);
  ASSERT_TRUE(rig.StepUntilClosed());
  rig.harness().Step();
  EXPECT_EQ(dialog.elements->childCount(), 0);
  EXPECT_FALSE(rig.retention().GetIsPendingChallengeSlotAnim());
  // The common card's sound is due at 1.75 + 0.14 = 1.89 s, before the close, so the count may
  // already be above zero. The second opening is compared with this number and not with 0.
  const int rarityBefore = SoundsPlayed(rig, "challengeButton", Platform::SilentAudioBackend::Event::Kind::Play);

  // Shown directly and not through Open, which would store the flag again. The dialog has to
  // manage with what the interrupted reveal left: the same records and a cleared flag.
  rig.dialogs().ShowDailyChallengeDialog();
  rig.harness().Step();
  EXPECT_TRUE(Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty());
  for (int slot = 0; slot < 3; ++slot) EXPECT_FLOAT_EQ(X(*CardOfSlot(rig, slot)), 0);
  // Long enough for a reveal to give itself away, as its first rarity sound would come at 1.89 s.
  rig.StepSeconds(3);
  EXPECT_EQ(SoundsPlayed(rig, "challengeButton", Platform::SilentAudioBackend::Event::Kind::Play), rarityBefore);
}

TEST(DailyChallengeDialog, ASetExpiringWhileOpenAndIdleIsRevealedWithinThePoll) {
  DialogsRig rig;
  Open(rig, ThreeLooks(), false);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  auto& clock = rig.harness().clock();
  // Moves the wall clock alone, while the dialog stays open with its cards at rest. The frames
  // that follow must notice the change by themselves, since nothing is tapped or reopened.
  clock.SetUnixTime(clock.UnixTime() + 2 * DAY);
  // Up to 1860 frames, which is 31 seconds at sixty frames a second.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return !Cards<DailyChallengeDialogChallengeBlurredButton>(rig).empty(); },
                                      31 * 60));
  // The expired records must have been replaced in storage, not merely animated again, and the new
  // set's pending flag already used up by this reveal.
  EXPECT_NE(rig.retention().GetChallengeArray(), ThreeLooks());
  EXPECT_FALSE(rig.retention().GetIsPendingChallengeSlotAnim());
  EXPECT_TRUE(dialog.isShowing);
}

TEST(DailyChallengeDialog, GoLeadsWhereTheChallengeAdvances) {
  // Each case is one stored record with the sign-in state it is tried under.
  struct Case {
    const char* name;
    Json record;
    bool isSignedIn;
    const char* opened;                 // the built dialog that follows, or ""
    const char* description;            // the description's key, or ""
  };
  // No dialog is expected in five cases. The two multiplayer records lead to the multiplayer
  // screen, which is checked separately below; the missing category, the sign-in while signed in
  // and the lap of a category open no dialog and must not reach that screen either.
  const std::vector<Case> cases = {
      {"a category", Record(7, "complete_category", 2, 0, false, {{"target_category", "animals"}}), false,
       "PickGameModeDialog", ""},
      {"a category the language lacks", Record(7, "complete_category", 2, 0, false, {{"target_category", "nope"}}),
       false, "", ""},
      {"multiplayer", Record(8, "complete_multiplayer", 1, 0), false, "", ""},
      {"a multiplayer win", Record(31, "win_multiplayer", 1, 0), false, "", ""},
      {"Infinity", Record(38, "inf_complete_cat", 1, 0), false, "InfinityDialog", ""},
      {"unlocking Infinity", Record(33, "unlock_inf_cat", 1, 0), false, "InfinityDialog", ""},
      {"sign-in while signed out", Record(17, "login", 1, 0), false, "SignInDialog", ""},
      {"sign-in while signed in", Record(17, "login", 1, 0), true, "", ""},
      {"words", Record(1, "find_words", 25, 0), false, "ChallengeDescriptionDialog", "dialog-challengedescription-desc1"},
      {"a first letter", Record(3, "starts_with", 5, 0, false, {{"target_letter", "C"}}), false,
       "ChallengeDescriptionDialog", "dialog-challengedescription-desc1"},
      {"a last letter", Record(4, "ends_with", 5, 0, false, {{"target_letter", "E"}}), false,
       "ChallengeDescriptionDialog", "dialog-challengedescription-desc1"},
      {"easy", Record(6, "complete_easy", 3, 0), false, "ChallengeDescriptionDialog", "dialog-challengedescription-desc2"},
      {"medium", Record(12, "complete_medium", 2, 0), false, "ChallengeDescriptionDialog",
       "dialog-challengedescription-desc3"},
      {"hard", Record(29, "complete_hard", 2, 0), false, "ChallengeDescriptionDialog", "dialog-challengedescription-desc4"},
      {"progression", Record(5, "complete_progression", 3, 0), false, "ChallengeDescriptionDialog",
       "dialog-challengedescription-desc5"},
      {"a lap of a category", Record(37, "complete_progression_category", 1, 0), false, "", ""},
  };
  // One rig serves the whole table, so each pass first undoes what the one before may have left:
  // the screen, an open dialog, the sign-in and the queue.
  DialogsRig rig;
  auto& m = rig.dialogs();
  for (const Case& c : cases) {
    rig.main().ToLobbyScreen();
    ASSERT_TRUE(rig.StepUntilSlideEnds()) << c.name;
    ASSERT_TRUE(rig.StepUntilClosed()) << c.name;
    if (c.isSignedIn) {
      rig.retention().SetAuthProps("acct-1", "g");
    } else {
      rig.retention().ClearAuthProps();
    }
    // A dialog still queued would come up after the close and be taken for the one the Go button
    // leads to.
    m.pendingDialogList.clear();
    // With a single record there is one card, so the path tapped below can mean just one Go
    // button.
    Open(rig, {c.record}, false);
    ASSERT_TRUE(rig.StepUntilShown(*m.dailyChallengeDialog)) << c.name;
    const int vibrations = rig.Vibrations();
    ASSERT_TRUE(rig.Tap("DailyChallengeDialog/ElementsMask/Elements/DailyChallengeDialogChallengeButton/GoButton"))
        << c.name;
    EXPECT_EQ(rig.Vibrations(), vibrations + 1) << c.name;
    // The follower is looked up after the challenge dialog's object has gone inactive, plus a
    // tenth of a second for the next dialog to take its place. Read earlier, the current dialog
    // could still be the challenge dialog itself.
    ASSERT_TRUE(rig.harness().StepUntil([&] { return !m.dailyChallengeDialog->gameObject().activeSelf(); }, 120));
    rig.StepSeconds(0.1);
    const std::string opened = m.currentDialog ? m.currentDialog->descriptor().className : "";
    EXPECT_EQ(opened, c.opened) << c.name;
    // Tests the first character, so cases with "" skip the text check. This matters because the
    // description dialog is not the one on screen for them.
    if (*c.description) {
      EXPECT_EQ(m.challengeDescriptionDialog->TextOf("DescriptionText")->text,
                rig.main().assetsManager->GetLangString(c.description, "en"))
          << c.name;
    }
    // Matches both "complete_multiplayer" and "win_multiplayer". The check compares two truths, so
    // it also fails if another challenge ends up on the multiplayer screen.
    const bool isQuickMatch = c.record.value("action", "").find("multiplayer") != std::string::npos;
    EXPECT_EQ(rig.main().navScreenManager->screenState == Core::Constants::ScreenState::MULTIPLAYER, isQuickMatch)
        << c.name;
    if (m.currentDialog) m.HideDialog(*m.currentDialog, {});
    ASSERT_TRUE(rig.StepUntilClosed()) << c.name;
  }
}

// In French the cards' Go labels ("Y aller") and reward lines are the longest: each stays whole
// inside its own rectangle and clear of the card's other texts.
TEST(DailyChallengeDialog, FrenchCardsKeepTheirGoLabelsAndRewardLinesInside) {
  DialogsRig rig;
  rig.retention().SetLangCode("fr");
  rig.dialogs().OnUpdateLanguage();
  Open(rig, ThreeLooks(), false);
  auto& dialog = *rig.dialogs().dailyChallengeDialog;
  ASSERT_TRUE(rig.StepUntilShown(dialog));
  rig.harness().Step();
  const Platform::Vec2 screen{static_cast<float>(rig.harness().engine().screen().width()),
                              static_cast<float>(rig.harness().engine().screen().height())};
  for (int slot = 0; slot < 3; ++slot) {
    auto* card = CardOfSlot(rig, slot);
    ASSERT_NE(card, nullptr) << slot;
    auto* go = card->gameObject().FindChild("GoButton/LabelText")->GetComponent<Platform::Text>();
    auto* reward = card->gameObject().FindChild("RewardBG/RewardText")->GetComponent<Platform::Text>();
    EXPECT_EQ(go->text, "Y aller");
    EXPECT_NE(reward->text.find("Récompense"), std::string::npos) << reward->text;
    for (Platform::Text* t : {go, reward}) {
      // Both checks are needed: a label that wraps onto a second line is not cut, and a cut one
      // may still be a single line.
      EXPECT_FALSE(t->CurrentLayout().cut) << t->text;
      EXPECT_EQ(t->CurrentLayout().lines.size(), 1u) << t->text;
    }
    const auto faults = Testing::TextLayoutFaults(card->gameObject(), screen);
    EXPECT_TRUE(faults.empty()) << slot << ": " << (faults.empty() ? "" : faults.front());
  }
  rig.Picture("daily-challenge-at-rest-fr");
}

// A reward line is the prize with its item: the header's highlighter icon just before the text
// of the amount, the two side by side in the middle of the line's band, in every language; on
// each challenge card and on the challenge-complete dialog.
TEST(DailyChallengeDialog, EveryRewardLineShowsTheHeadersHighlighterIconBesideItsAmount) {
  DialogsRig rig;
  auto& scene = rig.harness().scene();
  const Platform::Camera& camera = *Platform::Camera::main(scene);
  // Gives null for a missing object, a missing image and an image without a sprite alike.
  auto texture = [](Platform::GameObject* o) {
    auto* image = o ? o->GetComponent<Platform::Image>() : nullptr;
    return image && image->sprite ? image->sprite->texture : nullptr;
  };
  // Boxes are taken in screen space, so that rectangles under different parents can be compared
  // with each other.
  auto box = [&](Platform::GameObject& o) {
    return Testing::ScreenBox(camera, o.transform(), o.GetComponent<Platform::RectTransform>()->rect());
  };
  const auto headerIcon = texture(scene.FindPath("CanvasUI/NavScreen/SafeArea/Header/InfoButtons/Highlighter/Icon"));
  // Without this, a header icon that was not found would equal a card icon that was not found, and
  // the comparison of textures would pass on two nulls.
  ASSERT_NE(headerIcon, nullptr);
  // A failed ASSERT inside the lambda leaves the lambda and not the test, so the remaining cards
  // and languages are still checked; the trace names the line that failed.
  auto expectLine = [&](Platform::GameObject& root, const std::string& where) {
    SCOPED_TRACE(where);
    auto* band = root.FindChild("RewardBG");
    auto* icon = root.FindChild("RewardBG/Icon");
    auto* text = root.FindChild("RewardBG/RewardText");
    ASSERT_TRUE(band && icon && text);
    EXPECT_TRUE(icon->activeInHierarchy());
    EXPECT_EQ(texture(icon), headerIcon);
    const Platform::Rect b = box(*band), i = box(*icon);
    auto* t = text->GetComponent<Platform::Text>();
    // Uses the rectangle of the drawn text and not of its box, as a box wider than the words would
    // hide a gap beside the icon or a pair that is off centre.
    const Platform::Rect drawn = Testing::ScreenBox(camera, text->transform(), t->DrawnRect());
    EXPECT_FALSE(t->CurrentLayout().cut) << t->text;
    EXPECT_LE(i.x + i.width, drawn.x + 0.5f) << "the icon comes before the amount";
    // The gap must be smaller than the icon is wide: with an icon of 40, the text starts less than
    // 40 after it.
    EXPECT_LT(drawn.x - (i.x + i.width), i.width) << "and next to it";
    EXPECT_GE(i.x, b.x);
    EXPECT_LE(drawn.x + drawn.width, b.x + b.width + 0.5f);
    // Compares the free space left of the icon with that right of the text. They may differ by 2%
    // of the band, which is 8 for a band 400 wide.
    EXPECT_NEAR(i.x - b.x, b.x + b.width - (drawn.x + drawn.width), 0.02f * b.width) << "the pair is centred";
  };
  for (const std::string lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    ChangeLanguage(rig.main(), lang);
    Open(rig, ThreeLooks(), false);
    auto& dialog = *rig.dialogs().dailyChallengeDialog;
    ASSERT_TRUE(rig.StepUntilShown(dialog));
    rig.harness().Step();
    for (int slot = 0; slot < 3; ++slot) expectLine(CardOfSlot(rig, slot)->gameObject(), "card " + std::to_string(slot));
    // Hidden with no follow-up action, so that nothing else opens before the challenge-complete
    // dialog is shown.
    rig.dialogs().HideDailyChallengeDialog(Core::Constants::DailyChallengeDialogOnHideAction::NONE);
    ASSERT_TRUE(rig.StepUntilClosed());

    // This dialog is handed its record directly, here the rewarded legendary one, and its root
    // goes through the same check as a card because it has the same "RewardBG" children.
    rig.dialogs().ShowChallengeCompleteDialog(ThreeLooks()[2]);
    auto& complete = *rig.dialogs().challengeCompleteDialog;
    ASSERT_TRUE(rig.StepUntilShown(complete));
    rig.harness().Step();
    expectLine(complete.gameObject(), "challenge complete");
    rig.dialogs().HideDialog(complete, {});
    ASSERT_TRUE(rig.StepUntilClosed());
  }
}

}  // namespace
}  // namespace Tessarine::Tests
