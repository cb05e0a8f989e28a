/*
 * Tells the player how to advance a challenge, with a text picked by the challenge's action. The
 * manager's show passes the action to Set, which maps it to a language key through DescriptionKey
 * and writes the translated text. Both buttons simply hide the dialog, with nothing to run
 * afterwards.
 */
#include "dialogs/ChallengeDescriptionDialog.h"

#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/text/Text.h"

namespace Tessarine::DialogsScreen {

namespace C = Core::Constants;

const DialogDescriptor& ChallengeDescriptionDialog::Descriptor() {
  // Captures nothing, so the static descriptor can keep using it after this call has returned.
  auto hide = [](Dialog& dialog) { dialog.manager().HideChallengeDescriptionDialog(); };
  static const DialogDescriptor d{
      .className = "ChallengeDescriptionDialog",
      .layout = "Templates/Dialogs/ChallengeDescriptionDialog.json",
      .buttons = {{"ExitButton", GUARD_SLIDING, hide}, {"OKButton", GUARD_SLIDING, hide}},
  };
  return d;
}

std::string ChallengeDescriptionDialog::DescriptionKey(const std::string& action) {
  // The three word-finding actions share one description, while each completion action below has
  // its own.
  if (action == C::CHALLENGE_ACTION_STARTS_WITH || action == C::CHALLENGE_ACTION_ENDS_WITH ||
      action == C::CHALLENGE_ACTION_FIND_WORDS)
    return "dialog-challengedescription-desc1";
  if (action == C::CHALLENGE_ACTION_COMPLETE_EASY) return "dialog-challengedescription-desc2";
  if (action == C::CHALLENGE_ACTION_COMPLETE_MEDIUM) return "dialog-challengedescription-desc3";
  if (action == C::CHALLENGE_ACTION_COMPLETE_HARD) return "dialog-challengedescription-desc4";
  if (action == C::CHALLENGE_ACTION_COMPLETE_PROGRESSION) return "dialog-challengedescription-desc5";
  return "";
}

void ChallengeDescriptionDialog::Set(const std::string& action) {
  const std::string key = DescriptionKey(action);
  // An unknown action blanks the text, so a reused dialog does not keep the description of the
  // previous challenge.
  if (auto* t = TextOf("DescriptionText")) t->text = key.empty() ? "" : LangString(key);
}

// ---- its show and hide

void DialogsScreenManager::ShowChallengeDescriptionDialog(const std::string& action) {
  ShowDialog(*challengeDescriptionDialog, [this, action] { challengeDescriptionDialog->Set(action); });
}

void DialogsScreenManager::HideChallengeDescriptionDialog() {
  if (challengeDescriptionDialog) HideDialog(*challengeDescriptionDialog, {});
}

}  // namespace Tessarine::DialogsScreen
