/*
 * Keeps a text input, its clear button and its placeholder in step. Typing reaches
 * OnInputValueChanged, which decides whether the button is visible, and a click on the button
 * empties the input. The manager given to Init supplies the translated placeholder.
 */
#include "screens/NuLobbySearchField.h"

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens {

// The child lookups come before the listeners because these hang on what was found; a missing
// child just leaves its feature out. Listeners are added without clearing earlier ones, so a
// second call would double them.
void SearchField::Init(NuLobbyScreenManager* manager) {
  nuLobbyScreenManager = manager;
  if (auto* o = gameObject().FindChild("InputField")) inputField = o->GetComponent<Platform::InputField>();
  clearButtonGO = gameObject().FindChild("Clear");
  if (clearButtonGO) {
    clearButtonGO->SetActive(false);
    if (auto* button = clearButtonGO->GetComponent<Platform::Button>())
      button->onClick.AddListener([this] { OnClearButtonClicked(); });
  }
  if (inputField) inputField->onValueChanged.AddListener([this](const std::string& value) { OnInputValueChanged(value); });
  SetPlaceholderText();
}

std::string SearchField::GetInputText() const { return inputField ? inputField->text() : std::string(); }

void SearchField::ClearInputText() {
  if (inputField) inputField->SetText("");
}

void SearchField::SetPlaceholderText() {
  if (!inputField || !inputField->placeholder) return;
  if (auto* text = dynamic_cast<Platform::Text*>(inputField->placeholder.Get()))
    text->text = nuLobbyScreenManager->LangString("misc-search");
}

void SearchField::OnUpdateLanguage() { SetPlaceholderText(); }

void SearchField::OnInputValueChanged(const std::string& value) {
  // SetActive is called only when visibility must flip: the first letter finds the button hidden
  // and shows it, the second changes nothing.
  if (clearButtonGO && clearButtonGO->activeSelf() == value.empty()) clearButtonGO->SetActive(!value.empty());
}

void SearchField::OnClearButtonClicked() { ClearInputText(); }

}  // namespace Tessarine::Screens
