// The statistics screen: the multiplayer rings, the category grid and its colours, the cell
// size, and the share, reached through the navigation on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/GameHarness.h"
#include "core/Helper.h"
#include "gamescreen/TutorialScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/SystemServices.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "retention/RetentionManager.h"
#include "screens/MultiplayerStatIndicator.h"
#include "screens/StatsScreenCategoryButton.h"
#include "screens/StatsScreenManager.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {
namespace {

using Screens::MultiplayerStatIndicator;
using Screens::StatsScreenManager;

// The whole game is booted for each test, and the screen is reached through the same navigation
// the player uses. The tests call Enter and Leave in pairs, or take the two steps by hand when
// they need to stop in the middle of a visit.
class StatsScreen : public ::testing::Test {
 protected:
  // The order matters: the lobby has to be up before the tutorial is ended and its greetings are
  // silenced. A failed ASSERT here ends SetUp and makes gtest skip the test body, so no test runs
  // with `stats` still null.
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    // Each visit goes back to the lobby, which would greet with the first challenges over it.
    QuietLobbyEntryKeepingChallenges(*main->retentionManager);
    stats = main->statsScreenManager;
  }
  // The wait has to outlast the count-up of the rings. At 0.9 s the count to 40 is still running,
  // as the mid-count test shows, so a much shorter wait would read half-way values.
  void Enter() {
    main->ToStatsScreen();
    game.StepSeconds(2.6);
  }
  void Leave() {
    main->ToLobbyScreen();
    game.StepSeconds(0.5);
  }

  // Owns everything the two pointers below refer to. They are borrowed, null until SetUp has run,
  // and valid only as long as the game lives.
  GameHarness game;
  Core::MainManager* main = nullptr;
  StatsScreenManager* stats = nullptr;
};

// All the cases run in one game, so each visit must replace what the visit before it left in the
// rings, including turning a full ring back to empty.
TEST_F(StatsScreen, RingsShowTheRecordAndFillWhenPositive) {
  struct Case {
    int wins, losses;
    std::string shownWins, shownLosses, shownRatio;
  };
  // The ratio is wins over all matches: 3 wins and 1 loss give 3 / 4 = 75%. With no match at all
  // it is 0%, not a division by zero.
  const Case cases[] = {
      {0, 0, "0", "0", "0%"},
      {3, 1, "3", "1", "75%"},
      {53, 47, "53", "47", "53%"},  // single precision would show 52%
      {1, 0, "1", "0", "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.losses));
    // Both counts are stored before the visit, so the values read after Enter are those of this
    // case and not of the last one.
    main->retentionManager->SetWinCount(c.wins);
    main->retentionManager->SetLossCount(c.losses);
    Enter();
    // The strings are held by pointer into `c`, which outlives this array, so nothing is copied.
    const std::pair<MultiplayerStatIndicator*, const std::string*> rings[] = {
        {stats->winsIndicator, &c.shownWins}, {stats->lossesIndicator, &c.shownLosses},
        {stats->winRatioIndicator, &c.shownRatio}};
    for (const auto& [ring, shown] : rings) {
      EXPECT_EQ(ring->valueText->text, *shown);
      // An empty ring for 0, a full one otherwise.
      const float expected = (*shown)[0] == '0' ? 180.0f : 0.0f;
      // Both halves turn together: 180 degrees hides them and 0 shows them. The first character of
      // the text decides which is expected, so "0%" means an empty ring while "100%" begins with
      // '1' and means a full one. With 1 win and 0 losses only the losses ring is empty.
      EXPECT_FLOAT_EQ(ring->ringRight->transform().localRotationZ, expected);
      EXPECT_FLOAT_EQ(ring->ringLeft->transform().localRotationZ, expected);
      EXPECT_FALSE(ring->labelText->text.empty());
    }
    if (c.wins == 3) {
      EXPECT_TRUE(game.harness().Screenshot(PictureFile("stats-3-wins-1-loss.png")));
    }
    Leave();
  }
}

// Going away before the count has finished must not leave a half-way number behind.
TEST_F(StatsScreen, LeavingMidCountBringsTheRingsToTheirEnd) {
  main->retentionManager->SetWinCount(40);
  main->ToStatsScreen();
  game.StepSeconds(0.9);
  // Proves that the count is still under way. Without this check the test would also pass if the
  // count had finished before the screen was left.
  EXPECT_NE(stats->winsIndicator->valueText->text, "40");
  main->ToLobbyScreen();
  // No step lies between the navigation call and this check, so the jump to the end has to happen
  // inside the call and not on a later frame.
  EXPECT_EQ(stats->winsIndicator->valueText->text, "40");
  EXPECT_FLOAT_EQ(stats->winsIndicator->ringLeft->transform().localRotationZ, 0);
}

TEST_F(StatsScreen, TextsFitInEveryLanguage) {
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    // The code is changed first and the screen is told afterwards, so the texts it sets are those
    // of the new language. This happens before Enter, while the lobby is showing.
    main->retentionManager->SetLangCode(lang);
    stats->OnUpdateLanguage();
    Enter();
    for (const char* path : {"SafeArea/MultiplayerPanel/Title", "SafeArea/CategoriesPanel/Title",
                             "SafeArea/MultiplayerPanel/ShareButton/Label"}) {
      auto* text = stats->gameObject().FindChild(path)->GetComponent<Platform::Text>();
      auto* rt = text->gameObject().GetComponent<Platform::RectTransform>();
      EXPECT_FALSE(text->text.empty()) << path;
      // The width the text would take on its own is held against the width of its box. An exact
      // fit passes. A longer translation fails with its path and text in the message.
      EXPECT_LE(text->PreferredWidth(), rt->rect().width) << path << ": " << text->text;
    }
    EXPECT_TRUE(game.harness().Screenshot(PictureFile(std::string("stats-") + lang + ".png")));
    Leave();
  }
}

// The result is cut, not rounded: 2 of 3 is 66.7 and gives 66. No matches give 0. 29 of 100 is a
// trap for floating point, since 0.29 * 100 comes out just under 29 in double precision and would
// be cut to 28. With 2,000,000,000 wins, 100 times the wins no longer fits in 32 bits, yet the
// answer must still be 99.
TEST(WinRatio, WholePercentRoundedDown) {
  struct Case {
    int wins, losses, ratio;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{0, 5, 0}, Case{1, 2, 33}, Case{2, 1, 66}, Case{53, 47, 53},
                        Case{29, 71, 29}, Case{2000000000, 1, 99}}) {
    EXPECT_EQ(MultiplayerStatIndicator::WinRatio(c.wins, c.losses), c.ratio) << c.wins << "/" << c.losses;
  }
}

TEST_F(StatsScreen, GridHoldsReleasedCategoriesInTheColourCycle) {
  // One category is still to come out.
  main->assetsManager->categoryReleaseScheduleDict.Set("countries", Content::ReleaseDate{2999, 1, 1, 32503680000});
  // The release date has to be changed before this first visit, because the cells are built once
  // and later visits keep them.
  Enter();
  const auto& keys = main->assetsManager->GetCategoryKeyArray(main->retentionManager->GetLangCode());
  // One cell for each key of the current language, less the single category held back above.
  ASSERT_EQ(stats->categoryButtonList.size(), keys.size() - 1);
  std::vector<std::string> cellKeys;
  for (auto* cell : stats->categoryButtonList) cellKeys.push_back(cell->categoryDef->key);
  EXPECT_EQ(std::find(cellKeys.begin(), cellKeys.end(), "countries"), cellKeys.end());
  EXPECT_EQ(stats->categoryButtonList[0]->bgKey, "red");
  EXPECT_EQ(stats->categoryButtonList[1]->bgKey, "purple");  // the hidden one takes no colour
  // The colour of cell 0 comes back at cell 5, so the cycle has started over.
  EXPECT_EQ(stats->categoryButtonList[5]->bgKey, "red");
  // If "social" were absent, the index would equal the number of keys and the ASSERT below would
  // fail before any cell is read. It also makes sure that there is a neighbour after "social" to
  // check.
  const auto social = std::find(cellKeys.begin(), cellKeys.end(), "social") - cellKeys.begin();
  ASSERT_LT(static_cast<size_t>(social + 1), cellKeys.size());
  const auto& cycle = Core::Constants::LOBBY_NORMAL_BG_KEY_ARRAY;
  // This category has a colour of its own in place of the one the cycle would give at its index.
  EXPECT_EQ(stats->categoryButtonList[social]->bgKey, "fbblue");
  // "social" still moves the cycle on.
  EXPECT_EQ(stats->categoryButtonList[social + 1]->bgKey, cycle[(social + 1) % cycle.size()]);
  // Titles in upper case, accents kept.
  auto* title = stats->categoryButtonList[0]->gameObject().FindChild("Title")->GetComponent<Platform::Text>();
  EXPECT_EQ(title->text, Platform::Utf8::ToUpperInvariant(stats->categoryButtonList[0]->categoryDef->title));

  // Built once: a later visit keeps the cells.
  auto* first = stats->categoryButtonList[0];
  Leave();
  Enter();
  // The same pointer, not just an equal cell, shows that the second visit built nothing new.
  EXPECT_EQ(stats->categoryButtonList[0], first);
  // A language change empties the list within the call, with no step needed.
  stats->OnUpdateLanguage();
  EXPECT_TRUE(stats->categoryButtonList.empty());
}

// The expected sizes follow from four cells in a row: the two margins of 60 and three gaps of 40
// take 240 units, and the rest is shared by four. Width 1000 gives 760 / 4 = 190 and 1400 gives
// 1160 / 4 = 290. The size stops at 328, which 1552 reaches exactly; 1600 would give 340 and is
// held at 328.
TEST(StatsGrid, CellSizeForTheWidth) {
  struct Case {
    float width, cell;
  };
  // 60-unit margins and 40-unit spacing.
  for (const Case& c : {Case{1600, 328}, Case{1000, 190}, Case{1552, 328}, Case{1400, 290}}) {
    EXPECT_FLOAT_EQ(StatsScreenManager::CellSize(c.width, 60, 60, 40), c.cell) << c.width;
  }
  // The margin times the scale, rounded to a whole unit: 5 * 0.5 = 2.5 goes down to 2, while 7 *
  // 0.5 = 3.5 goes up to 4. The last line scales 60 by a cell of 190 against the full 328, and
  // 34.76 becomes 35.
  EXPECT_FLOAT_EQ(StatsScreenManager::ScaledMargin(5, 0.5f), 2);  // halves to even
  EXPECT_FLOAT_EQ(StatsScreenManager::ScaledMargin(7, 0.5f), 4);
  EXPECT_FLOAT_EQ(StatsScreenManager::ScaledMargin(60, 190.0f / 328), 35);
}

TEST_F(StatsScreen, ShareCarriesTheInvitationAndTheStoreAddress) {
  Enter();
  auto& sheet = game.harness().shares();
  const std::string lang = main->retentionManager->GetLangCode();
  const std::string invitation = main->assetsManager->GetLangString("misc-come-play-zqv", lang);
  const std::string address = Core::Helper::GetAppStoreURL(*game.engine().scene().Service<Platform::Application>(),
                                                           *game.engine().scene().Service<Platform::Settings>());
  struct Case {
    std::string inviteID, message;
  };
  // An ID that is empty or only spaces counts as none, and the general invitation is sent with the
  // address. A real ID is shown in groups of three digits, so 123456789 reads 123-456-789.
  const Case cases[] = {
      {"", invitation + " " + address},
      {"  ", invitation + " " + address},
      {"123456789", "My Tessarine multiplayer ID is 123-456-789. Challenge me to a match!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inviteID);
    // The ID changes while the screen stays open, so the message has to be put together at the tap
    // and not on entering.
    main->multiplayerScreenManager->userInviteID = c.inviteID;
    // Emptied before each tap, so the count of 1 below speaks for this tap alone.
    sheet.requests.clear();
    ASSERT_TRUE(game.harness().Tap("CanvasUI/StatsScreen/SafeArea/MultiplayerPanel/ShareButton"));
    ASSERT_EQ(sheet.requests.size(), 1u);
    EXPECT_EQ(sheet.requests[0].text, c.message);
    // Subject and address are the same in every case. Only the text depends on the ID.
    EXPECT_EQ(sheet.requests[0].subject, invitation);
    EXPECT_EQ(sheet.requests[0].url, address);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
