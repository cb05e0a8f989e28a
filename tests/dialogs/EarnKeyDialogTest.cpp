// The earned-keys dialog: its title by count, the key's scale-in, and a close that refreshes the
// header's key count and credits nothing.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/EarnKeyDialog.h"
#include "screens/HeaderInfoButton.h"
#include "screens/NavScreenManager.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::DialogType;
using Core::Constants::HeaderInfoButtonType;
using DialogsScreen::EarnKeyDialog;

TEST(EarnKeyDialog, TitleIsPluralFromTwoKeys) {
  EXPECT_EQ(EarnKeyDialog::TitleText(1), "You Earned <color=#E84855>+1</color> Key");
  EXPECT_EQ(EarnKeyDialog::TitleText(2), "You Earned <color=#E84855>+2</color> Keys");
}

TEST(EarnKeyDialog, QueuedKeysScaleInAfterTheSlideAndClosingRefreshesTheHeaderOnly) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().earnKeyDialog;
  ASSERT_NE(dialog, nullptr);
  const int keysBefore = rig.retention().GetKeyCount();
  // The dialog is queued first and then shown from the queue, unlike the next test, which shows it
  // directly. The 3 is the key count that the title has to name.
  rig.dialogs().AddToPendingDialogList(DialogType::EARN_KEY, {3, true}, false, false);
  ASSERT_TRUE(rig.dialogs().CheckIfIsPendingDialogAndShow());
  EXPECT_EQ(dialog->TextOf("TitleText")->text, EarnKeyDialog::TitleText(3));
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  EXPECT_EQ(dialog->key->localScale.x, 0) << "the key waits for the slide-in";
  // Long enough for the scale-in to finish. The next test closes after 0.2 seconds to catch the
  // same movement part of the way.
  rig.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(dialog->key->localScale.x, 1);
  rig.Picture("earn-key-shown");

  // The header's key counter is read again from the player's state when the dialog closes.
  auto* keyCounter = rig.main().navScreenManager->headerInfoButtonDict.at(HeaderInfoButtonType::KEY)->text;
  ASSERT_NE(keyCounter, nullptr);
  // The number of keys does not change in this test, so a counter that was never refreshed would
  // still look right. The false text makes a missing refresh visible.
  keyCounter->text = "stale";
  ASSERT_TRUE(rig.Tap("EarnKeyDialog/ThanksButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(keyCounter->text, std::to_string(rig.retention().GetKeyCount()));
  EXPECT_EQ(rig.retention().GetKeyCount(), keysBefore);
}

TEST(EarnKeyDialog, ClosingDuringTheScaleInStopsIt) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().earnKeyDialog;
  rig.dialogs().ShowEarnKeyDialog(1, false);
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.StepSeconds(0.2);
  ASSERT_TRUE(rig.Tap("EarnKeyDialog/ExitButton"));
  // Read straight after the tap and compared exactly once the dialog has closed. A scale-in still
  // running during the closing movement would have changed it.
  const float scale = dialog->key->localScale.x;
  ASSERT_TRUE(rig.StepUntilClosed());
  EXPECT_EQ(dialog->key->localScale.x, scale);
}

}  // namespace
}  // namespace Tessarine::Tests
