// Keys a signed-in player is given or spends go up to the cloud copy as well as to the device:
// the first keys the lobby gives after a solved puzzle, and the two a lost Infinity level's
// keep-going takes.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "dialogs/EarnKeyDialog.h"
#include "dialogs/InfinityLoseDialog.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

// A signed-in player in the lobby, the saved state changed as given.
struct KeysGame {
  explicit KeysGame(const Json& changes) { EXPECT_TRUE(cloud.StartSignedInToLobby(changes)); }
  Core::MainManager& main() { return cloud.game().main(); }
  DialogsScreen::DialogsScreenManager& dialogs() { return *main().dialogsScreenManager; }
  testing::AssertionResult StepUntil(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal([&] { cloud.game().harness().Step(); }, condition, where);
  }
  Json CloudKeys() { return cloud.server().CloudCopy("u1", "g").value(std::string(Core::Constants::DB_KEY_KEYS), Json()); }

  CloudGame cloud;
};

TEST(KeyCloudSaves, TheFirstKeysAfterASolvedPuzzleAreSavedAndSentUp) {
  KeysGame g({{"keyCount", 3}, {"solvedSPPuzzlesCount", 1}, {"isFirstKeyDone", false}});
  // The lobby's entry at the start gives "free_keys_given" keys, 1 by default.
  ASSERT_TRUE(g.StepUntil([&] { return g.dialogs().earnKeyDialog->isShowing; }));
  EXPECT_EQ(g.cloud.retention().GetKeyCount(), 4);
  EXPECT_EQ(g.cloud.SavedState().value("keyCount", -1), 4);
  EXPECT_TRUE(g.cloud.SavedState().value("isFirstKeyDone", false));
  ASSERT_TRUE(g.StepUntil([&] { return g.CloudKeys() == 4; }));
}

TEST(KeyCloudSaves, KeepingAnInfinityRunGoingSpendsTwoKeysInTheCloudCopy) {
  KeysGame g(Json::object());
  auto& r = g.cloud.retention();
  r.SetKeyCount(3);
  r.SetInfinityLevelNum(12);
  ASSERT_TRUE(g.cloud.Await(r.SaveCloudDataAsync()));
  ASSERT_EQ(g.CloudKeys(), 3);
  g.cloud.server().ClearRequests();

  g.main().ToProgressionGameScreen(g.main().assetsManager->GetCategoryDef("animals", "en", true), true, 0, false, false,
                                   false);
  ASSERT_TRUE(g.StepUntil([&] { return g.main().gameScreenManager->isGameActive; }));
  g.main().gameScreenManager->isGameActive = false;  // the level's time ran out
  g.dialogs().ShowInfinityLoseDialog();
  ASSERT_TRUE(g.StepUntil([&] { return g.dialogs().infinityLoseDialog->isShowing; }));
  ASSERT_TRUE(g.cloud.game().harness().Tap(std::string(kSafeArea) + "/InfinityLoseDialog/KeepGoingButton"));
  ASSERT_TRUE(g.StepUntil([&] { return !g.cloud.RequestsTo("/saveData").empty(); }));
  EXPECT_EQ(r.GetKeyCount(), 1);
  EXPECT_EQ(g.CloudKeys(), 1);
}

}  // namespace
}  // namespace Tessarine::Tests
