/*
 * Stands in for an attribution SDK. Start checks the app token and loads or makes the device
 * identifier; only then are events and ad revenue accepted, each appended to the log file and kept
 * in memory. The three identifier getters share Answer, which posts the callback to the queue
 * instead of calling it directly.
 */
#include "platform/services/AttributionService.h"

#include "platform/motion/Clock.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/services/MessagingService.h"
#include "platform/system/TextFiles.h"

namespace Tessarine::Platform {

namespace {

// Accepts exactly 32 lower-case hex digits, so Start does not take over a truncated identifier
// from the file but makes a new one.
bool IsDeviceId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

LocalAttributionService::LocalAttributionService(MainThreadQueue& queue, Random& random, const Clock& clock,
                                                 std::filesystem::path dataFolder, FileSystem& fileSystem)
    : queue_(queue), random_(random), clock_(clock), dataFolder_(std::move(dataFolder)), fileSystem_(fileSystem) {}

bool LocalAttributionService::IsValidAppToken(const std::string& token) {
  if (token.size() != 12) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

void LocalAttributionService::Start(const AttributionConfig& startConfig) {
  // A repeated start is ignored, its config included.
  if (isStarted) return;
  // Checked before anything is stored: a refused token leaves isStarted false, and a later call
  // with a valid one can still start.
  if (!IsValidAppToken(startConfig.appToken)) {
    Log::Error("attribution not started: the app token setting is not 12 lower-case letters and digits");
    return;
  }
  config = startConfig;
  const auto file = dataFolder_ / DEVICE_FILE_NAME;
  if (auto kept = TextFiles::Read(file); kept && IsDeviceId(*kept)) {
    deviceId = *kept;
  } else {
    deviceId = RandomHexId(random_, 32);
    // A failed write does not stop the start: the new identifier serves this run, but the next run
    // may make another.
    if (const auto error = TryReplaceFileDurably(fileSystem_, file, deviceId))
      Log::Warn("attribution device id not kept: " + std::string(error->what()));
  }
  isStarted = true;
}

void LocalAttributionService::WriteLine(const std::string& line) {
  const auto file = dataFolder_ / LOG_FILE_NAME;
  if (!TextFiles::AppendLine(file, line)) Log::Warn("attribution log not writable: " + file.string());
}

void LocalAttributionService::TrackEvent(const AttributionEvent& event) {
  if (!isStarted) {
    Log::Warn("attribution event dropped before the start: " + event.token);
    return;
  }
  Json line = Json::object();
  line["time"] = clock_.UnixSeconds();
  line["event"] = event.token;
  Json params = Json::object();
  // A repeated name keeps only its last value in the JSON; the copy in events holds them all.
  for (const auto& [name, value] : event.partnerParameters) params[name] = value;
  line["partnerParameters"] = std::move(params);
  WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  // Kept even when the line could not be written, since WriteLine only warns.
  events.push_back(event);
}

void LocalAttributionService::TrackAdRevenue(const AttributionAdRevenue& revenue) {
  if (!isStarted) {
    Log::Warn("ad revenue dropped before the attribution start: " + revenue.source);
    return;
  }
  Json line = Json::object();
  line["time"] = clock_.UnixSeconds();
  line["adRevenue"] = {{"source", revenue.source},   {"amount", revenue.amount}, {"currency", revenue.currency},
                       {"network", revenue.network}, {"adUnit", revenue.adUnit}, {"placement", revenue.placement}};
  WriteLine(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  adRevenues.push_back(revenue);
}

void LocalAttributionService::Answer(std::function<void(const std::string&)> onAnswer, std::string value) {
  // The task owns both the callback and the value, so it can run after the getter has returned. An
  // empty callback is skipped.
  queue_.Post([onAnswer = std::move(onAnswer), value = std::move(value)] {
    if (onAnswer) onAnswer(value);
  });
}

void LocalAttributionService::GetAdid(std::function<void(const std::string&)> onAnswer) {
  // The identifier is picked now, not when the queue runs: a call made before Start is answered
  // with an empty text even if Start comes before the delivery.
  Answer(std::move(onAnswer), isStarted ? deviceId : "");
}
void LocalAttributionService::GetGoogleAdId(std::function<void(const std::string&)> onAnswer) {
  Answer(std::move(onAnswer), "");
}
void LocalAttributionService::GetIdfa(std::function<void(const std::string&)> onAnswer) {
  Answer(std::move(onAnswer), "");
}

}  // namespace Tessarine::Platform
