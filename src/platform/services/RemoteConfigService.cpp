/*
 * Text values move through three stages: RunFetch reads them from a cache file or the values file,
 * Finish keeps them in fetched_, and ActivateAsync moves them to active_, where GetValue looks
 * before defaults_. A fetch alone therefore changes nothing a reader sees. RunFetch may run on a
 * worker and works only on its arguments, while the maps, info_ and the counter change in the
 * other methods. Completion callbacks go through the queue even when the work is already done.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/system/Numbers.h"
#include "platform/system/TextFiles.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::Platform {

struct LocalRemoteConfigService::FetchResult {
  RemoteConfigFetchInfo info;
  // Unset means the fetch brought nothing; a set but empty map is a success, and activating it
  // clears every active value.
  std::optional<std::map<std::string, std::string>> values;
  bool fromServer = false;
};

namespace {

// A null member is left out, so a read of that key falls back to its default.
std::optional<std::map<std::string, std::string>> ValuesOf(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  std::map<std::string, std::string> values;
  for (const auto& [key, value] : object.items())
    if (auto text = LocalRemoteConfigService::ValueText(value)) values[key] = *text;
  return values;
}

// Fetched less than expiration seconds before now. A fetch time in the future (the clock was set
// back) is not fresh, and the age is taken unsigned so that no stored time, even INT64_MIN, wraps it.
bool IsFresh(int64_t fetchTime, int64_t now, int64_t expiration) {
  if (fetchTime > now || expiration <= 0) return false;
  const uint64_t age = static_cast<uint64_t>(now) - static_cast<uint64_t>(fetchTime);
  return age < static_cast<uint64_t>(expiration);
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(MainThreadQueue& queue, const Clock& clock,
                                                   std::filesystem::path dataFolder, std::filesystem::path valuesFile,
                                                   bool isInternetReachable, bool synchronous,
                                                   FileSystem& fileSystem)
    : queue_(queue),
      clock_(clock),
      dataFolder_(std::move(dataFolder)),
      valuesFile_(std::move(valuesFile)),
      isInternetReachable_(isInternetReachable),
      fileSystem_(fileSystem),
      work_(synchronous) {}

// A string comes back without JSON quotes, while true becomes "true" and [1, 2] becomes "[1,2]".
std::optional<std::string> LocalRemoteConfigService::ValueText(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) return value.get<std::string>();
  return value.dump();  // numbers, flags and JSON documents as their compact text
}

// Defaults merge into those already set: a repeated key takes the later value, other keys stay.
void LocalRemoteConfigService::SetDefaultsAsync(const RemoteConfigDefaults& defaults, std::function<void()> onDone) {
  for (const auto& [key, value] : defaults) {
    if (const auto* number = std::get_if<int32_t>(&value))
      defaults_[key] = std::to_string(*number);
    else
      defaults_[key] = std::get<std::string>(value);
  }
  queue_.Post(std::move(onDone));
}

void LocalRemoteConfigService::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> onDone) {
  info_.lastFetchStatus = RemoteConfigFetchStatus::Pending;
  // The queued outcome can outlive this service; an expired life then drops it, and onDone is not
  // called.
  std::weak_ptr<char> life = life_;
  // The files are read off the main thread in a window; the outcome comes back through the queue.
  work_.Run([this, life, onDone = std::move(onDone), cacheFile = dataFolder_ / CACHE_FILE_NAME,
             valuesFile = valuesFile_, online = isInternetReachable_, now = clock_.UnixSeconds(),
             cacheExpirationSeconds]() mutable {
    auto result = RunFetch(fileSystem_, cacheFile, valuesFile, online, now, cacheExpirationSeconds);
    queue_.Post([this, life, result = std::move(result), onDone = std::move(onDone)]() mutable {
      if (life.expired()) return;
      Finish(std::move(result), std::move(onDone));
    });
  });
}

LocalRemoteConfigService::FetchResult LocalRemoteConfigService::RunFetch(FileSystem& fileSystem,
                                                                         std::filesystem::path cacheFile,
                                                                         std::filesystem::path valuesFile, bool online,
                                                                         int64_t now, int64_t expiration) {
  FetchResult result;
  if (auto text = TextFiles::Read(cacheFile)) {
    const Json cache = ParseJson(*text).value_or(Json());
    // A missing or damaged cache, or a fetch time that is not an integer, is no error: control
    // falls through to the values file.
    if (const Json* fetchTimeValue = JsonMember(cache, "fetchTime"); fetchTimeValue && fetchTimeValue->is_number_integer()) {
      const std::optional<int64_t> fetchTime = IntegerFromJson<int64_t>(*fetchTimeValue);
      const Json* cachedValues = JsonMember(cache, "values");
      auto values = ValuesOf(cachedValues ? *cachedValues : Json());
      if (values && fetchTime && IsFresh(*fetchTime, now, expiration)) {
        // Keeps the original fetch time, so reusing the cache does not extend its life.
        result.info = {RemoteConfigFetchStatus::Success, RemoteConfigFailureReason::None, *fetchTime, 0};
        result.values = std::move(values);
        return result;
      }
    }
  }
  // Every early return below hands back this failure with values unset.
  result.info = {RemoteConfigFetchStatus::Failure, RemoteConfigFailureReason::Error, 0, 0};
  if (!online || valuesFile.empty()) return result;
  auto text = TextFiles::Read(valuesFile);
  if (!text) {
    Log::Warn("remote configuration values file not readable: " + valuesFile.string());
    return result;
  }
  auto parsed = ValuesOf(ParseJson(*text).value_or(Json()));
  if (!parsed) {
    Log::Warn("remote configuration values file is not a JSON object: " + valuesFile.string());
    return result;
  }
  result.fromServer = true;
  result.info = {RemoteConfigFetchStatus::Success, RemoteConfigFailureReason::None, now, 0};
  result.values = std::move(parsed);
  Json cache = Json::object();
  cache["fetchTime"] = now;
  cache["values"] = Json::object();
  for (const auto& [key, value] : *result.values) cache["values"][key] = value;
  // A failed write costs only the cache: this fetch still succeeds with its values.
  if (const auto error = TryReplaceFileDurably(fileSystem, cacheFile, cache.dump()))
    Log::Warn("remote configuration cache not written: " + std::string(error->what()));
  return result;
}

void LocalRemoteConfigService::Finish(FetchResult result, std::function<void()> onDone) {
  info_ = result.info;
  if (result.fromServer) ++serverFetchCount_;
  // A failed fetch leaves earlier values that still await activation in place.
  if (result.values) fetched_ = std::move(result.values);
  // Runs last, so the callback already sees the new info and can activate the values.
  if (onDone) onDone();
}

void LocalRemoteConfigService::ActivateAsync(std::function<void(bool activated)> onDone) {
  const bool activated = fetched_.has_value();
  if (activated) {
    // Replaces the whole active set, so a key absent from the new values reads as its default
    // again. The reset makes a second activation without another fetch answer false.
    active_ = std::move(*fetched_);
    fetched_.reset();
  }
  queue_.Post([onDone = std::move(onDone), activated] {
    if (onDone) onDone(activated);
  });
}

std::optional<std::string> LocalRemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  return std::nullopt;
}

}  // namespace Tessarine::Platform
