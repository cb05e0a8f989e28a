/*
 * Turns an address into a path inside the root and reads that file whole into an AssetLoad.
 * LoadNow fills the load on the calling thread, LoadAsync through work_, unless loads are being
 * held. Failures end as an error text on a finished load, so a poller needs no other signal.
 */
#include "platform/system/AssetStore.h"

#include <fstream>
#include <sstream>

namespace Tessarine::Platform {

AssetStore::AssetStore(std::filesystem::path root, bool synchronous)
    : root_(std::filesystem::weakly_canonical(root)), work_(synchronous) {}

std::filesystem::path AssetStore::Resolve(const std::string& address) const {
  // An address is relative to the assets folder and may not climb out of it.
  const std::filesystem::path rel(address);
  if (rel.is_absolute()) return {};
  const auto full = std::filesystem::weakly_canonical(root_ / rel);
  // Compares whole path components after links and ".." are resolved: with root /g/assets,
  // "../assets2/a" gives /g/assets2/a and is refused.
  auto [rootEnd, _] = std::mismatch(root_.begin(), root_.end(), full.begin(), full.end());
  if (rootEnd != root_.end()) return {};
  return full;
}

bool AssetStore::Exists(const std::string& address) const {
  const auto path = Resolve(address);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

void AssetStore::Fill(AssetLoad& load) const {
  const auto path = Resolve(load.address_);
  std::error_code ec;
  if (path.empty()) {
    load.error_ = "Asset address outside the assets folder: " + load.address_;
  } else if (!std::filesystem::is_regular_file(path, ec)) {
    load.error_ = "Asset not found: " + load.address_;  // a folder opens but is no asset
  } else if (std::ifstream in{path, std::ios::binary}) {
    std::stringstream ss;
    ss << in.rdbuf();
    load.bytes_ = ss.str();
    // An empty file succeeds with no bytes, since only the input stream's bad state counts.
    load.ok_ = !in.bad();
    if (!load.ok_) load.error_ = "Asset could not be read: " + load.address_;
  } else {
    load.error_ = "Asset not found: " + load.address_;
  }
  // Must stay last and be reached on every branch: it publishes the fields above to the thread
  // polling IsDone.
  load.done_.store(true, std::memory_order_release);
}

std::shared_ptr<AssetLoad> AssetStore::LoadNow(const std::string& address) {
  auto load = std::make_shared<AssetLoad>();
  load->address_ = address;
  Fill(*load);
  return load;
}

std::shared_ptr<AssetLoad> AssetStore::LoadAsync(const std::string& address) {
  auto load = std::make_shared<AssetLoad>();
  load->address_ = address;
  if (isHoldingLoads_) {
    heldLoads_.push_back(load);
    return load;
  }
  // The captured pointer keeps the load alive if the caller drops its handle.
  work_.Run([this, load] { Fill(*load); });
  return load;
}

void AssetStore::ReleaseLoads() {
  isHoldingLoads_ = false;
  std::vector<std::shared_ptr<AssetLoad>> held;
  held.swap(heldLoads_);
  for (auto& load : held) work_.Run([this, load] { Fill(*load); });
}

}  // namespace Tessarine::Platform
