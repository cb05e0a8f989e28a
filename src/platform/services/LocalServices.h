#pragma once
// The local stand-ins of the outside services (remote configuration, analytics, crash reports,
// messaging, attribution), built from the settings and provided to a scene together with the
// queue that brings their answers to the main thread.
#include <filesystem>
#include <memory>

#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionService.h"
#include "platform/services/FirebaseAppService.h"
#include "platform/motion/MainThreadQueue.h"
#include "platform/services/MessagingRelay.h"
#include "platform/services/MessagingService.h"
#include "platform/services/RemoteConfigService.h"

namespace Tessarine::Platform {

class Application;
class Clock;
class Random;
class Scene;
class Settings;

class LocalServices {
 public:
  // Reads "firebase.remoteConfigValuesFile" (relative: under the data folder),
  // "firebase.messagingToken" (empty: one made and kept) and
  // "platform.notificationPermissionGranted", and "messaging.relayUrl" with "messaging.relayCaFile"
  // (the development server's push relay; empty: none). With synchronous, the remote-configuration fetch
  // reads its files at once on the calling thread (headless runs).
  LocalServices(const Settings& settings, const Application& application, const Clock& clock, Random& random,
                bool synchronous = false);
  ~LocalServices();
  LocalServices(const LocalServices&) = delete;
  LocalServices& operator=(const LocalServices&) = delete;

  // Provides every service by its interface and ticks the queue with the scene; the scene must
  // outlive this object, which withdraws them again when it goes.
  void ProvideTo(Scene& scene);

  static std::filesystem::path ResolveValuesFile(const std::string& setting, const std::filesystem::path& dataFolder);

  MainThreadQueue queue;
  LocalFirebaseAppService firebaseApp;
  LocalRemoteConfigService remoteConfig;
  LocalAnalyticsService analytics;
  LocalCrashReportService crashReports;
  LocalMessagingService messaging;
  LocalAttributionService attribution;
  // Null unless a relay address is set.
  std::unique_ptr<MessagingRelay> relay;

 private:
  Scene* scene_ = nullptr;
};

}  // namespace Tessarine::Platform
