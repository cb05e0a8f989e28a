#include "platform/services/AdNetwork.h"

#include "platform/system/Settings.h"

namespace Tessarine::Platform {

LocalAdSettings LocalAdSettings::Read(const Settings& settings) {
  LocalAdSettings s;
  s.sdkStarts = settings.GetBool("ads.sdkStarts", s.sdkStarts);
  s.videosAvailable = settings.GetBool("ads.rewardedAdAvailable", s.videosAvailable);
  s.failingLoads = static_cast<int>(settings.GetInt("ads.failFirstLoads", s.failingLoads));
  s.videoSeconds = settings.GetDouble("ads.videoSeconds", s.videoSeconds);
  s.displayFails = settings.GetBool("ads.displayFails", s.displayFails);
  s.revenue = settings.GetDouble("ads.revenue", s.revenue);
  return s;
}

bool LocalAdInventory::NextLoadSucceeds() {
  // Scripted outcomes are taken front to back and leave loads_ alone. With failingLoads 2, the
  // first two unscripted loads fail and the third gets videosAvailable.
  if (!loadScript.empty()) {
    const bool succeeds = loadScript.front();
    loadScript.pop_front();
    return succeeds;
  }
  if (loads_ < settings.failingLoads) {
    ++loads_;
    return false;
  }
  return settings.videosAvailable;
}

}  // namespace Tessarine::Platform
