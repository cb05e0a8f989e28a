#pragma once
// Remote configuration, analytics, crash reports and messaging.
#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

// One analytics parameter: a name and a text or whole-number value (an integer stays one).
using AnalyticsParam = std::pair<std::string, std::variant<std::string, int64_t>>;

class FirebaseManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  // The active value of a remote-configuration key (the built-in default until activation).
  int64_t RemoteConfigGetLongValue(const std::string& key) const;
  std::string RemoteConfigGetStringValue(const std::string& key) const;

  // Logs one analytics event.
  void AnalyticsLogCustomEvent(const std::string& eventName);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::vector<AnalyticsParam>& eventParams);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName, const std::string& value);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName, int64_t value);

  // Sends a non-fatal crash report carrying the message; the caller goes on.
  void CrashlyticsLogException(const std::exception& exception);
  void CrashlyticsLogException(const std::string& message);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Services
