#pragma once
// Asks for confirmation, then deletes the account's cloud copy and its player details, one
// after the other; when both went the player is signed out, otherwise an alert gives both
// outcomes and the player stays signed in. Its texts are English, as its layout's.
#include <string>

#include "dialogs/Dialog.h"
#include "platform/motion/Task.h"

namespace Tessarine::DialogsScreen {

class DeleteCloudProgDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Every showing starts idle and names the account's provider.
  void Show() override;
  bool IsBusy() const override { return isBusy; }
  // The English text naming the provider ("Facebook", "Google", "Apple", or "" for another code).
  static std::string SubText(const std::string& authP);
  // The two deletes, then the close with its outcome.
  Platform::Task<void> ProceedAsync();

  // From the first press on: every button is ignored.
  bool isBusy = false;
};

}  // namespace Tessarine::DialogsScreen
