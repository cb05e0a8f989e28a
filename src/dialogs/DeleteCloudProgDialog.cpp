/*
 * Runs the confirm dialog for deleting cloud progress, from the button presses to the hide that
 * carries the outcome. The buttons are data in the descriptor, and an accepted press sets isBusy
 * before it acts, so the busy guard drops further presses until the next Show. Cancelling hides at
 * once, while proceeding awaits two web requests and then hides with the action their results
 * select. The manager's hide at the end turns that action into a sign-out.
 */
#include "dialogs/DeleteCloudProgDialog.h"

#include <exception>

#include "core/AlertsManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

namespace {

using Action = Core::Constants::DeleteCloudProgDialogOnHideAction;

DeleteCloudProgDialog& Self(Dialog& dialog) { return static_cast<DeleteCloudProgDialog&>(dialog); }

DialogButton Close(const char* element) {
  return {element, GUARD_SLIDING | GUARD_BUSY, [](Dialog& dialog) {
            Self(dialog).isBusy = true;
            dialog.manager().HideDeleteCloudProgDialog(Action::NONE);
          }};
}

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

const DialogDescriptor& DeleteCloudProgDialog::Descriptor() {
  // Must stay static: the listeners bound in Dialog::BindButtons keep references to these button
  // entries.
  static const DialogDescriptor d{
      .className = "DeleteCloudProgDialog",
      .layout = "Templates/Dialogs/DeleteCloudProgDialog.json",
      .buttons = {Close("ExitButton"), Close("CancelButton"),
                  {"ProceedButton", GUARD_SLIDING | GUARD_BUSY,
                   [](Dialog& dialog) {
                     // Set before the first request starts, so neither the exit nor the cancel
                     // button can hide the dialog while the deletes run.
                     Self(dialog).isBusy = true;
                     (void)Self(dialog).ProceedAsync();
                   }}},
  };
  return d;
}

std::string DeleteCloudProgDialog::SubText(const std::string& authP) {
  return "This will delete all of your cloud saved progress associated with your " +
         Core::Helper::GetAuthPlatformName(authP) + " account. Your local progress will not be deleted.";
}

void DeleteCloudProgDialog::Show() {
  isBusy = false;
  const auto* retention = manager().retentionManager;
  if (auto* text = TextOf("SubText")) text->text = SubText(retention ? retention->GetAuthP() : "");
  Dialog::Show();
}

Platform::Task<void> DeleteCloudProgDialog::ProceedAsync() {
  auto& m = manager();
  // Both start false, so a missing manager or an exception counts as a failed delete.
  bool cd = false;
  bool mpd = false;
  if (m.webReqManager && m.retentionManager) {
    // Held for the whole coroutine, so both requests name the same user across the awaits.
    const std::string userID = m.retentionManager->GetUserID();
    // The second is sent whatever the first answered.
    try {
      cd = co_await m.webReqManager->DeleteCloudDataAsync(userID, m.retentionManager->GetAuthP());
    } catch (const std::exception& e) {
      Platform::Log::Warn(std::string("the cloud copy's delete ended: ") + e.what());
    }
    try {
      mpd = co_await m.webReqManager->DeletePlayerDetailsAsync(userID);
    } catch (const std::exception& e) {
      Platform::Log::Warn(std::string("the player details' delete ended: ") + e.what());
    }
  }
  // One success is not enough: cd true and mpd false raises the alert with "cd status: True, mpd
  // status: False" and hides with NONE.
  if (cd && mpd) {
    m.HideDeleteCloudProgDialog(Action::DELETE_CLOUD_PROGRESS);
    co_return;
  }
  if (m.alertsManager)
    m.alertsManager->ShowAlert("Failed to Delete Cloud Progress",
                               std::string("An error occured while trying to delete your cloud progress. [cd status: ") +
                                   TrueOrFalse(cd) + ", mpd status: " + TrueOrFalse(mpd) + "]",
                               "OK");
  m.HideDeleteCloudProgDialog(Action::NONE);
}

// ---- its show and hide

void DialogsScreenManager::ShowDeleteCloudProgDialog() {
  ShowDialog(*deleteCloudProgDialog);
}

void DialogsScreenManager::HideDeleteCloudProgDialog(Action onHideAction) {
  // A refused hide returns here, so a dialog that is not up cannot trigger the sign-out.
  if (!deleteCloudProgDialog || !HideDialog(*deleteCloudProgDialog, {})) return;
  if (onHideAction == Action::DELETE_CLOUD_PROGRESS && mainManager) mainManager->OnSignOut(true);
}

}  // namespace Tessarine::DialogsScreen
