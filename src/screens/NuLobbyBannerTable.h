#pragma once
// What tells the lobby's banner types apart, one row per type: the banner class and the
// lobby's banner actions read only this.
#include <span>
#include <string>
#include <string_view>

#include "core/Constants.h"

namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::Screens {

class NuLobbyScreenManager;

namespace NuLobby {

enum class BannerKind {
  PLAIN,     // an action, nothing stored
  COOLDOWN,  // an action that starts a stored cooldown
  VIDEO,     // a cooldown whose reward comes after a rewarded video
  ROTATION,  // a category drawn anew when its stored period ends
};

struct BannerSpec {
  Core::Constants::NuLobbyBannerType type;
  const char* objectName;
  BannerKind kind;
  // Language keys; nullptr leaves the part to the refresh, "" empties it.
  const char* titleKey;
  const char* subKey;
  const char* actionKey;
  // The stored cooldown or period: its remaining seconds, and its setter in minutes from now.
  int (Retention::RetentionManager::*remainingSeconds)() const = nullptr;
  void (Retention::RetentionManager::*setTime)(int minutesFromNow) = nullptr;
  std::string_view remoteMinutesKey;
  // VIDEO: the video's placement, and what its reward gives after the cooldown has started.
  std::string_view placement;
  void (*onReward)(NuLobbyScreenManager&) = nullptr;
  // ROTATION: the stored category key, the sub text's pattern, and whether it has a number pair.
  std::string (Retention::RetentionManager::*getKey)() const = nullptr;
  void (Retention::RetentionManager::*setKey)(const std::string&) = nullptr;
  const char* rotationSubKey = nullptr;
  bool hasNumberPair = false;
};

std::span<const BannerSpec> BannerTable();

}  // namespace NuLobby
}  // namespace Tessarine::Screens
