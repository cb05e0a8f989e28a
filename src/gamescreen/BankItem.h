#pragma once
// One entry of the word bank: a word, or a sequence of emoji pictures, with the cells it spans
// on the board and whether it has been found.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/render/Sprite.h"
#include "platform/motion/Tween.h"

namespace Tessarine::Platform {
class GameObject;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class Bank;

// Cells as (column, row) pairs.
using ColRowList = std::vector<std::pair<int, int>>;
// The two end cells of a selection, as (column, row) pairs.
struct CellSpan {
  std::pair<int, int> first, last;
};

class BankItem : public Platform::Component {
 public:
  // Stores the fields; the item is not found yet.
  virtual void Init(Bank* bank, const std::string& valueString, int startCol, int startRow, int endCol, int endRow,
                    Core::Constants::Direction direction);
  // Shows or hides the item.
  void SetIsActive(bool isActive);
  // Marks the item found.
  void SetAsFound();
  // When the two cells are the item's first two from either end, its cells from start to end.
  std::optional<ColRowList> CheckIfPartiallySelected(int firstCol, int firstRow, int secondCol, int secondRow) const;

  Bank* bank = nullptr;
  std::string valueString;
  int startCol = 0, startRow = 0, endCol = 0, endRow = 0;
  Core::Constants::Direction direction = Core::Constants::Direction::NONE;
  bool isFound = false;
};

class BankItemWord : public BankItem {
 public:
  // The default template: an item with a child "Text".
  static Platform::GameObject* Build(Platform::GameObject* parent);

  void Init(Bank* bank, const std::string& valueString, int startCol, int startRow, int endCol, int endRow,
            Core::Constants::Direction direction) override;
  // Lays the word out within a slot of that width (bank units): a long word shrinks to fit.
  void FitToSlot(float slotWidth);
  // Shows the word as the content lists it (with its blanks).
  void Set(const std::string& actualWord);
  // Fades the text out: fully (then hides the item) when isFull, else to a dim 0.35; then
  // calls onComplete.
  void FadeOut(bool isFull, std::function<void()> onComplete);
  // Shows the item and fades the text in from nothing.
  void FadeIn();

  Platform::Text* wordText = nullptr;
  std::string actualWord;
  Platform::Tween currentAnim;

 private:
  float Alpha() const;
  void SetAlpha(float alpha);
};

class BankItemEmojiWord : public BankItem {
 public:
  // The default template: an item with a child "Emojis".
  static Platform::GameObject* Build(Platform::GameObject* parent);

  void Init(Bank* bank, const std::string& valueString, int startCol, int startRow, int endCol, int endRow,
            Core::Constants::Direction direction) override;
  // Shows the pictures in a centred row.
  void Set(const std::vector<Platform::SpritePtr>& spriteList);
  // Ends a running scale-in and hides the item at once.
  void AnimOut();
  // Shows the item and scales its pictures in from nothing.
  void AnimIn();

  Platform::GameObject* emojisContainer = nullptr;
  std::vector<Platform::GameObject*> emojiList;
  Platform::Sequence currentSeq;

 private:
  void OnDestroy() override;

  // Pictures of an earlier, longer sequence, parked out of the scene until one is needed again.
  std::vector<Platform::GameObject*> spareEmojis_;
};

}  // namespace Tessarine::GameScreen
