#pragma once
// Attribution: the SDK start, the device identifiers, events and ad revenue, over the scene's
// attribution service.
#include <string>

#include "platform/scene/Component.h"
#include "platform/system/Json.h"
#include "platform/services/MaxAdInfo.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

class AdjustManager : public Platform::Component {
 public:
  // Keeps the root manager, clears the identifiers; called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the SDK in production with the app token of the settings ("adjust.appToken").
  void InitAdjust();
  // Asks for the SDK's device id and the platform advertising id; each answer overwrites its field.
  void UpdateIDs();
  // Sends one event. The token may also be the name of an event under "adjust.eventTokens" in the
  // settings ("ADJUST_EVENT_VIDEO_AD_VIEW"), which gives its token.
  void TrackEvent(const std::string& token);
  // The same with one partner parameter per property of paramsObj, in order, each as text.
  void TrackEvent(const std::string& token, const Platform::Json& paramsObj);
  // Reports the revenue of a paid impression of AppLovin MAX, or of Google Mobile Ads.
  void TrackAdRevenue(const Platform::MaxAdInfo& adInfo);
  void TrackAdRevenue(double revenue, const std::string& currency, const std::string& adSourceName,
                      const std::string& adUnitID, const std::string& placement);

  // The event token configured for an event name ("" when the name has none), or the argument
  // itself when it is no event name.
  std::string EventToken(const std::string& tokenOrEventName) const;

  Core::MainManager* mainManager = nullptr;
  bool isInitialized = false;
  std::string adjustDeviceID;
  std::string advertisingID;
};

}  // namespace Tessarine::Services
