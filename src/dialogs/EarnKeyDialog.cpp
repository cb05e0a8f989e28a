/*
 * Shows how many keys were earned and closes the same way from either button. ShowEarnKeyDialog
 * passes Set to ShowDialog as a callback, Show starts the key's animation, and Hide ends it. The
 * header's key count is brought up to date in HideEarnKeyDialog, not when the dialog opens.
 */
#include "dialogs/EarnKeyDialog.h"

#include <string>

#include "dialogs/DialogsScreenManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace {
constexpr float KEY_SCALE_IN_SECONDS = 1;
}

const DialogDescriptor& EarnKeyDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "EarnKeyDialog",
      .layout = "Templates/Dialogs/EarnKeyDialog.json",
      .texts = {{"ThanksButton", "misc-thanks"}, {"SubText", "misc-key-unlock-category"}},
      .buttons = {{"ExitButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideEarnKeyDialog(); }},
                  {"ThanksButton", GUARD_SLIDING, [](Dialog& dialog) { dialog.manager().HideEarnKeyDialog(); }}},
      .hasSunray = true,
  };
  return d;
}

std::string EarnKeyDialog::TitleText(int earnCount) {
  // Counts below 2 take the singular: 1 gives "+1 Key", 2 gives "+2 Keys".
  return "You Earned <color=#E84855>+" + std::to_string(earnCount) + "</color> Key" + (earnCount < 2 ? "" : "s");
}

void EarnKeyDialog::Create() {
  Dialog::Create();
  if (auto* picture = Element("Key")) key = &picture->transform();
}

void EarnKeyDialog::Set(int earnCount, bool) {
  if (auto* title = TextOf("TitleText")) title->text = TitleText(earnCount);
  SetTexts();
}

void EarnKeyDialog::Show() {
  Dialog::Show();
  if (key) ScaleInWhenShown(*key, keyTween, KEY_SCALE_IN_SECONDS);
}

void EarnKeyDialog::Hide() {
  // The routines go first, so that none can start the tween after it has been killed.
  StopAllRoutines();
  keyTween.Kill();
  Dialog::Hide();
}

// ---- its show and hide

void DialogsScreenManager::ShowEarnKeyDialog(int earnCount, bool isFirstKey) {
  ShowDialog(*earnKeyDialog, [this, earnCount, isFirstKey] { earnKeyDialog->Set(earnCount, isFirstKey); });
}

void DialogsScreenManager::HideEarnKeyDialog() {
  // A refused call returns before the header is refreshed and before a second hide can begin.
  if (!earnKeyDialog || !earnKeyDialog->IsHideable()) return;
  if (navScreenManager) navScreenManager->UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType::KEY);
  HideDialog(*earnKeyDialog, {});
}

}  // namespace Tessarine::DialogsScreen
