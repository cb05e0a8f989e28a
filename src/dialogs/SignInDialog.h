#pragma once
// Offers the sign-in providers (Facebook and Google; Apple on iPhone), pulses busy dots while a
// sign-in runs, and links to the privacy policy and the licence agreement. The sign-in's end
// belongs to AuthManager, which closes this dialog.
#include <string>

#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

class SignInDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // On Android the two providers move down and Apple is not offered.
  void Init(DialogsScreenManager* manager) override;
  // Every showing starts idle, with the providers of this platform.
  void Show() override;
  // The busy dots stop and go.
  void Hide() override;
  bool IsBusy() const override { return isBusy; }
  // Starts the provider's sign-in ("fb", "g") and shows the busy dots instead of the providers.
  void StartLogin(const std::string& authP);
  // The privacy-policy or licence page in the system browser.
  void OpenPage(const std::string& settingKey);

  // A sign-in was started or the dialog is closing: every button is ignored.
  bool isBusy = false;
};

}  // namespace Tessarine::DialogsScreen
