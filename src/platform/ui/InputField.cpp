/*
 * Keeps the text of a single-line input and edits it from the keyboard while it has the focus.
 * Typed and deleted characters go through Change, which applies the limit and notifies only on a
 * real difference; Refresh then copies the result to the text component and the placeholder. The
 * focus is shared with the scene's UIEventSystem, so gaining and losing it updates both sides.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/text/Utf8.h"

namespace Tessarine::Platform {

namespace {

// What a text field never keeps: control characters and bytes that were not UTF-8.
bool Typable(char32_t c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xFFFD; }

}  // namespace

void InputField::Awake() {
  if (!textComponent) textComponent = gameObject().GetComponentInChildren<Text>(true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  std::u32string cps = Utf8::ToCodePoints(value);
  // The limit is applied to code points, not bytes, so a multi-byte character is never cut in
  // half.
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(static_cast<size_t>(characterLimit));
  text_ = Utf8::FromCodePoints(cps);
  Refresh();
}

void InputField::SetText(const std::string& value) {
  const std::string before = text_;
  SetTextWithoutNotify(value);
  if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::Change(std::u32string cps) {
  if (characterLimit > 0 && cps.size() > static_cast<size_t>(characterLimit)) cps.resize(static_cast<size_t>(characterLimit));
  std::string next = Utf8::FromCodePoints(cps);
  // Update comes here every focused frame, so unchanged text must stop before the event.
  if (next == text_) return;
  text_ = std::move(next);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  focused_ = true;
  if (auto* events = scene().Service<UIEventSystem>()) events->SetSelected(this);
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection is dropped, so an OnDeselect that comes back from SetSelected
  // returns at once and onEndEdit runs once.
  focused_ = false;
  composition_.clear();
  // The selection is cleared only if it is still this field, so a widget that has just taken it
  // keeps it.
  if (auto* events = scene().Service<UIEventSystem>(); events && events->selected() == this) events->SetSelected(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnPointerClick(const PointerEventData&) {
  if (interactable && CanvasGroup::AllowsInteraction(gameObject())) ActivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  auto* input = scene().Service<Input>();
  if (!input) return;
  std::u32string cps = Utf8::ToCodePoints(text_);
  for (char32_t c : Utf8::ToCodePoints(input->inputString()))
    if (Typable(c)) cps.push_back(c);
  // Backspaces are applied after this frame's typed characters, so they can remove those too.
  for (int i = input->KeyDownCount(SDLK_BACKSPACE); i > 0 && !cps.empty(); --i) cps.pop_back();
  Change(std::move(cps));
  if (input->compositionString() != composition_) {
    composition_ = input->compositionString();
    Refresh();
  }
  // Checked last, so onEndEdit receives the characters typed in the same frame.
  if (input->GetKeyDown(SDLK_RETURN) || input->GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

void InputField::Refresh() {
  const std::string shown = focused_ ? text_ + composition_ : text_;
  if (Text* t = textComponent.Get()) {
    t->richText = false;
    t->text = shown;
  }
  if (Graphic* p = placeholder.Get()) p->enabled = shown.empty();
}

}  // namespace Tessarine::Platform
