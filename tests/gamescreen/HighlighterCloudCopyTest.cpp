// A signed-in player spends a highlighter on a puzzle by touch: the balance goes down in the
// cloud copy too, not only on the device.
#include <gtest/gtest.h>

#include "content/AssetsManager.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/Highlighter.h"
#include "support/CloudGame.h"

namespace Tessarine::Tests {
namespace {

TEST(HighlighterCloudCopy, ASpentHighlighterGoesUpToTheCloudCopy) {
  CloudGame cloud;
  ASSERT_TRUE(cloud.StartSignedInToLobby());
  ASSERT_EQ(cloud.retention().GetHighlighterCount(), 10);
  auto& main = cloud.game().main();
  auto& harness = cloud.game().harness();
  const auto step = [&] { harness.Step(); };
  auto& screen = *main.gameScreenManager;
  main.ToInfiniteGameScreen(main.assetsManager->GetCategoryDef("animals", "en", true),
                            Core::Constants::GameDifficulty::EASY, false);
  ASSERT_TRUE(StepUntilReal(step, [&] { return screen.isGameActive; }));
  ASSERT_TRUE(cloud.Await(cloud.retention().SaveCloudDataAsync()));
  cloud.server().ClearRequests();

  // The button's picture sits left of its right-edge pivot.
  const auto& t = screen.highlighter->transform();
  harness.Tap(t.position().xy() - Platform::Vec2{0.7f * t.localScale.x, 0});
  ASSERT_EQ(cloud.retention().GetHighlighterCount(), 9);
  ASSERT_TRUE(StepUntilReal(step, [&] { return !cloud.RequestsTo("/saveData").empty(); }));
  EXPECT_EQ(cloud.server().CloudCopy("u1", "g").value("hints", -1), 9);
}

}  // namespace
}  // namespace Tessarine::Tests
