#pragma once
// What the desktop stand-ins of the two ad networks share: one fake inventory of rewarded
// videos, answering from the settings (or from a test's script), and the player that shows a
// video on screen. Each network's own interface is in MaxSdk.h and MobileAdsSdk.h.
#include <deque>
#include <functional>
#include <string>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

class Settings;

// How a shown rewarded video ends when no player is on screen: watched to its reward and then
// closed, failed to display, or closed before its reward.
enum class RewardedAdEnd { Rewarded, Failed, Closed };

struct LocalAdSettings {
  bool sdkStarts = true;         // "ads.sdkStarts"
  bool videosAvailable = false;  // "ads.rewardedAdAvailable"
  int failingLoads = 0;          // "ads.failFirstLoads": the first n loads fail
  double videoSeconds = 15;      // "ads.videoSeconds": the countdown of the video on screen
  bool displayFails = false;     // "ads.displayFails": every shown video fails to display
  double revenue = 0.012;        // "ads.revenue": USD reported per video; -1 when unknown

  static LocalAdSettings Read(const Settings& settings);
};

// Plays one stand-in video on screen: onRewardEarned when its countdown has run out (the
// video still up), then onClosed when the player closes it, at any time.
class LocalVideoPlayer {
 public:
  virtual ~LocalVideoPlayer() = default;
  virtual void Play(const std::string& network, const std::string& placement, double seconds,
                    std::function<void()> onRewardEarned, std::function<void()> onClosed) = 0;
};

// The videos both stand-ins serve.
class LocalAdInventory {
 public:
  explicit LocalAdInventory(LocalAdSettings settings) : settings(settings) {}
  // Whether the next load finds a video: a scripted outcome first, then the first
  // settings.failingLoads fail, then settings.videosAvailable.
  bool NextLoadSucceeds();

  LocalAdSettings settings;
  std::deque<bool> loadScript;
  // Shows the videos on screen when set; otherwise each ends on the next delivery as the
  // stand-in's videoEnd says.
  LocalVideoPlayer* player = nullptr;

 private:
  int loads_ = 0;
};

// The parts of a network stand-in that tests drive: when its answers arrive, how an unplayed
// video ends, and how often it was asked.
class LocalAdSdk {
 public:
  explicit LocalAdSdk(LocalAdInventory& inventory) : inventory(inventory) {}
  virtual ~LocalAdSdk() = default;

  LocalAdInventory& inventory;
  AnswerGate answers;
  RewardedAdEnd videoEnd = RewardedAdEnd::Rewarded;
  int initializeCount = 0;
  int loadCount = 0;
  int showCount = 0;
};

}  // namespace Tessarine::Platform
