/*
 * Shows a two-state lobby button whose icon and label follow isSelected. A click changes nothing
 * here: it goes to the manager, and the look changes when SetIsSelected is called.
 */
#include "screens/NuLobbyShowCompletedButton.h"

#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens {

void ShowCompletedButton::Init(NuLobbyScreenManager* manager) {
  nuLobbyScreenManager = manager;
  // isSelected already starts as true, so without this reset the next call would count as no
  // change and leave the icon and label unset.
  isSet_ = false;
  SetIsSelected(true);
  if (auto* button = gameObject().GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void ShowCompletedButton::SetIsSelected(bool isSelected_) {
  if (isSet_ && isSelected == isSelected_) return;
  isSet_ = true;
  isSelected = isSelected_;
  if (auto* o = gameObject().FindChild("Icon"))
    if (auto* icon = o->GetComponent<Platform::Image>()) icon->sprite = isSelected ? onSprite : offSprite;
  SetLabelText();
}

void ShowCompletedButton::SetLabelText() {
  // The label is looked up again on each call, so a language change needs no stored text.
  if (auto* o = gameObject().FindChild("Label"))
    if (auto* label = o->GetComponent<Platform::Text>())
      label->text = nuLobbyScreenManager->LangString(isSelected ? "screen-nulobby-showcompleted-button-show"
                                                                : "screen-nulobby-showcompleted-button-hide");
}

void ShowCompletedButton::OnUpdateLanguage() { SetLabelText(); }

void ShowCompletedButton::OnClick() { nuLobbyScreenManager->OnShowCompletedButtonClicked(); }

}  // namespace Tessarine::Screens
