/*
 * Offers to replay a finished category, either through a free button or through a watched video.
 * Set stores the category and shows one of the two buttons; both lead to the same hide action,
 * whose callback rewrites the stored progression, saves it and opens the level map. Closing with
 * the exit button changes no progress.
 */
#include "dialogs/ProgResetDialog.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::ProgResetDialogOnHideAction;

namespace {

// The stored level of the first stage of the second run.
constexpr int SECOND_RUN_FIRST_LEVEL = 31;

}  // namespace

const DialogDescriptor& ProgResetDialog::Descriptor() {
  // Builds a button handler that carries its action by value, so it stays valid after this
  // function returns. The video's reward uses the same handler as the free button, which gives
  // both the same reset.
  auto hideWith = [](ProgResetDialogOnHideAction action) {
    return [action](Dialog& dialog) { dialog.manager().HideProgResetDialog(action); };
  };
  static const DialogDescriptor d{
      .className = "ProgResetDialog",
      .layout = "Templates/Dialogs/ProgResetDialog.json",
      .buttons = {{"ExitButton", GUARD_SLIDING, hideWith(ProgResetDialogOnHideAction::NONE)},
                  {"ResetButton", GUARD_SLIDING, hideWith(ProgResetDialogOnHideAction::RESET)}},
      .watchVideoButtons = {{.element = "WatchVideoButton",
                             .placement = std::string(Core::Constants::ADS_RWD_PLACEMENT_CATEGORY_RESET),
                             .isGreyedByAvailability = false,
                             .onReward = hideWith(ProgResetDialogOnHideAction::RESET)}},
  };
  return d;
}

void ProgResetDialog::Set(const Content::CategoryDef& categoryDef_, bool isFree) {
  categoryDef = &categoryDef_;
  if (auto* title = TextOf("TitleText")) title->text = categoryDef_.title;
  if (auto* o = Element("Icon"))
    if (auto* icon = o->GetComponent<Platform::Image>(); icon && manager().assetsManager)
      icon->sprite = manager().assetsManager->GetCategoryIconSprite(categoryDef_.key);
  if (auto* subText = TextOf("SubText2")) subText->text = isFree ? FREE_TEXT : VIDEO_TEXT;
  // Exactly one of the two buttons is active, and both are set on each showing, so the choice of
  // an earlier showing can't linger.
  if (auto* o = Element("ResetButton")) o->SetActive(isFree);
  if (auto* o = Element("WatchVideoButton")) o->SetActive(!isFree);
}

// ---- its show and hide

void DialogsScreenManager::ShowProgResetDialog(const Content::CategoryDef& categoryDef, bool isFree) {
  const Content::CategoryDef* def = &categoryDef;
  ShowDialog(*progResetDialog, [this, def, isFree] { progResetDialog->Set(*def, isFree); });
}

void DialogsScreenManager::HideProgResetDialog(ProgResetDialogOnHideAction onHideAction) {
  // Until Set has stored a category there is nothing to reset, and the call does nothing.
  if (!progResetDialog || !progResetDialog->categoryDef) return;
  const Content::CategoryDef* def = progResetDialog->categoryDef;
  HideDialog(*progResetDialog, [this, def, onHideAction] {
    if (onHideAction != ProgResetDialogOnHideAction::RESET || !retentionManager) return;
    const std::string& key = def->key;
    const std::string langCode = retentionManager->GetLangCode();
    // Level and flag belong together: 31 with the flag set is the start of the second run, while
    // 31 without it would make the game mode dialog offer this reset again. A category at 61 also
    // goes back to 31.
    retentionManager->SetProgressionLevelNum(key, SECOND_RUN_FIRST_LEVEL, langCode, false);
    retentionManager->SetProgressionIsReset(key, true, langCode);
    // Time, failures and extensions start from zero for the new run. The local save comes after
    // all five changes, so they're stored together.
    retentionManager->SetProgressionTimeSpent(key, 0, langCode);
    retentionManager->SetProgressionPuzzlesFailed(key, 0, langCode);
    retentionManager->SetProgressionExtendTimeCount(key, 0, langCode);
    retentionManager->SaveLocalData();
    // Nobody waits for the upload: it reports its own fault.
    (void)retentionManager->SaveCloudDataAsync();
    if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("category_reset", "category_name", key);
    // The map opens after the pending check, when the new level and flag are already in place.
    RunAfterPendingCheck([this, def] {
      if (mainManager) mainManager->ToLevelMapScreen(def, false, false);
    });
  });
}

}  // namespace Tessarine::DialogsScreen
