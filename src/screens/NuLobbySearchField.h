#pragma once
// The lobby's search field: the typed text filters the grid by title; a clear button shows
// while there is text.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class InputField;
class GameObject;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class NuLobbyScreenManager;

class SearchField : public Platform::Component {
 public:
  void Init(NuLobbyScreenManager* nuLobbyScreenManager);
  std::string GetInputText() const;
  void ClearInputText();
  void SetPlaceholderText();
  void OnUpdateLanguage();
  void OnInputValueChanged(const std::string& value);
  void OnClearButtonClicked();

  NuLobbyScreenManager* nuLobbyScreenManager = nullptr;
  Platform::InputField* inputField = nullptr;
  Platform::GameObject* clearButtonGO = nullptr;
};

}  // namespace Tessarine::Screens
