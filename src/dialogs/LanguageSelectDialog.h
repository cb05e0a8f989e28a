#pragma once
// The choice of the interface's and the content's language: one item per language, each
// labelled in its own language, the current one marked. Another choice is stored at once; the
// screens re-read their texts once the dialog has gone.
#include <string>
#include <vector>

#include "dialogs/Dialog.h"
#include "platform/render/Sprite.h"

namespace Tessarine::DialogsScreen {

class LanguageSelectDialog;

// One language of the list.
class LanguageSelectDialogItem : public Platform::Component {
 public:
  // Labels the item in its own language, marks it and wires its press.
  void Init(LanguageSelectDialog* dialog, const std::string& langCode, bool isSelected);
  void SetIsSelected(bool isSelected);
  void OnButtonClick();

  Platform::SpritePtr selectedSprite;
  Platform::SpritePtr unselectedSprite;
  LanguageSelectDialog* languageSelectDialog = nullptr;
  std::string langCode;
  Platform::Image* toggleImage = nullptr;
  Platform::Text* labelText = nullptr;
};

class LanguageSelectDialog : public Dialog {
 public:
  // The item's layout, built once per language.
  static constexpr const char* ITEM_TEMPLATE = "Templates/Dialogs/LanguageSelectDialogItem.json";
  // Where the first item sits, and the step down to the next.
  static constexpr float ITEM_X = -210;
  static constexpr float ITEM_FIRST_Y = 30;
  static constexpr float ITEM_Y_STEP = -200;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  // Builds the items, in the order of the game's languages.
  void Init(DialogsScreenManager* manager) override;
  // Stores and saves another language and closes; the stored language or a press after the
  // slide-out began does nothing.
  void OnItemButtonClicked(const std::string& langCode);

  std::vector<LanguageSelectDialogItem*> itemList;
};

}  // namespace Tessarine::DialogsScreen
