#pragma once
// Native alerts: an optional title, a message and at most one neutral button that only closes
// the alert. Showing one never blocks the frame loop.
#include <optional>
#include <string>
#include <vector>

namespace Tessarine::Platform {

struct AlertRequest {
  std::optional<std::string> title;
  std::string message;
  std::optional<std::string> buttonTitle;
};

class AlertService {
 public:
  virtual ~AlertService() = default;
  virtual void Show(const AlertRequest& alert) = 0;
};

// Keeps every alert shown, for tests and for the headless back end.
class RecordingAlertService : public AlertService {
 public:
  void Show(const AlertRequest& alert) override { shown.push_back(alert); }
  std::vector<AlertRequest> shown;
};

}  // namespace Tessarine::Platform
