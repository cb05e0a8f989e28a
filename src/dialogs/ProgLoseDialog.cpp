/*
 * Handles a lost progression stage: the player starts it again or leaves. The hide method gathers
 * the stage's state up front, and its callback logs the matching analytics event before it
 * restarts the stage or moves to another screen.
 */
#include "dialogs/ProgLoseDialog.h"

#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::ProgLoseDialogOnHideAction;

const DialogDescriptor& ProgLoseDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "ProgLoseDialog",
      .layout = "Templates/Dialogs/ProgLoseDialog.json",
      .texts = {{"TitleText", "dialog-proglose-title"},
                {"SubText", "dialog-proglose-subtext"},
                {"StartOverButton", "misc-start-over"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideProgLoseDialog, ProgLoseDialogOnHideAction::EXIT),
                  HideButton("StartOverButton", &DialogsScreenManager::HideProgLoseDialog,
                             ProgLoseDialogOnHideAction::START_OVER)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowProgLoseDialog() {
  ShowDialog(*progLoseDialog);
}

void DialogsScreenManager::HideProgLoseDialog(ProgLoseDialogOnHideAction onHideAction) {
  if (!progLoseDialog) return;
  // The category, level and reset flag are all read before the hide, so the events describe the
  // lost stage whatever the callback's later steps change. With no category the key is empty and
  // the flag is false.
  const ProgressionCapture capture = CaptureProgression(*this, false);
  const std::string key = capture.categoryDef ? capture.categoryDef->key : "";
  const int64_t levelNum = capture.storedLevelNum;
  const bool isReset = retentionManager && capture.categoryDef && retentionManager->GetProgressionIsReset(key, capture.langCode);
  HideDialog(*progLoseDialog, [this, onHideAction, capture, key, levelNum, isReset] {
    // The return keeps the two outcomes apart: a restart logs its own event and never reaches the
    // exit event or the screen change below.
    if (onHideAction == ProgLoseDialogOnHideAction::START_OVER) {
      if (firebaseManager)
        firebaseManager->AnalyticsLogCustomEvent(
            "puzzle_start_over", {{"puzzle_number", levelNum}, {"puzzle_category", key}});
      RestartStageInPlace(*this, capture);
      return;
    }
    // The reset flag decides the reported difficulty: a stage of the second run is logged as HARD,
    // one of the first as NORMAL. Logging is optional, and the exit goes ahead without it.
    if (firebaseManager)
      firebaseManager->AnalyticsLogCustomEvent("exit_progression_puzzle",
                                               {{"puzzle_number", levelNum},
                                                {"puzzle_category", key},
                                                {"puzzle_difficulty", std::string(isReset ? "HARD" : "NORMAL")}});
    ExitToLobbyOrLevelMap(*this, capture);
  });
}

}  // namespace Tessarine::DialogsScreen
