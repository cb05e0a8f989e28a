#pragma once
// The promotional dialog sends a crash report of its empty built-in document at every start, as
// it should; a test of any other report leaves that one out here, and its own test picks it out.
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.h"

namespace Tessarine::Tests {

// Whether a report is one of the promotional dialog's.
inline bool IsDynAudReport(std::string_view message) { return message.starts_with("dynaud dialog error - "); }

// The messages in order, without the promotional dialog's.
inline std::vector<std::string> WithoutDynAudReports(const std::vector<std::string>& messages) {
  std::vector<std::string> out;
  for (const auto& m : messages)
    if (!IsDynAudReport(m)) out.push_back(m);
  return out;
}
inline std::vector<std::string> WithoutDynAudReports(const std::vector<Platform::CrashReportRecord>& recorded) {
  std::vector<std::string> messages;
  for (const auto& r : recorded) messages.push_back(r.message);
  return WithoutDynAudReports(messages);
}

}  // namespace Tessarine::Tests
