/*
 * Turns XP totals and display names into plain values for a player card to draw, touching no scene
 * object. Both ring functions take their progress from LevelProgress and convert it into two
 * half-ring rotations, the right half filling before the left. CardName asks IsGuestName whether
 * the stored name gives way to translated text.
 */
#include "multiplayer/PlayerBadge.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/Helper.h"

namespace Tessarine::Multiplayer {

namespace Helper = Core::Helper;

namespace {

// Where a level's progress lies between its bounds, unclamped.
float LevelProgress(int xp, int level) {
  const int low = Helper::GetMinXPFromLevelNum(level);
  const int high = Helper::GetMaxXPFromLevelNum(level);
  return high > low ? static_cast<float>(xp - low) / static_cast<float>(high - low) : 0.0f;
}

}  // namespace

XPBadgeLook XPBadgeFor(int xp) {
  XPBadgeLook look;
  if (xp < 0) return look;
  look.isVisible = true;
  look.level = Helper::GetLevelNumFromXP(xp);
  look.color = Helper::GetColorFromLevelNum(look.level);
  float p = LevelProgress(xp, look.level);
  // The first point of a level shows a full ring, not an empty one.
  if (p == 0) p = 1;
  // At p = 0.25 the right half turns to 90 and the left stays hidden at 180; at p = 0.75 the right
  // is whole at 0 and the left turns to 90.
  look.rightRingZ = p <= 0.5f ? 180 - 360 * p : 0;
  look.leftRingZ = p <= 0.5f ? 180 : 180 - 360 * (p - 0.5f);
  return look;
}

XPRingCountUp XPRingCountUpFor(int startXP, int endXP) {
  XPRingCountUp ring;
  ring.startLevel = Helper::GetLevelNumFromXP(startXP);
  ring.endLevel = Helper::GetLevelNumFromXP(endXP);
  const float c = std::clamp(LevelProgress(startXP, ring.startLevel), 0.0f, 1.0f);
  const float e = std::clamp(LevelProgress(endXP, ring.startLevel), 0.0f, 1.0f);
  // Zero progress starts empty here, unlike in the badge. With c = 0.25 and e = 0.75 the right
  // half goes from 90 to fraction 1, the left from 180 to 0.5.
  ring.startRightZ = 180 - 180 * std::min(2 * c, 1.0f);
  ring.startLeftZ = c <= 0.5f ? 180 : 180 - 360 * (c - 0.5f);
  ring.rightTarget = std::min(2 * e, 1.0f);
  ring.leftTarget = e <= 0.5f ? 0 : 2 * (e - 0.5f);
  // False when both ends lie at or past the middle, since the right half is then already full.
  ring.movesRight = ring.rightTarget != std::min(2 * c, 1.0f);
  ring.movesLeft = ring.leftTarget > 0;
  return ring;
}

bool IsGuestName(std::string_view name) {
  const auto& names = Core::Constants::GUEST_LANG_TRANSLATIONS_ARRAY;
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string CardName(const std::string& name, bool isLocalPlayer, const Content::AssetsManager* assets,
                     const std::string& langCode) {
  if (!IsGuestName(name)) return name;
  const std::string key = isLocalPlayer ? "screen-multiplayer-you" : "misc-guest";
  return assets ? assets->GetLangString(key, langCode) : key;
}

}  // namespace Tessarine::Multiplayer
