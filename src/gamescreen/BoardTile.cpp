/*
 * Builds the board's letter and emoji tiles and keeps what each one shows in step with its value
 * and state. Build makes the object tree, Init then finds the child that shows the content, and
 * Set fills it in and stores the value that selections are made of. Letter tiles send each change
 * of selection or dark mode through one colour rule; emoji tiles keep the empty base reactions.
 */
#include "gamescreen/BoardTile.h"

#include "core/Constants.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

namespace Tessarine::GameScreen {

namespace Constants = Core::Constants;

namespace {
// The letter is laid out in UI units on a canvas of its own, scaled to one tile.
constexpr float kLetterCanvasScale = 0.01f;
// At the canvas scale of 0.01 this comes to 1.2 scene units.
constexpr float kLetterFontSize = 120;
}  // namespace

void BoardTile::Init(Board* board_, int col_, int row_) {
  board = board_;
  col = col_;
  row = row_;
  isSelected = false;
  isSelectedPermanent = false;
}

void BoardTile::SetIsSelected(bool, bool) {}

void BoardTile::OnUpdateIsDarkMode(bool) {}

Platform::Vec2 BoardTile::GetPos() const { return transform().localPosition.xy(); }

Platform::Vec2 BoardTile::GetWorldPos() const { return transform().position().xy(); }

// The child's name must stay "Letter", because Init finds the text by it.
Platform::GameObject* BoardTileLetter::Build(Platform::GameObject* parent) {
  auto* tile = parent->scene().CreateObject("BoardTileLetter", parent);
  tile->AddComponent<Platform::SpriteRenderer>();
  auto* letter = parent->scene().CreateObject("Letter", tile);
  letter->transform().localScale = {kLetterCanvasScale, kLetterCanvasScale, 1};
  letter->AddComponent<Platform::Canvas>()->renderMode = Platform::CanvasRenderMode::WorldSpace;
  auto* text = letter->AddComponent<Platform::Text>();
  text->fontSize = kLetterFontSize;
  text->alignment = Platform::TextAnchor::MiddleCenter;
  text->wrap = false;
  tile->AddComponent<BoardTileLetter>();
  return tile;
}

// The base call clears both selection flags, which also unlocks the tile. The look starts as light
// mode until OnUpdateIsDarkMode says otherwise.
void BoardTileLetter::Init(Board* board_, int col_, int row_) {
  BoardTile::Init(board_, col_, row_);
  if (auto* letter = gameObject().FindChild("Letter")) letterText = letter->GetComponent<Platform::Text>();
  colorNotSelected = Constants::BOARD_TILE_COLOR_NOT_SELECTED;
  isUseSelectedColorForNot = false;
  ApplyPlate(false);
}

void BoardTileLetter::Set(const std::string& letter) {
  valueString = letter;
  if (letterText) letterText->text = letter;
  ApplyColor();
}

void BoardTileLetter::SetIsSelected(bool isSelected_, bool isPermanent) {
  if (isSelectedPermanent) return;
  // Stored before the equality test: a found word's tiles are already selected by the drag, so a
  // call with true, true changes no colour but must still lock them.
  isSelectedPermanent = isPermanent;
  if (isSelected_ == isSelected) return;
  isSelected = isSelected_;
  ApplyColor();
}

void BoardTileLetter::OnUpdateIsDarkMode(bool isDarkMode) {
  colorNotSelected =
      isDarkMode ? Constants::BOARD_TILE_COLOR_NOT_SELECTED_DARK_MODE : Constants::BOARD_TILE_COLOR_NOT_SELECTED;
  ApplyColor();
  ApplyPlate(isDarkMode);
}

void BoardTileLetter::SetIsUseSelectedColorForNot(bool value) {
  isUseSelectedColorForNot = value;
  ApplyColor();
}

// Selection and the bingo mark win over the mode's colour, so a dark-mode change leaves such
// letters as they are.
void BoardTileLetter::ApplyColor() {
  if (!letterText) return;
  letterText->color =
      isSelected || isUseSelectedColorForNot ? Constants::BOARD_TILE_COLOR_SELECTED : colorNotSelected;
}

void BoardTileLetter::ApplyPlate(bool isDarkMode) {
  // Light grey letters need a dark plate under them.
  const Platform::SpritePtr& sprite = isDarkMode && plateSpriteDark ? plateSpriteDark : plateSprite;
  auto* plate = gameObject().GetComponent<Platform::SpriteRenderer>();
  if (plate && sprite) plate->sprite = sprite;
}

Platform::GameObject* BoardTileEmoji::Build(Platform::GameObject* parent) {
  auto* tile = parent->scene().CreateObject("BoardTileEmoji", parent);
  tile->AddComponent<Platform::SpriteRenderer>();
  parent->scene().CreateObject("Emoji", tile)->AddComponent<Platform::SpriteRenderer>();
  tile->AddComponent<BoardTileEmoji>();
  return tile;
}

void BoardTileEmoji::Init(Board* board_, int col_, int row_) {
  BoardTile::Init(board_, col_, row_);
  if (auto* emoji = gameObject().FindChild("Emoji")) emojiSR = emoji->GetComponent<Platform::SpriteRenderer>();
}

// Index 12 gives the value "12", so tiles with the same index match in a selection.
void BoardTileEmoji::Set(int spriteIndex, Platform::SpritePtr sprite) {
  valueString = std::to_string(spriteIndex);
  if (emojiSR) emojiSR->sprite = std::move(sprite);
}

}  // namespace Tessarine::GameScreen
