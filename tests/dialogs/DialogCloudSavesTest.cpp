// What the challenge and Infinity dialogs send to a signed-in player's cloud copy: a spent key
// or a granted reward goes up, a lost run stays in the local save only.
#include <gtest/gtest.h>

#include <source_location>

#include "DialogsRig.h"
#include "dialogs/ChallengeCompleteDialog.h"
#include "dialogs/InfinityDialog.h"
#include "dialogs/InfinityLoseDialog.h"
#include "screens/DailyChallengeManager.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// One timestamp goes into both the server's copy and the signed-in state, so the two start out
// agreeing on when they were saved.
constexpr int64_t SAVED_AT = 1767000000;

class DialogCloudSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    cloud.server().SetCloudCopy("u1", "g", Json{{"hints", 10}, {"lastUpdatedtime", SAVED_AT}});
    ASSERT_TRUE(cloud.StartToLobby(SignedInState(SAVED_AT)));
  }
  Core::MainManager& main() { return cloud.game().main(); }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  void Step() { cloud.game().harness().Step(); }
  testing::AssertionResult StepUntil(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal([&] { Step(); }, condition, where);
  }
  bool Tap(const std::string& path) { return cloud.game().harness().Tap(std::string(kSafeArea) + "/" + path); }
  size_t Uploads() { return cloud.RequestsTo("/saveData").size(); }
  Json CloudValue(std::string_view key) { return cloud.server().CloudCopy("u1", "g").value(std::string(key), Json()); }

  CloudGame cloud;
};

TEST_F(DialogCloudSaves, AnUnlockSpendsItsKeyInTheCloudCopyAndALostRunStaysLocal) {
  auto& r = cloud.retention();
  r.SetKeyCount(3);
  r.SetInfinityLevelNum(0);
  // Puts the three keys into the cloud copy and waits for it, so that this upload is finished
  // before the requests are cleared and cannot be counted as the unlock's.
  ASSERT_TRUE(cloud.Await(r.SaveCloudDataAsync()));
  cloud.server().ClearRequests();

  dialogs().ShowInfinityDialog();
  ASSERT_TRUE(StepUntil([&] { return dialogs().infinityDialog->isShowing; }));
  ASSERT_TRUE(Tap("InfinityDialog/PlayButton"));
  ASSERT_TRUE(StepUntil([&] { return Uploads() == 1; }));
  EXPECT_EQ(CloudValue(Core::Constants::DB_KEY_KEYS), 2);

  // The level in play runs out and the player leaves: only the local save knows.
  ASSERT_TRUE(StepUntil([&] { return !dialogs().isShowing; }));
  dialogs().ShowInfinityLoseDialog();
  ASSERT_TRUE(StepUntil([&] { return dialogs().infinityLoseDialog->isShowing; }));
  ASSERT_TRUE(Tap("InfinityLoseDialog/ExitButton"));
  ASSERT_TRUE(StepUntil([&] { return !dialogs().isShowing; }));
  // Gives a late upload 30 frames to turn up; the count must still be the 1 left by the unlock.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(Uploads(), 1u);
  // The default of -1 tells a missing entry from a stored 0.
  EXPECT_EQ(cloud.SavedState().value("infinityLevelNum", -1), 0);
}

TEST_F(DialogCloudSaves, AGrantedChallengeRewardGoesUpWithItsHighlighters) {
  auto& r = cloud.retention();
  // A count of 150 out of 150 with is_rewarded false makes the challenge complete and not yet
  // rewarded, which is what the list passed to the dialog asks for.
  r.SetChallengeArray({Json{{"id", 36}, {"action", "find_words"}, {"target_count", 150}, {"current_count", 150},
                            {"is_rewarded", false}}});
  cloud.server().ClearRequests();
  // Read before the dialog opens, so the check rests on the gain of 10 and not on the size of the
  // player's starting stock.
  const int before = r.GetHighlighterCount();
  dialogs().ShowChallengeCompletedDialogs(main().dailyChallengeManager->GetCompleteAndUnrewardedChallengeObjList());
  ASSERT_TRUE(StepUntil([&] { return dialogs().challengeCompleteDialog->isShowing; }));
  ASSERT_TRUE(Tap("ChallengeCompleteDialog/ExitButton"));
  ASSERT_TRUE(StepUntil([&] { return Uploads() == 1; }));
  EXPECT_EQ(CloudValue(Core::Constants::DB_KEY_HIGHLIGHTERS), before + 10);
}

}  // namespace
}  // namespace Tessarine::Tests
