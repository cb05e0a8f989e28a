// The word bank under a live board holds the longest words of each language's content, on
// every board size, in every mode and window shape: every word inside its slot and the screen,
// no two touching, measured from the laid-out lines. Pictures of a progression board with the
// longest words go to pictures/game/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "LivePuzzle.h"
#include "gamescreen/BankItem.h"
#include "platform/system/Json.h"
#include "platform/text/Text.h"
#include "support/TestFiles.h"
#include "support/TextExtents.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::CategoryItemType;
using Core::Constants::Direction;
using Core::Constants::GameMode;

// The widest words of a language's categories at the bank's size, widest first.
std::vector<std::string> WidestWords(Testing::Harness& h, const std::string& lang, size_t count) {
  const auto file = std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "CategoryWords" / ("category-words-" + lang + ".json");
  const auto json = Platform::ParseJson(ReadFile(file));
  EXPECT_TRUE(json && json->is_object()) << file;
  std::vector<std::pair<float, std::string>> measured;
  Platform::TextStyle style;
  style.fontSize = 80;
  if (json)
    for (const auto& [category, words] : json->items())
      for (const auto& w : words)
        if (w.is_string()) measured.emplace_back(h.engine().text().Layout(w.get<std::string>(), style).width, w);
  std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  measured.erase(std::unique(measured.begin(), measured.end(),
                             [](const auto& a, const auto& b) { return a.second == b.second; }),
                 measured.end());
  std::vector<std::string> out;
  for (size_t i = 0; i < count && i < measured.size(); ++i) out.push_back(measured[i].second);
  return out;
}

// The bank of the live puzzle emptied and filled with these words, as a puzzle's set-up adds them.
void FillBank(GameScreen::Bank& bank, const std::vector<std::string>& words, int itemCount) {
  bank.Clear();
  bank.Set(CategoryItemType::WORDS, itemCount);
  for (int i = 0; i < itemCount; ++i) {
    const std::string& w = words[static_cast<size_t>(i) % words.size()];
    bank.AddWord(w, GameScreen::WordValueString(w), 0, i, 1, i, Direction::RIGHT);
  }
}

// Every shown word inside its slot (the item's place ± half the slot's width) and the screen,
// and clear of every other.
void ExpectBankFits(LivePuzzle& puzzle, Platform::Vec2 screen) {
  auto& bank = *puzzle.bank;
  const auto* camera = Platform::Camera::main(puzzle.scene());
  ASSERT_TRUE(camera);
  std::vector<std::pair<Platform::Rect, std::string>> drawn;
  for (auto* item : bank.itemList) {
    auto* word = dynamic_cast<GameScreen::BankItemWord*>(item);
    if (!word || !word->gameObject().activeInHierarchy()) continue;
    Platform::Text* t = word->wordText;
    const Platform::Rect d = Testing::ScreenBox(*camera, t->transform(), t->DrawnRect());
    const Platform::Rect slot =
        Testing::ScreenBox(*camera, item->transform(), {-bank.slotWidth / 2, -0.5f, bank.slotWidth, 1});
    EXPECT_TRUE(Testing::Inside({d.x, slot.y, d.width, 0}, {slot.x, slot.y, slot.width, 0}))
        << word->actualWord << " passes its slot";
    EXPECT_TRUE(Testing::Inside(d, {0, 0, screen.x, screen.y})) << word->actualWord << " passes the screen's edge";
    EXPECT_GE(t->CurrentLayout().fontSize, 32) << word->actualWord << " readable";
    for (const auto& [other, name] : drawn)
      EXPECT_FALSE(Testing::Overlap(d, other, 0)) << word->actualWord << " touches " << name;
    drawn.emplace_back(d, word->actualWord);
  }
  EXPECT_FALSE(drawn.empty());
}

struct Window {
  int width, height;
};

class BankFit : public ::testing::TestWithParam<Window> {};

TEST_P(BankFit, TheLongestWordsOfEachLanguageStayInTheirSlotsOnEveryBoardAndMode) {
  const Window window = GetParam();
  LivePuzzle puzzle(window.width, window.height);
  const Platform::Vec2 screen{static_cast<float>(window.width), static_cast<float>(window.height)};
  struct Board {
    int cols, rows;
    GameMode mode;
  };
  const Board boards[] = {{5, 5, GameMode::PROGRESSION},   {7, 8, GameMode::INFINITE},     {9, 9, GameMode::INFINITY_},
                          {11, 11, GameMode::DAILY_PUZZLE}, {11, 11, GameMode::MULTIPLAYER}, {13, 14, GameMode::PROGRESSION}};
  for (const char* lang : {"en", "es", "fr"}) {
    const std::vector<std::string> widest = WidestWords(puzzle.harness(), lang, 9);
    ASSERT_EQ(widest.size(), 9u);
    for (const Board& b : boards)
      for (int itemCount : {4, 7, 12}) {  // the three slot tables: two columns, and three
        SCOPED_TRACE(std::string(lang) + " " + std::to_string(b.cols) + "x" + std::to_string(b.rows) + " mode " +
                     std::to_string(static_cast<int>(b.mode)) + ", " + std::to_string(itemCount) + " words");
        puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}}, b.mode, b.cols, b.rows);
        FillBank(*puzzle.bank, widest, itemCount);
        puzzle.harness().Step();
        ExpectBankFits(puzzle, screen);
      }
    // A progression board of the longest words, for the eye.
    puzzle.SetWordPuzzle({{"CAT", 0, 0, Direction::RIGHT}}, GameMode::PROGRESSION, 11, 11);
    FillBank(*puzzle.bank, widest, 10);
    puzzle.harness().StepSeconds(0.5);
    puzzle.harness().Screenshot(PictureFile("game/bank-longest-words-" + std::string(lang) + "-" +
                                            std::to_string(window.width) + "x" + std::to_string(window.height) + ".png"));
  }
}

// The game's own window, a phone's narrow screen and a wide desktop window.
INSTANTIATE_TEST_SUITE_P(Windows, BankFit, ::testing::Values(Window{450, 720}, Window{360, 780}, Window{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// A short word keeps the bank's own size; only a long one shrinks.
TEST(BankFitSizes, AShortWordKeepsTheBanksSizeAndALongOneShrinks) {
  LivePuzzle puzzle;
  FillBank(*puzzle.bank, {"CAT", "HUMMINGBIRD FEATHERS"}, 4);
  puzzle.harness().Step();
  auto* cat = dynamic_cast<GameScreen::BankItemWord*>(puzzle.bank->itemList[0]);
  auto* longWord = dynamic_cast<GameScreen::BankItemWord*>(puzzle.bank->itemList[1]);
  ASSERT_TRUE(cat && longWord);
  EXPECT_FLOAT_EQ(cat->wordText->CurrentLayout().fontSize, 80);
  EXPECT_LT(longWord->wordText->CurrentLayout().fontSize, 80);
  EXPECT_FALSE(longWord->wordText->CurrentLayout().cut);
}

}  // namespace
}  // namespace Tessarine::Tests
