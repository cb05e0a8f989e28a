#pragma once
// One of the add-friend dialog's three boxes of three characters; a tap starts typing into it.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Image;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::DialogsScreen {

class AddFriendDialog;

class AddFriendDialogInputPod : public Platform::Component {
 public:
  // Keeps the dialog and the box's place (0, 1, 2), finds the parts and wires the tap.
  void Init(AddFriendDialog* addFriendDialog, int index);
  // The background at alpha 1 (selected) or 0.5.
  void SetIsSelected(bool isSelected);
  // Shows the text as typed; the placeholder only while it is blank.
  void SetText(const std::string& text);
  void ClearText();
  std::string GetText() const;
  void OnBGButtonClicked();

  AddFriendDialog* addFriendDialog = nullptr;
  int index = 0;

 private:
  Platform::Image* background_ = nullptr;
  Platform::Text* placeholder_ = nullptr;
  Platform::Text* text_ = nullptr;
};

}  // namespace Tessarine::DialogsScreen
