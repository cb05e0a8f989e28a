#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/system/AssetStore.h"

using namespace Tessarine::Platform;

namespace {

// A small assets folder of its own, removed afterwards.
struct AssetsFolder {
  std::filesystem::path root;
  AssetsFolder() {
    root = std::filesystem::temp_directory_path() /
           ("tessarine-assets-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(root / "Sub");
    std::ofstream(root / "Sub/file.txt") << "hello";
  }
  ~AssetsFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

void WaitFor(const AssetLoad& load) {
  for (int i = 0; i < 2000 && !load.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The process's mapped memory, in kB.
long MappedKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key)
    if (key == "VmSize:" && status >> value) return value;
  return 0;
}

}  // namespace

TEST(AssetStore, AFolderIsNoAssetAndFailsWithItsAddress) {
  AssetsFolder folder;
  AssetStore store(folder.root);
  for (const std::string address : {"", ".", "Sub", "Sub/", "Sub/.."}) {
    SCOPED_TRACE("'" + address + "'");
    EXPECT_FALSE(store.Exists(address));
    auto now = store.LoadNow(address);
    EXPECT_TRUE(now->IsDone());
    EXPECT_FALSE(now->Succeeded());
    EXPECT_NE(now->error().find("Asset not found"), std::string::npos) << now->error();
    auto later = store.LoadAsync(address);
    WaitFor(*later);
    EXPECT_FALSE(later->Succeeded());
  }
  auto file = store.LoadNow("Sub/file.txt");
  ASSERT_TRUE(file->Succeeded()) << file->error();
  EXPECT_EQ(file->Bytes(), "hello");
}

TEST(AssetStore, FinishedLoadsDoNotKeepTheirThreads) {
  // A long session loads many files; each finished load must give its thread back, not keep
  // it (and its stack) until the store goes.
  AssetsFolder folder;
  AssetStore store(folder.root);
  auto first = store.LoadAsync("Sub/file.txt");
  WaitFor(*first);
  const long before = MappedKb();
  for (int i = 0; i < 150; ++i) {
    auto load = store.LoadAsync("Sub/file.txt");
    WaitFor(*load);
    ASSERT_TRUE(load->Succeeded()) << load->error();
  }
  // An unjoined thread holds a stack of several megabytes; a few spare ones are allowed for.
  EXPECT_LT(MappedKb() - before, 150L * 1024) << "mapped memory grew by " << (MappedKb() - before) << " kB";
}

TEST(AssetStore, HeldLoadsStartOnlyOnceReleased) {
  AssetsFolder folder;
  AssetStore store(folder.root, true);
  store.HoldLoads();
  auto file = store.LoadAsync("Sub/file.txt");
  auto missing = store.LoadAsync("Sub/none.txt");
  EXPECT_FALSE(file->IsDone());
  EXPECT_FALSE(missing->IsDone());
  store.ReleaseLoads();
  ASSERT_TRUE(file->Succeeded()) << file->error();
  EXPECT_EQ(file->Bytes(), "hello");
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_TRUE(store.LoadAsync("Sub/file.txt")->Succeeded()) << "no more held";
}
