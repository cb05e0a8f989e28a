/*
 * Fills, plays and closes the dialog for a completed stage. ShowProgWinDialog passes Set to
 * ShowDialog as a callback; Set fills the title, reward bar and level progress, and Show starts
 * both bars through WhenShown. Both buttons reach HideProgWinDialog, whose closing callback clears
 * the bars and then starts the next stage or leaves. Create looks up the child components, and a
 * missing one stays null and is skipped.
 */
#include "dialogs/ProgWinDialog.h"

#include "content/CategoryDef.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialogLevelProgress.h"
#include "dialogs/ProgressionSteps.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::ProgWinDialogOnHideAction;

const DialogDescriptor& ProgWinDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "ProgWinDialog",
      .layout = "Templates/Dialogs/ProgWinDialog.json",
      .texts = {{"NextButton", "dialog-progwin-next-stage"}, {"ExitButton", "misc-exit"}},
      .buttons = {HideButton("NextButton", &DialogsScreenManager::HideProgWinDialog, ProgWinDialogOnHideAction::NEXT_LEVEL),
                  HideButton("ExitButton", &DialogsScreenManager::HideProgWinDialog, ProgWinDialogOnHideAction::EXIT)},
      .hasSunray = true,
      .carriesBingoBar = true,
  };
  return d;
}

void ProgWinDialog::Create() {
  Dialog::Create();
  titleText = TextOf("TitleText");
  if (auto* o = Element("LevelProgress")) levelProgress = o->GetComponent<ProgWinDialogLevelProgress>();
  if (auto* o = Element("ProgRewardProgressBar")) progRewardProgressBar = o->GetComponent<ProgRewardProgressBar>();
  if (progRewardProgressBar) progRewardProgressBar->Create();
}

void ProgWinDialog::Init(DialogsScreenManager* manager) {
  Dialog::Init(manager);
  if (levelProgress) levelProgress->Init(this);
}

void ProgWinDialog::Set(const Content::CategoryDef& categoryDef_) {
  categoryDef = &categoryDef_;
  PickBingoBarShownPos();
  // The stage number returned here feeds the level progress below, so this call has to come first.
  levelNum = SetWonStage(*this, categoryDef_, titleText, progRewardProgressBar).levelNum;
  if (levelProgress) levelProgress->Set(categoryDef_.key, levelNum);
}

void ProgWinDialog::Show() {
  Dialog::Show();
  WhenShown([this] {
    if (levelProgress) levelProgress->PlayProgressBarAnim();
    if (progRewardProgressBar) progRewardProgressBar->PlayAnim();
  });
}

void ProgWinDialog::Clear() {
  StopAllRoutines();
  if (levelProgress) levelProgress->Clear();
  if (progRewardProgressBar) progRewardProgressBar->Clear();
}

// ---- its show and hide

void DialogsScreenManager::ShowProgWinDialog(const Content::CategoryDef& categoryDef) {
  // The closure holds only this pointer, so the category definition has to live until ShowDialog
  // runs it.
  const Content::CategoryDef* def = &categoryDef;
  ShowDialog(*progWinDialog, [this, def] { progWinDialog->Set(*def); });
}

void DialogsScreenManager::HideProgWinDialog(ProgWinDialogOnHideAction onHideAction) {
  if (!progWinDialog) return;
  // Captured before the hide begins, so the closing callback works with the progression as it
  // stood at the press.
  const ProgressionCapture capture = CaptureProgression(*this);
  HideDialog(*progWinDialog, [this, onHideAction, capture] {
    progWinDialog->Clear();
    if (onHideAction == ProgWinDialogOnHideAction::NEXT_LEVEL)
      StartNextStage(*this, capture, 0);
    else
      ExitToLobbyOrLevelMap(*this, capture);
  });
}

}  // namespace Tessarine::DialogsScreen
