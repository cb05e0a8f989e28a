#pragma once
// Analytics events and non-fatal crash reports. The local stand-ins write each one as a JSON
// line to a file in the data folder and keep it in memory, with parameters in their own type.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/system/Json.h"

namespace Tessarine::Platform {

class Clock;

// A parameter value keeps its type: a text, a whole number or a floating-point number.
using AnalyticsValue = std::variant<std::string, int64_t, double>;
using AnalyticsParameter = std::pair<std::string, AnalyticsValue>;

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

class CrashReportService {
 public:
  virtual ~CrashReportService() = default;
  // A non-fatal report: the program goes on.
  virtual void RecordNonFatal(const std::string& message) = 0;
};

struct AnalyticsRecord {
  int64_t timeUnix = 0;
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

class LocalAnalyticsService final : public AnalyticsService {
 public:
  static constexpr const char* LOG_FILE_NAME = "analytics-events.jsonl";

  LocalAnalyticsService(const Clock& clock, std::filesystem::path dataFolder);
  void SetAnalyticsCollectionEnabled(bool enabled) override { isCollectionEnabled = enabled; }
  // While collection is off, events are dropped.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  // One line: {"time": unix seconds, "event": name, "params": {name: value, ...}}.
  static Json ToJson(const AnalyticsRecord& record);
  std::filesystem::path logFile() const { return logFile_; }

  bool isCollectionEnabled = true;
  std::vector<AnalyticsRecord> recorded;

 private:
  const Clock& clock_;
  std::filesystem::path logFile_;
};

struct CrashReportRecord {
  int64_t timeUnix = 0;
  std::string message;
};

class LocalCrashReportService final : public CrashReportService {
 public:
  static constexpr const char* LOG_FILE_NAME = "crash-reports.jsonl";

  LocalCrashReportService(const Clock& clock, std::filesystem::path dataFolder);
  // One line: {"time": unix seconds, "nonFatal": true, "message": text}.
  void RecordNonFatal(const std::string& message) override;
  std::filesystem::path logFile() const { return logFile_; }

  std::vector<CrashReportRecord> recorded;

 private:
  const Clock& clock_;
  std::filesystem::path logFile_;
};

}  // namespace Tessarine::Platform
