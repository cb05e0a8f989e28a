/*
 * Shows the stages around a game: search, opponent found, results and rematch. The screen calls an
 * operation for each step, which sets the text strings and rebuilds cards or dynamic elements, and
 * Update copies the strings to the labels. Button taps travel the other way, through
 * OnActionButtonClicked and OnUserSendEmoji into the screen. Init must run first with a real
 * screen, because it measures the panel and the positions used later are fractions of that size.
 * playerCardList and dynamicElements record as values what playerCards and the holder's children
 * draw, so both sides have to be changed together.
 */
#include "multiplayer/MatchPanel.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/BusyDots.h"
#include "multiplayer/MatchPanelButtons.h"
#include "multiplayer/MatchPanelPlayerCard.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Multiplayer {

using ButtonType = MultiplayerMatchPanelActionButtonType;

// Each button type has its own label key; accepting and requesting a rematch share green. The
// final return covers a number outside the enum with an empty key.
ActionButtonLook ActionButtonLookFor(ButtonType type) {
  switch (type) {
    case ButtonType::ACCEPT_REMATCH: return {"misc-accept", Core::Constants::COLOR_GREEN};
    case ButtonType::DECLINE_REMATCH: return {"misc-decline", Core::Constants::COLOR_RED};
    case ButtonType::FIND_NEW_OPPONENT: return {"screen-multiplayer-find-new-opponent", Core::Constants::COLOR_PURPLE};
    case ButtonType::REQUEST_REMATCH: return {"screen-multiplayer-request-rematch", Core::Constants::COLOR_GREEN};
  }
  return {"", Core::Constants::COLOR_GREEN};
}

namespace {

using Core::Constants::MULTIPLAYER_PLAYER_CARD_HALF_WIDTH;
using Core::Constants::MULTIPLAYER_PLAYER_CARD_POS_X;
using Core::Constants::TWEEN_ID_MULT_MATCH_PANEL_BUSY_DOTS;
using Core::Constants::TWEEN_ID_MULT_MATCH_PANEL_EMOJI_BUTTONS;

constexpr float CONTENT_WIDTH = 1600, CONTENT_HEIGHT = 2240;
constexpr float BUSY_DOTS_SPACING = 135;
// One x per emoji button, before scaling; CreateEmojiButtons reads entries 0 to 4, so the count
// here must match its loop.
constexpr float EMOJI_X[] = {-600, -300, 0, 300, 600};
constexpr float EMOJI_BOB = 40, EMOJI_BOB_SECONDS = 0.8f;

}  // namespace

void MatchPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  Core::MainManager* main = screen ? screen->mainManager : nullptr;
  if (auto* rt = gameObject().GetComponent<Platform::RectTransform>()) {
    // Right under the header, down to the bottom of the safe area.
    const float header = main && main->navScreenManager ? main->navScreenManager->headerScaledRectHeight : 0;
    rt->SetAnchoredPosition({0, -header});
    rt->SetSizeDelta({0, -header});
    // Measured only now, after the resize above, because the scale and the vertical positions are
    // derived from this size.
    panelRTWidth = rt->size().x;
    panelRTHeight = rt->size().y;
  }
  // The tighter direction decides and the page is never enlarged: a panel of 1200 by 2240 gives
  // min(0.75, 1) = 0.75, one of 3200 by 4480 gives 2, cut to 1.
  contentScale = std::clamp(std::min(panelRTWidth / CONTENT_WIDTH, panelRTHeight / CONTENT_HEIGHT), 0.0f, 1.0f);
  contentScaleVector = {contentScale, contentScale, 1};
  // Heights are fractions of the panel's, measured downwards: in a panel 2000 high the texts sit
  // at -160, -480 and -920.
  const std::pair<const char*, float> texts[] = {{"TitleText", -0.08f}, {"MidText", -0.24f}, {"InfoText", -0.46f}};
  for (const auto& [name, y] : texts) {
    auto* o = gameObject().FindChild(name);
    if (!o) continue;
    if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({0, y * panelRTHeight});
    o->transform().localScale = contentScaleVector;
  }
  // The holder has to be known before Clear, which empties it.
  dynamicElementsHolder = gameObject().FindChild("DynamicElements");
  Clear();
  SetVisible(false);
}

// The operations only assign the strings, so a changed text reaches its label at the next Update,
// and a label written directly would be overwritten.
void MatchPanel::Update() {
  const auto show = [this](const char* name, const std::string& text) {
    if (auto* o = gameObject().FindChild(name))
      if (auto* label = o->GetComponent<Platform::Text>()) {
        // The texts carry the other player's name, shown as typed: no colour markup.
        label->richText = false;
        label->text = text;
      }
  };
  show("TitleText", titleText);
  show("MidText", midText);
  show("InfoText", infoText);
}

void MatchPanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

bool MatchPanel::GetVisible() const { return gameObject().activeSelf(); }

void MatchPanel::Clear() {
  ClearDynamicElements();
  ClearPlayerCards();
  titleText.clear();
  midText.clear();
  infoText.clear();
}

std::string MatchPanel::Lang(const std::string& key) const {
  Core::MainManager* main = multiplayerScreenManager ? multiplayerScreenManager->mainManager : nullptr;
  if (!main || !main->assetsManager || !main->retentionManager) return key;
  return main->assetsManager->GetLangString(key, main->retentionManager->GetLangCode());
}

// A guest's own card reads as the "you" string, while OpponentCardName shows an opponent guest as
// the "guest" string, so two guests can be told apart.
std::string MatchPanel::LocalCardName() const {
  const std::string& name = multiplayerScreenManager->userName;
  return IsGuestName(name) ? Lang("screen-multiplayer-you") : name;
}

std::string MatchPanel::OpponentCardName() const {
  const std::string& name = multiplayerScreenManager->opponentName;
  return IsGuestName(name) ? Lang("misc-guest") : name;
}

// The height of MidText as placed in Init, so that the cards line up with the score or "VS";
// change the two fractions together.
float MatchPanel::MidY() const { return -0.24f * panelRTHeight; }

// Instantiates a template and gives it its place and the page's scale. A null parent, a missing
// engine or a failed template gives null and a log entry, so callers have to check the result.
Platform::GameObject* MatchPanel::Build(const char* address, Platform::GameObject* parent, float x, float y) {
  auto* engine = scene().Service<Platform::Engine>();
  std::string error;
  Platform::GameObject* o = engine && parent ? engine->sceneBuilder().Instantiate(address, parent, error) : nullptr;
  if (!o) {
    Platform::Log::Error("match panel: " + error);
    return nullptr;
  }
  if (auto* rt = o->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition({x, y});
  o->transform().localScale = contentScaleVector;
  return o;
}

void MatchPanel::ClearDynamicElements() {
  // The tweens are stopped before the objects they move are destroyed; those of the emoji buttons
  // loop without end and would otherwise still have a target that is gone.
  if (auto* tweens = scene().Service<Platform::TweenManager>()) {
    tweens->Kill(TWEEN_ID_MULT_MATCH_PANEL_BUSY_DOTS);
    tweens->Kill(TWEEN_ID_MULT_MATCH_PANEL_EMOJI_BUTTONS);
  }
  if (dynamicElementsHolder) {
    // A copy is walked, since destroying a child may change the holder's own list during the loop.
    const std::vector<Platform::GameObject*> children(dynamicElementsHolder->children().begin(),
                                                      dynamicElementsHolder->children().end());
    for (Platform::GameObject* child : children) scene().Destroy(child);
  }
  dynamicElements.clear();
}

void MatchPanel::ClearPlayerCards() {
  for (MatchPanelPlayerCard* card : playerCards) {
    // A card gone in the middle of its count-up takes the counter's sound with it.
    if (card->xpProg && card->xpProg->activeSelf() && card->audioManager) card->audioManager->StopXPCounter();
    scene().Destroy(&card->gameObject());
  }
  playerCards.clear();
  playerCardList.clear();
}

// A card that can't be built isn't added, so playerCards may be shorter than playerCardList; index
// it only after checking its size.
MatchPanelPlayerCard* MatchPanel::CreatePlayerCard(float x, float y) {
  Platform::GameObject* o = Build(CARD_TEMPLATE, &gameObject(), x, y);
  auto* card = o ? o->GetComponent<MatchPanelPlayerCard>() : nullptr;
  if (!card) return nullptr;
  card->Init(this);
  playerCards.push_back(card);
  return card;
}

void MatchPanel::CreateBusyDots(float y) {
  // The kind is noted before anything is built, so the list also names an element whose objects
  // couldn't be made.
  dynamicElements.push_back("busy-dots");
  // The dots sit in a holder of their own at no extra scale.
  Platform::GameObject* holder = scene().CreateObject("BusyDots", dynamicElementsHolder);
  if (!holder) return;
  holder->AddComponent<Platform::RectTransform>()->SetAnchoredPosition({0, y});
  DialogsScreen::StartBusyDots(*holder, BUSY_DOT_TEMPLATE, TWEEN_ID_MULT_MATCH_PANEL_BUSY_DOTS, BUSY_DOTS_SPACING);
}

void MatchPanel::CreateInviteReminder(float x, float y) {
  dynamicElements.push_back("reminder");
  Platform::GameObject* o = Build(REMINDER_TEMPLATE, dynamicElementsHolder, x, y);
  if (auto* text = o ? o->FindChild("TextBubble/Text") : nullptr)
    if (auto* label = text->GetComponent<Platform::Text>()) label->text = Lang("screen-multiplayer-invite-reminder");
}

void MatchPanel::CreateActionButton(float y, ButtonType type) {
  dynamicElements.push_back("button:" + std::to_string(static_cast<int>(type)));
  Platform::GameObject* o = Build(ACTION_BUTTON_TEMPLATE, dynamicElementsHolder, 0, y);
  if (auto* button = o ? o->GetComponent<MatchPanelActionButton>() : nullptr) button->Init(this, type);
}

void MatchPanel::CreateEmojiButtons() {
  const float s = contentScale;
  const float a = -0.74f * panelRTHeight;
  for (int n = 1; n <= 5; ++n) {
    dynamicElements.push_back("emoji:" + std::to_string(n));
    // Buttons 1, 3 and 5 sit low and move up first; 2 and 4 sit high and move down first.
    const bool isOdd = n % 2 == 1;
    // At height 2000 and scale 0.5, a is -1480 and the bob 20: odd buttons start at -1500 and rise
    // to -1480, even ones start at -1480 and sink to -1500. Both move within the same band, in
    // opposite phase.
    const float y = isOdd ? a - EMOJI_BOB * s : a;
    Platform::GameObject* o = Build(EMOJI_BUTTON_TEMPLATE, dynamicElementsHolder, EMOJI_X[n - 1] * s, y);
    auto* button = o ? o->GetComponent<MatchPanelEmojiButton>() : nullptr;
    if (!button) continue;
    button->Init(this, n);
    if (auto* rt = o->GetComponent<Platform::RectTransform>())
      Platform::AnchorPosY(*rt, isOdd ? y + EMOJI_BOB * s : y - EMOJI_BOB * s, EMOJI_BOB_SECONDS)
          .SetEase(Platform::Ease::Linear)
          .SetLoops(-1, Platform::LoopType::Yoyo)
          .SetId(TWEEN_ID_MULT_MATCH_PANEL_EMOJI_BUTTONS);
  }
}

// This adds to what the holder already has, so callers that replace a stage clear first; clearing
// afterwards would remove this button too.
void MatchPanel::CreateMatchCancelledElements(const std::string& infoString) {
  infoText = infoString;
  CreateActionButton(-0.56f * panelRTHeight, ButtonType::FIND_NEW_OPPONENT);
}

void MatchPanel::OnFindingOpponent(const std::string& opponentName) {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  midText = "VS";
  // An empty name gives the plain searching text; with a name the text says who is being waited
  // on, and the reminder is added further down.
  infoText = opponentName.empty() ? Lang("screen-multiplayer-finding-opponent")
                                  : Lang("screen-multiplayer-waiting-on") + " " + opponentName + " " +
                                        Lang("screen-multiplayer-to-accept");
  const float s = contentScale;
  ClearPlayerCards();
  playerCardList.push_back(MatchPanelCard{m.userID, LocalCardName(), m.userPic, m.userXP, m.userXP, m.userPlatform});
  // The card is created just outside the left edge, and its resting x goes to SetAsGameStart. At
  // width 1600 and scale 1 the edge is at -800, and the card's centre lies half a card further
  // left.
  if (auto* card = CreatePlayerCard(-0.5f * panelRTWidth - MULTIPLAYER_PLAYER_CARD_HALF_WIDTH * s, MidY()))
    card->SetAsGameStart(m.userID, playerCardList[0].name, m.userPic, m.userXP, m.userPlatform,
                         -MULTIPLAYER_PLAYER_CARD_POS_X * s);
  ClearDynamicElements();
  CreateBusyDots(-0.55f * panelRTHeight);
  if (!opponentName.empty()) CreateInviteReminder(-0.05f * panelRTWidth, -0.68f * panelRTHeight);
}

void MatchPanel::OnRoomConnected() {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  infoText = Lang("screen-multiplayer-opponent-found");
  const float s = contentScale;
  // Only the local player's card stays from the search.
  while (playerCards.size() > 1) {
    scene().Destroy(&playerCards.back()->gameObject());
    playerCards.pop_back();
  }
  // The values are cut back like the drawn cards, so calling this again replaces the opponent
  // instead of adding a third entry.
  if (playerCardList.size() > 1) playerCardList.resize(1);
  playerCardList.push_back(
      MatchPanelCard{m.opponentID, OpponentCardName(), m.opponentPic, m.opponentXP, m.opponentXP, m.opponentPlatform});
  if (auto* card = CreatePlayerCard(0.5f * panelRTWidth + MULTIPLAYER_PLAYER_CARD_HALF_WIDTH * s, MidY()))
    card->SetAsGameStart(m.opponentID, playerCardList.back().name, m.opponentPic, m.opponentXP, m.opponentPlatform,
                         MULTIPLAYER_PLAYER_CARD_POS_X * s);
  ClearDynamicElements();
  CreateBusyDots(-0.55f * panelRTHeight);
}

void MatchPanel::OnOpponentNeverRespondToMatchInvite() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-never-responded"));
}

void MatchPanel::OnOpponentDeclineMatchInvite() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-not-available"));
}

// Rebuilds both cards in their final places. The local player's card gets the XP from the game's
// start and the present one, for instance 120 and 150, while the opponent's gets a single value.
// If someone left, the only button added is the one for finding a new opponent. The opponent's
// leaving is tested first, so it decides the text when both flags are set.
void MatchPanel::OnShowMatchResults(bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom) {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  titleText = LocalCardName() + " " + Lang(isUserWon ? "screen-multiplayer-won" : "screen-multiplayer-lost");
  midText = std::to_string(m.countOfUserWins) + " - " + std::to_string(m.countOfOpponentWins);
  const float s = contentScale;
  ClearPlayerCards();
  playerCardList = {
      MatchPanelCard{m.userID, LocalCardName(), m.userPic, m.userXP, m.userXPOnGameStart, m.userPlatform},
      MatchPanelCard{m.opponentID, OpponentCardName(), m.opponentPic, m.opponentXP, m.opponentXP, m.opponentPlatform}};
  if (auto* card = CreatePlayerCard(-MULTIPLAYER_PLAYER_CARD_POS_X * s, MidY()))
    card->SetAsUserGameEnd(m.userID, playerCardList[0].name, m.userPic, m.userXPOnGameStart, m.userXP, m.userPlatform);
  if (auto* card = CreatePlayerCard(MULTIPLAYER_PLAYER_CARD_POS_X * s, MidY()))
    card->SetAsOpponentGameEnd(m.opponentID, playerCardList[1].name, m.opponentPic, m.opponentXP, m.opponentPlatform);
  if (isOpponentLeftRoom) return CreateMatchCancelledElements(Lang("screen-multiplayer-opponent-left"));
  if (isUserLeftRoom) return CreateMatchCancelledElements(Lang("screen-multiplayer-you-left"));
  CreateActionButton(-0.48f * panelRTHeight, ButtonType::REQUEST_REMATCH);
  CreateActionButton(-0.58f * panelRTHeight, ButtonType::FIND_NEW_OPPONENT);
  CreateEmojiButtons();
}

void MatchPanel::OnOpponentRequestRematch() {
  ClearDynamicElements();
  infoText = multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-requested-rematch");
  CreateActionButton(-0.55f * panelRTHeight, ButtonType::ACCEPT_REMATCH);
  CreateActionButton(-0.65f * panelRTHeight, ButtonType::DECLINE_REMATCH);
}

void MatchPanel::OnOpponentAcceptRematch() {
  ClearDynamicElements();
  infoText = Lang("screen-multiplayer-rematch-accepted");
  CreateBusyDots(-0.55f * panelRTHeight);
}

void MatchPanel::OnOpponentDeclineRematch() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-has-declined"));
}

void MatchPanel::OnOpponentNeverRespondToRematch() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-never-responded"));
}

void MatchPanel::OnOpponentLeaveRoom() {
  ClearDynamicElements();
  CreateMatchCancelledElements(Lang("screen-multiplayer-opponent-left"));
}

// Exactly two entries are required because index 1 is the opponent: during a search, with one
// entry, the emoji is dropped. The drawn card is checked apart, as it may have failed to build,
// and the value is kept regardless.
void MatchPanel::OnUserReceiveEmoji(int emojiNum) {
  if (playerCardList.size() != 2) return;
  playerCardList[1].emojiNum = emojiNum;
  if (playerCards.size() == 2) playerCards[1]->SetEmoji(emojiNum);
}

// In the rematch cases the panel changes itself before calling the screen, so whatever the screen
// shows through this panel during that call isn't wiped afterwards. The call therefore has to stay
// last.
void MatchPanel::OnActionButtonClicked(ButtonType buttonType) {
  Core::MainManager* main = multiplayerScreenManager->mainManager;
  if (main && main->audioManager) main->audioManager->PlayClick();
  if (main && main->vibrationManager) main->vibrationManager->Vibrate();
  switch (buttonType) {
    case ButtonType::ACCEPT_REMATCH:
      ClearDynamicElements();
      CreateBusyDots(-0.55f * panelRTHeight);
      return multiplayerScreenManager->OnUserAcceptRematch();
    case ButtonType::DECLINE_REMATCH:
      ClearDynamicElements();
      CreateMatchCancelledElements(Lang("screen-multiplayer-you-cancelled-rematch"));
      return multiplayerScreenManager->OnUserDeclineRematch();
    case ButtonType::FIND_NEW_OPPONENT: return multiplayerScreenManager->StartFindingOpponent("", "", "");
    case ButtonType::REQUEST_REMATCH:
      ClearDynamicElements();
      CreateBusyDots(-0.55f * panelRTHeight);
      infoText = Lang("screen-multiplayer-requesting-rematch");
      return multiplayerScreenManager->OnUserRequestRematch();
  }
}

// The local player's own emoji appears at once, without waiting for an answer, and only then goes
// to the screen.
void MatchPanel::OnUserSendEmoji(int emojiNum) {
  if (!playerCardList.empty()) playerCardList[0].emojiNum = emojiNum;
  if (!playerCards.empty()) playerCards[0]->SetEmoji(emojiNum);
  multiplayerScreenManager->OnUserSendEmoji(emojiNum);
}

}  // namespace Tessarine::Multiplayer
