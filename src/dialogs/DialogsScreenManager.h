#pragma once
// One modal dialog at a time over a dimmed cover, and the queue of pending dialogs.
//
// For now: the queue, the promotional-dialog check (never due yet) and the dialogs that other
// screens open, each recorded by name without showing anything; the dialogs themselves come
// later.
#include <any>
#include <deque>
#include <string>
#include <vector>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::DialogsScreen {

// One queued dialog with its parameters.
struct PendingDialog {
  Core::Constants::DialogType dialogType;
  std::vector<std::any> paramsArray;
};

class DialogsScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds the dialogs' elements after start-up.
  void InitElements();
  // Re-reads every dialog's texts after a language change.
  void OnUpdateLanguage();

  // Queues a dialog at the front or the end; a type already queued is ignored unless
  // duplicates are allowed.
  void AddToPendingDialogList(Core::Constants::DialogType dialogType, std::vector<std::any> paramsArray, bool isAtStart,
                              bool isAllowDuplicate);
  // Shows the first queued dialog and answers true; false when none is queued.
  bool CheckIfIsPendingDialogAndShow();
  // Whether the promotional dialog is due at this location.
  bool SetAndCheckIfNeedToShowDynAudDialog(const std::string& location);
  void ShowDynAudDialog();

  void ShowCriticalUpdateDialog();
  void ShowFreeHintsDialog();
  void ShowEarnKeyDialog(int earnCount, bool isFirstKey);
  void ShowEarnHighlighterDialog(int earnCount, bool isAllowDoubleReward);
  void ShowDailyChallengeDialog();
  void UpdateDailyChallengeDialogResetTime();
  void ShowDailyRewardDialog();
  void ShowCategoryHiddenDialog(const Content::CategoryDef& categoryDef, float minutesRemaining);
  void ShowPickGameModeDialog(const Content::CategoryDef& categoryDef, const std::string& bingoLetter);
  void ShowCategoryStatsDialog(const Content::CategoryDef& categoryDef);
  void ShowInfinityDialog();
  void ShowMultiplayerDialog();
  void ShowSignInDialog();
  void ShowSignOutDialog();
  void ShowLanguageSelectDialog();
  void ShowHelpDialog();
  void ShowSettingsDialog();
  void HideSignInDialog();
  void ShowExitPuzzleDialog(const Content::CategoryDef& categoryDef, Core::Constants::CustomExitGameAction action);
  void ShowExitInfinityDialog(Core::Constants::CustomExitGameAction action);
  void ShowExitMultiplayerDialog(Core::Constants::CustomExitGameAction action);
  void ShowOutOfHighlightsDialog();
  void ShowInfinitePuzzleWinDialog(const Content::CategoryDef& categoryDef, Core::Constants::GameDifficulty difficulty,
                                   int seconds);
  void ShowProgWinDialog(const Content::CategoryDef& categoryDef);
  void ShowProgWinExtendTimeDialog(const Content::CategoryDef& categoryDef);
  void ShowProgWinKeyRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgWinRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgWinRewardOldDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame);
  void ShowProgCompleteDialog(const std::string& categoryTitle);
  void ShowRateAppDialog(const Content::CategoryDef& categoryDef);
  void ShowProgContinueNoAdsDialog();
  void ShowInfinityLoseDialog();
  void ShowCategoryKeepGoingDialog(const Content::CategoryDef& categoryDef);

  Core::MainManager* mainManager = nullptr;
  bool isShowing = false;
  std::deque<PendingDialog> pendingDialogList;
  // The dialogs asked for so far, by operation name (or "Pending:" and the type's number).
  std::vector<std::string> requestedDialogs;
  // The locations where the promotional dialog is due, and those asked so far in order.
  std::vector<std::string> dueDynAudLocations;
  std::vector<std::string> checkedDynAudLocations;

 private:
  void Record(std::string name) { requestedDialogs.push_back(std::move(name)); }
};

}  // namespace Tessarine::DialogsScreen
