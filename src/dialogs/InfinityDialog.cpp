/*
 * Opens the way into an Infinity run, with a single button that either unlocks a run for one key
 * or continues the current one. Set derives the locked state from the saved level, and the
 * button's handler turns that state into the UNLOCK or PLAY action. Both actions end in the same
 * step to the run, UNLOCK after paying and resetting the level.
 */
#include "dialogs/InfinityDialog.h"

#include "content/AssetsManager.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/InfinitySteps.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "retention/RetentionManager.h"
#include "screens/DailyChallengeManager.h"
#include "services/AdjustManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::InfinityDialogOnHideAction;

namespace {
// One past the last playable level, 30.
constexpr int RUN_FINISHED = 31;
}

const DialogDescriptor& InfinityDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "InfinityDialog",
      .layout = "Templates/Dialogs/InfinityDialog.json",
      .texts = {{"TitleText", "misc-infinity"},
                {"SubText1", "dialog-infinity-subtext1"},
                {"SubText2", "dialog-infinity-subtext2"},
                {"SubText3", "dialog-infinity-subtext3"},
                {"PlayButton/UnlockElements/UnlockText", "misc-unlock"},
                {"PlayButton/PlayText", "misc-play"}},
      .upperCaseTexts = {"PlayButton/UnlockElements/UnlockText", "PlayButton/PlayText"},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideInfinityDialog, InfinityDialogOnHideAction::NONE),
                  {"PlayButton", GUARD_SLIDING,
                   [](Dialog& dialog) {
                     // Read at the tap, because the descriptor is built once and shared while the
                     // lock state changes between showings.
                     const bool isLocked = static_cast<InfinityDialog&>(dialog).isLocked;
                     dialog.manager().HideInfinityDialog(isLocked ? InfinityDialogOnHideAction::UNLOCK
                                                                  : InfinityDialogOnHideAction::PLAY);
                   }}},
  };
  return d;
}

void InfinityDialog::Create() {
  Dialog::Create();
  if (auto* o = Element("Halo")) halo = &o->transform();
}

void InfinityDialog::Set() {
  const int level = manager().retentionManager ? manager().retentionManager->GetInfinityLevelNum() : 0;
  // Levels 1 to 30 count as a run under way, so level 12 shows the play text. Without a retention
  // manager the level is 0 and the dialog shows as locked.
  isLocked = level == 0 || level == RUN_FINISHED;
  if (auto* o = Element("PlayButton/UnlockElements")) o->SetActive(isLocked);
  if (auto* o = Element("PlayButton/PlayText")) o->SetActive(!isLocked);
}

void InfinityDialog::Update() {
  Dialog::Update();
  if (!halo || !isShowing) return;
  // Scaling by the frame time keeps the speed independent of the frame rate: a frame of 0.1 s
  // turns the halo 3 degrees, and a full turn takes 12 s.
  if (const auto* clock = scene().Service<Platform::Clock>())
    halo->localRotationZ += HALO_DEGREES_PER_SECOND * clock->deltaTime();
}

// ---- its show and hide

void DialogsScreenManager::ShowInfinityDialog() {
  ShowDialog(*infinityDialog, [this] { infinityDialog->Set(); });
}

void DialogsScreenManager::HideInfinityDialog(InfinityDialogOnHideAction onHideAction) {
  if (!infinityDialog) return;
  HideDialog(*infinityDialog, [this, onHideAction] {
    if (onHideAction == InfinityDialogOnHideAction::NONE || !retentionManager) return;
    if (onHideAction == InfinityDialogOnHideAction::UNLOCK) {
      // The balance is checked only now, as the button is not held back for lack of keys. With
      // none, the dialog just closes and no run starts.
      const int keys = retentionManager->GetKeyCount();
      if (keys <= 0) return;
      retentionManager->SpendCurrency(Core::Constants::CurrencyType::KEY, 1);
      // Payment and level 1 are both set before the save, so the stored state holds them together.
      retentionManager->SetInfinityLevelNum(1);
      retentionManager->SaveLocalData();
      (void)retentionManager->SaveCloudDataAsync();
      if (dailyChallengeManager) dailyChallengeManager->OnUnlockInfinityCategory();
      if (adjustManager)
        adjustManager->TrackEvent("ADJUST_EVENT_INFINITY_CATEGORY_UNLOCKED",
                                  Platform::Json{{"cohortNumber", retentionManager->GetCohortNum()}});
    }
    // After the pending check that ends the fade-out.
    const Content::CategoryDef* def = RandomInfinityCategory(*this);
    // PLAY arrives here directly, with no key spent and the level untouched. The category is drawn
    // beforehand and captured for the delayed step.
    RunAfterPendingCheck([this, def] { ToInfinityRunOrLobby(*this, def); });
  });
}

}  // namespace Tessarine::DialogsScreen
