/*
 * Builds the local services from the settings, registers them with a scene and withdraws them on
 * destruction. The services hold references to the shared queue, and the relay holds one to the
 * messaging service, so the members' declaration order in the class matters: queue first, relay
 * last. Construction follows that order and destruction reverses it.
 */
#include "platform/services/LocalServices.h"

#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"

namespace Tessarine::Platform {

std::filesystem::path LocalServices::ResolveValuesFile(const std::string& setting,
                                                       const std::filesystem::path& dataFolder) {
  // An empty setting stays an empty path instead of turning into the data folder itself.
  // "values.json" resolves to that file inside the data folder, while an absolute path is used
  // unchanged.
  if (setting.empty()) return {};
  std::filesystem::path file(setting);
  return file.is_absolute() ? file : dataFolder / file;
}

LocalServices::LocalServices(const Settings& settings, const Application& application, const Clock& clock,
                             Random& random, bool synchronous)
    : firebaseApp(queue),
      remoteConfig(
          queue, clock, application.persistentDataPath(),
          ResolveValuesFile(settings.GetString("firebase.remoteConfigValuesFile"), application.persistentDataPath()),
          application.isInternetReachable, synchronous),
      analytics(clock, application.persistentDataPath()),
      crashReports(clock, application.persistentDataPath()),
      messaging(queue, random, application.persistentDataPath(), settings.GetString("firebase.messagingToken"),
                settings.GetBool("platform.notificationPermissionGranted", true)),
      attribution(queue, random, clock, application.persistentDataPath()) {
  const std::string relayUrl = settings.GetString("messaging.relayUrl");
  // Without an address, or with one that does not parse, relay stays null; the code below tests
  // for that before using it.
  if (relayUrl.empty()) return;
  std::optional<WebSocketOptions> options = MessagingRelay::ParseUrl(relayUrl);
  if (!options) {
    Log::Warn("messaging.relayUrl is not a wss address; no push relay");
    return;
  }
  options->extraCaFile = settings.GetString("messaging.relayCaFile");
  relay = std::make_unique<MessagingRelay>(messaging, clock, std::move(*options));
}

LocalServices::~LocalServices() {
  // Null when ProvideTo was never called, so there is nothing to withdraw. Otherwise the scene
  // outlives this object and would be left with pointers to destroyed members, so every
  // registration made in ProvideTo needs its counterpart here.
  if (!scene_) return;
  scene_->RemoveSystem(&queue);
  if (relay) scene_->RemoveSystem(relay.get());
  if (relay) scene_->Provide<MessagingRelay>(nullptr);
  scene_->Provide<MainThreadQueue>(nullptr);
  scene_->Provide<FirebaseAppService>(nullptr);
  scene_->Provide<RemoteConfigService>(nullptr);
  scene_->Provide<AnalyticsService>(nullptr);
  scene_->Provide<CrashReportService>(nullptr);
  scene_->Provide<MessagingService>(nullptr);
  scene_->Provide<AttributionService>(nullptr);
}

void LocalServices::ProvideTo(Scene& scene) {
  scene.Provide<FirebaseAppService>(&firebaseApp);
  scene.Provide<RemoteConfigService>(&remoteConfig);
  scene.Provide<AnalyticsService>(&analytics);
  scene.Provide<CrashReportService>(&crashReports);
  scene.Provide<MessagingService>(&messaging);
  scene.Provide<AttributionService>(&attribution);
  scene.AddSystem(&queue);
  if (relay) scene.AddSystem(relay.get());
  if (relay) scene.Provide<MessagingRelay>(relay.get());
  scene.Provide<MainThreadQueue>(&queue);
  scene_ = &scene;
}

}  // namespace Tessarine::Platform
