// WebKitGTK and GTK are mapped only by a window's web view, from its module: a headless game,
// whose pages are recorded, reaches its lobby without holding them in memory.
#include <gtest/gtest.h>

#include <string>

#include "GameHarness.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

TEST(HeadlessGame, ReachesTheLobbyWithoutMappingWebKitOrGtk) {
  GameHarness game;
  game.Start();
  ASSERT_TRUE(game.StepUntilLobby());
  const std::string maps = ReadFile("/proc/self/maps");
  ASSERT_FALSE(maps.empty());
  for (const char* library : {"libwebkit2gtk", "libjavascriptcoregtk", "libgtk-3", "libgdk-3"})
    EXPECT_EQ(maps.find(library), std::string::npos) << library << " is mapped";
}

}  // namespace
}  // namespace Tessarine::Tests
