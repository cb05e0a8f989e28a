#pragma once
// Packaged files by address (a path under assets/), loaded off the main thread; the game polls
// a load's handle each frame and releases it once parsed, so one file at a time is in memory.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/motion/BackgroundWork.h"

namespace Tessarine::Platform {

class AssetLoad {
 public:
  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  bool Succeeded() const { return IsDone() && ok_; }
  // The file's bytes; empty until done or after Release.
  const std::string& Bytes() const { return IsDone() ? bytes_ : Empty(); }
  const std::string& address() const { return address_; }
  const std::string& error() const { return IsDone() ? error_ : Empty(); }
  // Frees the loaded bytes.
  void Release() { std::string().swap(bytes_); }

 private:
  friend class AssetStore;
  // Until the worker is done its strings are its own: readers see nothing.
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  std::string address_;
  std::string bytes_;
  std::string error_;
  bool ok_ = false;
  std::atomic<bool> done_{false};
};

class AssetStore {
 public:
  // root: the assets folder. With synchronous, loads finish inside LoadAsync (headless runs,
  // tests, tools).
  explicit AssetStore(std::filesystem::path root, bool synchronous = false);
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  std::shared_ptr<AssetLoad> LoadAsync(const std::string& address);
  // Loads at once on the calling thread (tools and tests).
  std::shared_ptr<AssetLoad> LoadNow(const std::string& address);
  bool Exists(const std::string& address) const;
  // The file path of an address, or empty when the address leaves the assets folder.
  std::filesystem::path Resolve(const std::string& address) const;
  const std::filesystem::path& root() const { return root_; }
  // Worker threads not yet joined.
  size_t workerCount() const { return work_.threadCount(); }
  // Keeps back every load started from now on until ReleaseLoads, so that a test sees a load
  // under way for as many frames as it takes, whatever the machine's speed.
  void HoldLoads() { isHoldingLoads_ = true; }
  // Starts the loads kept back, in order, and holds no more.
  void ReleaseLoads();

 private:
  void Fill(AssetLoad& load) const;
  std::filesystem::path root_;
  bool isHoldingLoads_ = false;
  std::vector<std::shared_ptr<AssetLoad>> heldLoads_;
  BackgroundWork work_;  // last: its threads end before what they read goes
};

}  // namespace Tessarine::Platform
