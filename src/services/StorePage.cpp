/*
 * Opens the game's Android store page through the scene's URL opener: the market link first, the
 * configured web page only when that link is refused.
 */
#include "services/StorePage.h"

#include <string>

#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"

namespace Tessarine::Services {

void OpenAndroidStorePage(Platform::Scene& scene) {
  auto* opener = scene.Service<Platform::UrlOpener>();
  auto* application = scene.Service<Platform::Application>();
  if (!opener || !application) return;
  if (opener->Open("market://details?id=" + application->identifier)) return;
  auto* settings = scene.Service<Platform::Settings>();
  const std::string page = settings ? settings->GetString("appStore.android") : "";
  // An empty setting never reaches the opener, and a refused page logs the same line.
  if (page.empty() || !opener->Open(page)) Platform::Log::Info("store page: no page to open (appStore.android)");
}

}  // namespace Tessarine::Services
