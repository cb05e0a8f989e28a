/*
 * Lets the player switch the game's language from a list that is built when the dialog is
 * initialised. A press goes from the item to the dialog, which stores and saves the new code,
 * moves the mark and starts the hide with an action value. The hide callback reads that value and
 * tells the main manager about the change, so the screens are refreshed after the code has been
 * stored.
 */
#include "dialogs/LanguageSelectDialog.h"

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::LanguageSelectOnHideAction;

// ---- an item

void LanguageSelectDialogItem::Init(LanguageSelectDialog* dialog, const std::string& code, bool isSelected) {
  languageSelectDialog = dialog;
  langCode = code;
  if (auto* o = gameObject().FindChild("Toggle")) toggleImage = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("LabelText")) labelText = o->GetComponent<Platform::Text>();
  const auto& m = dialog->manager();
  // The code is used twice: with the prefix it forms the text's key, and alone it names the
  // language to read that text in. For "en" the key is "lang-en", read in "en".
  if (labelText && m.assetsManager) labelText->text = m.assetsManager->GetLangString("lang-" + code, code);
  SetIsSelected(isSelected);
  if (auto* button = gameObject().GetComponent<Platform::Button>()) button->onClick.AddListener([this] { OnButtonClick(); });
}

void LanguageSelectDialogItem::SetIsSelected(bool isSelected) {
  if (toggleImage) toggleImage->sprite = isSelected ? selectedSprite : unselectedSprite;
}

void LanguageSelectDialogItem::OnButtonClick() {
  if (languageSelectDialog) languageSelectDialog->OnItemButtonClicked(langCode);
}

// ---- the dialog

const DialogDescriptor& LanguageSelectDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "LanguageSelectDialog",
      .layout = "Templates/Dialogs/LanguageSelectDialog.json",
      .texts = {{"TitleText", "dialog-languageselect-title"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideLanguageSelectDialog,
                             LanguageSelectOnHideAction::NONE)},
  };
  return d;
}

void LanguageSelectDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  auto* engine = scene().Service<Platform::Engine>();
  const std::string current = m->retentionManager ? m->retentionManager->GetLangCode() : "";
  itemList.clear();
  float y = ITEM_FIRST_Y;
  for (std::string_view code : Constants::LANG_CODE_ARRAY) {
    std::string error;
    Platform::GameObject* o = engine ? engine->sceneBuilder().Instantiate(ITEM_TEMPLATE, &gameObject(), error) : nullptr;
    auto* item = o ? o->GetComponent<LanguageSelectDialogItem>() : nullptr;
    // A layout that fails to build, or that lacks the item component, costs just its own language.
    // The loop goes on and y stays where it is, so the next item takes the free place and the list
    // shows no gap.
    if (!item) {
      Platform::Log::Error("language item: " + error);
      continue;
    }
    item->Init(this, std::string(code), code == current);
    // Successful items sit at y 30, -170, -370 and so on, since the step is added after each one
    // that was placed.
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(Platform::Vec2(ITEM_X, y));
    itemList.push_back(item);
    y += ITEM_Y_STEP;
  }
}

void LanguageSelectDialog::OnItemButtonClicked(const std::string& langCode) {
  // During the slide-in it acts; once the slide-out began a second press would hide twice.
  auto& m = manager();
  // Pressing the language already in use leaves the dialog open and saves nothing.
  if (!IsHideable() || !m.retentionManager || langCode == m.retentionManager->GetLangCode()) return;
  m.retentionManager->SetLangCode(langCode);
  m.retentionManager->SaveLocalData();
  // One pass both clears the old mark and sets the new one, because each item is compared with the
  // chosen code.
  for (auto* item : itemList) item->SetIsSelected(item->langCode == langCode);
  if (audioManager) audioManager->PlayClick();
  if (vibrationManager) vibrationManager->Vibrate();
  m.HideLanguageSelectDialog(LanguageSelectOnHideAction::UPDATE_LANGUAGE);
}

// ---- its show and hide

void DialogsScreenManager::ShowLanguageSelectDialog() {
  ShowDialog(*languageSelectDialog);
}

// The exit button passes NONE, which closes without a refresh; an item press passes
// UPDATE_LANGUAGE after the new code is stored.
void DialogsScreenManager::HideLanguageSelectDialog(LanguageSelectOnHideAction onHideAction) {
  if (!languageSelectDialog) return;
  HideDialog(*languageSelectDialog, [this, onHideAction] {
    if (onHideAction != LanguageSelectOnHideAction::UPDATE_LANGUAGE) return;
    // After the pending check of this fade-out, as the short wait before it did.
    RunAfterPendingCheck([this] {
      if (mainManager) mainManager->OnUpdateLanguage();
    });
  });
}

}  // namespace Tessarine::DialogsScreen
