/*
 * Asks for the player's opinion and turns each answer into the same hide, with one flag for
 * whether the store's review should open. Set keeps the category, and the hide copies it into a
 * capture for the next stage before it marks the prompt as done.
 */
#include "dialogs/RateAppDialog.h"

#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"
#include "services/GooglePlayManager.h"

namespace Tessarine::DialogsScreen {

const DialogDescriptor& RateAppDialog::Descriptor() {
  // Builds one button entry per answer; only the first passes true, and the exit button counts as
  // an answer too.
  const auto answer = [](const char* element, bool isRateApp) {
    return DialogButton{element, GUARD_SLIDING,
                        [isRateApp](Dialog& dialog) { dialog.manager().HideRateAppDialog(isRateApp); }};
  };
  static const DialogDescriptor d{
      .className = "RateAppDialog",
      .layout = "Templates/Dialogs/RateAppDialog.json",
      .buttons = {answer("AwesomeButton", true), answer("ExitButton", false), answer("MehButton", false),
                  answer("HateItButton", false)},
  };
  return d;
}

// Keeps only the address, so the category must outlive the dialog's showing.
void RateAppDialog::Set(const Content::CategoryDef& categoryDef_) { categoryDef = &categoryDef_; }

// ---- its show and hide

void DialogsScreenManager::ShowRateAppDialog(const Content::CategoryDef& categoryDef) {
  ShowDialog(*rateAppDialog, [this, &categoryDef] { rateAppDialog->Set(categoryDef); });
}

void DialogsScreenManager::HideRateAppDialog(bool isRateApp) {
  if (!rateAppDialog) return;
  // The next level is an ordinary one: no extra seconds, no double rewards.
  ProgressionCapture next;
  next.categoryDef = rateAppDialog->categoryDef;
  // When HideDialog returns false nothing below runs: the prompt stays pending, and no review or
  // event is started.
  if (!HideDialog(*rateAppDialog, [this, next] { StartNextStage(*this, next, 0); })) return;
  if (retentionManager) {
    retentionManager->SetIsPendingAppReviewAsDone();
    retentionManager->SaveLocalData();
  }
  if (isRateApp && googlePlayManager) googlePlayManager->ShowAndroidInAppReviewDialog();
  // Logged for each accepted answer, not only the one that opens the review.
  if (firebaseManager) firebaseManager->AnalyticsLogCustomEvent("rate_the_app");
}

}  // namespace Tessarine::DialogsScreen
