/*
 * Holds the steps of a rewarded video that do not depend on the ad network: telling the screens
 * about availability, counting a reward and reading a per-platform setting. Each function works
 * through the root manager and skips whichever managers are not set.
 */
#include "services/RewardedAdRequest.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "retention/RetentionManager.h"
#include "screens/ChestRoomScreenManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AdjustManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Services {

void BroadcastRewardedAdAvailability(Core::MainManager* mainManager, bool isAvailable) {
  if (!mainManager) return;
  if (mainManager->nuLobbyScreenManager) mainManager->nuLobbyScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->chestRoomScreenManager) mainManager->chestRoomScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->dialogsScreenManager) mainManager->dialogsScreenManager->OnRAAvailabilityChanged(isAvailable);
  if (mainManager->toastsScreenManager) mainManager->toastsScreenManager->OnRAAvailabilityChanged(isAvailable);
}

void TrackRewardedAdReward(Core::MainManager* mainManager, const std::string& placement) {
  if (!mainManager) return;
  auto* firebase = mainManager->firebaseManager;
  auto* adjust = mainManager->adjustManager;
  if (auto* retention = mainManager->retentionManager) {
    // The count goes up before it is read, so the checks below include the video just watched.
    retention->IncrementWatchedRewardedAdCount();
    retention->SaveLocalData();
    const int64_t watched = retention->GetWatchedRewardedAdCount();
    // Equality, not a threshold, picks the event: the 25th video logs "video_ad_view_25" and the
    // 26th logs no milestone.
    for (int64_t milestone : {10, 25, 50, 100, 250, 500})
      if (watched == milestone && firebase) firebase->AnalyticsLogCustomEvent("video_ad_view_" + std::to_string(watched));
    // These totals add interstitials: 30 rewarded videos and 20 interstitials make 50 and send the
    // 50-ads event, though 30 is no milestone above.
    const int64_t allAds = watched + retention->GetWatchedInterstitialAdCount();
    if (adjust && allAds == 200) adjust->TrackEvent("ADJUST_EVENT_200_ADS_WATCHED");
    if (adjust && allAds == 100) adjust->TrackEvent("ADJUST_EVENT_100_ADS_WATCHED");
    if (adjust && allAds == 50) adjust->TrackEvent("ADJUST_EVENT_50_ADS_WATCHED");
  }
  // Logged for every reward, milestone or not, and even without a retention manager.
  if (firebase) firebase->AnalyticsLogCustomEvent("video_ad_view", "video_triggered_by", placement);
  if (adjust) adjust->TrackEvent("ADJUST_EVENT_VIDEO_AD_VIEW");
}

std::string PlatformSetting(const Core::MainManager* mainManager, const std::string& key) {
  if (!mainManager) return "";
  const auto* settings = mainManager->scene().Service<Platform::Settings>();
  const auto* app = mainManager->scene().Service<Platform::Application>();
  // The suffix picks the platform's value, so "ads.googleMobileAds.adUnitRewarded" is read with
  // ".ios" added on iOS. Without an application service the ".android" name is used.
  const std::string name = key + (app && app->IsIOS() ? ".ios" : ".android");
  const std::string value = settings ? settings->GetString(name) : "";
  // A missing settings service and an empty value end the same way: a warning and an empty text,
  // which callers must treat as switched off.
  if (value.empty()) Platform::Log::Warn("the setting " + name + " is not set; what needs it stays off");
  return value;
}

}  // namespace Tessarine::Services
