/*
 * Gives the player three ways on when a progression stage runs out of time. Each button passes its
 * action to one hide method, which captures the progression state first and carries out the choice
 * in the hide callback.
 */
#include "dialogs/ProgContinueNoAdsDialog.h"

#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "gamescreen/GameScreenManager.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::DialogType;
using Core::Constants::ProgContinueNoAdsDialogOnHideAction;

const DialogDescriptor& ProgContinueNoAdsDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideProgContinueNoAdsDialog;
  static const DialogDescriptor d{
      .className = "ProgContinueNoAdsDialog",
      .layout = "Templates/Dialogs/ProgContinueNoAdsDialog.json",
      .buttons = {HideButton("ExitButton", hide, ProgContinueNoAdsDialogOnHideAction::NONE),
                  HideButton("ContinueButton", hide, ProgContinueNoAdsDialogOnHideAction::CONTINUE),
                  HideButton("TryAgainButton", hide, ProgContinueNoAdsDialogOnHideAction::TRY_AGAIN)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowProgContinueNoAdsDialog() {
  ShowDialog(*progContinueNoAdsDialog);
}

void DialogsScreenManager::HideProgContinueNoAdsDialog(ProgContinueNoAdsDialogOnHideAction onHideAction) {
  if (!progContinueNoAdsDialog) return;
  // Taken before the hide and copied into the callback, so a restart or a counted failure applies
  // to the stage that was on screen when the button was pressed.
  const ProgressionCapture capture = CaptureProgression(*this, false);
  HideDialog(*progContinueNoAdsDialog, [this, onHideAction, capture] {
    switch (onHideAction) {
      case ProgContinueNoAdsDialogOnHideAction::CONTINUE:
        // The same puzzle goes on with 90 more seconds, and no failure is counted.
        if (gameScreenManager) gameScreenManager->ExtendTimeAndContinue(ProgContinueNoAdsDialog::CONTINUE_SECONDS);
        break;
      case ProgContinueNoAdsDialogOnHideAction::TRY_AGAIN:
        RestartStageInPlace(*this, capture);
        break;
      case ProgContinueNoAdsDialogOnHideAction::NONE:
        // Leaving is the one choice here that adds to the failure count, which is saved before the
        // lose dialog is queued. Without a category or a retention manager the count is skipped,
        // but the lose dialog still follows.
        if (capture.categoryDef && retentionManager) {
          retentionManager->IncrementProgressionPuzzlesFailed(capture.categoryDef->key, capture.langCode);
          retentionManager->SaveLocalData();
        }
        AddToPendingDialogList(DialogType::PROG_LOSE, {}, true, false);
        break;
    }
  });
}

}  // namespace Tessarine::DialogsScreen
