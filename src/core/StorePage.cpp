/*
 * Tries the store app first on Android and falls back to the configured web page, which is the
 * only route on iOS. The result is that of the last attempt made.
 */
#include "core/StorePage.h"

#include <string>

#include "core/Helper.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Core {

bool OpenAppStorePage(const Platform::Component& from) {
  const auto* app = from.scene().Service<Platform::Application>();
  const auto* settings = from.scene().Service<Platform::Settings>();
  auto* opener = from.scene().Service<Platform::UrlOpener>();
  if (!app || !settings || !opener) return false;
  if (app->IsAndroid()) {
    const std::string marketLink = "market://details?id=" + app->identifier;
    if (opener->Open(marketLink)) return true;
    Platform::Log::Info("no store app takes " + marketLink + "; the store's web page opens instead");
  }
  // Android gets past this check after a failed market link; other platforms leave here, before an
  // unset address could log a warning.
  if (!app->IsAndroid() && !app->IsIOS()) return false;
  const std::string page = Helper::GetAppStoreURL(*app, *settings);
  if (page.empty()) {
    Platform::Log::Warn(std::string("the store page is not set (appStore.") + (app->IsIOS() ? "iPhone" : "android") +
                        "); nothing opens");
    return false;
  }
  return opener->Open(page);
}

}  // namespace Tessarine::Core
