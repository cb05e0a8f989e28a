// Every file the engine replaces goes through the durable writer: a failed step leaves the old
// file whole, and a file for the owner only is closed to others before its first byte.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/motion/Clock.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/services/AttributionService.h"
#include "platform/services/MessagingService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/system/DurableFile.h"
#include "platform/system/Preferences.h"
#include "platform/system/Random.h"
#include "support/FailingFileSystem.h"
#include "support/TestFiles.h"

using namespace Tessarine;
using namespace Tessarine::Platform;
using Tests::FailingFileSystem;
using Tests::FileStep;
using Tests::ReadFile;
using Tests::TempFolder;
using Tests::WriteFile;

namespace {

// One engine service that replaces a file. The file system is a parameter so that the same action
// can run first with a failing step and then for real.
struct Writer {
  const char* name;
  const char* fileName;
  // Content already there that the writer replaces.
  std::string old;
  std::function<void(const std::filesystem::path& folder, FileSystem& fs)> write;
};

// Each old content differs from what its writer stores, for example volume 3 against 4, so a
// replacement can be told from a file left alone.
const Writer WRITERS[] = {
    {"preferences", "preferences.json", R"({"volume":3})",
     [](const std::filesystem::path& folder, FileSystem& fs) {
       Preferences preferences(folder / "preferences.json", fs);
       preferences.SetInt("volume", 4);
     }},
    {"remote configuration cache", LocalRemoteConfigService::CACHE_FILE_NAME,
     R"({"fetchTime":0,"values":{"greeting":"old"}})",  // long stale: the values file is read again
     [](const std::filesystem::path& folder, FileSystem& fs) {
       // Written with the plain test helper and not through fs, so an injected failure can hit the
       // service's own writing but not its input.
       WriteFile(folder / "values.json", R"({"greeting": "new"})");
       // Declared before the service so that they are destroyed after it: the fetch it joins in
       // its destructor may still use them.
       MainThreadQueue queue;
       VirtualClock clock;
       LocalRemoteConfigService remoteConfig(queue, clock, folder, folder / "values.json", true, false, fs);
       remoteConfig.FetchAsync(21600, {});
     }},  // the service joins its fetch as it goes
    {"attribution device id", LocalAttributionService::DEVICE_FILE_NAME, "not a device id",
     [](const std::filesystem::path& folder, FileSystem& fs) {
       MainThreadQueue queue;
       SeededRandom random(1);
       VirtualClock clock;
       LocalAttributionService attribution(queue, random, clock, folder, fs);
       attribution.Start({"abcdef123456", "sandbox", "info", false});
     }},
    {"messaging token", LocalMessagingService::TOKEN_FILE_NAME, "not a token",
     [](const std::filesystem::path& folder, FileSystem& fs) {
       MainThreadQueue queue;
       SeededRandom random(1);
       LocalMessagingService messaging(queue, random, folder, "", true, fs);
       // Asking for the token is what writes the file, so the result is dropped.
       messaging.token();
     }},
};

}  // namespace

TEST(DurableFile, EveryWriterLeavesTheOldFileWholeWhenAStepFails) {
  for (const Writer& writer : WRITERS) {
    // One failure comes while the new content is being written, the other when it is complete and
    // about to take the old file's name.
    for (const FileStep step : {FileStep::ShortWrite, FileStep::Rename}) {
      SCOPED_TRACE(std::string(writer.name) + (step == FileStep::Rename ? ", failed rename" : ", short write"));
      TempFolder folder;
      const auto file = folder.path / writer.fileName;
      WriteFile(file, writer.old);
      FailingFileSystem failing(step);
      writer.write(folder.path, failing);
      EXPECT_EQ(ReadFile(file), writer.old);
      // A failed replacement must also clear away its temporary file.
      EXPECT_FALSE(std::filesystem::exists(DurableTempPath(file)));
      // On a healthy disk the same write does replace it.
      writer.write(folder.path, FileSystem::Real());
      // Without this half, a writer that never wrote anything would pass the checks above.
      EXPECT_NE(ReadFile(file), writer.old);
    }
  }
}

TEST(DurableFile, OwnerOnlyFileIsClosedToOthersBeforeItsFirstByte) {
  // Notes the file's permissions on entry to Write, before passing the bytes on. Looking only at
  // the finished file could not show that it had been open to others for a moment.
  class ModeAtWrite : public FileSystem {
   public:
    int Write(std::FILE* stream, std::string_view bytes) override {
      struct stat st{};
      ::fstat(::fileno(stream), &st);
      // The mask drops the file type and keeps the permission bits: 0100600 becomes 0600. As mode
      // starts at 0, a Write that is never called fails the test too.
      mode = st.st_mode & 0777;
      return FileSystem::Write(stream, bytes);
    }
    mode_t mode = 0;
  };
  TempFolder folder;
  const auto file = folder.path / "new" / "token";  // its folder is made too
  ModeAtWrite fs;
  ReplaceFileDurably(fs, file, "secret", FileAccess::OwnerOnly);
  EXPECT_EQ(fs.mode, static_cast<mode_t>(0600));
  EXPECT_EQ(ReadFile(file), "secret");
  // The first check saw the open stream; this one looks by path at the file that ended up under
  // the final name.
  struct stat st{};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, static_cast<mode_t>(0600));
}
