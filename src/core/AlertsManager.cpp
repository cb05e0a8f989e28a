/*
 * Passes alerts to the scene's AlertService, looked up on each call; without one, only the message
 * is kept, as a warning in the log, and the title and button title are dropped.
 */
#include "core/AlertsManager.h"

#include "platform/system/Alerts.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Core {

void AlertsManager::Init(MainManager* mainManager_) { mainManager = mainManager_; }

void AlertsManager::ShowAlert(const std::optional<std::string>& title, const std::string& message,
                              const std::optional<std::string>& buttonTitle) {
  if (auto* alerts = scene().Service<Platform::AlertService>()) {
    alerts->Show({title, message, buttonTitle});
  } else {
    Platform::Log::Warn("alert without an alert service: " + message);
  }
}

}  // namespace Tessarine::Core
