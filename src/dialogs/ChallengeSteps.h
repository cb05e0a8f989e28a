#pragma once
// What the challenge dialogs share: the reward line and the icon of a challenge.
#include <string>

#include "platform/render/Sprite.h"

namespace Tessarine::DialogsScreen {

class DialogsScreenManager;

// "Reward: <red>N</red> Highlighters" in the player's language.
std::string ChallengeRewardText(DialogsScreenManager& manager, int rewards);
// The catalogue's icon of a challenge; null for an empty or unknown name (the catalogue lookup
// has reported a missing id already).
Platform::SpritePtr ChallengeIconSprite(DialogsScreenManager& manager, const std::string& icon);
// The text of a language key in the player's language.
std::string PlayerLangString(DialogsScreenManager& manager, const std::string& key);

}  // namespace Tessarine::DialogsScreen
