/*
 * Forwards attribution work to the scene's AttributionService: the SDK start, the identifier
 * queries, events and ad revenue. The service is looked up again in each call, and without one
 * nothing is sent, so callers need no check of their own. Settings supply the app token at the
 * start and the event tokens that EventToken resolves for TrackEvent. The two identifiers arrive
 * through callbacks and stay empty until an answer comes.
 */
#include "services/AdjustManager.h"

#include "platform/system/Application.h"
#include "platform/services/AttributionService.h"
#include "platform/system/Log.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/system/Settings.h"

namespace Tessarine::Services {

void AdjustManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  isInitialized = false;
  adjustDeviceID = "";
  advertisingID = "";
}

void AdjustManager::InitAdjust() {
  auto* attribution = scene().Service<Platform::AttributionService>();
  const auto* settings = scene().Service<Platform::Settings>();
  if (!attribution) {
    Platform::Log::Warn("attribution: no service to start");
  } else {
    Platform::AttributionConfig config;
    config.appToken = settings ? settings->GetString("adjust.appToken") : "";
    config.environment = "production";
    config.logLevel = "info";
    config.isPreinstallTrackingEnabled = true;
    attribution->Start(config);
  }
  // Set with or without a service, so it says that the start has been attempted, not that the SDK
  // is running.
  isInitialized = true;
}

void AdjustManager::UpdateIDs() {
  auto* attribution = scene().Service<Platform::AttributionService>();
  if (!attribution) return;
  Platform::Ref<AdjustManager> self(this);
  // The answer may come after this component is gone; the Ref then tests false and the write is
  // skipped.
  attribution->GetAdid([self](const std::string& adid) {
    if (self) self->adjustDeviceID = adid;
  });
  const auto* application = scene().Service<Platform::Application>();
  if (!application) return;
  auto onAdvertisingId = [self](const std::string& id) {
    if (self) self->advertisingID = id;
  };
  // On any other platform no advertising id is requested, and advertisingID keeps its value.
  if (application->IsAndroid())
    attribution->GetGoogleAdId(onAdvertisingId);
  else if (application->IsIOS())
    attribution->GetIdfa(onAdvertisingId);
}

std::string AdjustManager::EventToken(const std::string& tokenOrEventName) const {
  const auto* settings = scene().Service<Platform::Settings>();
  if (!settings) return tokenOrEventName;
  if (tokenOrEventName.empty() || tokenOrEventName.find('.') != std::string::npos) return tokenOrEventName;
  // An event name without a configured token has none: its event is dropped, not sent by name.
  const bool isEventName = tokenOrEventName.rfind("ADJUST_EVENT_", 0) == 0;
  // The second argument is the answer for a name without an entry: an unlisted "ADJUST_EVENT_X"
  // gives "" and TrackEvent drops it, while an unlisted "abc123" comes back unchanged and is sent
  // as a token.
  return settings->GetString("adjust.eventTokens." + tokenOrEventName, isEventName ? "" : tokenOrEventName);
}

void AdjustManager::TrackEvent(const std::string& token) { TrackEvent(token, Platform::Json::object()); }

void AdjustManager::TrackEvent(const std::string& token, const Platform::Json& paramsObj) {
  auto* attribution = scene().Service<Platform::AttributionService>();
  if (!attribution) return;
  Platform::AttributionEvent event;
  event.token = EventToken(token);
  if (event.token.empty()) {
    Platform::Log::Warn("attribution event without a token dropped");
    return;
  }
  if (paramsObj.is_object()) {
    // Strings go in bare and other values as JSON text: {"mode":"easy","level":3} gives mode=easy
    // and level=3. Calling dump() on the string as well would put quotes around easy.
    for (const auto& [name, value] : paramsObj.items())
      event.partnerParameters.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
  } else if (!paramsObj.is_null()) {
    // Only the parameters are left out here; the event itself is still sent. A null value counts
    // as no parameters and gives no warning.
    Platform::Log::Warn("attribution partner parameters are not an object: " + event.token);
  }
  attribution->TrackEvent(event);
}

void AdjustManager::TrackAdRevenue(const Platform::MaxAdInfo& adInfo) {
  auto* attribution = scene().Service<Platform::AttributionService>();
  if (!attribution) return;
  attribution->TrackAdRevenue(
      {"applovin_max_sdk", adInfo.revenue, "USD", adInfo.networkName, adInfo.adUnitIdentifier, adInfo.placement});
}

void AdjustManager::TrackAdRevenue(double revenue, const std::string& currency, const std::string& adSourceName,
                                   const std::string& adUnitID, const std::string& placement) {
  auto* attribution = scene().Service<Platform::AttributionService>();
  if (!attribution) return;
  attribution->TrackAdRevenue({"admob_sdk", revenue, currency, adSourceName, adUnitID, placement});
}

}  // namespace Tessarine::Services
