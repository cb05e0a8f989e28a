#pragma once
// What every player card shows the same way: the XP badge (level, colour and the two half-ring
// rotations), the ring of the local player's end-of-game count-up, and the guest-name rule.
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace Tessarine::Content {
class AssetsManager;
}

namespace Tessarine::Multiplayer {

struct XPBadgeLook {
  bool isVisible = false;  // a negative xp (missing) hides the badge
  int level = 0;
  Platform::Color color;
  float rightRingZ = 180;  // 180 hides a half, 0 shows it whole
  float leftRingZ = 180;
};

// The XP badge of xp.
XPBadgeLook XPBadgeFor(int xp);

// The local player's end-of-game ring: both against the start level's bounds, so a level-up fills it.
struct XPRingCountUp {
  int startLevel = 0, endLevel = 0;
  float startRightZ = 180, startLeftZ = 180;
  float rightTarget = 0, leftTarget = 0;  // fill fractions of each half, 0 to 1
  bool movesRight = false, movesLeft = false;
  bool isLevelUp() const { return endLevel != startLevel; }
};
XPRingCountUp XPRingCountUpFor(int startXP, int endXP);

// Whether a display name is one of the guest names of the three languages.
bool IsGuestName(std::string_view name);
// The name a card shows: a guest's name becomes "screen-multiplayer-you" for the local player
// and "misc-guest" for the opponent, in the player's language.
std::string CardName(const std::string& name, bool isLocalPlayer, const Content::AssetsManager* assets,
                     const std::string& langCode);

}  // namespace Tessarine::Multiplayer
