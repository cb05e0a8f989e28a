#pragma once
// Native alerts.
#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Core {

class MainManager;

class AlertsManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(MainManager* mainManager);
  // Shows a native alert; with a button title it has one neutral button that only closes it.
  void ShowAlert(const std::optional<std::string>& title, const std::string& message,
                 const std::optional<std::string>& buttonTitle);

  MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Core
