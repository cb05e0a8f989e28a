#include "dialogs/DialogsScreenManager.h"

#include <algorithm>

namespace Tessarine::DialogsScreen {

using Core::Constants::CustomExitGameAction;
using Core::Constants::DialogType;
using Core::Constants::GameDifficulty;
using Content::CategoryDef;

void DialogsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  isShowing = false;
}

void DialogsScreenManager::InitElements() {}

void DialogsScreenManager::OnUpdateLanguage() {}

void DialogsScreenManager::AddToPendingDialogList(DialogType dialogType, std::vector<std::any> paramsArray,
                                                  bool isAtStart, bool isAllowDuplicate) {
  const bool isQueued = std::any_of(pendingDialogList.begin(), pendingDialogList.end(),
                                    [&](const PendingDialog& d) { return d.dialogType == dialogType; });
  if (isQueued && !isAllowDuplicate) return;
  PendingDialog dialog{dialogType, std::move(paramsArray)};
  if (isAtStart)
    pendingDialogList.push_front(std::move(dialog));
  else
    pendingDialogList.push_back(std::move(dialog));
}

bool DialogsScreenManager::CheckIfIsPendingDialogAndShow() {
  if (pendingDialogList.empty()) return false;
  const PendingDialog dialog = std::move(pendingDialogList.front());
  pendingDialogList.pop_front();
  Record("Pending:" + std::to_string(static_cast<int>(dialog.dialogType)));
  return true;
}

bool DialogsScreenManager::SetAndCheckIfNeedToShowDynAudDialog(const std::string& location) {
  checkedDynAudLocations.push_back(location);
  return std::find(dueDynAudLocations.begin(), dueDynAudLocations.end(), location) != dueDynAudLocations.end();
}

void DialogsScreenManager::ShowDynAudDialog() { Record("ShowDynAudDialog"); }
void DialogsScreenManager::ShowCriticalUpdateDialog() { Record("ShowCriticalUpdateDialog"); }
void DialogsScreenManager::ShowFreeHintsDialog() { Record("ShowFreeHintsDialog"); }
void DialogsScreenManager::ShowEarnKeyDialog(int, bool) { Record("ShowEarnKeyDialog"); }
void DialogsScreenManager::ShowEarnHighlighterDialog(int, bool) { Record("ShowEarnHighlighterDialog"); }
void DialogsScreenManager::ShowDailyChallengeDialog() { Record("ShowDailyChallengeDialog"); }
void DialogsScreenManager::UpdateDailyChallengeDialogResetTime() {}
void DialogsScreenManager::ShowDailyRewardDialog() { Record("ShowDailyRewardDialog"); }
void DialogsScreenManager::ShowCategoryHiddenDialog(const CategoryDef&, float) { Record("ShowCategoryHiddenDialog"); }
void DialogsScreenManager::ShowPickGameModeDialog(const CategoryDef&, const std::string&) {
  Record("ShowPickGameModeDialog");
}
void DialogsScreenManager::ShowCategoryStatsDialog(const CategoryDef&) { Record("ShowCategoryStatsDialog"); }
void DialogsScreenManager::ShowInfinityDialog() { Record("ShowInfinityDialog"); }
void DialogsScreenManager::ShowMultiplayerDialog() { Record("ShowMultiplayerDialog"); }
void DialogsScreenManager::ShowSignInDialog() { Record("ShowSignInDialog"); }
void DialogsScreenManager::ShowSignOutDialog() { Record("ShowSignOutDialog"); }
void DialogsScreenManager::ShowLanguageSelectDialog() { Record("ShowLanguageSelectDialog"); }
void DialogsScreenManager::ShowHelpDialog() { Record("ShowHelpDialog"); }
void DialogsScreenManager::ShowSettingsDialog() { Record("ShowSettingsDialog"); }
void DialogsScreenManager::HideSignInDialog() { Record("HideSignInDialog"); }
void DialogsScreenManager::ShowExitPuzzleDialog(const CategoryDef&, CustomExitGameAction) {
  Record("ShowExitPuzzleDialog");
}
void DialogsScreenManager::ShowExitInfinityDialog(CustomExitGameAction) { Record("ShowExitInfinityDialog"); }
void DialogsScreenManager::ShowExitMultiplayerDialog(CustomExitGameAction) { Record("ShowExitMultiplayerDialog"); }
void DialogsScreenManager::ShowOutOfHighlightsDialog() { Record("ShowOutOfHighlightsDialog"); }
void DialogsScreenManager::ShowInfinitePuzzleWinDialog(const CategoryDef&, GameDifficulty, int) {
  Record("ShowInfinitePuzzleWinDialog");
}
void DialogsScreenManager::ShowProgWinDialog(const CategoryDef&) { Record("ShowProgWinDialog"); }
void DialogsScreenManager::ShowProgWinExtendTimeDialog(const CategoryDef&) { Record("ShowProgWinExtendTimeDialog"); }
void DialogsScreenManager::ShowProgWinKeyRewardDialog(const CategoryDef*, bool) { Record("ShowProgWinKeyRewardDialog"); }
void DialogsScreenManager::ShowProgWinRewardDialog(const CategoryDef*, bool) { Record("ShowProgWinRewardDialog"); }
void DialogsScreenManager::ShowProgWinRewardOldDialog(const CategoryDef*, bool) {
  Record("ShowProgWinRewardOldDialog");
}
void DialogsScreenManager::ShowProgCompleteDialog(const std::string&) { Record("ShowProgCompleteDialog"); }
void DialogsScreenManager::ShowRateAppDialog(const CategoryDef&) { Record("ShowRateAppDialog"); }
void DialogsScreenManager::ShowProgContinueNoAdsDialog() { Record("ShowProgContinueNoAdsDialog"); }
void DialogsScreenManager::ShowInfinityLoseDialog() { Record("ShowInfinityLoseDialog"); }
void DialogsScreenManager::ShowCategoryKeepGoingDialog(const CategoryDef&) { Record("ShowCategoryKeepGoingDialog"); }

}  // namespace Tessarine::DialogsScreen
