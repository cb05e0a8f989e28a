// Which tutorial a first run gets from "tutorial_type".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/GameHarness.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/system/Json.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Tests {
namespace {

// Writes one "tutorial_type" into a new game's data folder, starts the game up to the lobby and
// reads the flow, the active flag and the saved done flag. "0" counts as a tutorial already done,
// while "2" and "-1" end in flow 1 just as "1" does.
TEST(TutorialStart, OnlyZeroSkipsTheTutorialAndAnyOtherTypeRunsTheOneFlow) {
  struct Case {
    const char* configured;
    int flowType;
    bool isActive;
  };
  const Case cases[] = {{"1", 1, true}, {"0", 0, false}, {"2", 1, true}, {"-1", 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("tutorial_type ") + c.configured);
    GameHarness game;
    // Written before Start, because the flow is already settled once the lobby is reached.
    std::ofstream(game.harness().dataDir() / "remote-config-values.json")
        << Platform::Json{{"tutorial_type", c.configured}}.dump();
    auto& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EXPECT_EQ(main.tutorialScreenManager->flowType, c.flowType);
    EXPECT_EQ(main.tutorialScreenManager->isTutorialActive, c.isActive);
    EXPECT_EQ(main.retentionManager->GetIsTutorialDone(), !c.isActive);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
