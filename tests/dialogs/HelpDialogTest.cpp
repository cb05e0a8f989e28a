// The help dialog: the support mail and the data-request page built from the player's facts,
// and the ten quick taps on its icon that show the test promotion.
#include <gtest/gtest.h>

#include <string>

#include "DialogsRig.h"
#include "dialogs/DynAudDialog.h"
#include "dialogs/HelpDialog.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/MailComposer.h"
#include "platform/text/Text.h"
#include "platform/system/SystemServices.h"
#include "screens/NavScreenManager.h"
#include "screens/SideMenuButton.h"
#include "screens/SideMenuManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::AdManagerType;
using Core::Constants::DialogType;
using DialogsScreen::HelpDialog;
using DialogsScreen::SupportFacts;

// Checks the help dialog in two ways: its static text builders get hand-made player facts and must
// return exact strings, and the live dialog is tapped on a rig and must open the matching
// addresses. The facts built here are a signed-out player; a test copies them and fills in
// identity fields to reach the other branches. The icon tests load a promotion as a remote value,
// then count taps: ten close together in the lobby replace the dialog with the promotion, while
// off the lobby the counter stays at zero.
SupportFacts SignedOut() {
  SupportFacts f;
  f.appVersion = "1.0.0";
  f.appIdentifier = "com.tessarine.wordsearch";
  f.platformName = "Android";
  f.operatingSystem = "Linux 6.1";
  f.deviceModel = "Desk";
  f.systemMemoryMB = 16000;
  f.graphicsMemoryMB = 0;
  f.adManagerType = AdManagerType::GOOGLE_MOBILE_ADS;
  f.unixSeconds = 1767312305;  // 2026-01-02 00:05:05 UTC
  return f;
}

TEST(HelpDialog, TheSupportMailAndTheDataRequestTellThePlayersFacts) {
  const SupportFacts out = SignedOut();
  EXPECT_EQ(HelpDialog::SupportMailSubject(out), "Tessarine - Android - Support (v1.0.0)");
  EXPECT_EQ(HelpDialog::SupportMailBody(out),
            "App: Tessarine (v1.0.0)\nOS: Linux 6.1\nModel: Desk\nGameID: none\nAdID: none\nAdsType: GMA\n"
            "SysMem: 16000mb\nGrphMem: 0mb\nTime (UTC): 01/02/2026 00:05:05 +00:00\n\n");
  // Missing identifiers read NOT_AVAILABLE here but none in the mail, and the platform name is
  // upper-cased to ANDROID.
  EXPECT_EQ(HelpDialog::DataRequestQuery(out),
            "kochavaid=NOT_AVAILABLE&idfa=NOT_AVAILABLE&package=com.tessarine.wordsearch&os=ANDROID&fbid=NOT_AVAILABLE");

  // Filling in the identity fields brings out what the signed-out text leaves out: the GameID
  // becomes the two parts joined by a hyphen, and an FCMToken line appears before SysMem.
  SupportFacts in = SignedOut();
  in.authP = "g";
  in.userID = "123";
  // The & and = would split the query if passed raw, so the query must turn ad&id=1 into
  // ad%26id%3D1, while the plain-text mail keeps it as it is.
  in.advertisingID = "ad&id=1";
  in.attributionDeviceID = "dev 7";
  in.pushToken = "tok";
  in.adManagerType = AdManagerType::APP_LOVIN_MAX;
  const std::string body = HelpDialog::SupportMailBody(in);
  EXPECT_NE(body.find("\nGameID: g-123\nAdID: ad&id=1\nAdsType: ALM\nFCMToken: tok\nSysMem: "), std::string::npos) << body;
  EXPECT_EQ(HelpDialog::DataRequestQuery(in),
            "kochavaid=dev%207&idfa=ad%26id%3D1&package=com.tessarine.wordsearch&os=ANDROID&fbid=g-123");
  // With no prefix the hyphen goes too, giving 123 and not -123.
  in.authP = "";
  EXPECT_NE(HelpDialog::SupportMailBody(in).find("GameID: 123\n"), std::string::npos);
}

TEST(HelpDialog, TheMailAndThePagesOpenFromTheirButtonsWithTheDialogStaying) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().helpDialog;
  ASSERT_NE(dialog, nullptr);
  rig.dialogs().ShowHelpDialog();
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  EXPECT_FALSE(dialog->Element("ConsentButton")->activeSelf()) << "no privacy-options entry point is required";
  rig.Picture("help-shown");
  auto& urls = rig.harness().urls();
  urls.opened.clear();
  ASSERT_TRUE(rig.Tap("HelpDialog/SendEmailButton"));
  ASSERT_EQ(urls.opened.size(), 1u);
  // The mail text holds the time to the second, so the facts are read with no frame stepped since
  // the tap.
  const SupportFacts f = dialog->Facts();
  EXPECT_EQ(urls.opened[0], Platform::MailtoAddress("support@tessarine.example", HelpDialog::SupportMailSubject(f),
                                                    HelpDialog::SupportMailBody(f)));
  // The body is full of line breaks, so the address must carry them escaped.
  EXPECT_EQ(urls.opened[0].find('\n'), std::string::npos);
  rig.StepSeconds(0.3);
  ASSERT_TRUE(rig.Tap("HelpDialog/DataRequestButton"));
  rig.StepSeconds(0.3);
  ASSERT_TRUE(rig.Tap("HelpDialog/PrivacyPolicyButton"));
  ASSERT_EQ(urls.opened.size(), 3u);
  // The facts from the mail tap still fit although time has passed, because the query has no time
  // in it.
  EXPECT_EQ(urls.opened[1], "https://tessarine.example/data-request?" + HelpDialog::DataRequestQuery(f));
  EXPECT_EQ(urls.opened[2], "https://tessarine.example/privacy");
  EXPECT_TRUE(dialog->isShowing);
  ASSERT_TRUE(rig.Tap("HelpDialog/NoThanksButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
}

// The test promotion of the remote values file.
DialogsRigOptions WithTestPromotion() {
  DialogsRigOptions o;
  o.remoteValues = {{"dynamic_json_testing", Platform::Json{{"dialogType", "keys"},
                                                            {"location", "lobby-return"},
                                                            {"currencyCount", 2},
                                                            {"header", {{"text", "Keys for testing"}}},
                                                            {"subText", {{"text", "A test document"}}},
                                                            {"callToActionButton", {{"type", "free"}, {"label", "Take"}}}}
                                                    .dump()}};
  return o;
}

void TapIcon(DialogsRig& rig, int times) {
  // A failed assertion here ends this helper alone; the calling test runs on.
  for (int i = 0; i < times; ++i) ASSERT_TRUE(rig.Tap("HelpDialog/IconButton"));
}

TEST(HelpDialog, TenQuickIconTapsInTheLobbyOpenTheTestPromotion) {
  DialogsRig rig(WithTestPromotion());
  auto& m = rig.dialogs();
  rig.TapSideMenuEntry(Core::Constants::SideMenuButtonType::SUPPORT);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.helpDialog->isShowing; }, 200));

  // A pause longer than half a second starts the count again.
  TapIcon(rig, 9);
  // At 0.6 s the first nine taps are forgotten. Without that, the first tap of the next nine would
  // be the tenth and open the promotion too early.
  rig.StepSeconds(0.6);
  TapIcon(rig, 9);
  EXPECT_TRUE(m.helpDialog->isShowing);
  EXPECT_TRUE(m.pendingDialogList.empty());
  TapIcon(rig, 1);
  ASSERT_TRUE(rig.harness().StepUntil([&] { return m.dynAudDialog->isShowing; }, 200));
  EXPECT_FALSE(m.helpDialog->gameObject().activeSelf());
  EXPECT_EQ(m.dynAudDialog->TextOf("Elements/TitleText")->text, "Keys for testing");
  rig.Picture("help-test-promotion");
}

TEST(HelpDialog, IconTapsOffTheLobbyDoNothing) {
  DialogsRig rig(WithTestPromotion());
  auto& m = rig.dialogs();
  rig.main().ToStatsScreen();
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  m.ShowHelpDialog();
  ASSERT_TRUE(rig.StepUntilShown(*m.helpDialog));
  // Ten taps would be enough in the lobby; here not even the counter moves.
  TapIcon(rig, 10);
  EXPECT_TRUE(m.helpDialog->isShowing);
  EXPECT_EQ(m.helpDialog->ibClickCount, 0);
}

}  // namespace
}  // namespace Tessarine::Tests
