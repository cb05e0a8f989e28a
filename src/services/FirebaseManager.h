#pragma once
// Remote configuration, analytics, crash reports and messaging, over the scene's services.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/scene/Component.h"
#include "platform/services/FirebaseAppService.h"
#include "platform/services/MaxAdInfo.h"
#include "platform/services/MessagingService.h"
#include "platform/services/RemoteConfigService.h"

namespace Tessarine::Core {
class MainManager;
class AlertsManager;
}  // namespace Tessarine::Core
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Multiplayer {
class MultiplayerScreenManager;
}
namespace Tessarine::Screens {
class NavScreenManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}

namespace Tessarine::Services {

// One analytics parameter: a name and a text, whole-number or floating-point value (an integer
// stays one).
using AnalyticsParam = Platform::AnalyticsParameter;

class FirebaseManager : public Platform::Component {
 public:
  static constexpr int LEVEL_REWARD_COUNT = 30;
  using LevelRewards = std::array<int, LEVEL_REWARD_COUNT>;
  // Values fetched less than this long ago are reused without asking the server.
  static constexpr int64_t REMOTE_CONFIG_CACHE_EXPIRATION_SECONDS = 6 * 60 * 60;

  // Keeps the root manager and the managers it calls, clears the ready flags; called once at start.
  void Init(Core::MainManager* mainManager);
  // Checks the platform, then sets up remote configuration and messaging; isFirebaseReady follows.
  void InitFirebase();

  // Registers the built-in defaults and starts the one fetch of the run.
  void InitRemoteConfig();
  // Fetches remote values with the 6-hour cache and activates them on success.
  void RemoteConfigFetchDataAsync();
  // The active value of a numeric key, inside the key's range: a value of another type or out of
  // range reads as the built-in value, with one crash report a run naming the key and the value.
  int32_t RemoteConfigGetNumber(std::string_view key) const;
  // The same checked value, widened as the service hands numbers out.
  int64_t RemoteConfigGetLongValue(std::string_view key) const;
  // The active text of a key (the built-in default until activation).
  std::string RemoteConfigGetStringValue(std::string_view key) const;
  // True when "enable_new_level_rewards" reads 0.
  bool RemoteConfigGetIsOldLevelRewardsMode() const;
  // The 30 level rewards stored under key; a malformed table is reported and replaced by a
  // table with a key on level 30 only, as is the built-in default (silently).
  LevelRewards RemoteConfigGetLevelRewards(std::string_view key);
  // The promotional dialog's document, production or test.
  std::string RemoteConfigGetDynAudDialogJSONString(bool isUseProduction) const;

  // Logs one analytics event.
  void AnalyticsLogCustomEvent(const std::string& eventName);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::vector<AnalyticsParam>& eventParams);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName, const std::string& value);
  void AnalyticsLogCustomEvent(const std::string& eventName, const std::string& paramName, int64_t value);
  // Logs "ad_impression" for a paid impression of AppLovin MAX, or of Google Mobile Ads.
  void AnalyticsLogAdImpression(const Platform::MaxAdInfo& adInfo);
  void AnalyticsLogAdImpression(double revenue, const std::string& currency, const std::string& adSourceName,
                                const std::string& adUnitID, const std::string& adFormat);

  // Sends a non-fatal crash report carrying the message; the caller goes on.
  void CrashlyticsLogException(const std::exception& exception) const;
  void CrashlyticsLogException(const std::string& message) const;

  // Subscribes to messaging and asks for the notification permission; isMessagingReady follows.
  void InitMessaging();
  // Keeps the device's latest push token.
  void MessagingOnTokenReceived(const std::string& token);
  // A received push message (match invitations and declines).
  void MessagingOnMessageReceived(const Platform::MessagingMessage& message);

  // The built-in default of every key, in registration order.
  static const Platform::RemoteConfigDefaults& RemoteConfigDefaults();
  // The level-reward text as 30 numbers, or nothing when it is not exactly 30 whole numbers.
  static std::optional<LevelRewards> ParseLevelRewards(const std::string& text);

  Core::MainManager* mainManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  Core::AlertsManager* alertsManager = nullptr;
  Multiplayer::MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;

  Platform::FirebaseAppService* firebaseApp = nullptr;
  Platform::DependencyStatus dependencyStatus = Platform::DependencyStatus::UnavailableOther;
  bool isRemoteConfigReady = false;
  bool isMessagingReady = false;
  bool isFirebaseReady = false;
  std::string fcmRegistrationToken;

 private:
  void OnDependenciesChecked(Platform::DependencyStatus status);
  void RemoteConfigFetchComplete();
  std::string LocalTimeText(int64_t unixSeconds) const;

  bool isFirebaseStarted_ = false;
  bool isRemoteConfigStarted_ = false;
  mutable std::set<std::string> reportedRemoteKeys_;
};

}  // namespace Tessarine::Services
