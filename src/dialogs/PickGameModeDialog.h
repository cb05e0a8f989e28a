#pragma once
// The door from one category to its two single-category modes, infinite and progression,
// with its title, a favourite toggle and, from a bingo tile, the letter to find.
#include <string>

#include "dialogs/Dialog.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::DialogsScreen {

class PickGameModeDialog : public Dialog {
 public:
  // How much higher the dialog stops when it comes from the bingo card.
  static constexpr float BINGO_SHOWN_Y = 200;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  void Create() override;
  // Prepares a showing of the category; a non-empty letter comes from a bingo tile.
  void Set(const Content::CategoryDef& categoryDef, const std::string& bingoLetter);
  // Reads the favourite state and shows the matching sprite.
  void UpdateIsFavorite();
  // Toggles the favourite; the dialog stays open.
  void OnFavoriteButtonClicked();

  Platform::SpritePtr favoriteOnSprite, favoriteOffSprite;
  Platform::Image* favoriteButtonImage = nullptr;
  Platform::Text* titleText = nullptr;
  Platform::GameObject* bingoNote = nullptr;
  Platform::Text* bingoNoteLetterText = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  bool isFromBingoScreen = false;
  bool isFavorite = false;
};

}  // namespace Tessarine::DialogsScreen
