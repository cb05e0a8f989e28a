/*
 * Picks the category for an Infinity run and sends the player to its map, with the lobby as the
 * fallback. The pointer returned by the first step is what the second one takes, so a null result
 * needs no check by a caller in between.
 */
#include "dialogs/InfinitySteps.h"

#include "content/AssetsManager.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

const Content::CategoryDef* RandomInfinityCategory(DialogsScreenManager& manager) {
  const Content::CategoryDef* def = nullptr;
  // Both managers are needed, so a missing one ends in the same report as content without a
  // category.
  if (manager.assetsManager && manager.retentionManager)
    def = manager.assetsManager->GetRandomWordCategoryDef(manager.retentionManager->GetLangCode());
  if (!def) {
    const std::string message = "caught error - Infinity run without a random word category; the lobby opens instead";
    Platform::Log::Error(message);
    if (manager.firebaseManager) manager.firebaseManager->CrashlyticsLogException(message);
  }
  return def;
}

void ToInfinityRunOrLobby(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef) {
  if (!manager.mainManager) return;
  if (categoryDef) manager.mainManager->ToLevelMapScreen(categoryDef, true, false);
  else manager.mainManager->ToLobbyScreen();
}

}  // namespace Tessarine::DialogsScreen
