#include <gtest/gtest.h>

#include "../../tools/tessarine-board/BoardRig.h"
#include "core/Utf8.h"
#include "gamescreen/MultiplayerGameData.h"

using namespace Tessarine;
using Core::Constants::CategoryItemType;

// Every category of the packaged content builds a full board in every language, and each bank
// item reads along the board from its start to its end.
TEST(RealContentBoard, EveryCategoryBuildsInEveryLanguage) {
  Tools::BoardRig rig(17);
  ASSERT_TRUE(rig.ok) << rig.error;
  for (const char* lang : {"en", "es", "fr"}) {
    for (const auto& key : rig.assetsManager->GetCategoryKeyArray(lang)) {
      SCOPED_TRACE(std::string(lang) + " " + key);
      const auto* def = rig.assetsManager->GetCategoryDef(key, lang);
      const bool isEmoji = def->itemType == CategoryItemType::EMOJIS;
      ASSERT_TRUE(rig.Build(lang, key, isEmoji ? 5 : 11, isEmoji ? 5 : 11, isEmoji ? 6 : 10)) << rig.error;
      if (!isEmoji) {
        EXPECT_EQ(rig.bank->GetItemCount(), 10);
      } else {
        EXPECT_GE(rig.bank->GetItemCount(), 1);
      }
      for (const auto* item : rig.bank->itemList) {
        const auto [dc, dr] = GameScreen::DirectionStep(item->direction);
        std::string read;
        for (int c = item->startCol, r = item->startRow;; c += dc, r += dr) {
          if (!read.empty()) read += rig.board->selectionDelimiter;
          read += rig.board->tileMap[static_cast<size_t>(r)][static_cast<size_t>(c)]->valueString;
          if (c == item->endCol && r == item->endRow) break;
        }
        EXPECT_EQ(read, item->valueString);
      }
      if (!isEmoji) {
        for (const auto& row : rig.board->tileMap)
          for (const auto* tile : row) ASSERT_EQ(Core::Utf8::Length(tile->valueString), 1u) << tile->valueString;
      }
      rig.Clear();
    }
  }
}

// Match boards are built in English and Spanish; every one built from any word list, over many
// seeds, is a record the other player accepts.
TEST(RealContentBoard, EveryMatchRecordBuiltIsAccepted) {
  Tools::BoardRig rig(17);
  ASSERT_TRUE(rig.ok) << rig.error;
  for (const char* lang : {"en", "es"}) {
    for (const auto& key : rig.assetsManager->GetCategoryKeyArray(lang)) {
      const auto* def = rig.assetsManager->GetCategoryDef(key, lang);
      if (def->itemType != CategoryItemType::WORDS) continue;
      const auto* words = rig.assetsManager->GetCategoryWordsArray(*def->wordsKey, lang);
      ASSERT_NE(words, nullptr) << lang << " " << key;
      for (uint64_t seed = 0; seed < 25; ++seed) {
        Platform::SeededRandom random(seed);
        const Platform::Json record = GameScreen::BuildMultiplayerGameData(def->title, *words, random);
        const auto parsed = GameScreen::ParseMultiplayerGameData(Platform::Json::parse(record.dump()));
        ASSERT_TRUE(std::holds_alternative<GameScreen::MultiplayerBoard>(parsed))
            << lang << " " << key << " seed " << seed << ": " << std::get<std::string>(parsed);
      }
    }
  }
}
