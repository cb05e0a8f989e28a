#include "multiplayer/MatchPanel.h"

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Constants.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Multiplayer {

using ButtonType = MultiplayerMatchPanelActionButtonType;

ActionButtonLook ActionButtonLookFor(ButtonType type) {
  switch (type) {
    case ButtonType::ACCEPT_REMATCH: return {"misc-accept", Core::Constants::COLOR_GREEN};
    case ButtonType::DECLINE_REMATCH: return {"misc-decline", Core::Constants::COLOR_RED};
    case ButtonType::FIND_NEW_OPPONENT: return {"screen-multiplayer-find-new-opponent", Core::Constants::COLOR_PURPLE};
    case ButtonType::REQUEST_REMATCH: return {"screen-multiplayer-request-rematch", Core::Constants::COLOR_GREEN};
  }
  return {"", Core::Constants::COLOR_GREEN};
}

void MatchPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  Clear();
  SetVisible(false);
}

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
  std::string cards;
  for (const auto& card : playerCardList) {
    if (!cards.empty()) cards += "   |   ";
    cards += card.name;
    const XPBadgeLook badge = XPBadgeFor(card.xp);
    if (badge.isVisible) cards += " (" + std::to_string(badge.level) + ")";
    if (card.emojiNum > 0) cards += " [" + std::to_string(card.emojiNum) + "]";
  }
  show("CardsText", cards);
  std::string buttons;
  for (const auto& element : dynamicElements) {
    if (element.rfind("button:", 0) != 0) continue;
    if (!buttons.empty()) buttons += "   ";
    buttons += "[" + Lang(ActionButtonLookFor(static_cast<ButtonType>(std::stoi(element.substr(7)))).labelKey) + "]";
  }
  show("ButtonsText", buttons);
}

void MatchPanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

bool MatchPanel::GetVisible() const { return gameObject().activeSelf(); }

void MatchPanel::Clear() {
  ClearDynamicElements();
  playerCardList.clear();
  titleText.clear();
  midText.clear();
  infoText.clear();
}

std::string MatchPanel::Lang(const std::string& key) const {
  Core::MainManager* main = multiplayerScreenManager ? multiplayerScreenManager->mainManager : nullptr;
  if (!main || !main->assetsManager || !main->retentionManager) return key;
  return main->assetsManager->GetLangString(key, main->retentionManager->GetLangCode());
}

std::string MatchPanel::LocalCardName() const {
  const std::string& name = multiplayerScreenManager->userName;
  return IsGuestName(name) ? Lang("screen-multiplayer-you") : name;
}

std::string MatchPanel::OpponentCardName() const {
  const std::string& name = multiplayerScreenManager->opponentName;
  return IsGuestName(name) ? Lang("misc-guest") : name;
}

void MatchPanel::ClearDynamicElements() { dynamicElements.clear(); }

void MatchPanel::CreateActionButton(ButtonType type) {
  dynamicElements.push_back("button:" + std::to_string(static_cast<int>(type)));
}

void MatchPanel::CreateMatchCancelledElements(const std::string& infoString) {
  infoText = infoString;
  CreateActionButton(ButtonType::FIND_NEW_OPPONENT);
}

void MatchPanel::OnFindingOpponent(const std::string& opponentName) {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  midText = "VS";
  infoText = opponentName.empty() ? Lang("screen-multiplayer-finding-opponent")
                                  : Lang("screen-multiplayer-waiting-on") + " " + opponentName + " " +
                                        Lang("screen-multiplayer-to-accept");
  playerCardList.assign(1, MatchPanelCard{m.userID, LocalCardName(), m.userPic, m.userXP, m.userXP, m.userPlatform});
  ClearDynamicElements();
  dynamicElements.push_back("busy-dots");
  if (!opponentName.empty()) dynamicElements.push_back("reminder");
}

void MatchPanel::OnRoomConnected() {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  infoText = Lang("screen-multiplayer-opponent-found");
  playerCardList.resize(1);
  playerCardList.push_back(
      MatchPanelCard{m.opponentID, OpponentCardName(), m.opponentPic, m.opponentXP, m.opponentXP, m.opponentPlatform});
  ClearDynamicElements();
  dynamicElements.push_back("busy-dots");
}

void MatchPanel::OnOpponentNeverRespondToMatchInvite() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-never-responded"));
}

void MatchPanel::OnOpponentDeclineMatchInvite() {
  ClearDynamicElements();
  CreateMatchCancelledElements(multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-not-available"));
}

void MatchPanel::OnShowMatchResults(bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom) {
  const MultiplayerScreenManager& m = *multiplayerScreenManager;
  titleText = LocalCardName() + " " + Lang(isUserWon ? "screen-multiplayer-won" : "screen-multiplayer-lost");
  midText = std::to_string(m.countOfUserWins) + " - " + std::to_string(m.countOfOpponentWins);
  playerCardList = {
      MatchPanelCard{m.userID, LocalCardName(), m.userPic, m.userXP, m.userXPOnGameStart, m.userPlatform},
      MatchPanelCard{m.opponentID, OpponentCardName(), m.opponentPic, m.opponentXP, m.opponentXP, m.opponentPlatform}};
  if (isOpponentLeftRoom) return CreateMatchCancelledElements(Lang("screen-multiplayer-opponent-left"));
  if (isUserLeftRoom) return CreateMatchCancelledElements(Lang("screen-multiplayer-you-left"));
  CreateActionButton(ButtonType::REQUEST_REMATCH);
  CreateActionButton(ButtonType::FIND_NEW_OPPONENT);
  for (int n = 1; n <= 5; ++n) dynamicElements.push_back("emoji:" + std::to_string(n));
}

void MatchPanel::OnOpponentRequestRematch() {
  ClearDynamicElements();
  infoText = multiplayerScreenManager->opponentName + " " + Lang("screen-multiplayer-requested-rematch");
  CreateActionButton(ButtonType::ACCEPT_REMATCH);
  CreateActionButton(ButtonType::DECLINE_REMATCH);
}

void MatchPanel::OnOpponentAcceptRematch() {
  ClearDynamicElements();
  infoText = Lang("screen-multiplayer-rematch-accepted");
  dynamicElements.push_back("busy-dots");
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

void MatchPanel::OnUserReceiveEmoji(int emojiNum) {
  if (playerCardList.size() == 2) playerCardList[1].emojiNum = emojiNum;
}

void MatchPanel::OnActionButtonClicked(ButtonType buttonType) {
  Core::MainManager* main = multiplayerScreenManager->mainManager;
  if (main && main->audioManager) main->audioManager->PlayClick();
  if (main && main->vibrationManager) main->vibrationManager->Vibrate();
  switch (buttonType) {
    case ButtonType::ACCEPT_REMATCH:
      ClearDynamicElements();
      dynamicElements.push_back("busy-dots");
      return multiplayerScreenManager->OnUserAcceptRematch();
    case ButtonType::DECLINE_REMATCH:
      ClearDynamicElements();
      CreateMatchCancelledElements(Lang("screen-multiplayer-you-cancelled-rematch"));
      return multiplayerScreenManager->OnUserDeclineRematch();
    case ButtonType::FIND_NEW_OPPONENT: return multiplayerScreenManager->StartFindingOpponent("", "", "");
    case ButtonType::REQUEST_REMATCH:
      ClearDynamicElements();
      dynamicElements.push_back("busy-dots");
      infoText = Lang("screen-multiplayer-requesting-rematch");
      return multiplayerScreenManager->OnUserRequestRematch();
  }
}

void MatchPanel::OnUserSendEmoji(int emojiNum) {
  if (!playerCardList.empty()) playerCardList[0].emojiNum = emojiNum;
  multiplayerScreenManager->OnUserSendEmoji(emojiNum);
}

}  // namespace Tessarine::Multiplayer
