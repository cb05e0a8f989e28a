/*
 * Gives the challenge dialogs their shared texts and icons, with a fallback where a manager or an
 * icon is lacking.
 */
#include "dialogs/ChallengeSteps.h"

#include <stdexcept>

#include "content/AssetsManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

// Returns the key itself when either manager is null.
std::string PlayerLangString(DialogsScreenManager& manager, const std::string& key) {
  if (!manager.assetsManager || !manager.retentionManager) return key;
  return manager.assetsManager->GetLangString(key, manager.retentionManager->GetLangCode());
}

// A reward of 5 reads as the rewards word, a coloured 5 and the highlighters word.
std::string ChallengeRewardText(DialogsScreenManager& manager, int rewards) {
  return PlayerLangString(manager, "misc-rewards") + " <color=#FE3350>" + std::to_string(rewards) + "</color> " +
         PlayerLangString(manager, "misc-highlighters");
}

Platform::SpritePtr ChallengeIconSprite(DialogsScreenManager& manager, const std::string& icon) {
  if (icon.empty() || !manager.assetsManager) return nullptr;
  // An icon reported as out of range costs only the picture: it is logged and null returned. Other
  // exceptions pass through to the caller.
  try {
    return manager.assetsManager->GetChallengeIconSprite(icon);
  } catch (const std::out_of_range& e) {
    Platform::Log::Warn(e.what());
    return nullptr;
  }
}

}  // namespace Tessarine::DialogsScreen
