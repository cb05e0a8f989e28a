// The critical-update dialog: its update button opens the store page and leaves it open.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/CriticalUpdateDialog.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Tests {
namespace {

// Each case builds its own rig because the platform and the store pages are handed over as
// settings when the rig is constructed. An empty list demands that the tap opens nothing. The last
// iOS case has the Android page set, so it also shows that one platform's page does not stand in
// for the other's.
TEST(CriticalUpdateDialog, UpdateOpensTheStorePageOfThePlatformAndTheDialogStaysOpen) {
  struct Case {
    const char* platform;
    const char* androidPage;
    const char* iPhonePage;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      // The desktop takes no market link: the store's web page opens in its place.
      {"Android", "https://play.example/tessarine", "", {"https://play.example/tessarine"}},
      {"Android", "", "", {}},
      {"iOS", "https://play.example/tessarine", "https://apps.example/tessarine", {"https://apps.example/tessarine"}},
      {"iOS", "https://play.example/tessarine", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " android=" + c.androidPage + " iPhone=" + c.iPhonePage);
    DialogsRig rig({.settings = {{"app.platform", c.platform},
                                 {"appStore.android", c.androidPage},
                                 {"appStore.iPhone", c.iPhonePage}}});
    auto* dialog = rig.dialogs().criticalUpdateDialog;
    ASSERT_NE(dialog, nullptr);
    rig.dialogs().ShowCriticalUpdateDialog();
    ASSERT_TRUE(rig.StepUntilShown(*dialog));
    // Counted just before the tap, so that the comparison below takes in the tail of the list that
    // the button added and not pages opened while the dialog came up.
    const auto before = rig.harness().engine().urlOpener().opened.size();
    ASSERT_TRUE(rig.Tap("CriticalUpdateDialog/UpdateButton"));
    const auto& opened = rig.harness().engine().urlOpener().opened;
    EXPECT_EQ(std::vector<std::string>(opened.begin() + static_cast<long>(before), opened.end()), c.opened);
    // A second of frames gives a close started by the tap time to show.
    rig.StepSeconds(1);
    EXPECT_TRUE(dialog->isShowing);
  }
}

TEST(CriticalUpdateDialog, ExitClosesItWithNothingFollowing) {
  DialogsRig rig;
  auto* dialog = rig.dialogs().criticalUpdateDialog;
  rig.dialogs().ShowCriticalUpdateDialog();
  ASSERT_TRUE(rig.StepUntilShown(*dialog));
  rig.Picture("critical-update-shown");
  ASSERT_TRUE(rig.Tap("CriticalUpdateDialog/ExitButton"));
  ASSERT_TRUE(rig.StepUntilClosed());
  // Five more frames leave room for a queued dialog to come up before the null check.
  rig.harness().Step(5);
  EXPECT_EQ(rig.dialogs().currentDialog, nullptr) << "nothing follows the exit";
  EXPECT_TRUE(rig.harness().engine().urlOpener().opened.empty());
}

}  // namespace
}  // namespace Tessarine::Tests
