#pragma once
// Remote configuration: built-in defaults, a fetch of remote values that reuses values fetched
// within the cache expiration, and an activation after which reads see the fetched values.
// Every continuation runs on the main thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/motion/BackgroundWork.h"
#include "platform/system/DurableFile.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {

class Clock;
class MainThreadQueue;

// A default: numeric keys as 32-bit integers, text keys as strings.
using RemoteConfigDefault = std::variant<int32_t, std::string>;
using RemoteConfigDefaults = std::vector<std::pair<std::string, RemoteConfigDefault>>;

enum class RemoteConfigFetchStatus { Success, Failure, Pending };
enum class RemoteConfigFailureReason { None, Throttled, Error };

// The service's record of the last fetch.
struct RemoteConfigFetchInfo {
  RemoteConfigFetchStatus lastFetchStatus = RemoteConfigFetchStatus::Pending;
  RemoteConfigFailureReason failureReason = RemoteConfigFailureReason::None;
  int64_t fetchTimeUnix = 0;         // when the values now held were fetched
  int64_t throttledEndTimeUnix = 0;  // with Throttled: when fetching is allowed again
};

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void()> onDone) = 0;
  // Values fetched less than cacheExpirationSeconds ago are reused without asking the server.
  virtual void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> onDone) = 0;
  virtual RemoteConfigFetchInfo Info() const = 0;
  // Makes the fetched values the active ones; the answer tells whether anything was activated.
  virtual void ActivateAsync(std::function<void(bool activated)> onDone) = 0;
  // The active text of a key: the activated value, else the default, else nothing.
  virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
};

// The stand-in of a desktop run: the "server" is a JSON object in a values file that a player
// or a test may edit; the last fetch (its time and values) is kept in the data folder. Nothing
// activated survives the run: each run starts on the defaults.
class LocalRemoteConfigService final : public RemoteConfigService {
 public:
  static constexpr const char* CACHE_FILE_NAME = "remote-config-cache.json";

  // valuesFile empty: no server, every fetch without a fresh cache fails. With synchronous, a
  // fetch reads the files at once on the calling thread (headless runs); its outcome still comes
  // through the queue. The cache is written through fileSystem.
  LocalRemoteConfigService(MainThreadQueue& queue, const Clock& clock, std::filesystem::path dataFolder,
                           std::filesystem::path valuesFile, bool isInternetReachable, bool synchronous = false,
                           FileSystem& fileSystem = FileSystem::Real());

  void SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void()> onDone) override;
  void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> onDone) override;
  RemoteConfigFetchInfo Info() const override { return info_; }
  void ActivateAsync(std::function<void(bool activated)> onDone) override;
  std::optional<std::string> GetValue(const std::string& key) const override;

  // How many fetches went to the values file (not served from the cache).
  int serverFetchCount() const { return serverFetchCount_; }
  // Turns a values-file member into the text a read returns (nothing for null).
  static std::optional<std::string> ValueText(const Json& value);

 private:
  struct FetchResult;
  static FetchResult RunFetch(FileSystem& fileSystem, std::filesystem::path cacheFile, std::filesystem::path valuesFile,
                              bool online, int64_t now, int64_t expiration);
  void Finish(FetchResult result, std::function<void()> onDone);

  MainThreadQueue& queue_;
  const Clock& clock_;
  std::filesystem::path dataFolder_;
  std::filesystem::path valuesFile_;
  bool isInternetReachable_;
  FileSystem& fileSystem_;
  std::map<std::string, std::string> defaults_;
  std::optional<std::map<std::string, std::string>> fetched_;
  std::map<std::string, std::string> active_;
  RemoteConfigFetchInfo info_;
  int serverFetchCount_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);  // continuations check it before touching this
  BackgroundWork work_;
};

}  // namespace Tessarine::Platform
