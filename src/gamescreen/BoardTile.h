#pragma once
// One cell of the board: a letter tile or an emoji tile, with its cell, the value it adds to a
// selection and whether it shows as selected.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {
class GameObject;
class SpriteRenderer;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Board;

class BoardTile : public Platform::Component {
 public:
  // Stores the owner and the cell; clears both selection flags.
  virtual void Init(Board* board, int col, int row);
  // Shows the tile selected or not; a permanent selection no longer changes.
  virtual void SetIsSelected(bool isSelected, bool isPermanent);
  // Follows the dark-mode setting.
  virtual void OnUpdateIsDarkMode(bool isDarkMode);

  // Its position on the board and in the world.
  Platform::Vec2 GetPos() const;
  Platform::Vec2 GetWorldPos() const;

  Board* board = nullptr;
  int col = 0;
  int row = 0;
  std::string valueString;
  bool isSelected = false;
  bool isSelectedPermanent = false;
};

class BoardTileLetter : public BoardTile {
 public:
  // The default template: a tile sprite with its child "Letter" showing the text.
  static Platform::GameObject* Build(Platform::GameObject* parent);

  void Init(Board* board, int col, int row) override;
  // Shows the letter; it is also the tile's value.
  void Set(const std::string& letter);
  void SetIsSelected(bool isSelected, bool isPermanent) override;
  void OnUpdateIsDarkMode(bool isDarkMode) override;
  // Shows the selected colour even when not selected (the bingo letter's tiles).
  void SetIsUseSelectedColorForNot(bool value);

  Platform::Text* letterText = nullptr;
  Platform::Color colorNotSelected;
  bool isUseSelectedColorForNot = false;
  // The plate's pictures in light and dark mode (set in the scene; without them the plate
  // keeps the picture it has).
  Platform::SpritePtr plateSprite, plateSpriteDark;

 private:
  void ApplyColor();
  void ApplyPlate(bool isDarkMode);
};

class BoardTileEmoji : public BoardTile {
 public:
  // The default template: a tile with its child "Emoji" showing the picture.
  static Platform::GameObject* Build(Platform::GameObject* parent);

  void Init(Board* board, int col, int row) override;
  // Shows the picture; its index is the tile's value.
  void Set(int spriteIndex, Platform::SpritePtr sprite);

  Platform::SpriteRenderer* emojiSR = nullptr;
};

}  // namespace Tessarine::GameScreen
