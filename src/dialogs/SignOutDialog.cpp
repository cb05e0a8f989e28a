/*
 * Describes the sign-out dialog and carries out the choice made in it. All three buttons close it
 * through HideSignOutDialog and differ only in the action they pass, so closing and choosing are
 * one step. Signing out goes straight to the main manager, while deleting cloud progress is queued
 * as another dialog.
 */
#include "dialogs/SignOutDialog.h"

#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace {
using Core::Constants::DialogType;
using Action = Core::Constants::SignOutDialogOnHideAction;
}  // namespace

const DialogDescriptor& SignOutDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "SignOutDialog",
      .layout = "Templates/Dialogs/SignOutDialog.json",
      .texts = {{"TitleText", "misc-sign-out"},
                {"SignOutButton", "misc-sign-out"},
                {"DeleteCloudProgButton", "dialog-signout-delete-cloud"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideSignOutDialog, Action::NONE),
                  HideButton("SignOutButton", &DialogsScreenManager::HideSignOutDialog, Action::SIGN_OUT),
                  HideButton("DeleteCloudProgButton", &DialogsScreenManager::HideSignOutDialog,
                             Action::DELETE_CLOUD_PROGRESS)},
  };
  return d;
}

// ---- its show and hide

void DialogsScreenManager::ShowSignOutDialog() {
  ShowDialog(*signOutDialog);
}

void DialogsScreenManager::HideSignOutDialog(Action onHideAction) {
  // The action depends on the hide: when HideDialog returns false, nothing is queued and nobody is
  // signed out. Action::NONE passes both tests below and just closes.
  if (!signOutDialog || !HideDialog(*signOutDialog, {})) return;
  // The delete dialog opens when this one's fade-out ends.
  if (onHideAction == Action::DELETE_CLOUD_PROGRESS)
    AddToPendingDialogList(DialogType::DELETE_CLOUD_PROGRESS, {}, false, false);
  // At once, while the dialog slides out.
  if (onHideAction == Action::SIGN_OUT && mainManager) mainManager->OnSignOut(false);
}

}  // namespace Tessarine::DialogsScreen
