#pragma once
// Finds a friend by their nine-character invite id and invites them to a match: three boxes of
// three characters follow the on-screen keyboard, and when it closes with nine typed the id is
// looked up and the friend's card (or a not-found note) shown. Also shares the player's own id.
#include <string>
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/motion/Task.h"

namespace Tessarine::Platform {
class ScreenKeyboard;
}

namespace Tessarine::DialogsScreen {

class AddFriendDialogInputPod;

class AddFriendDialog : public Dialog {
 public:
  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Finds the three boxes.
  void Init(DialogsScreenManager* manager) override;
  // The player's own id, in three groups.
  void Set();
  // Every showing starts without a result, all boxes drawn as selected.
  void Show() override;
  // Closes an open keyboard, removes the result and empties the boxes.
  void Hide() override;
  // Shares the player's own id through the system's share sheet; the dialog stays.
  void OnSendIDButtonClicked();
  // Starts typing into a box.
  void OnInputPodClicked(AddFriendDialogInputPod& inputPod);
  // Looks up the typed id once the keyboard has closed.
  Platform::Task<void> OnTouchKeyboardHide();
  // Invites the friend shown: the dialog closes and the invitation starts after the fade-out.
  void OnInviteButtonClicked(const std::string& oppID, const std::string& oppName);
  // The target box at alpha 1 and the others at 0.5; all at 1 without a target.
  void UpdateInputPodIsSelected();
  // Stops the busy dots and removes the card or the note.
  void ClearOpponentElements();
  void ClearInputPodsText();
  // A language string in the player's language (for the card).
  std::string Lang(const std::string& key) const { return LangString(key); }

  std::vector<AddFriendDialogInputPod*> inputPodList;
  AddFriendDialogInputPod* targetInputPod = nullptr;
  Platform::ScreenKeyboard* keyboard = nullptr;
  std::string oppID;
  std::string oppName;

 protected:
  // Follows the keyboard while it is open.
  void Update() override;

 private:
  // Counts the lookups and hides, so that a reply finds out whether it is still wanted.
  int lookupNumber_ = 0;
};

}  // namespace Tessarine::DialogsScreen
