/*
 * Turns a won stage into a choice between a rewarded video for extra time and going on without it.
 * ShowProgWinExtendTimeDialog passes Set to ShowDialog to fill the title and reward bar, and Show
 * starts that bar once the dialog is shown. The video's reward callback and the exit button both
 * end in HideProgWinExtendTimeDialog; the action they pass decides the seconds, and either way the
 * next stage starts after the closing.
 */
#include "dialogs/ProgWinExtendTimeDialog.h"

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgressionSteps.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::ProgWinExtendTimeDialogOnHideAction;

const DialogDescriptor& ProgWinExtendTimeDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "ProgWinExtendTimeDialog",
      .layout = "Templates/Dialogs/ProgWinExtendTimeDialog.json",
      .texts = {{"WatchAdButton", "misc-watch-video-ad"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideProgWinExtendTimeDialog,
                             ProgWinExtendTimeDialogOnHideAction::NONE, GUARD_SLIDING | GUARD_VIDEO_PLAYING)},
      .watchVideoButtons = {{.element = "WatchAdButton",
                             .placement = std::string(Constants::ADS_RWD_PLACEMENT_MORE_TIME_BEFORE),
                             .onReward =
                                 [](Dialog& dialog) {
                                   dialog.manager().HideProgWinExtendTimeDialog(
                                       ProgWinExtendTimeDialogOnHideAction::EXTEND_TIME);
                                 }}},
      .hasSunray = true,
      .carriesBingoBar = true,
  };
  return d;
}

void ProgWinExtendTimeDialog::Create() {
  Dialog::Create();
  titleText = TextOf("TitleText");
  subText = TextOf("SubText");
  if (auto* o = Element("ProgRewardProgressBar")) progRewardProgressBar = o->GetComponent<ProgRewardProgressBar>();
  if (progRewardProgressBar) progRewardProgressBar->Create();
}

void ProgWinExtendTimeDialog::OnUpdateLanguage() {
  SetTexts();
  // SubText has no entry in the descriptor's texts, so it is written here after SetTexts; without
  // a Firebase manager it is left as it is.
  if (subText && manager().firebaseManager)
    subText->text =
        manager().firebaseManager->RemoteConfigGetStringValue(Constants::FRBS_RMTCFG_KEY_PROG_WIN_EXTEND_TIME_DIALOG_SUBTEXT);
}

void ProgWinExtendTimeDialog::Set(const Content::CategoryDef& categoryDef) {
  PickBingoBarShownPos();
  SetWonStage(*this, categoryDef, titleText, progRewardProgressBar);
}

void ProgWinExtendTimeDialog::Show() {
  // Readiness is read once per showing, before the slide; without an ads manager the button is not
  // interactable.
  SetWatchAdButtonIsInteractable(manager().adsManager && manager().adsManager->CheckIfRewardedAdReady());
  Dialog::Show();
  WhenShown([this] {
    if (progRewardProgressBar) progRewardProgressBar->PlayAnim();
  });
}

void ProgWinExtendTimeDialog::Clear() {
  StopAllRoutines();
  if (progRewardProgressBar) progRewardProgressBar->Clear();
}

bool ProgWinExtendTimeDialog::CheckIfBingoButtonBarClickAllowed() const {
  return !IsVideoPlaying() && Dialog::CheckIfBingoButtonBarClickAllowed();
}

// ---- its show and hide

void DialogsScreenManager::ShowProgWinExtendTimeDialog(const Content::CategoryDef& categoryDef) {
  const Content::CategoryDef* def = &categoryDef;
  ShowDialog(*progWinExtendTimeDialog, [this, def] { progWinExtendTimeDialog->Set(*def); });
}

void DialogsScreenManager::HideProgWinExtendTimeDialog(ProgWinExtendTimeDialogOnHideAction onHideAction) {
  // Checked before anything is counted, so a refused hide neither raises the extend-time count nor
  // saves.
  if (!progWinExtendTimeDialog || !progWinExtendTimeDialog->IsHideable()) return;
  const ProgressionCapture capture = CaptureProgression(*this);
  int extraSeconds = 0;
  // EXTEND_TIME with a category and a retention manager gives 30 seconds and one more counted
  // extension; NONE, or either of the two missing, leaves 0.
  if (onHideAction == ProgWinExtendTimeDialogOnHideAction::EXTEND_TIME && capture.categoryDef && retentionManager) {
    extraSeconds = ProgWinExtendTimeDialog::EXTRA_SECONDS;
    retentionManager->IncrementProgressionExtendTimeCount(capture.categoryDef->key, capture.langCode);
    retentionManager->SaveLocalData();
  }
  // extraSeconds is copied into the closure, and Clear stops the dialog's routines before the next
  // stage starts.
  HideDialog(*progWinExtendTimeDialog, [this, capture, extraSeconds] {
    progWinExtendTimeDialog->Clear();
    StartNextStage(*this, capture, extraSeconds);
  });
}

}  // namespace Tessarine::DialogsScreen
