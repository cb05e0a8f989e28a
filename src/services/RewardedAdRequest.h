#pragma once
// What both ad back ends share of a rewarded-video request: the callbacks still owed to the
// request, the availability passed on to the screens, and the bookkeeping after each reward.
#include <functional>
#include <string>
#include <utility>

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Services {

// The callbacks of the current request; each is forgotten once called, so none fires twice.
struct RewardedAdCallbacks {
  std::function<void()> onReceived;
  std::function<void()> onFailed;
  std::function<void()> onHidden;

  void CallReceived() { Call(onReceived); }
  void CallFailed() { Call(onFailed); }
  void CallHidden() { Call(onHidden); }
  void Forget() { *this = {}; }

 private:
  static void Call(std::function<void()>& callback) {
    // Taken out first: the callback may start the next request.
    if (auto c = std::exchange(callback, nullptr)) c();
  }
};

// Tells the lobby, the chest room, the dialogs and the toasts, in that order, whether a video
// is ready now.
void BroadcastRewardedAdAvailability(Core::MainManager* mainManager, bool isAvailable);

// The counters, milestones and events that follow every reward, with the request's placement.
void TrackRewardedAdReward(Core::MainManager* mainManager, const std::string& placement);

// The platform's value of a setting ("<key>.android" or "<key>.ios"); a missing one is logged
// once, naming the setting, and leaves what depends on it off.
std::string PlatformSetting(const Core::MainManager* mainManager, const std::string& key);

}  // namespace Tessarine::Services
