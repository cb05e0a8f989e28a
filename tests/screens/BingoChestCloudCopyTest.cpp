// A signed-in player opens a bingo chest by touch: the reward goes up to the cloud copy with the
// balances it changed.
#include <gtest/gtest.h>

#include <string>

#include "screens/BingoScreenBoardTile.h"
#include "screens/BingoScreenManager.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

TEST(BingoChestCloudCopy, AnOpenedChestSendsItsRewardToTheCloudCopy) {
  CloudGame cloud;
  ASSERT_TRUE(cloud.StartSignedInToLobby());
  auto& main = cloud.game().main();
  auto& r = cloud.retention();
  auto& bingo = *main.bingoScreenManager;
  const std::string lang = r.GetLangCode();
  r.SetBingoResetTime(lang, true);
  bingo.SetBoard();
  for (int row = 0; row < 5; ++row)  // the middle column, through the free centre
    if (row != 2) {
      bingo.selectedTile = bingo.tileMap[row][2];
      bingo.SetSelectedBoardTileAsEarned();
    }
  ASSERT_TRUE(r.GetIsBingo(lang));
  auto& harness = cloud.game().harness();
  const auto step = [&] { harness.Step(); };
  ASSERT_TRUE(cloud.Await(r.SaveCloudDataAsync()));
  cloud.server().ClearRequests();

  const int presents = r.GetPresentCount();
  main.ShowBingoScreen(false, true);
  harness.StepSeconds(1);
  ASSERT_TRUE(harness.Tap("CanvasUI/BingoScreen/SafeArea/CompleteElements/CollectButton"));
  auto& free = *bingo.tileMap[2][2];
  harness.Tap(harness.CentreOf(*free.chestFree));
  ASSERT_TRUE(free.isChestOpened);
  ASSERT_TRUE(StepUntilReal(step, [&] { return cloud.RequestsTo("/saveData").size() == 1; }));
  // The free chest's scripted first reward: 10 presents.
  EXPECT_EQ(r.GetPresentCount(), presents + 10);
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g").value(std::string(Core::Constants::DB_KEY_PRESENTS), Json()), presents + 10);
}

}  // namespace
}  // namespace Tessarine::Tests
