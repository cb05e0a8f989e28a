// The rate-the-app prompt, answered by taps: every answer ends the prompt for good and starts
// the next level as an ordinary one; only the best answer asks the store for its review.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/RateAppDialog.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;

int RateEvents(DialogsRig& rig) {
  int n = 0;
  for (const auto& e : rig.game().services().analytics.recorded)
    if (e.name == "rate_the_app") {
      ++n;
      EXPECT_TRUE(e.parameters.empty());
    }
  return n;
}

// The alerts standing for the store's review sheet.
int ReviewSheets(DialogsRig& rig) {
  int n = 0;
  for (const auto& a : rig.game().alerts()) n += a.title.value_or("") == "Rate this game";
  return n;
}

}  // namespace

TEST(RateAppDialog, EveryAnswerEndsThePromptAndStartsTheNextLevelWithoutDoubleRewards) {
  struct Case {
    const char* button;
    bool reviews;
  };
  for (const Case c : {Case{"AwesomeButton", true}, Case{"MehButton", false}, Case{"HateItButton", false},
                       Case{"ExitButton", false}}) {
    SCOPED_TRACE(c.button);
    DialogsRig rig;
    auto& game = rig.gameScreen();
    const auto& def = rig.Category(8);
    // A double-rewards run on the game screen, as after its won level.
    rig.main().ToProgressionGameScreen(&def, false, 0, true, false, false);
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    ASSERT_TRUE(game.isProgressionDoubleRewards);
    ASSERT_TRUE(rig.retention().GetIsPendingAppReview());

    auto& m = rig.dialogs();
    m.ShowRateAppDialog(def);
    ASSERT_TRUE(rig.StepUntilShown(*m.rateAppDialog));
    const int vibrations = rig.Vibrations();
    ASSERT_TRUE(rig.Tap(std::string("RateAppDialog/") + c.button));
    EXPECT_EQ(rig.Vibrations(), vibrations + 1);
    ASSERT_TRUE(rig.StepUntilClosed());
    ASSERT_TRUE(rig.StepUntilSlideEnds());
    rig.harness().Step(3);  // the review's answers

    EXPECT_FALSE(rig.retention().GetIsPendingAppReview());
    const auto saved = rig.retention().RetrieveLocalData();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->isPendingAppReview);
    EXPECT_EQ(RateEvents(rig), 1);
    EXPECT_EQ(ReviewSheets(rig), c.reviews ? 1 : 0);
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::GAME);
    EXPECT_EQ(game.categoryDef, &def);
    EXPECT_TRUE(game.isGameActive);
    EXPECT_FALSE(game.isProgressionDoubleRewards);
  }
}

TEST(RateAppDialog, PressesWhileItSlidesInAreRefusedAndItsTextsFitInPicture) {
  DialogsRig rig;
  const auto& def = rig.Category(8);
  rig.main().ToProgressionGameScreen(&def, false, 0, false, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  auto& m = rig.dialogs();
  m.ShowRateAppDialog(def);
  rig.harness().Step(1);
  ASSERT_FALSE(m.rateAppDialog->isShowing);
  rig.Tap("RateAppDialog/AwesomeButton");  // still sliding in: refused
  ASSERT_TRUE(rig.StepUntilShown(*m.rateAppDialog));
  EXPECT_TRUE(rig.retention().GetIsPendingAppReview());
  EXPECT_EQ(RateEvents(rig), 0);
  // The texts are the layout's own, in every language.
  EXPECT_EQ(rig.Find("RateAppDialog/TitleText")->GetComponent<Platform::Text>()->text, "Enjoying Tessarine?");
  rig.Picture("rate-app");
}

}  // namespace Tessarine::Tests
