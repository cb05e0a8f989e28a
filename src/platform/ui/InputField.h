#pragma once
// A single-line text input: a tap gives it the focus, and while focused it takes the text
// typed (SDL text input, UTF-8, with the input method's composition shown until committed),
// deletes one code point per backspace and ends the edit on Return. The placeholder shows
// while it is empty. The typed text is shown as plain text, never as markup.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/scene/Ref.h"
#include "platform/text/Text.h"
#include "platform/ui/UIEvent.h"

namespace Tessarine::Platform {

class InputField : public Component, public IPointerClickHandler, public ISelectHandler {
 public:
  // Shows the text (its rich text is switched off).
  Ref<Text> textComponent;
  // Shown while the text is empty.
  Ref<Graphic> placeholder;
  // The most code points the text may hold (0: no limit).
  int characterLimit = 0;
  bool interactable = true;

  // Called with the new text after every change, typed or set from code.
  UIEvent<const std::string&> onValueChanged;
  // Called with the text when the edit ends (Return, or the focus goes).
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the limit); onValueChanged runs when it changed. SetText("")
  // clears it.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return focused_; }
  // Takes or gives up the focus from code.
  void ActivateInputField();
  void DeactivateInputField();

  void Awake() override;
  void Start() override { Refresh(); }
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& data) override;
  void OnDeselect() override;

 private:
  void Refresh();
  void Change(std::u32string codePoints);
  std::string text_;
  std::string composition_;
  bool focused_ = false;
};

}  // namespace Tessarine::Platform
