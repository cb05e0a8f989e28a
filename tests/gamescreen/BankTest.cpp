/*
 * Checks how the word bank shares a few slots among its items and what a find, a hint or an
 * opponent's move does to them. Set chooses the slot table from the item type and count and must
 * come before the items are added. Items fill the slots in order; the rest are hidden and queue in
 * hiddenItemList, while itemList keeps shown and waiting ones alike. A find marks its item and
 * passes the slot to the first in the queue. Fades and scale-ins take time, so tests step the
 * clock between a find and its result, and a scripted random source fixes the draws.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameScreenRig.h"
#include "gamescreen/MultiplayerGameData.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"

using namespace Tessarine;
using Core::Constants::CategoryItemType;
using Core::Constants::Direction;
using GameScreen::BankItem;
using GameScreen::BankItemWord;
using Platform::Vec2;
using Tests::GameScreenRig;

namespace {

// Adds words W0, W1... lying in row i from column 0 to 2.
void AddWords(GameScreen::Bank& bank, int count) {
  // The count should equal the one given to Set, because that number has already chosen the slot
  // table these words go into.
  for (int i = 0; i < count; ++i) {
    const std::string word = "W" + std::to_string(i);
    bank.AddWord(word, word, 0, i, 2, i, Direction::RIGHT);
  }
}

// Gives null for an item that isn't a word, and the index isn't checked, so it is meant for banks
// filled with words and for indices known to exist.
BankItemWord* Word(GameScreen::Bank& bank, int index) {
  return dynamic_cast<BankItemWord*>(bank.itemList[static_cast<size_t>(index)]);
}

Vec2 PosOf(const BankItem* item) { return item->transform().localPosition.xy(); }

float AlphaOf(BankItemWord* item) { return item->wordText->color.a; }

}  // namespace

// The number of words picks the layout: 5 gives two columns and two rows, 6 and 8 give two columns
// and three rows, and 11 gives three columns and three rows. Emoji have four slots here.
TEST(Bank, SlotsFollowTheTableAndTheRestWait) {
  struct Case {
    CategoryItemType type;
    int count;
    std::vector<Vec2> slots;
  };
  // Items beyond the slots wait: 6 emoji on 4 slots leave 2, 5 words on 4 leave 1, 6 on 6 leave
  // none, 8 on 6 leave 2 and 11 on 9 leave 2. With three columns the middle one is filled first in
  // each row, then the left and the right.
  const Case cases[] = {
      {CategoryItemType::EMOJIS, 6, {{-3.93f, 1}, {3.93f, 1}, {-3.93f, -1}, {3.93f, -1}}},
      {CategoryItemType::WORDS, 5, {{-4, -0.8f}, {4, -0.8f}, {-4, 0.8f}, {4, 0.8f}}},
      {CategoryItemType::WORDS, 6, {{-4, -1.2f}, {4, -1.2f}, {-4, 0}, {4, 0}, {-4, 1.2f}, {4, 1.2f}}},
      {CategoryItemType::WORDS, 8, {{-4, -1.2f}, {4, -1.2f}, {-4, 0}, {4, 0}, {-4, 1.2f}, {4, 1.2f}}},
      {CategoryItemType::WORDS,
       11,
       {{0, -1.2f}, {-5.33f, -1.2f}, {5.33f, -1.2f}, {0, 0}, {-5.33f, 0}, {5.33f, 0}, {0, 1.2f}, {-5.33f, 1.2f},
        {5.33f, 1.2f}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + (c.type == CategoryItemType::WORDS ? " words" : " emoji"));
    GameScreenRig rig;
    auto& bank = *rig.bank;
    bank.Set(c.type, c.count);
    for (int i = 0; i < c.count; ++i) {
      if (c.type == CategoryItemType::WORDS) {
        bank.AddWord("W" + std::to_string(i), "W" + std::to_string(i), 0, 0, 1, 0, Direction::RIGHT);
      } else {
        bank.AddEmojiWord({rig.emojiSprites[0], rig.emojiSprites[1]}, "0-" + std::to_string(i), 0, 0, 1, 0,
                          Direction::RIGHT);
      }
    }
    ASSERT_EQ(bank.GetItemCount(), c.count);
    for (size_t i = 0; i < c.slots.size() && i < bank.itemList.size(); ++i) {
      EXPECT_EQ(PosOf(bank.itemList[i]), c.slots[i]) << i;
      EXPECT_TRUE(bank.itemList[i]->gameObject().activeSelf());
    }
    // The comparison comes first because the subtraction is unsigned: with fewer items than slots
    // it would wrap around to a huge number instead of going below zero.
    const size_t waiting = c.count > static_cast<int>(c.slots.size()) ? c.count - c.slots.size() : 0;
    ASSERT_EQ(bank.hiddenItemList.size(), waiting);
    for (size_t i = 0; i < waiting; ++i) {
      // The queue keeps the order of adding, so its first entry is the first item that found no
      // slot.
      EXPECT_EQ(bank.hiddenItemList[i], bank.itemList[c.slots.size() + i]);
      EXPECT_FALSE(bank.hiddenItemList[i]->gameObject().activeSelf());
    }
    // Emoji slots have a plate behind each of the four places, even when more items wait; words
    // have none.
    const int plates = c.type == CategoryItemType::EMOJIS ? 4 : 0;
    EXPECT_EQ(bank.backgroundContainer->childCount(), plates);
  }
}

// Follows one handover in time: the found word fades for about half a second, then the waiting
// word takes over its position and fades in over roughly the next second.
TEST(Bank, FindHandsItsSlotToTheFirstWaitingWordOnceItHasFadedOut) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 11);
  AddWords(bank, 11);  // W9 and W10 wait
  EXPECT_EQ(Word(bank, 4)->wordText->text, "W4");

  // The item is returned and marked as found at once, while its slot is released only after the
  // fade.
  ASSERT_EQ(bank.OnEndSelection("W4"), bank.itemList[4]);
  EXPECT_TRUE(bank.itemList[4]->isFound);
  rig.StepSeconds(0.25);
  EXPECT_GT(AlphaOf(Word(bank, 4)), 0.0f);
  EXPECT_LT(AlphaOf(Word(bank, 4)), 1.0f);
  EXPECT_FALSE(Word(bank, 9)->gameObject().activeSelf());
  rig.StepSeconds(0.3);
  // Faded out completely (a word waited), hidden, and W9 fades in where it stood.
  EXPECT_FLOAT_EQ(AlphaOf(Word(bank, 4)), 0.0f);
  EXPECT_FALSE(Word(bank, 4)->gameObject().activeSelf());
  EXPECT_TRUE(Word(bank, 9)->gameObject().activeSelf());
  EXPECT_EQ(PosOf(Word(bank, 9)), PosOf(Word(bank, 4)));
  // At 0.55 seconds the fade-in has only just begun, so the new word must not pop in at full
  // strength.
  EXPECT_LT(AlphaOf(Word(bank, 9)), 0.6f);
  ASSERT_EQ(bank.hiddenItemList.size(), 1u);
  // W9 has left the queue and W10 has moved up to be the next in line.
  EXPECT_EQ(bank.hiddenItemList[0], bank.itemList[10]);
  rig.StepSeconds(1.05);
  EXPECT_FLOAT_EQ(AlphaOf(Word(bank, 9)), 1.0f);

  // The same word cannot be found twice; a word that is not in the bank finds nothing.
  EXPECT_EQ(bank.OnEndSelection("W4"), nullptr);
  EXPECT_EQ(bank.OnEndSelection("NOPE"), nullptr);
}

TEST(Bank, FoundWordWithoutSuccessorStaysDimmedInItsSlot) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 4);
  AddWords(bank, 4);
  bank.OnEndSelection("W1");
  rig.StepSeconds(0.6);
  // With nobody waiting the word fades to 0.35 instead of 0 and stays active, so the player can
  // still read what has been found.
  EXPECT_NEAR(AlphaOf(Word(bank, 1)), 0.35f, 1e-5);
  EXPECT_TRUE(Word(bank, 1)->gameObject().activeSelf());
}

// W1 is found 0.2 seconds after W0, before W0 has faded out and W9 has appeared. W1 therefore
// fades out completely as well, not just to 0.35, and its slot stays empty because the only
// waiting word goes to W0's place.
TEST(Bank, TwoQuickFindsWithOneWaitingWordLeaveTheSecondSlotEmpty) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 10);
  AddWords(bank, 10);  // W9 waits
  bank.OnEndSelection("W0");
  rig.StepSeconds(0.2);
  bank.OnEndSelection("W1");
  rig.StepSeconds(1.0);
  EXPECT_FALSE(Word(bank, 0)->gameObject().activeSelf());
  EXPECT_FALSE(Word(bank, 1)->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(Word(bank, 1)), 0.0f);
  EXPECT_TRUE(Word(bank, 9)->gameObject().activeSelf());
  EXPECT_EQ(PosOf(Word(bank, 9)), PosOf(Word(bank, 0)));
  EXPECT_TRUE(bank.hiddenItemList.empty());
}

// A waiting word can be found on the board before it has ever been shown. It has no slot to pass
// on and must leave the queue, or a later find would bring up a word that is already found.
TEST(Bank, FindingAWaitingWordTakesItOutWithoutAnimation) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 11);
  AddWords(bank, 11);
  ASSERT_EQ(bank.OnEndSelection("W9"), bank.itemList[9]);
  // No time has been stepped since the find, so a fade started by it would still be counted here.
  EXPECT_EQ(rig.tweens.activeCount(), 0);
  EXPECT_FALSE(Word(bank, 9)->gameObject().activeSelf());
  ASSERT_EQ(bank.hiddenItemList.size(), 1u);
  // The next find hands its slot to W10, the only one still waiting.
  bank.OnEndSelection("W0");
  rig.StepSeconds(0.6);
  EXPECT_TRUE(Word(bank, 10)->gameObject().activeSelf());
  EXPECT_FALSE(Word(bank, 9)->gameObject().activeSelf());
  EXPECT_EQ(PosOf(Word(bank, 10)), PosOf(Word(bank, 0)));
}

// Unlike words, emoji don't fade out: the found item is hidden in the same call, and the waiting
// one takes its position at once with its pictures growing from scale 0 to 1.
TEST(Bank, EmojiFindHidesAtOnceAndScalesTheWaitingItemIn) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::EMOJIS, 5);
  // Five items on four slots, so the one at index 4 waits and is the one to watch.
  for (int i = 0; i < 5; ++i)
    bank.AddEmojiWord({rig.emojiSprites[0], rig.emojiSprites[1], rig.emojiSprites[2]}, "0-1-" + std::to_string(i),
                      0, i, 2, i, Direction::RIGHT);
  auto* last = dynamic_cast<GameScreen::BankItemEmojiWord*>(bank.itemList[4]);
  ASSERT_EQ(last->emojiList.size(), 3u);
  // Three pictures in a centred row, 0.85 apart, the row scaled by 1.6.
  EXPECT_FLOAT_EQ(last->emojiList[0]->transform().localPosition.x, -0.85f);
  EXPECT_FLOAT_EQ(last->emojiList[2]->transform().localPosition.x, 0.85f);
  EXPECT_FLOAT_EQ(last->emojisContainer->transform().localScale.x, 1.6f);

  bank.OnEndSelection("0-1-2");
  EXPECT_FALSE(bank.itemList[2]->gameObject().activeSelf());
  EXPECT_TRUE(last->gameObject().activeSelf());
  EXPECT_EQ(PosOf(last), PosOf(bank.itemList[2]));
  // Checked before a frame has run: the item is already active, but its pictures start at nothing
  // and reach full size within the 0.55 seconds below.
  EXPECT_FLOAT_EQ(last->emojiList[1]->transform().localScale.x, 0.0f);
  rig.StepSeconds(0.55);
  for (auto* emoji : last->emojiList) EXPECT_FLOAT_EQ(emoji->transform().localScale.x, 1.0f);
}

// Clearing the bank puts emoji items and plates away for reuse instead of destroying them. A
// reused item must carry nothing over from the last puzzle: no found mark, spare pictures, changed
// scale or running tween.
TEST(Bank, EmojiItemsAndPlatesOfAClearedPuzzleComeBackAsIfNew) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  const auto& sprites = rig.emojiSprites;
  bank.Set(CategoryItemType::EMOJIS, 6);
  for (int i = 0; i < 6; ++i)
    bank.AddEmojiWord({sprites[0], sprites[1], sprites[2], sprites[3]}, "0-1-2-" + std::to_string(i), 0, i, 3, i,
                      Direction::RIGHT);
  // Remembers the objects by address, six items and four plates, so that the second puzzle can be
  // checked for using the very same ones.
  std::set<Platform::GameObject*> first;
  for (auto* item : bank.itemList) first.insert(&item->gameObject());
  for (auto* plate : bank.backgroundContainer->children()) first.insert(plate);
  bank.OnEndSelection("0-1-2-1");  // hides a shown item and starts scaling a waiting one in
  bank.Clear();
  rig.Frame();
  // Put away, they are out of every look-up.
  EXPECT_EQ(bank.itemsContainer->childCount(), 0);
  EXPECT_EQ(bank.backgroundContainer->childCount(), 0);
  // The search covers the scene, so it would also find an item that had merely been detached from
  // the bank's containers.
  EXPECT_EQ(rig.scene.FindComponent<GameScreen::BankItemEmojiWord>(), nullptr);

  // The next puzzle takes them back: shorter and longer sequences than before, all shown and unscaled.
  bank.Set(CategoryItemType::EMOJIS, 6);
  const std::vector<std::vector<Platform::SpritePtr>> rows = {
      {sprites[5], sprites[6]}, {sprites[7], sprites[8], sprites[9], sprites[10], sprites[11]}, {sprites[12], sprites[13]},
      {sprites[14], sprites[15], sprites[16]}, {sprites[17], sprites[18]}, {sprites[19], sprites[20]}};
  for (int i = 0; i < 6; ++i)
    bank.AddEmojiWord(rows[static_cast<size_t>(i)], "row" + std::to_string(i), 0, i, 1, i, Direction::RIGHT);
  size_t reused = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    auto* item = dynamic_cast<GameScreen::BankItemEmojiWord*>(bank.itemList[static_cast<size_t>(i)]);
    reused += first.count(&item->gameObject());
    EXPECT_FALSE(item->isFound);
    EXPECT_EQ(item->gameObject().activeSelf(), i < 4) << "four slots, the rest waiting";
    const auto& pictures = rows[static_cast<size_t>(i)];
    ASSERT_EQ(item->emojiList.size(), pictures.size());
    // The former sequences had four pictures, so a row of two has to drop two and a row of five
    // needs one more. Comparing the whole child list catches leftovers as well as a wrong order.
    EXPECT_EQ(item->emojisContainer->children(), item->emojiList);
    const float n = static_cast<float>(pictures.size());
    for (size_t k = 0; k < pictures.size(); ++k) {
      const auto* emoji = item->emojiList[k];
      EXPECT_EQ(emoji->GetComponent<Platform::SpriteRenderer>()->sprite, pictures[k]);
      // The row is centred on 0 with a spacing of 0.85: two pictures lie at -0.425 and 0.425, and
      // five run from -1.7 to 1.7.
      EXPECT_FLOAT_EQ(emoji->transform().localPosition.x, -0.425f * n + 0.425f + 0.85f * static_cast<float>(k));
      EXPECT_FLOAT_EQ(emoji->transform().localScale.x, 1.0f);
    }
  }
  // Both puzzles have six items, so every one of them must come from the first.
  EXPECT_EQ(reused, 6u);
  ASSERT_EQ(bank.backgroundContainer->childCount(), 4);
  for (auto* plate : bank.backgroundContainer->children()) EXPECT_EQ(first.count(plate), 1u);
  // The scale-in cut short by the clear does not come back to the reused pictures.
  rig.StepSeconds(0.2);
  for (auto* item : bank.itemList)
    for (auto* emoji : dynamic_cast<GameScreen::BankItemEmojiWord*>(item)->emojiList)
      EXPECT_FLOAT_EQ(emoji->transform().localScale.x, 1.0f);

  // A word puzzle leaves them put away, and they go with the bank.
  bank.Clear();
  bank.Set(CategoryItemType::WORDS, 2);
  AddWords(bank, 2);
  EXPECT_EQ(rig.scene.FindComponent<GameScreen::BankItemEmojiWord>(), nullptr);
  EXPECT_EQ(bank.backgroundContainer->childCount(), 0);
  // This reference turns null once its object is destroyed. Any object of the set will do, as the
  // second clear has put items and plates away alike.
  Platform::Ref<Platform::GameObject> parked(*first.begin());
  rig.scene.Destroy(&rig.gameScreen->gameObject());
  rig.Frame();
  EXPECT_FALSE(parked);
}

TEST(Bank, OpponentRandomPickTakesAnUnfoundWord) {
  // With one word unfound, whatever the random start, the robot's pick is that word.
  for (int start = 0; start < 4; ++start) {
    GameScreenRig rig;
    auto& bank = *rig.bank;
    bank.Set(CategoryItemType::WORDS, 4);
    AddWords(bank, 4);
    // Leaves W2 as the only unfound word, so each of the four starting points has to lead to index
    // 2.
    for (const char* w : {"W0", "W1", "W3"}) bank.OnEndSelection(w);
    Platform::ScriptedRandom random;
    random.Int(start);
    rig.UseRandom(random);
    // The index -1 together with true asks the bank to choose a word itself, using one random draw
    // as the starting point.
    EXPECT_EQ(bank.OnOpponentFoundWord(-1, true), bank.itemList[2]) << start;
    EXPECT_TRUE(bank.CheckIfAllItemsFound());
    // Nothing is left: no pick.
    random.Int(start);
    // The walk ends after one full round instead of looping forever. The draw is still used up,
    // which is why the script must be empty afterwards.
    EXPECT_EQ(bank.OnOpponentFoundWord(-1, true), nullptr);
    EXPECT_EQ(random.Remaining(), 0u);
  }
  // The walk starts at the draw and wraps: from 3 over W0 (found) to W1.
  GameScreenRig rig;
  rig.bank->Set(CategoryItemType::WORDS, 4);
  AddWords(*rig.bank, 4);
  // W3 is found and the draw is 3, so the walk moves on from index 3, wraps to 0 and returns W0,
  // which is still unfound.
  rig.bank->OnEndSelection("W3");
  Platform::ScriptedRandom random;
  random.Int(3);
  rig.UseRandom(random);
  EXPECT_EQ(rig.bank->OnOpponentFoundWord(-1, true), rig.bank->itemList[0]);
}

// With three words the valid indices are 0 to 2, so 3 tests the first value past the end. A bad
// index is reported with its value and the item count and leaves the bank unchanged.
TEST(Bank, OpponentIndexOutsideTheBankIsReportedAndIgnored) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 3);
  AddWords(bank, 3);
  // Only the robot may send -1; from the other player it is as wrong as any other.
  for (int index : {-1, -2, 3, 99}) {
    EXPECT_EQ(bank.OnOpponentFoundWord(index, false), nullptr);
    EXPECT_EQ(rig.crashes.messages.back(), "caught error - OnOpponentFoundWord invalid index - wordIndex: " +
                                               std::to_string(index) + ", itemList count: 3");
  }
  // One report for each of the four bad indices; the valid calls below must not add to it.
  EXPECT_EQ(rig.crashes.messages.size(), 4u);
  EXPECT_FALSE(bank.CheckIfAllItemsFound());
  // A valid index marks that word; the same index again finds nothing and is not an error.
  EXPECT_EQ(bank.OnOpponentFoundWord(1, false), bank.itemList[1]);
  EXPECT_EQ(bank.OnOpponentFoundWord(1, false), nullptr);
  EXPECT_EQ(rig.crashes.messages.size(), 4u);
}

TEST(Bank, HintStaysOnItsWordUntilThatWordIsFound) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 3);
  AddWords(bank, 3);
  Platform::ScriptedRandom random;
  // Two draws for three calls: the call made while a hint is active must not draw, or the last one
  // would find the script used up.
  random.Int(1).Int(1);
  rig.UseRandom(random);
  BankItem* hinted = bank.FindItemToHighlight();
  ASSERT_EQ(hinted, bank.itemList[1]);
  EXPECT_EQ(bank.FindItemToHighlight(), nullptr);  // one hint at a time, and no draw for it
  // The hint's line over the word, as the highlighter draws it.
  auto* lineObject = rig.scene.CreateObject("HighlightLine", rig.board->lines->gameObject().parent());
  auto* line = lineObject->AddComponent<GameScreen::BoardLine>();
  // Set by hand, because the test is about the bank removing the line when the hinted word is
  // found, not about drawing it.
  rig.board->lines->highlightLine = line;
  bank.OnEndSelection("W0");  // another word: the hint and its line stay
  EXPECT_EQ(bank.highlightedItem, hinted);
  EXPECT_EQ(rig.board->lines->highlightLine.Get(), line);
  bank.OnEndSelection("W1");
  EXPECT_EQ(bank.highlightedItem, nullptr);
  EXPECT_EQ(rig.board->lines->highlightLine.Get(), nullptr);
  // The reference is cleared as soon as the word is found, but the line's object is looked for
  // only after a frame, when its removal has taken effect.
  rig.Frame();
  EXPECT_EQ(rig.scene.Find("HighlightLine", true), nullptr);
  // The next hint walks on from the draw past the found word.
  EXPECT_EQ(bank.FindItemToHighlight(), bank.itemList[2]);
  EXPECT_EQ(random.Remaining(), 0u);
}

// Rows count downwards, so going from row 6 to row 2 is UP and from 2 to 6 is DOWN. A word that
// starts and ends in the same cell has no direction.
TEST(Bank, SetFromCellsDerivesEachDirection) {
  struct Case {
    int sc, sr, ec, er;
    Direction expected;
  };
  const Case cases[] = {
      {4, 6, 4, 2, Direction::UP},       {4, 2, 4, 6, Direction::DOWN},      {2, 3, 7, 3, Direction::RIGHT},
      {7, 3, 2, 3, Direction::LEFT},     {1, 5, 4, 2, Direction::UP_RIGHT},  {4, 5, 1, 2, Direction::UP_LEFT},
      {1, 2, 4, 5, Direction::DOWN_RIGHT}, {4, 2, 1, 5, Direction::DOWN_LEFT}, {3, 3, 3, 3, Direction::NONE},
  };
  std::vector<GameScreen::WordProps> props;
  for (const auto& c : cases) props.push_back({"ICE CREAM", c.sc, c.sr, c.ec, c.er});
  GameScreenRig rig;
  // Given a list of words, Set adds the items itself, so no call to add them follows.
  rig.bank->Set(CategoryItemType::WORDS, static_cast<int>(props.size()), &props);
  ASSERT_EQ(rig.bank->GetItemCount(), static_cast<int>(props.size()));
  for (size_t i = 0; i < props.size(); ++i) {
    const auto* item = Word(*rig.bank, static_cast<int>(i));
    EXPECT_EQ(item->direction, cases[i].expected) << i;
    // The spaces are taken out of the value that selections are compared with, while the actual
    // word keeps them.
    EXPECT_EQ(item->valueString, "ICECREAM");
    EXPECT_EQ(item->actualWord, "ICE CREAM");
    EXPECT_EQ(item->startCol, cases[i].sc);
    EXPECT_EQ(item->endRow, cases[i].er);
  }
}

// The first two cells of a selection are enough to recognise a word, provided the first of them is
// one of its ends.
TEST(Bank, PartialSelectionMatchesTheFirstTwoCellsFromEitherEnd) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 2);
  bank.AddWord("CAT", "CAT", 1, 1, 3, 3, Direction::DOWN_RIGHT);
  bank.AddWord("DOG", "DOG", 5, 0, 5, 2, Direction::DOWN);
  const GameScreen::ColRowList cat{{1, 1}, {2, 2}, {3, 3}};
  struct Case {
    int fc, fr, sc, sr;
    std::optional<GameScreen::ColRowList> expected;
  };
  // The result lists the cells from the word's start to its end whichever way the player goes: DOG
  // entered from (5, 2) to (5, 1) still gives (5, 0), (5, 1), (5, 2).
  const Case cases[] = {
      {1, 1, 2, 2, cat},                                   // from the start
      {3, 3, 2, 2, cat},                                   // from the end
      {2, 2, 3, 3, std::nullopt},                          // the middle is no start
      {1, 1, 2, 1, std::nullopt},                          // the wrong second cell
      {5, 2, 5, 1, GameScreen::ColRowList{{5, 0}, {5, 1}, {5, 2}}},
  };
  for (const auto& c : cases) EXPECT_EQ(bank.FindPartiallySelectedItem(c.fc, c.fr, c.sc, c.sr), c.expected);
  // A found word no longer matches.
  bank.OnEndSelection("CAT");
  EXPECT_EQ(bank.FindPartiallySelectedItem(1, 1, 2, 2), std::nullopt);
}

TEST(Bank, QueriesOverTheItems) {
  GameScreenRig rig;
  auto& bank = *rig.bank;
  bank.Set(CategoryItemType::WORDS, 4);
  EXPECT_TRUE(bank.CheckIfAllItemsFound());  // nothing to find
  EXPECT_EQ(bank.GetItemIndex("CAT"), -1);
  for (const char* w : {"CAT", "ÑANDÚ", "CAT", "OWL"}) bank.AddWord(w, w, 0, 0, 1, 0, Direction::RIGHT);
  EXPECT_EQ(bank.GetItemIndex("CAT"), 2);  // the later of the two
  // The strings come back in reverse order of adding, from the last item to the first.
  EXPECT_EQ(bank.GetItemListStrings(), (std::vector<std::string>{"OWL", "CAT", "ÑANDÚ", "CAT"}));
  EXPECT_TRUE(bank.CheckIfItemContainsString("Ñ"));
  EXPECT_FALSE(bank.CheckIfItemContainsString("Z"));
  // With the same word in the bank twice, a find marks one copy and starts from the end, so the
  // earlier CAT is left for a second find.
  bank.OnEndSelection("CAT");  // the last unfound CAT, at index 2
  EXPECT_TRUE(bank.itemList[2]->isFound);
  EXPECT_FALSE(bank.itemList[0]->isFound);
  EXPECT_EQ(bank.GetItemIndex("CAT"), 2);  // found or not
  // One of four items is found: 1 / 4 = 0.25.
  EXPECT_FLOAT_EQ(bank.GetFoundPerc(), 0.25f);
  // This CAT is the copy at index 0; together with the other two words it completes the bank.
  for (const char* w : {"CAT", "ÑANDÚ", "OWL"}) bank.OnEndSelection(w);
  EXPECT_FLOAT_EQ(bank.GetFoundPerc(), 1.0f);
  EXPECT_TRUE(bank.CheckIfAllItemsFound());
  bank.Clear();
  // The container is checked after a frame, so that the removal of the cleared items has taken
  // effect.
  rig.Frame();
  EXPECT_EQ(bank.GetItemCount(), 0);
  EXPECT_EQ(bank.itemsContainer->childCount(), 0);
}
