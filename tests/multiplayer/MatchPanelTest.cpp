// The match panel drawn in the running game: each state's texts, cards and dynamic elements,
// taps on its buttons, and the cards' sequences on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "core/Constants.h"
#include "core/GameHarness.h"
#include "core/MainManager.h"
#include "support/TestFiles.h"
#include "multiplayer/HeaderPanel.h"
#include "multiplayer/HeaderPanelPlayerCard.h"
#include "multiplayer/MatchPanel.h"
#include "multiplayer/MatchPanelButtons.h"
#include "multiplayer/MatchPanelPlayerCard.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Tests {
namespace {

using Type = Multiplayer::MultiplayerMatchPanelActionButtonType;

// Each test gets its own running game. SetUp leaves it on the match panel in the search state,
// with a known local player and opponent, and the helpers below read the panel's live objects or
// bring it to its results. The raw pointers lead into the game held by `game`, so they are valid
// only as long as that member lives.
class MatchPanelDrawn : public ::testing::Test {
 protected:
  void SetUp() override {
    main = &game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    EndTutorial(*main);
    mp = main->multiplayerScreenManager;
    panel = mp->matchPanel;
    // The real quick match screen is opened first so that the panel is set up and visible the way
    // a player gets it. The assertion on GetVisible() stops the test here if that failed, before
    // the helpers start reading the panel.
    main->ToMultiplayerQuickMatchScreen("");
    game.StepSeconds(1);
    ASSERT_TRUE(panel->GetVisible());
    // The screen's own search stops: the test drives the panel alone, past any 45-second end.
    mp->Clear();
    // These values come after mp->Clear(), so they stand whatever Clear() resets. XP at the start
    // and now are both 8, so by default the results have no gain to count; the ring test overrides
    // both.
    mp->userName = "Guest";
    mp->userXP = mp->userXPOnGameStart = 8;
    mp->opponentName = "Bob";
    mp->opponentID = "b-1";
    mp->opponentXP = 20;
    mp->opponentPlatform = "IOS";
    panel->SetVisible(true);
    // The search is entered again because the panel was drawn before the values above were set.
    // One frame then runs before a test looks at it.
    panel->OnFindingOpponent("");
    game.harness().Step();
  }

  std::string Lang(const std::string& key) { return main->assetsManager->GetLangString(key, "en"); }
  // The live objects under "DynamicElements", by name.
  std::vector<std::string> Elements() {
    // A destroyed object can stay in the child list until a later frame, so those marked for
    // destruction are left out. Names come back in child order, and the tests compare that order
    // too.
    std::vector<std::string> out;
    for (auto* o : panel->dynamicElementsHolder->children())
      if (!o->IsDestroyPending()) out.push_back(o->name);
    return out;
  }
  // Finds the action buttons by their component. Emoji buttons carry a different one,
  // MatchPanelEmojiButton, and so are not returned; tests reach those through the child list.
  std::vector<Multiplayer::MatchPanelActionButton*> Buttons() {
    std::vector<Multiplayer::MatchPanelActionButton*> out;
    for (auto* o : panel->dynamicElementsHolder->children())
      if (auto* b = o->GetComponent<Multiplayer::MatchPanelActionButton>(); b && !o->IsDestroyPending()) out.push_back(b);
    return out;
  }
  std::string Label(Multiplayer::MatchPanelActionButton* b) {
    return b->gameObject().GetComponentInChildren<Platform::Text>()->text;
  }
  // Brings the panel to its results from any state. The step after Clear() lets the old objects go
  // before new ones are made, so raw child indexes count from the new elements. Just one frame
  // runs after the results are shown, so the cards' sequences have barely begun when this returns.
  void Results(bool won, bool opponentLeft, bool userLeft) {
    panel->Clear();
    game.harness().Step();
    panel->OnShowMatchResults(won, opponentLeft, userLeft);
    game.harness().Step();
  }

  GameHarness game;
  Core::MainManager* main = nullptr;
  Multiplayer::MultiplayerScreenManager* mp = nullptr;
  Multiplayer::MatchPanel* panel = nullptr;
};

// Walks one panel through its states in the order of a match, without a fresh fixture between
// them. Each check on the element list therefore also proves that the previous state's elements
// were removed, not just that new ones were added.
TEST_F(MatchPanelDrawn, EachStateDrawsItsElementsAndCards) {
  const std::vector<std::string> none;
  // The quick match's search: "VS", one card and the busy dots, no reminder.
  EXPECT_EQ(panel->midText, "VS");
  EXPECT_EQ(panel->infoText, Lang("screen-multiplayer-finding-opponent"));
  EXPECT_EQ(Elements(), std::vector<std::string>{"BusyDots"});
  ASSERT_EQ(panel->playerCards.size(), 1u);

  // An invitation adds the reminder bubble; the local guest is "You".
  panel->OnFindingOpponent("Bob");
  game.harness().Step();
  // The sentence is put together from two translated pieces around the name passed to
  // OnFindingOpponent(), with single spaces between them.
  EXPECT_EQ(panel->infoText, Lang("screen-multiplayer-waiting-on") + " Bob " + Lang("screen-multiplayer-to-accept"));
  EXPECT_EQ(Elements(), (std::vector<std::string>{"BusyDots", "MatchPanelInviteReminder"}));
  auto* bubble = panel->dynamicElementsHolder->FindChild("MatchPanelInviteReminder/TextBubble/Text");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->GetComponent<Platform::Text>()->text, Lang("screen-multiplayer-invite-reminder"));
  ASSERT_EQ(panel->playerCards.size(), 1u);
  // The stored name is "Guest", yet the card shows the translated word for "You".
  EXPECT_EQ(panel->playerCards[0]->nameText->text, Lang("screen-multiplayer-you"));

  // The friend joins: the reminder goes, the second card comes with its platform.
  panel->OnRoomConnected();
  game.harness().Step();
  EXPECT_EQ(Elements(), std::vector<std::string>{"BusyDots"});
  ASSERT_EQ(panel->playerCards.size(), 2u);
  EXPECT_EQ(panel->playerCards[1]->nameText->text, "Bob");
  // The platform is the "IOS" given in SetUp, one of the values that have an icon.
  EXPECT_TRUE(panel->playerCards[1]->platformBadge->activeSelf());

  // Results of a played game: rematch, a new opponent, five emojis.
  Results(true, false, false);
  EXPECT_EQ(panel->titleText, Lang("screen-multiplayer-you") + " " + Lang("screen-multiplayer-won"));
  auto buttons = Buttons();
  // The order matters below: the rematch button is first and the new-opponent button second. The
  // assertion on the size guards the indexing.
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(Label(buttons[0]), Lang("screen-multiplayer-request-rematch"));
  EXPECT_EQ(buttons[0]->gameObject().GetComponent<Platform::Image>()->color, Core::Constants::COLOR_GREEN);
  EXPECT_EQ(Label(buttons[1]), Lang("screen-multiplayer-find-new-opponent"));
  EXPECT_EQ(buttons[1]->gameObject().GetComponent<Platform::Image>()->color, Core::Constants::COLOR_PURPLE);
  // Two action buttons and five emoji buttons make seven.
  EXPECT_EQ(Elements().size(), 7u);

  // The opponent asks for a rematch: accept and decline only.
  panel->OnOpponentRequestRematch();
  game.harness().Step();
  buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(Label(buttons[0]), Lang("misc-accept"));
  EXPECT_EQ(Label(buttons[1]), Lang("misc-decline"));
  EXPECT_EQ(buttons[1]->gameObject().GetComponent<Platform::Image>()->color, Core::Constants::COLOR_RED);
  EXPECT_EQ(Elements().size(), 2u) << "the emoji buttons went";

  // After a game someone left: the left text and only a new opponent.
  for (const auto& [opponentLeft, text] : {std::pair{true, "screen-multiplayer-opponent-left"},
                                           std::pair{false, "screen-multiplayer-you-left"}}) {
    SCOPED_TRACE(text);
    Results(false, opponentLeft, !opponentLeft);
    EXPECT_EQ(panel->infoText, Lang(text));
    buttons = Buttons();
    ASSERT_EQ(buttons.size(), 1u);
    // The single button is checked by its type, so this holds in any language.
    EXPECT_EQ(buttons[0]->buttonType, Type::FIND_NEW_OPPONENT);
    EXPECT_EQ(Elements().size(), 1u);
  }
}

TEST_F(MatchPanelDrawn, TapsActAtOnceAndEmojisShowOnTheirCards) {
  // An emoji arriving while only the local card shows changes nothing.
  panel->OnUserReceiveEmoji(2);
  EXPECT_EQ(panel->playerCards[0]->emojiNum, 0);

  Results(true, false, false);
  // Emoji 3 tapped at once, while the cards still animate: it shows on the local card.
  auto* emoji3 = panel->dynamicElementsHolder->children()[4];
  ASSERT_EQ(emoji3->GetComponent<Multiplayer::MatchPanelEmojiButton>()->emojiNum, 3);
  emoji3->GetComponent<Platform::Button>()->Click();
  // No frame is stepped between the click and these checks, so the emoji has to appear within the
  // click itself.
  auto& local = *panel->playerCards[0];
  EXPECT_EQ(local.emojiNum, 3);
  EXPECT_TRUE(local.emoji->activeSelf());
  // The emoji object holds children named by number. The chosen one is switched on and the others
  // must be off, or two would be drawn over each other.
  EXPECT_TRUE(local.emoji->FindChild("3")->activeSelf());
  EXPECT_FALSE(local.emoji->FindChild("1")->activeSelf());
  EXPECT_EQ(local.emoji->FindChild("3")->GetComponent<Platform::SkeletonGraphic>()->currentAnimation(), "animation");

  // Requesting a rematch removes the emoji buttons; the opponent's emojis still show.
  Buttons()[0]->gameObject().GetComponent<Platform::Button>()->Click();
  game.harness().Step();
  EXPECT_EQ(panel->infoText, Lang("screen-multiplayer-requesting-rematch"));
  EXPECT_EQ(Elements(), std::vector<std::string>{"BusyDots"});
  panel->OnUserReceiveEmoji(5);
  EXPECT_EQ(panel->playerCards[1]->emojiNum, 5);
  EXPECT_TRUE(panel->playerCards[1]->emoji->FindChild("5")->activeSelf());
}

// For each case the card is followed frame by frame through its results sequence. The expected
// angles and levels come from XPRingCountUpFor(), so this proves that the card follows that
// function, not that its numbers are right.
TEST_F(MatchPanelDrawn, TheLocalRingCountsUpFlashesAndPulsesOnALevelUp) {
  struct Case {
    const char* name;
    int startXP, endXP;
    int pulses;
  };
  // Level 2 runs from 6 to 12.
  const Case cases[] = {{"within a level", 7, 10, 0}, {"over a level-up", 10, 13, 3}, {"with nothing gained", 8, 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values must be in place before Results(), since the card is built there with its start
    // angles and start level.
    mp->userXPOnGameStart = c.startXP;
    mp->userXP = c.endXP;
    Results(true, false, false);
    // Results() clears the cards on each round, so these references are taken again every time and
    // must not be kept past it.
    auto& card = *panel->playerCards[0];
    const auto ring = Multiplayer::XPRingCountUpFor(c.startXP, c.endXP);
    auto& right = card.xpProgRight->transform();
    auto& left = card.xpProgLeft->transform();
    // The ring stands at the start, the picture hidden, the start level shown.
    EXPECT_TRUE(card.xpProg->activeSelf());
    EXPECT_FALSE(card.picImage->gameObject().activeSelf());
    EXPECT_EQ(card.xpProgLevelText->text, std::to_string(ring.startLevel));
    EXPECT_NEAR(right.localRotationZ, ring.startRightZ, 1e-3);
    EXPECT_NEAR(left.localRotationZ, ring.startLeftZ, 1e-3);

    // Through the whole sequence: the halves end at their targets, the background pulses.
    int pulses = 0;
    bool wasUp = false;
    float maxScale = 0;
    // Nine seconds of the virtual clock cover the whole sequence. Stepping one frame at a time is
    // needed to see the pulses, which a single long step would hide.
    for (double t = 0; t < 9; t += game.harness().clock().frameStep) {
      game.harness().Step();
      const float s = card.background->transform().localScale.x;
      maxScale = std::max(maxScale, s);
      const bool isUp = s > 1.09f;
      if (isUp && !wasUp) ++pulses;
      wasUp = isUp;
    }
    EXPECT_EQ(pulses, c.pulses);
    EXPECT_LE(maxScale, 1.1f + 1e-3f);
    // A ring half turns from 180 degrees when empty to 0 when full: a target of 0.25 ends at 180 -
    // 45 = 135. A half that does not move must still be at its start angle. The tolerance is half
    // a degree.
    EXPECT_NEAR(right.localRotationZ, ring.movesRight ? 180 - 180 * ring.rightTarget : ring.startRightZ, 0.5);
    EXPECT_NEAR(left.localRotationZ, ring.movesLeft ? 180 - 180 * ring.leftTarget : ring.startLeftZ, 0.5);
    // Then the level, the picture back at full size, the ring gone and the badges popped in.
    EXPECT_EQ(card.xpProgLevelText->text, std::to_string(ring.endLevel));
    EXPECT_FALSE(card.xpProg->activeSelf());
    EXPECT_TRUE(card.picImage->gameObject().activeSelf());
    EXPECT_NEAR(card.picImage->transform().localScale.x, 1, 1e-3);
    EXPECT_NEAR(card.xpBadge->transform().localScale.x, 1, 1e-3);
    EXPECT_EQ(card.levelText->text, std::to_string(ring.endLevel));
    // The card's own scale must also be back at the value it was created with, so that the
    // sequence leaves no lasting change in size.
    EXPECT_NEAR(card.transform().localScale.x, card.origLocalScale.x, 1e-3);
  }
}

// Checks the two ends of the entrance: the state right after the call, before any frame has run,
// and the state once the motion is over.
TEST_F(MatchPanelDrawn, TheEntranceSlidesTheCardInAndPopsItsBadges) {
  panel->OnFindingOpponent("");
  auto& card = *panel->playerCards[0];
  EXPECT_EQ(card.xpBadge->transform().localScale.x, 0);
  EXPECT_EQ(card.nameText->transform().localScale.x, 0);
  // The card begins further left than half the panel's width, so it comes in from beyond the edge.
  EXPECT_LT(card.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x, -0.5f * panel->panelRTWidth);
  game.StepSeconds(1.5);
  const float s = panel->contentScale;
  // Positions scale with the panel, so the resting place is the constant times contentScale,
  // negative because the local card sits on the left.
  EXPECT_NEAR(card.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x,
              -Core::Constants::MULTIPLAYER_PLAYER_CARD_POS_X * s, 0.5);
  EXPECT_NEAR(card.xpBadge->transform().localScale.x, 1, 1e-3);
  EXPECT_NEAR(card.nameText->transform().localScale.x, 1, 1e-3);
}

TEST_F(MatchPanelDrawn, TheHeaderShowsBothCardsAndVSOnlyDuringAGame) {
  auto& header = *mp->headerPanel;
  // The opponent's guest name is in Spanish while this game runs in English, so the header has to
  // recognise it as a guest name and show its own language's word.
  mp->opponentName = "Invitado";  // a guest opponent
  mp->opponentPic = "https://pics/b-1";
  mp->userPlatform = "WINDOWS";
  header.SetPlayerCards();
  ASSERT_EQ(header.playerCards.size(), 2u);
  EXPECT_TRUE(header.vsText->activeSelf());
  const auto& you = *header.playerCards[0];
  const auto& them = *header.playerCards[1];
  EXPECT_EQ(you.nameText->text, Lang("screen-multiplayer-you"));
  EXPECT_EQ(them.nameText->text, Lang("misc-guest"));
  EXPECT_EQ(them.picImage->sprite, them.defaultPicSprite) << "a guest keeps the default picture";
  EXPECT_TRUE(them.platformBadge->activeSelf());
  EXPECT_FALSE(you.platformBadge->activeSelf()) << "a platform without an icon";
  const float s = header.scale;
  // The two cards stand at equal distances on either side of the centre, and all three values grow
  // with the header's scale.
  EXPECT_NEAR(you.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x, -160 * s, 1e-3);
  EXPECT_NEAR(them.gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition.x, 160 * s, 1e-3);
  EXPECT_NEAR(them.transform().localScale.x, 0.35f * s, 1e-4);
  header.Clear();
  // The step lets the removed cards leave the child list. The count below reads that list
  // unfiltered, so it depends on this.
  game.harness().Step();
  EXPECT_TRUE(header.playerCards.empty());
  EXPECT_FALSE(header.vsText->activeSelf());
  EXPECT_EQ(header.gameObject().children().size(), 1u) << "only VSText is left";
}

// Writes a picture of each panel state in three languages for people to look at. The only thing
// asserted is that each file could be saved; what it shows is not compared with anything.
TEST_F(MatchPanelDrawn, PicturesOfEveryStateInEachLanguage) {
  mp->opponentName = "Bartholomew";
  for (const char* lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    // The language is set before the panel is cleared and drawn again, so that the texts are made
    // in it.
    main->retentionManager->SetLangCode(lang);
    // Runs the game for the given time and then saves the frame, so the seconds choose the moment
    // within an animation. State "finding" in "en" goes to
    // screens/multiplayer-panel-finding-en.png.
    const auto shot = [&](const std::string& state, double seconds) {
      game.StepSeconds(seconds);
      EXPECT_TRUE(game.harness().Screenshot(PictureFile("screens/multiplayer-panel-" + state + "-" + lang + ".png")));
    };
    panel->Clear();
    panel->OnFindingOpponent("");
    shot("finding", 1.5);
    panel->OnFindingOpponent("Bartholomew");
    shot("invited", 1.5);
    panel->OnRoomConnected();
    shot("opponent-found", 1.5);
    Results(false, false, false);
    shot("results-counting", 1.2);
    // One emoji from each side, so the picture of the results has one on both cards.
    panel->OnUserReceiveEmoji(4);
    panel->OnUserSendEmoji(1);
    shot("results", 8);
    panel->OnOpponentRequestRematch();
    shot("rematch-asked", 0.5);
    panel->OnActionButtonClicked(Type::DECLINE_REMATCH);
    shot("you-cancelled", 0.5);
    Results(true, true, false);
    shot("opponent-left", 8);
  }
}

}  // namespace
}  // namespace Tessarine::Tests
