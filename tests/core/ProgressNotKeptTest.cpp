// A player whose progress cannot be kept is told once and plays on: an unwritable data folder,
// a state file that cannot be read, and an application identifier that cannot key a save;
// each through a headless start.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "GameHarness.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

// The closing text that a player's alert must carry, version included. It is searched for within
// the message, so the wording before it may vary.
const std::string VERSION_TAIL = "If issue persists, contact support. [v1.0.0]";

// The super-user writes and reads whatever the permissions say: their cases skip for root.
bool PermissionsBite() { return ::geteuid() != 0; }

// rfind with position 0 can match only at the very start, so this is a test for a prefix: a report
// that mentions the text further on is not counted.
int CountReports(GameHarness& game, const std::string& prefix) {
  int n = 0;
  for (const auto& report : game.services().crashReports.recorded) n += report.message.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

TEST(ProgressNotKept, UnwritableDataFolderIsToldOnceAndEverySaveTriesAgain) {
  struct Case {
    const char* name;
    bool needsPermissions;
    // spoil breaks the folder before the game starts, and mend repairs it while the same game is
    // still running.
    std::function<void(const std::filesystem::path& dataDir)> spoil, mend;
    const char* reason;
  };
  const Case cases[] = {
      {"read-only data folder", true,
       [](const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0555); },
       [](const std::filesystem::path& dir) { ::chmod(dir.c_str(), 0755); }, "the game is not allowed to use it"},
      {"a file in the data folder's place", false,
       [](const std::filesystem::path& dir) {
         // The folder has to go first, since a file cannot take a name that a folder still holds.
         std::filesystem::remove_all(dir);
         WriteFile(dir, "not a folder");
       },
       [](const std::filesystem::path& dir) {
         std::filesystem::remove(dir);
         std::filesystem::create_directory(dir);
       },
       "a file stands where a folder should be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Only this case is passed over; the one that does not depend on permissions still runs for
    // root.
    if (c.needsPermissions && !PermissionsBite()) continue;
    GameHarness game;
    const auto dataDir = game.harness().dataDir();
    // This must come before Start, so that the first save of the session already fails.
    c.spoil(dataDir);
    Core::MainManager& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    // Several saves have failed by now, yet the player has been told once. The reports counted
    // below show that the later attempts were still made.
    ASSERT_EQ(game.alerts().size(), 1u);
    const Platform::AlertRequest& alert = game.alerts()[0];
    EXPECT_EQ(alert.title, "Progress not saved");
    EXPECT_NE(alert.message.find("could not be saved in " + (dataDir / "sdata").string() + ": " + c.reason),
              std::string::npos)
        << alert.message;
    EXPECT_NE(alert.message.find(VERSION_TAIL), std::string::npos) << alert.message;
    // The cohort, the consent and the session count each tried their save.
    EXPECT_GE(CountReports(game, "caught SaveLocalData error"), 3);

    // No restart follows: the next save must try the disk again and create the sdata folder
    // itself, as the second case leaves the data folder empty.
    c.mend(dataDir);
    EXPECT_TRUE(main.retentionManager->SaveLocalData());
    EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "sdata" / "state.json"));
    // Neither the save that succeeds nor the earlier failures may add another alert.
    EXPECT_EQ(game.alerts().size(), 1u);
  }
}

TEST(ProgressNotKept, StateFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
  struct Case {
    const char* name;
    bool needsPermissions;
    const char* reason;
  };
  const Case cases[] = {
      {"state file of mode 000", true, "the game is not allowed to use it"},
      {"a folder named state.json", false, "a folder stands where a file should be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPermissions && !PermissionsBite()) continue;
    GameHarness game;
    const auto folder = game.harness().dataDir() / "sdata";
    const auto stateFile = folder / "state.json";
    std::string before;
    if (c.needsPermissions) {
      // The values differ from those of a new player, so the session count of 1 expected later
      // shows that nothing was taken from this file.
      game.WriteSavedState({{"keyCount", 9}, {"sessionCount", 4}});
      before = ReadFile(stateFile);
      ASSERT_EQ(::chmod(stateFile.c_str(), 0), 0);
    } else {
      // This makes the sdata folder and, inside it, a folder that bears the state file's own name.
      std::filesystem::create_directories(stateFile);
    }
    Core::MainManager& main = game.Start();
    ASSERT_TRUE(game.StepUntilLobby());

    ASSERT_EQ(game.alerts().size(), 1u);
    const std::string& message = game.alerts()[0].message;
    EXPECT_NE(message.find("saved progress in " + stateFile.string() + " could not be read: " + c.reason),
              std::string::npos)
        << message;
    EXPECT_EQ(CountReports(game, "caught RetrieveLocalData error"), 1);
    // The game plays on with a fresh state that it never writes over the file.
    EXPECT_EQ(main.retentionManager->GetSessionCount(), 1);
    // The save must be refused although the folder itself can be written; a save here would
    // replace progress that may still be recoverable.
    EXPECT_FALSE(main.retentionManager->SaveLocalData());
    EXPECT_EQ(game.alerts().size(), 1u);
    // The game is stopped before the folder is examined, so that a save made while closing would
    // be caught too.
    game.Stop();

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"state.json"});  // nothing moved aside, no temporary file
    if (c.needsPermissions) {
      struct stat st{};
      ASSERT_EQ(::stat(stateFile.c_str(), &st), 0);
      // The mask keeps the permission bits and drops the file type. Mode 000 must still be there,
      // which a file replaced by a new one would be unlikely to have.
      EXPECT_EQ(st.st_mode & 0777, 0u);
      ::chmod(stateFile.c_str(), 0600);
      // The permissions were just given back so that the contents can be compared with the copy
      // taken before the start.
      EXPECT_EQ(ReadFile(stateFile), before);
    } else {
      EXPECT_TRUE(std::filesystem::is_directory(stateFile));
      EXPECT_TRUE(std::filesystem::is_empty(stateFile));
    }
  }
}

TEST(ProgressNotKept, IdentifierThatCannotKeyASaveStopsTheStartNamingTheSetting) {
  struct Case {
    // Held as JSON and not as a string, so that a value of the wrong type, such as the number 42,
    // can be put in the settings.
    Platform::Json identifier;
    const char* problem;
  };
  const Case cases[] = {{"", "The setting app.identifier is empty"}, {42, "The setting app.identifier is not a text"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier.dump());
    GameHarness game(GameSettings({{"app.identifier", c.identifier}}));
    // The runtime is built directly on the engine instead of through Start, because the start is
    // expected to fail and its error has to be read.
    Core::GameRuntime runtime(game.engine());
    EXPECT_EQ(runtime.error().rfind(c.problem, 0), 0u) << runtime.error();
    EXPECT_EQ(runtime.mainManager(), nullptr);
    // Time is run on after the failure to show that nothing starts late: there is still no
    // MainManager in the scene and no file in the data folder.
    game.harness().Step(30);
    EXPECT_EQ(game.engine().scene().Find("MainManager", true), nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(game.harness().dataDir()));
  }
}

}  // namespace
}  // namespace Tessarine::Tests
