#pragma once
// The word bank under the board: every hidden word (or emoji sequence) of the puzzle, shown in
// a fixed number of slots, the rest waiting for the slot of a found one; and the record of
// which are found.
#include <optional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/ObjectTemplate.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Services {
class FirebaseManager;
}

namespace Tessarine::GameScreen {

class Board;
class GameScreenManager;
struct WordProps;

class Bank : public Platform::Component {
 public:
  // The bank object with its children "Items" and "Background", as the scene lays it out.
  static Bank* Create(Platform::GameObject* parent);

  // Finds the children "Items" and "Background".
  void Awake() override;
  // Keeps the game screen, its Firebase manager and its board.
  void Init(GameScreenManager* gameScreenManager);
  // Prepares an empty bank with the slots for the item type and count; with wordPropsList (a
  // match) adds those words, each direction taken from its cells.
  void Set(Core::Constants::CategoryItemType itemType, int itemCount,
           const std::vector<WordProps>* wordPropsList = nullptr);
  // Adds one item: in the first free slot, or waiting hidden when every slot is taken.
  BankItemWord* AddWord(const std::string& actualWord, const std::string& valueString, int startCol, int startRow,
                        int endCol, int endRow, Core::Constants::Direction direction);
  BankItemEmojiWord* AddEmojiWord(const std::vector<Platform::SpritePtr>& spriteList, const std::string& valueString,
                                  int startCol, int startRow, int endCol, int endRow,
                                  Core::Constants::Direction direction);
  // Marks the last unfound item with that value string found, hands its slot on to the first
  // waiting item, and returns it (none when nothing matches). Given the selection's two end
  // cells, the unfound item with that value string that ends at both is preferred.
  BankItem* OnEndSelection(const std::string& selectionString,
                           const std::optional<CellSpan>& selectionEnds = std::nullopt);
  // Marks the opponent's find: the item at wordIndex (none when it is already found), or for
  // the robot's -1 a random unfound word. Any other index outside the bank, the other player's
  // -1 among them, is reported and ignored.
  BankItemWord* OnOpponentFoundWord(int wordIndex, bool isRobot);
  // Whether OnOpponentFoundWord would mark a word: an unfound word at wordIndex, or for the
  // robot's -1 any unfound word. Changes nothing.
  bool CanOpponentFindWord(int wordIndex, bool isRobot) const;
  // A random unfound item for the hint, remembered until it is found; none while one is shown.
  BankItem* FindItemToHighlight();
  // A random unfound item.
  BankItem* FindRandomItem();
  // The cells of the last unfound item whose first two cells (from either end) are these.
  std::optional<ColRowList> FindPartiallySelectedItem(int firstCol, int firstRow, int secondCol, int secondRow) const;

  // The index of the last item with that value string, found or not; -1 when none.
  int GetItemIndex(const std::string& valueString) const;
  // The value strings, from the last item to the first.
  std::vector<std::string> GetItemListStrings() const;
  // Whether some item's value string contains the text.
  bool CheckIfItemContainsString(const std::string& value) const;
  int GetItemCount() const;
  // Found items over all items, 0 to 1.
  float GetFoundPerc() const;
  // Every item found (true for an empty bank).
  bool CheckIfAllItemsFound() const;
  // Removes every item and plate (the emoji items and plates are put away for the next puzzle).
  void Clear();

  // The templates of a word item, an emoji item and the plate behind an emoji slot.
  ObjectTemplate wordItemTemplate = &BankItemWord::Build;
  ObjectTemplate emojiItemTemplate = &BankItemEmojiWord::Build;
  ObjectTemplate plateTemplate = &Bank::BuildPlate;

  GameScreenManager* gameScreenManager = nullptr;
  Services::FirebaseManager* firebaseManager = nullptr;
  Board* board = nullptr;
  Platform::GameObject* itemsContainer = nullptr;
  Platform::GameObject* backgroundContainer = nullptr;
  std::vector<Platform::Vec2> posList;
  // The width a word may take in its slot, in the bank's units: the columns' pitch less a gap.
  float slotWidth = 0;
  std::vector<BankItem*> itemList;
  std::vector<BankItem*> hiddenItemList;
  BankItem* highlightedItem = nullptr;
  Core::Constants::CategoryItemType itemType = Core::Constants::CategoryItemType::WORDS;

 private:
  static Platform::GameObject* BuildPlate(Platform::GameObject* parent);
  template <typename T>
  T* CreateItem(const ObjectTemplate& itemTemplate);
  // A parked object taken back under parent, or none when none is left.
  template <typename T>
  T* Unpark(std::vector<T*>& parked, Platform::GameObject* parent);
  void OnDestroy() override;
  void Place(BankItem* item);
  void MarkFound(BankItem* item);
  BankItem* FindUnfoundFromRandomStart();

  // The emoji items and plates of earlier puzzles, parked out of the scene by Clear and taken
  // back by the next puzzle, as the board does with its tiles: an emoji puzzle made and removed
  // some seventy objects otherwise. Word items are few and light, and are made anew.
  std::vector<BankItemEmojiWord*> parkedEmojiItems_;
  std::vector<Platform::GameObject*> parkedPlates_;
};

}  // namespace Tessarine::GameScreen
