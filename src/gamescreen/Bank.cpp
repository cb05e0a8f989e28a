/*
 * Keeps the puzzle's items, places them in a fixed set of slots and records which are found. Set
 * chooses the slots, then AddWord or AddEmojiWord adds items through Place, which sends those
 * without a slot to hiddenItemList. The player's and the opponent's finds both end in MarkFound,
 * which passes the freed slot to the first waiting item. Clear must run between puzzles, since Set
 * forgets the old items without removing them; it parks emoji items and plates, and the next
 * puzzle takes them back through Unpark.
 */
#include "gamescreen/Bank.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "gamescreen/Board.h"
#include "gamescreen/BoardGenerator.h"
#include "gamescreen/GameScreenManager.h"
#include "gamescreen/MultiplayerGameData.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/SceneRandom.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Log.h"
#include "platform/scene/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "services/FirebaseManager.h"

namespace Tessarine::GameScreen {

using Core::Constants::CategoryItemType;
using Core::Constants::Direction;
using Platform::Vec2;

namespace {

// In each of these lists the order is the filling order, as Place takes slots from the front.
const std::vector<Vec2> kEmojiSlots{{-3.93f, 1}, {3.93f, 1}, {-3.93f, -1}, {3.93f, -1}};
const std::vector<Vec2> kFewWordSlots{{-4, -0.8f}, {4, -0.8f}, {-4, 0.8f}, {4, 0.8f}};
const std::vector<Vec2> kSomeWordSlots{{-4, -1.2f}, {4, -1.2f}, {-4, 0}, {4, 0}, {-4, 1.2f}, {4, 1.2f}};
const std::vector<Vec2> kManyWordSlots{{0, -1.2f}, {-5.33f, -1.2f}, {5.33f, -1.2f}, {0, 0},       {-5.33f, 0},
                                       {5.33f, 0}, {0, 1.2f},       {-5.33f, 1.2f}, {5.33f, 1.2f}};

// The room kept between two neighbouring words, in the bank's units.
constexpr float kSlotGap = 0.4f;

// A word's share of the bank's width: the nearest distance between two of the slots' columns,
// less the gap. The outer columns stand half a pitch inside the bank's edge, so a word in its
// slot stays inside the bank, which the game screen scales to the screen's width.
float SlotWidthOf(const std::vector<Vec2>& slots) {
  // Columns at -4 and 4 give a pitch of 8 and a width of 7.6; the three columns 5.33 apart give
  // 4.93. Differences up to 0.001 count as the same column and are skipped. With a single column
  // the pitch stays 0, and the result is held at 0 instead of turning negative.
  float pitch = 0;
  for (const Vec2& a : slots)
    for (const Vec2& b : slots) {
      const float d = std::fabs(a.x - b.x);
      if (d > 1e-3f && (pitch == 0 || d < pitch)) pitch = d;
    }
  return std::max(pitch - kSlotGap, 0.0f);
}

// Whether the item starts and ends at the two cells, read either way.
bool EndsAt(const BankItem& item, const CellSpan& ends) {
  // An item from (2,3) to (6,3) matches a selection dragged from (2,3) to (6,3) and one dragged
  // back from (6,3) to (2,3).
  const std::pair<int, int> start{item.startCol, item.startRow}, end{item.endCol, item.endRow};
  return (ends.first == start && ends.last == end) || (ends.first == end && ends.last == start);
}

// Five words get four slots, so one waits; eight get six, so two wait; nine or more get nine.
// Emoji puzzles have four slots whatever the count.
const std::vector<Vec2>& SlotsFor(CategoryItemType itemType, int itemCount) {
  if (itemType == CategoryItemType::EMOJIS) return kEmojiSlots;
  if (itemCount < 6) return kFewWordSlots;
  if (itemCount <= 8) return kSomeWordSlots;
  return kManyWordSlots;
}

}  // namespace

// The two children are made before the component is added, because Awake looks them up by name.
Bank* Bank::Create(Platform::GameObject* parent) {
  auto& scene = parent->scene();
  auto* object = scene.CreateObject("Bank", parent);
  scene.CreateObject("Items", object);
  scene.CreateObject("Background", object);
  return object->AddComponent<Bank>();
}

Platform::GameObject* Bank::BuildPlate(Platform::GameObject* parent) {
  auto* plate = parent->scene().CreateObject("Plate", parent);
  plate->AddComponent<Platform::SpriteRenderer>();
  return plate;
}

void Bank::Awake() {
  itemsContainer = gameObject().FindChild("Items");
  backgroundContainer = gameObject().FindChild("Background");
}

void Bank::Init(GameScreenManager* gameScreenManager_) {
  gameScreenManager = gameScreenManager_;
  firebaseManager = gameScreenManager ? gameScreenManager->firebaseManager : nullptr;
  board = gameScreenManager ? gameScreenManager->board : nullptr;
  // Looks again only if a container was not found before.
  if (!itemsContainer || !backgroundContainer) Awake();
}

// The width has to be worked out while posList is still complete, because Place removes each slot
// it hands out. Without wordPropsList the bank stays empty and the caller adds the items.
void Bank::Set(CategoryItemType itemType_, int itemCount, const std::vector<WordProps>* wordPropsList) {
  itemType = itemType_;
  posList = SlotsFor(itemType, itemCount);
  slotWidth = SlotWidthOf(posList);
  if (itemType == CategoryItemType::EMOJIS && backgroundContainer)
    for (Vec2 pos : posList) {
      auto* plate = Unpark(parkedPlates_, backgroundContainer);
      if (!plate && plateTemplate) plate = plateTemplate(backgroundContainer);
      if (plate) plate->transform().localPosition = {pos.x, pos.y, 0};
    }
  itemList.clear();
  hiddenItemList.clear();
  highlightedItem = nullptr;
  if (!wordPropsList) return;
  for (const auto& props : *wordPropsList)
    AddWord(props.word, WordValueString(props.word), props.sc, props.sr, props.ec, props.er,
            DirectionBetween(props.sc, props.sr, props.ec, props.er));
}

// Entries that were destroyed or are no longer parked are dropped for good on the way to a usable
// one. A component is asked whether it is destroyed before its object is touched. The object is
// made active again whatever its state was when parked. Null tells the caller to build a new one.
template <typename T>
T* Bank::Unpark(std::vector<T*>& parked, Platform::GameObject* parent) {
  // The last one parked first, so that a puzzle takes back the earlier one's in their order.
  while (!parked.empty()) {
    T* candidate = parked.back();
    parked.pop_back();
    Platform::GameObject* object = nullptr;
    if constexpr (std::is_same_v<T, Platform::GameObject>) object = candidate;
    else if (!candidate->IsDestroyed()) object = &candidate->gameObject();
    if (!object || object->IsDestroyed() || !object->IsParked()) continue;
    scene().Unpark(object, parent);
    object->SetActive(true);
    return candidate;
  }
  return nullptr;
}

// Only emoji items are looked for among the parked ones. A template that yields no object, or one
// without the expected component, is reported; the useless object is destroyed and null returned,
// so no null item enters itemList.
template <typename T>
T* Bank::CreateItem(const ObjectTemplate& itemTemplate) {
  Platform::GameObject* parent = itemsContainer ? itemsContainer : &gameObject();
  if constexpr (std::is_same_v<T, BankItemEmojiWord>)
    if (auto* item = Unpark(parkedEmojiItems_, parent)) return item;
  Platform::GameObject* object = itemTemplate ? itemTemplate(parent) : nullptr;
  T* item = object ? object->GetComponent<T>() : nullptr;
  if (!item) {
    ReportError(firebaseManager, "caught error - Bank item template has no item component");
    if (object) scene().Destroy(object);
  }
  return item;
}

// Each item enters itemList, shown or not, so counts, searches and indexes cover the waiting ones
// too. With four slots and five words, the fifth is switched off and also listed in
// hiddenItemList.
void Bank::Place(BankItem* item) {
  if (!posList.empty()) {
    item->transform().localPosition = {posList.front().x, posList.front().y, 0};
    posList.erase(posList.begin());
  } else {
    item->SetIsActive(false);
    hiddenItemList.push_back(item);
  }
  itemList.push_back(item);
}

BankItemWord* Bank::AddWord(const std::string& actualWord, const std::string& valueString, int startCol,
                            int startRow, int endCol, int endRow, Direction direction) {
  auto* item = CreateItem<BankItemWord>(wordItemTemplate);
  if (!item) return nullptr;
  item->Init(this, valueString, startCol, startRow, endCol, endRow, direction);
  item->FitToSlot(slotWidth);
  item->Set(actualWord);
  Place(item);
  return item;
}

BankItemEmojiWord* Bank::AddEmojiWord(const std::vector<Platform::SpritePtr>& spriteList,
                                      const std::string& valueString, int startCol, int startRow, int endCol,
                                      int endRow, Direction direction) {
  auto* item = CreateItem<BankItemEmojiWord>(emojiItemTemplate);
  if (!item) return nullptr;
  item->Init(this, valueString, startCol, startRow, endCol, endRow, direction);
  item->Set(spriteList);
  Place(item);
  return item;
}

// Walks from the last item to the first and keeps the first unfound match as a fallback. If items
// 2 and 5 share the value string, 5 is taken when no ends are given; if the ends are those of item
// 2, the walk goes on past 5 and 2 wins. Ends that fit neither still leave 5 as the result.
BankItem* Bank::OnEndSelection(const std::string& selectionString, const std::optional<CellSpan>& selectionEnds) {
  BankItem* match = nullptr;
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    BankItem* item = *it;
    if (item->isFound || item->valueString != selectionString) continue;
    if (!match) match = item;
    // Two items can share a value string ("ICE CREAM" and "ICECREAM"): the one under the
    // selection is the one found.
    if (selectionEnds && EndsAt(*item, *selectionEnds)) {
      match = item;
      break;
    }
  }
  if (match) MarkFound(match);
  return match;
}

// The item is marked before its slot is passed on, so no search can return it again. A waiting
// item has no slot to give and leaves early; staying in hiddenItemList it could later be shown
// although found.
void Bank::MarkFound(BankItem* item) {
  item->SetAsFound();
  // Letting go of the found hint allows FindItemToHighlight to choose a new one.
  if (item == highlightedItem) {
    highlightedItem = nullptr;
    if (board && board->lines) board->lines->ClearHighlightLine();
  }
  if (auto waiting = std::find(hiddenItemList.begin(), hiddenItemList.end(), item); waiting != hiddenItemList.end()) {
    // Found on the board before it was ever shown: it just stops waiting.
    hiddenItemList.erase(waiting);
    return;
  }
  if (itemType == CategoryItemType::EMOJIS) {
    if (auto* emojiItem = dynamic_cast<BankItemEmojiWord*>(item)) emojiItem->AnimOut();
    // The successor takes its place at once, during the old item's way out. The slot is passed on
    // as a position; posList is not refilled.
    if (!hiddenItemList.empty()) {
      BankItem* next = hiddenItemList.front();
      hiddenItemList.erase(hiddenItemList.begin());
      next->transform().localPosition = item->transform().localPosition;
      if (auto* nextEmoji = dynamic_cast<BankItemEmojiWord*>(next)) nextEmoji->AnimIn();
    }
  } else if (auto* wordItem = dynamic_cast<BankItemWord*>(item)) {
    // The successor is chosen when the fade ends, so two quick finds do not hand out one word twice.
    wordItem->FadeOut(!hiddenItemList.empty(), [this, wordItem] {
      // Checked again because the last waiting word may have been found or shown during the fade,
      // after the flag for FadeOut was worked out.
      if (hiddenItemList.empty()) return;
      BankItem* next = hiddenItemList.front();
      hiddenItemList.erase(hiddenItemList.begin());
      next->transform().localPosition = wordItem->transform().localPosition;
      if (auto* nextWord = dynamic_cast<BankItemWord*>(next)) nextWord->FadeIn();
    });
  }
}

// wordIndex is the position in itemList, which is the order of adding, so both players' banks must
// be filled in the same order for it to name the same word.
BankItemWord* Bank::OnOpponentFoundWord(int wordIndex, bool isRobot) {
  const int count = GetItemCount();
  BankItem* item = nullptr;
  if (wordIndex == -1 && isRobot) {
    item = FindUnfoundFromRandomStart();
  } else if (wordIndex < 0 || wordIndex >= count) {
    ReportError(firebaseManager, "caught error - OnOpponentFoundWord invalid index - wordIndex: " + std::to_string(wordIndex) +
                ", itemList count: " + std::to_string(count));
    return nullptr;
  } else {
    item = itemList[static_cast<size_t>(wordIndex)];
  }
  // Exactly the item named: another with the same value string stays unfound.
  auto* word = dynamic_cast<BankItemWord*>(item);
  // The cast also gives null for a null item, which covers a robot's search that found nothing
  // left.
  if (!word || word->isFound) return nullptr;
  MarkFound(word);
  return word;
}

// Lets a caller test an index without the error report that OnOpponentFoundWord makes for one
// outside the bank.
bool Bank::CanOpponentFindWord(int wordIndex, bool isRobot) const {
  const auto isUnfoundWord = [](const BankItem* item) {
    const auto* word = dynamic_cast<const BankItemWord*>(item);
    return word && !word->isFound;
  };
  if (wordIndex == -1 && isRobot) return std::any_of(itemList.begin(), itemList.end(), isUnfoundWord);
  if (wordIndex < 0 || wordIndex >= GetItemCount()) return false;
  return isUnfoundWord(itemList[static_cast<size_t>(wordIndex)]);
}

// Starts at a random index and goes round the list once: with five items and a start at 3 it tries
// 3, 4, 0, 1, 2. It therefore ends after count steps and returns null only when everything is
// found.
BankItem* Bank::FindUnfoundFromRandomStart() {
  const int count = GetItemCount();
  if (count == 0) return nullptr;
  const int start = SceneRandom(*this).Range(0, count);
  for (int step = 0; step < count; ++step) {
    BankItem* item = itemList[static_cast<size_t>((start + step) % count)];
    if (!item->isFound) return item;
  }
  return nullptr;
}

// Null means either that a hint is still out or that no unfound item is left. In the second case
// nothing is remembered.
BankItem* Bank::FindItemToHighlight() {
  if (highlightedItem) return nullptr;
  highlightedItem = FindUnfoundFromRandomStart();
  return highlightedItem;
}

BankItem* Bank::FindRandomItem() { return FindUnfoundFromRandomStart(); }

std::optional<ColRowList> Bank::FindPartiallySelectedItem(int firstCol, int firstRow, int secondCol,
                                                          int secondRow) const {
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    if ((*it)->isFound) continue;
    if (auto cells = (*it)->CheckIfPartiallySelected(firstCol, firstRow, secondCol, secondRow)) return cells;
  }
  return std::nullopt;
}

int Bank::GetItemIndex(const std::string& valueString) const {
  for (int i = GetItemCount() - 1; i >= 0; --i)
    if (itemList[static_cast<size_t>(i)]->valueString == valueString) return i;
  return -1;
}

// The positions are reversed against itemList: with five items, string 0 belongs to item 4. They
// can't be used as a wordIndex directly.
std::vector<std::string> Bank::GetItemListStrings() const {
  std::vector<std::string> strings;
  strings.reserve(itemList.size());
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) strings.push_back((*it)->valueString);
  return strings;
}

// Found items count too. An empty text is contained in every string, so it gives true unless the
// bank is empty.
bool Bank::CheckIfItemContainsString(const std::string& value) const {
  return std::any_of(itemList.begin(), itemList.end(),
                     [&](const BankItem* item) { return item->valueString.find(value) != std::string::npos; });
}

int Bank::GetItemCount() const { return static_cast<int>(itemList.size()); }

// Three found of twelve give 0.25. The empty bank is answered first to avoid dividing by zero, and
// gives 0 although CheckIfAllItemsFound calls it complete.
float Bank::GetFoundPerc() const {
  if (itemList.empty()) return 0;
  const auto found = std::count_if(itemList.begin(), itemList.end(), [](const BankItem* item) { return item->isFound; });
  return static_cast<float>(found) / static_cast<float>(itemList.size());
}

bool Bank::CheckIfAllItemsFound() const {
  return std::all_of(itemList.begin(), itemList.end(), [](const BankItem* item) { return item->isFound; });
}

// Word items are destroyed, while emoji items keep their objects for reuse. Unpark takes from the
// back, so items parked as 3, 2, 1, 0 come back as 0, 1, 2, 3. The lists hold plain pointers and
// are emptied here so that none outlives its item.
void Bank::Clear() {
  // Parked in reverse, so that the next puzzle takes them back first to last.
  for (auto it = itemList.rbegin(); it != itemList.rend(); ++it) {
    auto* emojiItem = dynamic_cast<BankItemEmojiWord*>(*it);
    if (!emojiItem || emojiItem->IsDestroyed()) {
      scene().Destroy(&(*it)->gameObject());
      continue;
    }
    emojiItem->currentSeq.Kill();  // a scale-in under way dies with the puzzle, as it did with the item
    scene().Park(&emojiItem->gameObject());
    parkedEmojiItems_.push_back(emojiItem);
  }
  posList.clear();
  itemList.clear();
  hiddenItemList.clear();
  highlightedItem = nullptr;
  if (backgroundContainer) {
    const auto plates = backgroundContainer->children();  // copied: parking detaches
    for (auto it = plates.rbegin(); it != plates.rend(); ++it) {
      scene().Park(*it);
      parkedPlates_.push_back(*it);
    }
  }
}

// Parked objects are no longer children of the bank and would not go with it, so they are
// destroyed here.
void Bank::OnDestroy() {
  for (auto* item : parkedEmojiItems_)
    if (!item->IsDestroyed()) scene().Destroy(&item->gameObject());
  for (auto* plate : parkedPlates_) scene().Destroy(plate);
  parkedEmojiItems_.clear();
  parkedPlates_.clear();
}

}  // namespace Tessarine::GameScreen
