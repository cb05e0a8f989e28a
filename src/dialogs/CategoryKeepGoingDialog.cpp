/*
 * Offers three ways on after a trial level is won, and carries out the chosen one. The manager's
 * show takes the category and the locked level number and hands them to Set, which stores them on
 * the dialog for the hide to read back. Every button ends in HideCategoryKeepGoingDialog with its
 * own action, and the callback given to HideDialog turns that action into a screen change. Only
 * the unlock path writes to the player's data: it spends the key, seeds the category's progression
 * with the trial's totals, then saves.
 */
#include "dialogs/CategoryKeepGoingDialog.h"

#include <algorithm>
#include <string>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::CategoryKeepGoingDialogOnHideAction;
using Content::CategoryDef;

const DialogDescriptor& CategoryKeepGoingDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "CategoryKeepGoingDialog",
      .layout = "Templates/Dialogs/CategoryKeepGoingDialog.json",
      .texts = {{"SubText", "dialog-categorykeepgoing-subtext"},
                {"WatchAdButton", "misc-watch-video-ad"},
                {"UnlockButton", "misc-unlock"}},
      .upperCaseTexts = {"WatchAdButton", "UnlockButton"},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideCategoryKeepGoingDialog,
                             CategoryKeepGoingDialogOnHideAction::EXIT, GUARD_SLIDING | GUARD_VIDEO_PLAYING),
                  {"UnlockButton", GUARD_SLIDING | GUARD_VIDEO_PLAYING,
                   [](Dialog& dialog) {
                     // The cast holds because this descriptor is handed out only by
                     // CategoryKeepGoingDialog. With too few keys the click hides nothing and the
                     // dialog stays up.
                     if (static_cast<CategoryKeepGoingDialog&>(dialog).isUnlockKeysEnough)
                       dialog.manager().HideCategoryKeepGoingDialog(CategoryKeepGoingDialogOnHideAction::UNLOCK);
                   }}},
      .watchVideoButtons = {{.element = "WatchAdButton",
                             .placement = std::string(Constants::ADS_RWD_PLACEMENT_KEEP_PLAYING),
                             .onReward =
                                 [](Dialog& dialog) {
                                   dialog.manager().HideCategoryKeepGoingDialog(
                                       CategoryKeepGoingDialogOnHideAction::KEEP_GOING);
                                 }}},
      .carriesBingoBar = true,
  };
  return d;
}

void CategoryKeepGoingDialog::OnUpdateLanguage() {
  SetTexts();
  // The title depends on the won level, so it cannot sit in the descriptor's fixed text table and
  // is rebuilt at each language change.
  if (auto* title = TextOf("TitleText")) title->text = StageTitle(*this, wonLevelNum);
}

void CategoryKeepGoingDialog::Set(const Content::CategoryDef& def, int levelNum) {
  // Only the address is kept, so the definition has to outlive the showing and the callback that
  // follows it.
  categoryDef = &def;
  wonLevelNum = levelNum;
  PickBingoBarShownPos();
  // Runs after wonLevelNum is stored, because the title is built from it.
  OnUpdateLanguage();
  // Without a retention manager the count is 0, which leaves the unlock button without effect.
  const int keys = manager().retentionManager ? manager().retentionManager->GetKeyCount() : 0;
  isUnlockKeysEnough = keys >= UNLOCK_KEYS;
  if (auto* o = Element("UnlockButton/Key")) o->SetActive(isUnlockKeysEnough);
}

void CategoryKeepGoingDialog::Show() {
  SetWatchAdButtonByAvailability();
  Dialog::Show();
}

bool CategoryKeepGoingDialog::CheckIfBingoButtonBarClickAllowed() const {
  return !IsVideoPlaying() && Dialog::CheckIfBingoButtonBarClickAllowed();
}

// ---- its show and hide

void DialogsScreenManager::ShowCategoryKeepGoingDialog(const CategoryDef& categoryDef) {
  const CategoryDef* def = &categoryDef;
  // Read when the show is requested and captured by value, so a later change of the locked level
  // does not alter this showing.
  const int wonLevelNum = gameScreenManager ? gameScreenManager->lockedLevelNum : 1;
  ShowDialog(*categoryKeepGoingDialog, [this, def, wonLevelNum] { categoryKeepGoingDialog->Set(*def, wonLevelNum); });
}

void DialogsScreenManager::HideCategoryKeepGoingDialog(CategoryKeepGoingDialogOnHideAction onHideAction) {
  if (!categoryKeepGoingDialog || !categoryKeepGoingDialog->IsHideable()) return;
  // Category and level are copied out here, so the callback does not depend on fields that another
  // Set may overwrite. Winning level 7 leads to level 8; winning level 30 gives 31, which the
  // clamp brings back to 30.
  const CategoryDef* def = categoryKeepGoingDialog->categoryDef;
  // A trial has 30 levels; the one after the won level is where either way goes on.
  const int nextLevelNum = std::clamp(categoryKeepGoingDialog->wonLevelNum + 1, 1, 30);
  HideDialog(*categoryKeepGoingDialog, [this, def, nextLevelNum, onHideAction] {
    if (!mainManager) return;
    // A dialog that was never given a category can only lead to the lobby, whatever the action.
    if (!def || onHideAction == CategoryKeepGoingDialogOnHideAction::EXIT) return mainManager->ToLobbyScreen();
    if (onHideAction == CategoryKeepGoingDialogOnHideAction::KEEP_GOING)
      return mainManager->ToTempProgressionUnlockGameScreen(def, nextLevelNum, false, false);
    // Keys are counted again because isUnlockKeysEnough dates from Set; if they no longer suffice,
    // nothing is spent and the player lands in the lobby.
    if (!retentionManager || retentionManager->GetKeyCount() < CategoryKeepGoingDialog::UNLOCK_KEYS)
      return mainManager->ToLobbyScreen();
    const std::string langCode = retentionManager->GetLangCode();
    retentionManager->SpendCurrency(Constants::CurrencyType::KEY, CategoryKeepGoingDialog::UNLOCK_KEYS);
    // A category opened meanwhile keeps its own progress.
    if (retentionManager->GetProgressionLevelNum(def->key, langCode) == 0) {
      // Defaults go in first, so the level and trial totals written after them are the values that
      // stand.
      retentionManager->SetCategoryDefaults(def->key, langCode, false);
      retentionManager->SetProgressionLevelNum(def->key, nextLevelNum, langCode, false);
      if (gameScreenManager) {
        retentionManager->SetProgressionTimeSpent(def->key, static_cast<int>(gameScreenManager->lockedTimeSpent),
                                                  langCode);
        retentionManager->SetProgressionPuzzlesFailed(def->key, gameScreenManager->lockedPuzzlesFailed, langCode);
        retentionManager->SetProgressionExtendTimeCount(def->key, gameScreenManager->lockedExtendTimeCount, langCode);
      }
      if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("category_unlocked", "category_name", def->key);
    }
    // Saved once, after the key and the progression have both changed, so the stored data holds
    // the two together.
    retentionManager->SaveLocalData();
    (void)retentionManager->SaveCloudDataAsync();
    if (navScreenManager) navScreenManager->UpdateHeaderInfoButtonCountText(Constants::HeaderInfoButtonType::KEY);
    mainManager->ToLevelMapScreen(def, false, false);
  });
}

}  // namespace Tessarine::DialogsScreen
