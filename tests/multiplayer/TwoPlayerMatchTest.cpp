// Two game instances in one process play each other through the match server: drags on the real
// boards to the results, an emoji, a rematch, and a leave that the other side wins. The frame log
// and each side's screens go to the build folder's pictures/multiplayer/.
#include <gtest/gtest.h>

#include <source_location>

#include "MatchGame.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "multiplayer/HeaderPanel.h"
#include "platform/text/Text.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::ScreenState;
using Type = Multiplayer::MultiplayerMatchPanelActionButtonType;

class TwoPlayers {
 public:
  TwoPlayers()
      : rig("localhost", PictureFile("multiplayer/match-frames.jsonl")),
        // "a-player" comes first: it builds the boards.
        a(rig, {}, "a-player", 11),
        b(rig, {}, "b-player", 22) {}

  // Steps both games, letting real time pass for the network, until the condition holds.
  testing::AssertionResult StepUntil(const std::function<bool()>& condition, Where where = Where::current()) {
    return StepUntilReal([this] { StepBoth(); }, condition, where);
  }
  void StepBoth() {
    a.game().harness().Step();
    b.game().harness().Step();
  }
  void Shot(MatchGame& side, const std::string& state) {
    const std::string who = &side == &a ? "a" : "b";
    side.game().harness().Step(60);  // the labels follow the panel's values; the cards come in
    if (side.panel().GetVisible()) {
      auto* title = side.panel().gameObject().FindChild("InfoText");
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->GetComponent<Platform::Text>()->text, side.panel().infoText) << who << " " << state;
    }
    EXPECT_TRUE(side.game().harness().Screenshot(PictureFile("screens/multiplayer-" + who + "-" + state + ".png")));
  }
  // Drags across an unfound bank word on a side's own board; false when none is left.
  bool DragAWord(MatchGame& side) {
    auto& screen = side.gameScreen();
    for (auto* item : screen.bank->itemList) {
      if (item->isFound) continue;
      auto tile = [&](int col, int row) {
        return screen.board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
      };
      side.game().harness().Drag(tile(item->startCol, item->startRow), tile(item->endCol, item->endRow), 6);
      return true;
    }
    return false;
  }
  int FoundOn(MatchGame& side) {
    int n = 0;
    for (auto* item : side.gameScreen().bank->itemList) n += item->isFound ? 1 : 0;
    return n;
  }

  MatchServerRig rig;
  MatchGame a, b;
};

TEST(TwoPlayerMatch, PlayToResultsEmojiRematchAndALeave) {
  std::filesystem::create_directories(PictureFile("multiplayer"));
  std::filesystem::remove(PictureFile("multiplayer/match-frames.jsonl"));
  TwoPlayers p;
  p.a.main().ToMultiplayerQuickMatchScreen("");
  ASSERT_TRUE(p.StepUntil([&] { return p.a.Sent("create_room"); }));
  p.Shot(p.a, "finding");
  p.b.main().ToMultiplayerQuickMatchScreen("");
  ASSERT_TRUE(p.StepUntil([&] {
    return p.a.mp().matchState == MatchState::EXCHANGING && p.b.mp().matchState == MatchState::EXCHANGING;
  }));
  p.Shot(p.a, "opponent-found");
  p.Shot(p.b, "opponent-found");
  EXPECT_EQ(p.a.mp().opponentID, "b-player");
  EXPECT_EQ(p.b.mp().opponentID, "a-player");

  for (int game = 1; game <= 2; ++game) {
    SCOPED_TRACE(game);
    ASSERT_TRUE(p.StepUntil([&] {
      return p.a.mp().matchState == MatchState::IN_GAME && p.b.mp().matchState == MatchState::IN_GAME;
    }));
    // Both play the one board.
    EXPECT_EQ(p.b.mp().userGeneratedInitialGameData, nullptr);
    ASSERT_EQ(p.a.gameScreen().bank->GetItemCount(), p.b.gameScreen().bank->GetItemCount());
    p.Shot(p.a, "game-" + std::to_string(game));
    // The header shows both cards over the board: the local guest as "You".
    const auto& header = *p.a.mp().headerPanel;
    ASSERT_EQ(header.playerCardList.size(), 2u);
    EXPECT_TRUE(header.isVSTextShown);
    EXPECT_EQ(header.playerCardList[0].name, p.a.main().assetsManager->GetLangString("screen-multiplayer-you", "en"));
    EXPECT_EQ(header.playerCardList[1].id, "b-player");
    if (game == 2) break;

    // a finds two words for each of b's; every find shows on the other board.
    const int words = p.a.gameScreen().bank->GetItemCount();
    for (int turn = 0; p.FoundOn(p.a) < words; ++turn) {
      MatchGame& side = turn % 3 == 2 ? p.b : p.a;
      MatchGame& other = &side == &p.a ? p.b : p.a;
      const int before = p.FoundOn(other);
      ASSERT_TRUE(p.DragAWord(side));
      ASSERT_TRUE(p.StepUntil([&] { return p.FoundOn(other) == before + 1 || p.FoundOn(p.a) == words; }));
    }
    EXPECT_EQ(p.a.mp().countOfUserFoundWords, p.b.mp().countOfOpponentFoundWords);
    EXPECT_EQ(p.b.mp().countOfUserFoundWords, p.a.mp().countOfOpponentFoundWords);
    ASSERT_TRUE(p.StepUntil([&] {
      return p.a.main().navScreenManager->screenState == ScreenState::MULTIPLAYER &&
             p.b.main().navScreenManager->screenState == ScreenState::MULTIPLAYER;
    }));
    EXPECT_EQ(p.a.mp().countOfUserWins, 1);
    EXPECT_EQ(p.b.mp().countOfOpponentWins, 1);
    EXPECT_TRUE(p.a.mp().headerPanel->playerCardList.empty());
    EXPECT_EQ(p.a.panel().midText, "1 - 0");
    EXPECT_EQ(p.b.panel().midText, "0 - 1");
    p.Shot(p.a, "results");
    p.Shot(p.b, "results");

    p.a.panel().OnUserSendEmoji(3);
    ASSERT_TRUE(p.StepUntil([&] { return p.b.panel().playerCardList.at(1).emojiNum == 3; }));
    p.a.panel().OnActionButtonClicked(Type::REQUEST_REMATCH);
    ASSERT_TRUE(p.StepUntil([&] { return p.b.panel().dynamicElements.size() == 2; }));
    p.Shot(p.b, "rematch-asked");
    p.b.panel().OnActionButtonClicked(Type::ACCEPT_REMATCH);
  }

  // b leaves the second game; a wins it with the left text.
  p.b.mp().OnUserLeaveGame();
  ASSERT_TRUE(p.StepUntil([&] { return p.a.mp().matchState == MatchState::ENDED; }));
  EXPECT_EQ(p.a.mp().countOfUserWins, 2);
  EXPECT_EQ(p.a.panel().infoText, p.a.main().assetsManager->GetLangString("screen-multiplayer-opponent-left", "en"));
  EXPECT_EQ(p.b.panel().infoText, p.b.main().assetsManager->GetLangString("screen-multiplayer-you-left", "en"));
  p.Shot(p.a, "opponent-left");
  p.Shot(p.b, "you-left");
  EXPECT_FALSE(ReadFile(PictureFile("multiplayer/match-frames.jsonl")).empty());
}

}  // namespace
}  // namespace Tessarine::Tests
