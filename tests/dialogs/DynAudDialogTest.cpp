// The promotional dialog: its document's checks and their report texts, the impression limits
// across runs over one data folder, the two gates, and what each action grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogsRig.h"
#include "core/Helper.h"
#include "dialogs/DynAudDialog.h"
#include "dialogs/DynAudDocument.h"
#include "platform/motion/Clock.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using DialogsScreen::ColorCustomStrings;
using DialogsScreen::DynAudDocument;
using DialogsScreen::ParseDynAudDocument;
using Platform::Json;

// A valid document; a test changes or removes members.
Json Document(const std::string& type = "highlighters", const std::string& button = "free") {
  // The text members are nested objects, because the parser looks for a "text" member and refuses
  // a header that is a plain string. Neither maxImpressions nor showExitButton is set here, so a
  // test that leaves them out runs on the parser's defaults.
  Json d = {{"dialogType", type},
            {"location", "lobby-return"},
            {"currencyCount", 5},
            {"header", {{"text", "A free gift"}}},
            {"subText", {{"text", "Just for you"}}},
            {"callToActionButton", {{"type", button}, {"label", "Claim"}}}};
  return d;
}

// Each row parses one document and compares the returned text with the expected one. An empty
// string means that the document was accepted, otherwise the text names the check that refused it.
// The texts are matched exactly, so rewording one in the parser breaks its rows here.
TEST(DynAudDocument, EachDocumentIsSetOrNamesItsFault) {
  // Both helpers take the document by value and return the changed copy, so combo and quick can
  // serve as the base of several rows without one row affecting another.
  auto without = [](Json d, const std::string& key) {
    d.erase(key);
    return d;
  };
  auto with = [](Json d, const std::string& key, Json value) {
    d[key] = std::move(value);
    return d;
  };
  // Both bases are incomplete on purpose: a combo needs "currencies" and a quick-match-currency
  // needs "currency". Dumped as they are they give the error rows, and with the member added they
  // give the accepted ones.
  Json combo = without(Document("currency-combo"), "currencyCount");
  Json quick = without(Document("quick-match-currency", "custom-action"), "currencyCount");
  struct Case {
    const char* name;
    std::string text;
    std::string error;  // "" when set
  };
  // Amounts have to be whole numbers above zero: 0, 2.5 and the text "5" are all refused. In a
  // combo an unknown member such as gems is ignored at 0 but fails the document at 2, and a combo
  // whose one member is keys at 0 offers nothing and fails too. A plain quick-match needs no
  // amount. The limits are one text of three whole numbers, so "1,3", "1,3.5,48" and the number 1
  // are refused.
  const std::vector<Case> cases = {
      {"highlighters", Document().dump(), ""},
      {"keys", Document("keys").dump(), ""},
      {"presents", Document("presents").dump(), ""},
      {"combo", with(combo, "currencies", {{"highlighters", 2}, {"keys", 1}, {"presents", 3}}).dump(), ""},
      {"quick match", without(Document("quick-match", "custom-action"), "currencyCount").dump(), ""},
      {"quick match with a prize", with(quick, "currency", {{"type", "keys"}, {"count", 2}}).dump(), ""},
      {"not JSON", "dialogType: keys", "invalid json"},
      {"the default document", "{}", "missing dialogType or location"},
      {"no dialogType", without(Document(), "dialogType").dump(), "missing dialogType or location"},
      {"no location", without(Document(), "location").dump(), "missing dialogType or location"},
      {"an unknown type", Document("gems").dump(), "invalid dialogType"},
      {"highlighters without an amount", without(Document(), "currencyCount").dump(),
       "unable to set highlighters dialogType"},
      {"keys at 0", with(Document("keys"), "currencyCount", 0).dump(), "unable to set keys dialogType"},
      {"presents without an amount", without(Document("presents"), "currencyCount").dump(),
       "unable to set presents dialogType"},
      {"combo without currencies", combo.dump(), "unable to set currency-combo dialogType"},
      {"combo: another member at 0 is ignored", with(combo, "currencies", {{"highlighters", 5}, {"gems", 0}}).dump(), ""},
      {"combo: another member at 2", with(combo, "currencies", {{"highlighters", 5}, {"gems", 2}}).dump(),
       "unable to set currency-combo dialogType"},
      {"combo: keys alone at 0", with(combo, "currencies", {{"keys", 0}}).dump(), "unable to set currency-combo dialogType"},
      {"prize without a currency", quick.dump(), "unable to set quick-match or quick-match-currency dialogType"},
      {"prize of an unknown currency", with(quick, "currency", {{"type", "gems"}, {"count", 2}}).dump(),
       "unable to set quick-match or quick-match-currency dialogType"},
      {"no header", without(Document(), "header").dump(), "invalid header"},
      {"a header without text", with(Document(), "header", {{"customColor", "red"}}).dump(), "invalid header"},
      {"a blue header", with(Document(), "header", {{"text", "a"}, {"customColor", "blue"}, {"customStrings", {"a"}}}).dump(),
       "invalid header customColor"},
      {"no subtext", without(Document(), "subText").dump(), "invalid subtext"},
      {"a blue subtext", with(Document(), "subText", {{"text", "a"}, {"customColor", "blue"}, {"customStrings", {"a"}}}).dump(),
       "invalid subText customColor"},
      {"no button", without(Document(), "callToActionButton").dump(), "invalid callToActionButton"},
      {"a button without a label", with(Document(), "callToActionButton", {{"type", "free"}}).dump(),
       "invalid callToActionButton"},
      {"a button of another type", with(Document(), "callToActionButton", {{"type", "buy"}, {"label", "x"}}).dump(),
       "invalid callToActionButton"},
      {"limits of two parts", with(Document(), "maxImpressions", "1,3").dump(), "invalid maxImpressions"},
      {"limits of three parts", with(Document(), "maxImpressions", "2, 1, 24").dump(), ""},
      // Values of the wrong JSON type.
      {"an array document", "[1, 2]", "missing dialogType or location"},
      {"a header that is text", with(Document(), "header", "A gift").dump(), "invalid header"},
      {"an amount that is text", with(Document(), "currencyCount", "5").dump(), "unable to set highlighters dialogType"},
      {"an amount with a fraction", with(Document(), "currencyCount", 2.5).dump(), "unable to set highlighters dialogType"},
      {"a limit with a fraction", with(Document(), "maxImpressions", "1,3.5,48").dump(), "invalid maxImpressions"},
      {"limits that are a number", with(Document(), "maxImpressions", 1).dump(), "invalid maxImpressions"},
      {"a custom string that is a number",
       with(Document(), "header", {{"text", "a"}, {"customColor", "red"}, {"customStrings", {1}}}).dump(), "invalid header"},
      {"an empty custom string is skipped",
       with(Document(), "header", {{"text", "a gift"}, {"customColor", "red"}, {"customStrings", {"", "gift"}}}).dump(), ""},
  };
  // A new output document for each row keeps values set by an earlier row from helping a later one
  // to pass.
  for (const Case& c : cases) {
    DynAudDocument out;
    EXPECT_EQ(ParseDynAudDocument(c.text, out), c.error) << c.name;
  }
  // This one document is parsed into several times, so each check below also relies on a parse
  // replacing the value it looks at.
  DynAudDocument d;
  ASSERT_EQ(ParseDynAudDocument(with(combo, "currencies", {{"highlighters", 5}, {"gems", 0}}).dump(), d), "");
  // Only highlighters counts as an item. The gems member at 0 is accepted but not counted, which
  // matters because the item count selects the layout of the combo.
  EXPECT_EQ(d.comboItemCount, 1);
  EXPECT_EQ(d.highlighterCount, 5);
  ASSERT_EQ(ParseDynAudDocument(with(Document(), "maxImpressions", "2, 1, 24").dump(), d), "");
  // The order in the text is shows per run, then runs, then the window in hours. The spaces after
  // the commas in "2, 1, 24" do no harm.
  EXPECT_EQ(std::vector<int>({d.maxShowsPerRun, d.maxRuns, d.windowHours}), std::vector<int>({2, 1, 24}));
  ASSERT_EQ(ParseDynAudDocument(with(Document(), "showExitButton", false).dump(), d), "");
  EXPECT_FALSE(d.showExitButton);
  // A number is taken as a truth value here: 2 shows the exit button, and the 0 used in the
  // content test further down hides it.
  ASSERT_EQ(ParseDynAudDocument(with(Document(), "showExitButton", 2).dump(), d), "");
  EXPECT_TRUE(d.showExitButton);
}

TEST(DynAudDocument, CustomStringsAreColouredFromTheLastEntryToTheFirst) {
  // "free gift" is last in the list, so it is wrapped first. "gift" is then found inside the
  // coloured text and wrapped again, which gives the nested tags.
  EXPECT_EQ(ColorCustomStrings("a free gift", {"gift", "free gift"}),
            "a <color=#E84855>free <color=#E84855>gift</color></color>");
  // With the order turned round, "gift" is wrapped first. The tag now stands between "free " and
  // "gift", so "free gift" is no longer found and adds no colour.
  EXPECT_EQ(ColorCustomStrings("a free gift", {"free gift", "gift"}), "a free <color=#E84855>gift</color>");
  // The empty entry is skipped, and both occurrences of "gift" are coloured, not just the first.
  EXPECT_EQ(ColorCustomStrings("gift, gift", {"", "gift"}), "<color=#E84855>gift</color>, <color=#E84855>gift</color>");
}

// A game whose production document (and test document) come from the remote values file.
DialogsRigOptions WithDocuments(const Json& production, const Json& test = Json::object()) {
  // Remote values are texts, so both documents are dumped. Without a second argument the test
  // document is "{}", which the parser refuses, so only tests that pass one can use the test gate.
  DialogsRigOptions o;
  // The watch-ad cases wait for a rewarded ad to become ready before they tap.
  o.settings.push_back({"ads.rewardedAdAvailable", true});
  o.remoteValues = {{"dynamic_audience_dialog", production.dump()}, {"dynamic_json_testing", test.dump()}};
  return o;
}

// Raises the count to at least the wanted number and never lowers it. The production gate needs 4,
// so a test that calls this with 4 knows that a refusal has another cause.
void SolvePuzzles(DialogsRig& rig, int count) {
  while (rig.retention().GetSolvedSPPuzzlesCount() < count) rig.retention().IncrementSolvedSPPuzzlesCount();
}

// Keeps only the reports of this dialog, so that a test can compare the whole list without being
// upset by other crash reports.
std::vector<std::string> DynAudReports(DialogsRig& rig) {
  std::vector<std::string> out;
  for (const auto& r : rig.CrashReports())
    if (IsDynAudReport(r)) out.push_back(r);
  return out;
}

// Shows the dialog as a caller does after the gate, and closes it with its exit.
void ShowAndClose(DialogsRig& rig) {
  // A gate must have accepted a document before this is called. A failed ASSERT leaves only this
  // helper, not the test that called it, so the caller's later checks still run.
  rig.dialogs().ShowDynAudDialog();
  ASSERT_TRUE(rig.StepUntilShown(*rig.dialogs().dynAudDialog));
  ASSERT_TRUE(rig.Tap("DynAudDialog/Elements/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
}

// The limits "1,3" have two parts where three are needed. The document is parsed when the game
// starts and again by the gate, yet the list must hold exactly one report.
TEST(DynAudDialog, AnInvalidDocumentAtStartIsReportedOnceAndNeverPassesTheGate) {
  Json d = Document();
  d["maxImpressions"] = "1,3";
  DialogsRig rig(WithDocuments(d));
  SolvePuzzles(rig, 4);
  EXPECT_FALSE(rig.dialogs().SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  EXPECT_EQ(DynAudReports(rig), std::vector<std::string>{"dynaud dialog error - invalid maxImpressions"});
  EXPECT_FALSE(rig.dialogs().dynAudDialog->isSet);
}

// The limits "2,1,24" allow two shows in a run, one run, and a refill once 24 hours have passed.
// The test follows the stored run count through three starts of the game.
TEST(DynAudDialog, ImpressionLimitsHoldAcrossRunsOverOneDataFolder) {
  Json d = Document();
  d["maxImpressions"] = "2,1,24";
  DialogsRig rig(WithDocuments(d));
  auto& m = rig.dialogs();
  SolvePuzzles(rig, 4);
  EXPECT_FALSE(m.SetAndCheckIfNeedToShowDynAudDialog("app-started")) << "another location";
  ASSERT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  // Passing the gate costs nothing. The count stays at 1 until the dialog is really shown.
  EXPECT_EQ(rig.retention().GetDynAudDialogRemainingShowSessionsCount(), 1);
  ShowAndClose(rig);
  EXPECT_EQ(rig.retention().GetDynAudDialogRemainingShowSessionsCount(), 0) << "the run is counted at its first show";
  // No runs are left, but the current run has already been counted, so its second show is still
  // allowed. A gate that looked only at the remaining runs would refuse here.
  ASSERT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  ShowAndClose(rig);
  EXPECT_FALSE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return")) << "two shows a run";
  EXPECT_EQ(rig.game().CountEvents("customDialogShown"), 2);

  // Run 2 starts with no runs left: nothing, even once the window has ended during the run.
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  // The manager is fetched again after the restart, because the reference m was taken during the
  // first run.
  auto& m2 = rig.dialogs();
  // The four solved puzzles have survived the restart, so the refusal that follows comes from the
  // impression limit and not from the puzzle count.
  EXPECT_EQ(rig.retention().GetSolvedSPPuzzlesCount(), 4);
  EXPECT_FALSE(m2.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  auto& clock = rig.harness().clock();
  // 25 hours are 90000 seconds, past the 86400 of the 24-hour window. The refusal after this step
  // shows that the refill happens at a start and not in the middle of a run.
  clock.SetUnixTime(clock.UnixTime() + 25 * 3600);
  rig.harness().Step();
  EXPECT_FALSE(m2.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));

  // Run 3, more than 24 hours after the window began: the runs are refilled.
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_EQ(rig.retention().GetDynAudDialogRemainingShowSessionsCount(), 1);
  EXPECT_TRUE(rig.dialogs().SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
}

// Sets up by hand the state that the test above reaches by showing: no runs left and a window that
// has only just begun, so the start has no reason to refill.
TEST(DynAudDialog, ARunThatStartsWithNoRunsLeftNeverShows) {
  DialogsRig rig(WithDocuments(Document()));
  rig.retention().SetDynAudDialogRemainingShowSessionsCount(0);
  // The time comes from the rig's own clock, in seconds. Zero runs with an old time would be
  // refilled at the next start and the dialog would be allowed.
  rig.retention().SetDynAudDialogLimitShowLastSetTime(Core::Helper::GetUnixTimeSeconds(rig.harness().clock()));
  SolvePuzzles(rig, 4);
  // Has to come before the restart, so that the next run loads the two values set above.
  rig.retention().SaveLocalData();
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_FALSE(rig.dialogs().SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
}

// A run 30 days (720 hours) after the window began with no runs left: a 700-hour window has
// ended and refills the runs; a window of 600,000 hours, whose seconds pass what 32 bits hold,
// has not.
TEST(DynAudDialog, TheWindowIsMeasuredInFullForWindowsOfManyHours) {
  for (const auto& [hours, isRefilled] : {std::pair{700, true}, std::pair{600000, false}}) {
    SCOPED_TRACE(hours);
    Json d = Document();
    d["maxImpressions"] = "2,1," + std::to_string(hours);
    DialogsRig rig(WithDocuments(d));
    const int64_t now = Core::Helper::GetUnixTimeSeconds(rig.harness().clock());
    rig.retention().SetDynAudDialogRemainingShowSessionsCount(0);
    rig.retention().SetDynAudDialogLimitShowLastSetTime(now - 720 * 3600);
    SolvePuzzles(rig, 4);
    rig.retention().SaveLocalData();
    rig.game().Start();
    ASSERT_TRUE(rig.game().StepUntilLobby());
    EXPECT_EQ(rig.dialogs().SetAndCheckIfNeedToShowDynAudDialog("lobby-return"), isRefilled);
    EXPECT_EQ(rig.retention().GetDynAudDialogRemainingShowSessionsCount(), isRefilled ? 1 : 0);
  }
}

TEST(DynAudDialog, TheProductionGateWantsFourSolvedPuzzlesAndTheTestGateDoesNot) {
  DialogsRig rig(WithDocuments(Document(), Document("keys")));
  auto& m = rig.dialogs();
  SolvePuzzles(rig, 3);
  EXPECT_FALSE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  // The test gate parses its document into the same dialog object that the production gate uses.
  // Each gate therefore has to parse its own document again, or the dialog would show whatever the
  // other one left there.
  EXPECT_TRUE(m.SetAndCheckIfCanShowTestDynAudDialog());
  EXPECT_EQ(m.dynAudDialog->document.dialogType, "keys");
  rig.retention().IncrementSolvedSPPuzzlesCount();
  EXPECT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return")) << "parsed again after the test";
  EXPECT_EQ(m.dynAudDialog->document.dialogType, "highlighters");
  // The test document counts its own impressions and logs no analytics.
  ASSERT_TRUE(m.SetAndCheckIfCanShowTestDynAudDialog());
  ShowAndClose(rig);
  EXPECT_EQ(rig.game().CountEvents("customDialogShown"), 0);
  // Neither document sets maxImpressions, and both counts begin at 3. The one test show takes the
  // test count to 2 and leaves the production count alone.
  EXPECT_EQ(rig.retention().GetTestDynAudDialogRemainingShowSessionsCount(), 2);
  EXPECT_EQ(rig.retention().GetDynAudDialogRemainingShowSessionsCount(), 3);
}

TEST(DynAudDialog, EachActionGrantsWhatItsDocumentOffers) {
  // The three amounts are gains over what the player had before the tap. closes tells whether the
  // dialog is gone after the tap.
  struct Case {
    const char* name;
    Json document;
    const char* button;
    int highlighters, keys, presents;
    bool closes;
  };
  // The combo leaves highlighters out, so its row also checks that a currency that is not offered
  // stays unchanged.
  Json combo = Document("currency-combo", "watch-ad");
  combo.erase("currencyCount");
  combo["currencies"] = {{"keys", 2}, {"presents", 1}};
  Json quick = Document("quick-match", "free");
  quick.erase("currencyCount");
  const std::vector<Case> cases = {
      {"free highlighters", Document("highlighters", "free"), "FreeButton", 5, 0, 0, true},
      {"keys by video", Document("keys", "watch-ad"), "WatchAdButton", 0, 5, 0, true},
      {"a combo by video", combo, "WatchAdButton", 0, 2, 1, true},
      {"custom action on keys only vibrates", Document("keys", "custom-action"), "CustomActionButton", 0, 0, 0, false},
      {"free quick match grants nothing", quick, "FreeButton", 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each row keeps impressions, balances and an open dialog from carrying over.
    // The custom-action row needs this most, since it leaves its dialog up.
    DialogsRig rig(WithDocuments(c.document));
    auto& m = rig.dialogs();
    SolvePuzzles(rig, 4);
    ASSERT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
    auto& r = rig.retention();
    // Read before the dialog is shown, since the player may already own some of each.
    const int h = r.GetHighlighterCount(), k = r.GetKeyCount(), p = r.GetPresentCount();
    m.ShowDynAudDialog();
    ASSERT_TRUE(rig.StepUntilShown(*m.dynAudDialog));
    // The button type is part of the name because keys appear in two rows, as dynaud-keys-watch-ad
    // and dynaud-keys-custom-action.
    rig.Picture(std::string("dynaud-") + c.document["dialogType"].get<std::string>() + "-" +
                c.document["callToActionButton"]["type"].get<std::string>());
    // The button name is turned into a std::string because comparing two char pointers would
    // compare addresses and not the text.
    if (std::string(c.button) == "WatchAdButton") {
      ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().adsManager->CheckIfRewardedAdReady(); }, 200));
    }
    const int vibrations = rig.Vibrations();
    ASSERT_TRUE(rig.Tap(std::string("DynAudDialog/Elements/Buttons/") + c.button));
    EXPECT_EQ(rig.Vibrations(), vibrations + 1);
    // Grants and closing are checked after this wait and not straight after the tap, since the
    // video and the closing movement take time.
    rig.StepSeconds(0.8);
    EXPECT_EQ(m.dynAudDialog->gameObject().activeSelf(), !c.closes);
    EXPECT_EQ(r.GetHighlighterCount() - h, c.highlighters);
    EXPECT_EQ(r.GetKeyCount() - k, c.keys);
    EXPECT_EQ(r.GetPresentCount() - p, c.presents);
  }
}

// The prize is granted in two stages. The tap only marks it as pending and starts the match, and
// ProcessDynAudDialogRewards later credits it and clears the mark.
TEST(DynAudDialog, TheQuickMatchPrizeWaitsForTheMatchAndComesOnce) {
  Json d = Document("quick-match-currency", "custom-action");
  d.erase("currencyCount");
  d["currency"] = {{"type", "presents"}, {"count", 3}};
  DialogsRig rig(WithDocuments(d));
  auto& m = rig.dialogs();
  SolvePuzzles(rig, 4);
  ASSERT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  m.ShowDynAudDialog();
  ASSERT_TRUE(rig.StepUntilShown(*m.dynAudDialog));
  rig.Picture("dynaud-quick-match-currency");
  const int presents = rig.retention().GetPresentCount();
  ASSERT_TRUE(rig.Tap("DynAudDialog/Elements/Buttons/CustomActionButton"));
  EXPECT_TRUE(m.CheckIfDynAudDialogPendingQuickMatchCurrency());
  ASSERT_TRUE(rig.StepUntilClosed());
  rig.StepSeconds(0.1);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::MULTIPLAYER) << "a quick match without a room";
  EXPECT_EQ(rig.retention().GetPresentCount(), presents) << "not before the match ends";
  // The match's results, as the multiplayer screen hands them on.
  if (m.CheckIfDynAudDialogPendingQuickMatchCurrency()) m.ProcessDynAudDialogRewards();
  EXPECT_EQ(rig.retention().GetPresentCount(), presents + 3);
  // The cleared mark is what prevents a second payment: the next call is guarded by it, so the
  // total stays at three more presents.
  EXPECT_FALSE(m.CheckIfDynAudDialogPendingQuickMatchCurrency());
  if (m.CheckIfDynAudDialogPendingQuickMatchCurrency()) m.ProcessDynAudDialogRewards();
  EXPECT_EQ(rig.retention().GetPresentCount(), presents + 3);
}

// The first checks run before any gate is called, so they look at the content built from the
// production document when the game started.
TEST(DynAudDialog, TheContentIsRebuiltPerParseWithItsVariantAndItsMoves) {
  Json combo = Document("currency-combo", "free");
  combo.erase("currencyCount");
  // Two currencies are offered, so the TwoItems layout is used. Highlighters are missing, so the
  // other two items move into the places at -180 and 180.
  combo["currencies"] = {{"keys", 4}, {"presents", 2}};
  combo["header"] = {{"text", "A free gift"}, {"customColor", "red"}, {"customStrings", {"gift", "free gift"}}};
  combo["showExitButton"] = 0;
  DialogsRig rig(WithDocuments(combo, Document("presents")));
  auto& m = rig.dialogs();
  auto* dialog = m.dynAudDialog;
  auto* two = dialog->Element("Elements/Graphics/CurrencyCombo/TwoItems");
  ASSERT_NE(two, nullptr);
  EXPECT_TRUE(two->activeSelf());
  EXPECT_FALSE(dialog->Element("Elements/Graphics/CurrencyCombo/OneItem")->activeSelf());
  EXPECT_FALSE(two->FindChild("Highlighter")->activeSelf());
  auto x = [&](const char* item) { return two->FindChild(item)->GetComponent<Platform::RectTransform>()->anchoredPosition.x; };
  EXPECT_EQ(x("Key"), -180) << "keys take the highlighters' place";
  EXPECT_EQ(x("Present"), 180) << "presents take the keys' place";
  EXPECT_EQ(dialog->TextOf("Elements/TitleText")->text, "A <color=#E84855>free <color=#E84855>gift</color></color>");
  EXPECT_FALSE(dialog->Element("Elements/ExitButton")->activeSelf());
  SolvePuzzles(rig, 4);
  ASSERT_TRUE(m.SetAndCheckIfNeedToShowDynAudDialog("lobby-return"));
  m.ShowDynAudDialog();
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.Picture("dynaud-currency-combo-two-items");
  // The exit button is hidden by this document, so the dialog has to be closed through its action
  // button.
  ASSERT_TRUE(rig.Tap("DynAudDialog/Elements/Buttons/FreeButton"));
  ASSERT_TRUE(rig.StepUntilClosed());

  // A test parse builds the content anew: the combo's pieces are gone.
  ASSERT_TRUE(m.SetAndCheckIfCanShowTestDynAudDialog());
  rig.harness().Step();
  EXPECT_TRUE(dialog->Element("Elements/Graphics/Presents")->activeSelf());
  EXPECT_FALSE(dialog->Element("Elements/Graphics/CurrencyCombo")->activeSelf());
  // The test document does not mention showExitButton, so the button is back. The 0 of the combo
  // must not outlive its own parse.
  EXPECT_TRUE(dialog->Element("Elements/ExitButton")->activeSelf());
  // Inactive objects are counted too, and each search includes the object it starts from. The
  // dialog may therefore hold one more transform than Elements, namely its own. A leftover
  // Elements tree from the earlier parse would make the first number larger.
  EXPECT_EQ(dialog->gameObject().GetComponentsInChildren<Platform::RectTransform>(true).size(),
            dialog->Element("Elements")->GetComponentsInChildren<Platform::RectTransform>(true).size() + 1);
}

}  // namespace
}  // namespace Tessarine::Tests
