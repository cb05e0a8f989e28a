// A won trial level of a category not yet opened: its solved count is on disk as soon as the
// last word is found, before any dialog saves, so a game stopped right then loses nothing.
#include <gtest/gtest.h>

#include "DialogsRig.h"
#include "content/AssetsManager.h"
#include "gamescreen/GameScreenManager.h"

namespace Tessarine::Tests {
namespace {

TEST(SolvedCountSaved, AWonTrialLevelIsCountedOnDiskAtItsLastWord) {
  DialogsRig rig;
  const Content::CategoryDef* def = nullptr;
  for (const char* key : {"astronomy", "weather", "fruits", "jobs", "school", "math"}) {
    const auto* candidate = rig.main().assetsManager->GetCategoryDef(key, rig.lang(), true);
    if (!def && candidate && rig.retention().GetProgressionLevelNum(key, rig.lang()) == 0) def = candidate;
  }
  ASSERT_NE(def, nullptr);
  auto& game = rig.gameScreen();
  const int64_t before = rig.retention().GetSolvedSPPuzzlesCount();
  rig.retention().SaveLocalData();
  rig.main().ToTempProgressionUnlockGameScreen(def, 3, false, false);
  ASSERT_TRUE(rig.StepUntilSlideEnds());
  ASSERT_TRUE(rig.harness().StepUntil([&] { return game.isGameActive; }, 200));
  rig.DragEveryWord();
  ASSERT_TRUE(game.isPuzzleCompleted);
  EXPECT_EQ(rig.SavedState().value("solvedSPPuzzlesCount", int64_t{-1}), before + 1);
  // A second run over the same folder, started before any dialog of the win came up.
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_EQ(rig.retention().GetSolvedSPPuzzlesCount(), before + 1);
}

}  // namespace
}  // namespace Tessarine::Tests
