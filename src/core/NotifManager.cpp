/*
 * Sets isReady at once on iOS, and otherwise from a routine that asks for the permission and waits
 * until its status leaves Pending, so one flag covers both cases.
 */
#include "core/NotifManager.h"

#include "platform/system/Application.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Core {

void NotifManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  auto* app = scene().Service<Platform::Application>();
  isReady = app && app->IsIOS();
}

void NotifManager::InitNotificationPermission() {
  StartRoutine([this]() -> Platform::Routine {
    auto* app = scene().Service<Platform::Application>();
    auto* permission = scene().Service<Platform::NotificationPermission>();
    // The request is Android's; iOS asks through messaging and is ready from the start.
    if (permission && !(app && app->IsIOS())) {
      permission->Request();
      Platform::WaitUntil answered([permission] { return permission->status() != Platform::PermissionStatus::Pending; });
      co_await answered;
    }
    // Reached without a wait when there is no permission service, so a missing service can't keep
    // the flag false.
    isReady = true;
  });
}

}  // namespace Tessarine::Core
