// When a won level asks for the store rating: from the real win of a level without a reward,
// only after more than three starts, with the remote switch on, and until it was answered once.
#include <gtest/gtest.h>

#include <string>

#include "DialogsRig.h"
#include "dialogs/ProgWinDialog.h"
#include "dialogs/RateAppDialog.h"

namespace Tessarine::Tests {
namespace {

// Remote values under which no level of the first run carries a reward.
DialogsRigOptions NoLevelRewards(int rateTheApp) {
  std::string none = "0";
  for (int level = 2; level <= 30; ++level) none += ",0";
  DialogsRigOptions o;
  o.remoteValues = {{"enable_new_level_rewards", 1}, {"rate_the_app", rateTheApp}};
  for (const std::string suffix : {"", "_2", "_3", "_4", "_5"}) o.remoteValues["prog_level_rewards" + suffix] = none;
  return o;
}

TEST(RateAppOffer, AWonLevelAsksOnlyPastThreeStartsWithTheSwitchOnAndOnce) {
  struct Case {
    const char* name;
    int starts, rateTheApp;
    bool isAnswered, isAsked;
  };
  const Case cases[] = {
      {"third start", 3, 1, false, false},
      {"fourth start", 4, 1, false, true},
      {"switched off", 4, 0, false, false},
      {"answered before", 5, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogsRig rig(NoLevelRewards(c.rateTheApp));
    auto& r = rig.retention();
    while (r.GetSessionCount() < c.starts) r.IncrementSessionCount();
    if (c.isAnswered) r.SetIsPendingAppReviewAsDone();
    const auto& def = rig.Category(3);
    rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.gameScreen().isGameActive; }, 200));
    rig.DragEveryWord();
    auto& m = rig.dialogs();
    ASSERT_TRUE(rig.harness().StepUntil([&] { return m.rateAppDialog->isShowing || m.progWinDialog->isShowing; }, 600));
    EXPECT_EQ(m.rateAppDialog->isShowing, c.isAsked);
    EXPECT_EQ(m.progWinDialog->isShowing, !c.isAsked);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
