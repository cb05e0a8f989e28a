// The friends page, played through the real scene against the loopback services: the note of a
// player without opponents, the one request for what the caches lack, the pictures one at a
// time, the rows after a clear, the scroll height and the play button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/PlayerBadge.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "retention/RetentionManager.h"
#include "multiplayer/FriendsGame.h"

namespace Tessarine::Tests {
namespace {

using Platform::Json;

float AnchoredY(const Platform::GameObject& o) { return o.GetComponent<Platform::RectTransform>()->anchoredPosition.y; }

Platform::GameObject& ListHolder(FriendsGame& g) {
  return *g.harness().scene().FindPath(std::string(FRIENDS_PANEL) + "/Layout/Opponents/Mask/Scroll/Content/Elements");
}

TEST(FriendsPanel, NoOpponentsShowsTheNoteFiveHundredDownAndAsksNothing) {
  FriendsGame g;
  g.OpenFriendsPanel();
  g.Settle();
  const auto& listed = ListHolder(g).children();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]->name, "FriendsPanelNote");
  EXPECT_FLOAT_EQ(AnchoredY(*listed[0]), -500);
  EXPECT_EQ(FriendsGame::TextOf(listed[0], "Text"), "No recent opponents yet.");
  EXPECT_EQ(FriendsGame::TextOf(g.harness().scene().FindPath(FRIENDS_PANEL), "Layout/Invite/Elements/IDText"), "OWN-ID0-001");
  EXPECT_TRUE(g.RequestsTo("/getUserOppsDetails").empty());
  EXPECT_TRUE(g.panel().opponentTabDict.empty());
}

// a: statistics cached, picture not; b: nothing cached, a picture; c: nothing cached, no
// picture worth fetching, a name with markup, no "xp" in the reply; d: missing from the reply.
TEST(FriendsPanel, MissingDetailsAreAskedOnceInOrderAndPicturesOneAtATime) {
  FriendsGame g(Opponents{Opponent("a", "Ann", true), Opponent("b", "Bo", true), Opponent("c", "<color=red>Cy</color>", false),
                 Opponent("d", "Di", true)});
  const std::string origin = g.server().origin();
  g.assets().SetPlayerStats("a", 4, 2, 0);
  g.server().SetKnob("/getUserOppsDetails",
                     {.body = Json{{"b", {{"wins", 3}, {"losses", 1}, {"xp", 250}, {"picURL", origin + "/pics/b.png"}}},
                                   {"c", {{"wins", 2}, {"losses", 5}, {"picURL", origin + "/pics/c.png"}}},
                                   {"a", {{"wins", 9}, {"losses", 9}, {"xp", 9}, {"picURL", " "}}}}
                                 .dump()});
  g.server().SetPicture("/pics/b.png", PictureBytes());
  g.server().SetPicture("/pics/c.png", PictureBytes());
  g.server().SetPicture("/graph/a/picture", PictureBytes());
  g.server().SetKnob("/pics/b.png", {.hold = true});
  g.game().main().ToMultiplayerPlayFriendsScreen();
  ASSERT_TRUE(g.Until([&] { return g.Row("d") != nullptr; }));

  // Rows at once, in the list's order, with what the caches had.
  EXPECT_EQ(g.RowText("a", "WinLossText"), "4 - 2");
  EXPECT_EQ(g.RowText("b", "WinLossText"), ". . .");
  EXPECT_EQ(g.Badge("b"), nullptr);
  ASSERT_TRUE(g.Until([&] { return g.server().heldCount() == 1; }));
  EXPECT_EQ(g.OppsDetailsAsked(), std::vector<std::string>{"b,c,d,a"});
  // One picture at a time: a's waits for b's.
  EXPECT_EQ(g.PicturesAsked(), std::vector<std::string>{"/pics/b.png"});
  g.server().Release();
  ASSERT_TRUE(g.Until([&] { return g.PicturesAsked().size() == 2; }));
  g.Settle();
  EXPECT_EQ(g.PicturesAsked(), (std::vector<std::string>{"/pics/b.png", "/graph/a/picture"}));
  EXPECT_EQ(g.OppsDetailsAsked().size(), 1u);

  EXPECT_EQ(g.RowText("b", "WinLossText"), "3 - 1");
  EXPECT_EQ(g.RowText("c", "WinLossText"), "2 - 5");
  EXPECT_EQ(g.RowText("d", "WinLossText"), ". . .");
  EXPECT_EQ(g.Badge("d"), nullptr);
  // The reply's figures replace a's cached ones for the next showing, and a's row shows them now.
  EXPECT_EQ(g.RowText("a", "WinLossText"), "9 - 9");
  ASSERT_NE(g.Badge("b"), nullptr);
  EXPECT_EQ(FriendsGame::TextOf(g.Badge("b"), "LevelText"), std::to_string(Multiplayer::XPBadgeFor(250).level));
  EXPECT_NE(g.Row("b")->badges->picImage->sprite, g.Row("b")->badges->defaultPicSprite);
  EXPECT_EQ(g.Row("c")->badges->picImage->sprite, g.Row("c")->badges->defaultPicSprite);
  // No "xp": level 1 with a full ring.
  ASSERT_NE(g.Badge("c"), nullptr);
  EXPECT_EQ(FriendsGame::TextOf(g.Badge("c"), "LevelText"), "1");
  EXPECT_FLOAT_EQ(g.Row("c")->badges->ringRight->transform().localRotationZ, 0);
  EXPECT_FLOAT_EQ(g.Row("c")->badges->ringLeft->transform().localRotationZ, 0);
  // Names show as typed.
  auto* name = g.Row("c")->gameObject().FindChild("NameText")->GetComponent<Platform::Text>();
  EXPECT_EQ(name->text, "<color=red>Cy</color>");
  EXPECT_FALSE(name->richText);
  EXPECT_NE(g.assets().GetPlayerPicTexture("b"), nullptr);
  EXPECT_EQ(g.assets().GetPlayerPicTexture("c"), nullptr);
  // d's figures never came: its row still waits with ". . .".
  g.Picture("screens/multiplayer-friends-stats-pending-en");
}

TEST(FriendsPanel, EverythingCachedFillsAtOnceWithoutARequest) {
  FriendsGame g(Opponents{Opponent("a", "Ann", true), Opponent("b", "Bo", false)});
  g.assets().SetPlayerStats("a", 1, 0, 40);
  g.assets().SetPlayerStats("b", 0, 3, -1);
  const Platform::TexturePtr red = g.Texture(220, 40, 40);
  g.assets().SetPlayerPicTexture("a", red);
  g.game().main().ToMultiplayerPlayFriendsScreen();
  ASSERT_TRUE(g.Until([&] { return g.Row("a") != nullptr; }));
  EXPECT_EQ(g.RowText("a", "WinLossText"), "1 - 0");
  EXPECT_EQ(g.RowText("b", "WinLossText"), "0 - 3");
  EXPECT_NE(g.Badge("a"), nullptr);
  // A negative xp keeps the badge hidden.
  EXPECT_EQ(g.Badge("b"), nullptr);
  EXPECT_EQ(g.Row("a")->badges->picImage->sprite->texture, red);
  g.Settle();
  EXPECT_TRUE(g.RequestsTo("/getUserOppsDetails").empty());
  EXPECT_TRUE(g.PicturesAsked().empty());
}

TEST(FriendsPanel, RepliesAfterAClearFillOnlyTheCaches) {
  FriendsGame g(Opponents{Opponent("a", "Ann", true)});
  g.server().SetKnob("/getUserOppsDetails", {.body = Json{{"a", {{"wins", 5}, {"losses", 6}, {"xp", 7}}}}.dump(), .hold = true});
  g.OpenFriendsPanel();
  ASSERT_TRUE(g.Until([&] { return g.server().heldCount() == 1; }));
  auto* row = g.Row("a");
  ASSERT_NE(row, nullptr);
  g.panel().Clear();
  g.harness().Step();
  EXPECT_TRUE(g.panel().opponentTabDict.empty());
  EXPECT_TRUE(ListHolder(g).children().empty());
  g.server().Release();
  int wins = 0, losses = 0, xp = 0;
  ASSERT_TRUE(g.Until([&] { return g.assets().GetPlayerStats("a", wins, losses, xp); }));
  EXPECT_EQ((std::vector<int>{wins, losses, xp}), (std::vector<int>{5, 6, 7}));
  g.Settle();
  EXPECT_TRUE(ListHolder(g).children().empty());
  // No picture: the reply had no address for a and the rows are gone... but the cache decides
  // the next showing, which needs no statistics request.
  g.server().ClearRequests();
  g.server().ClearKnobs();
  g.panel().Set();
  EXPECT_EQ(g.RowText("a", "WinLossText"), "5 - 6");
  g.Settle();
  EXPECT_EQ(g.OppsDetailsAsked(), std::vector<std::string>{"a"});  // for its picture alone
}

TEST(FriendsPanel, AShortListDoesNotScrollAndALongOneDoes) {
  for (int count : {1, 10}) {
    std::vector<Json> opponents;
    for (int i = 0; i < count; ++i) opponents.push_back(Opponent("p" + std::to_string(i), "P" + std::to_string(i), false));
    FriendsGame g(opponents);
    for (const Json& o : opponents) g.assets().SetPlayerStats(o["id"], 1, 1, 1);
    g.OpenFriendsPanel();
    auto* scroll = g.harness().scene().FindPath(std::string(FRIENDS_PANEL) + "/Layout/Opponents/Mask/Scroll");
    const float view = scroll->GetComponent<Platform::RectTransform>()->rect().height;
    const float content = scroll->FindChild("Content")->GetComponent<Platform::RectTransform>()->rect().height;
    if (count == 1) {
      EXPECT_FLOAT_EQ(content, view);
    } else {
      EXPECT_GT(content, view);
      g.Picture("screens/multiplayer-friends-long-en");
    }
  }
}

TEST(FriendsPanel, PlayInvitesThatOpponentAndEmptiesThePage) {
  FriendsGame g(Opponents{Opponent("a", "Ann", false), Opponent("b", "Bo", false)});
  g.OpenFriendsPanel();
  g.harness().Tap(g.harness().CentreOf(*g.Row("b")->gameObject().FindChild("PlayButton")));
  EXPECT_FALSE(g.panel().GetVisible());
  EXPECT_TRUE(g.panel().opponentTabDict.empty());
  EXPECT_EQ(g.mp().opponentID, "b");
  EXPECT_EQ(g.mp().opponentName, "Bo");
}

TEST(FriendsPanel, PicturesInEachLanguage) {
  for (const char* lang : {"en", "es", "fr"}) {
    FriendsGame g(Opponents{Opponent("a", "Ann", true), Opponent("b", "Bo", false)}, lang);
    g.assets().SetPlayerStats("a", 12, 3, 900);
    g.assets().SetPlayerStats("b", 0, 0, 0);
    g.assets().SetPlayerPicTexture("a", g.Texture(60, 160, 220));
    g.OpenFriendsPanel();
    g.Picture(std::string("screens/multiplayer-friends-rows-") + lang);
    g.game().main().retentionManager->ClearRecentOpponentsArray();
    g.panel().Clear();
    g.panel().Set();
    g.Picture(std::string("screens/multiplayer-friends-empty-") + lang);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
