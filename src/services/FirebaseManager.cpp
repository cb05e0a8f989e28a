#include "services/FirebaseManager.h"

#include "platform/Log.h"

namespace Tessarine::Services {

void FirebaseManager::Init(Core::MainManager* mainManager_) { mainManager = mainManager_; }

int64_t FirebaseManager::RemoteConfigGetLongValue(const std::string&) const { return 0; }
std::string FirebaseManager::RemoteConfigGetStringValue(const std::string&) const { return ""; }

void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName) { AnalyticsLogCustomEvent(eventName, {}); }
void FirebaseManager::AnalyticsLogCustomEvent(const std::string&, const std::vector<AnalyticsParam>&) {}
void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName,
                                              const std::string& value) {
  AnalyticsLogCustomEvent(eventName, {{paramName, value}});
}
void FirebaseManager::AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName,
                                              int64_t value) {
  AnalyticsLogCustomEvent(eventName, {{paramName, value}});
}

void FirebaseManager::CrashlyticsLogException(const std::exception& exception) {
  CrashlyticsLogException(std::string(exception.what()));
}
void FirebaseManager::CrashlyticsLogException(const std::string& message) { Platform::Log::Warn("crash report: " + message); }

}  // namespace Tessarine::Services
