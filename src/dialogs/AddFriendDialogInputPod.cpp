/*
 * Shows one part of the typed id and passes a tap on its background to the dialog, which owns the
 * keyboard and writes the text back through SetText. The box keeps no copy of the text: GetText
 * reads it from the Text component, and each missing component is simply skipped.
 */
#include "dialogs/AddFriendDialogInputPod.h"

#include <algorithm>
#include <cctype>

#include "dialogs/AddFriendDialog.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tessarine::DialogsScreen {

namespace {

constexpr float UNSELECTED_ALPHA = 0.5f;

Platform::Text* TextAt(const Platform::GameObject& root, const char* name) {
  auto* o = root.FindChild(name);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void AddFriendDialogInputPod::Init(AddFriendDialog* dialog, int index_) {
  addFriendDialog = dialog;
  index = index_;
  background_ = gameObject().GetComponent<Platform::Image>();
  placeholder_ = TextAt(gameObject(), "Placeholder");
  text_ = TextAt(gameObject(), "Text");
  // What the player typed is shown as typed, never read as colour markup.
  if (text_) text_->richText = false;
  if (auto* button = gameObject().GetComponent<Platform::Button>()) {
    // Cleared first, so that a repeated Init does not make one tap count twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnBGButtonClicked(); });
  }
  ClearText();
}

void AddFriendDialogInputPod::SetIsSelected(bool isSelected) {
  if (background_) background_->color.a = isSelected ? 1.0f : UNSELECTED_ALPHA;
}

void AddFriendDialogInputPod::SetText(const std::string& text) {
  if (text_) text_->text = text;
  // True for an empty string too, which brings the placeholder back. The unsigned char matters:
  // std::isspace is undefined for the negative values that UTF-8 bytes can have as plain char.
  const bool isBlank = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
  if (placeholder_) placeholder_->gameObject().SetActive(isBlank);
}

void AddFriendDialogInputPod::ClearText() { SetText(""); }

std::string AddFriendDialogInputPod::GetText() const { return text_ ? text_->text : std::string(); }

void AddFriendDialogInputPod::OnBGButtonClicked() {
  if (addFriendDialog) addFriendDialog->OnInputPodClicked(*this);
}

}  // namespace Tessarine::DialogsScreen
