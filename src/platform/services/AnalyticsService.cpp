/*
 * Turns events and non-fatal reports into records stamped with the clock's Unix time, appends each
 * as a JSON line to its log file and then keeps it in memory. A failed write only causes a
 * warning, so the list in memory can hold entries that the file lacks. Turning collection off
 * stops the events but not the crash reports.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/motion/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/TextFiles.h"

namespace Tessarine::Platform {

LocalAnalyticsService::LocalAnalyticsService(const Clock& clock, std::filesystem::path dataFolder)
    : clock_(clock), logFile_(std::move(dataFolder) / LOG_FILE_NAME) {}

Json LocalAnalyticsService::ToJson(const AnalyticsRecord& record) {
  Json line = Json::object();
  line["time"] = record.timeUnix;
  line["event"] = record.name;
  // Names become object keys: of two parameters with one name, the later value stays in the JSON,
  // while the record keeps both.
  Json params = Json::object();
  // A structured binding is captured through an init-capture: clang 14 refuses it otherwise.
  for (const auto& [name, value] : record.parameters)
    std::visit([&params, &name = name](const auto& v) { params[name] = v; }, value);
  line["params"] = std::move(params);
  return line;
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!isCollectionEnabled) return;
  AnalyticsRecord record{clock_.UnixSeconds(), name, parameters};
  // Indent -1 keeps the JSON on one line, and the replace handler substitutes invalid UTF-8 where
  // the default would throw.
  if (!TextFiles::AppendLine(logFile_, ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace)))
    Log::Warn("analytics log not writable: " + logFile_.string());
  recorded.push_back(std::move(record));
}

LocalCrashReportService::LocalCrashReportService(const Clock& clock, std::filesystem::path dataFolder)
    : clock_(clock), logFile_(std::move(dataFolder) / LOG_FILE_NAME) {}

void LocalCrashReportService::RecordNonFatal(const std::string& message) {
  CrashReportRecord record{clock_.UnixSeconds(), message};
  Json line = Json::object();
  line["time"] = record.timeUnix;
  line["nonFatal"] = true;
  line["message"] = record.message;
  if (!TextFiles::AppendLine(logFile_, line.dump(-1, ' ', false, Json::error_handler_t::replace)))
    Log::Warn("crash report log not writable: " + logFile_.string());
  recorded.push_back(std::move(record));
}

}  // namespace Tessarine::Platform
