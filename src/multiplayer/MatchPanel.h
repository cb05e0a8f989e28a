#pragma once
// The page of the multiplayer screen around a game: the search, the opponent found, the
// results and the rematch exchange. It decides nothing about the match: the screen calls its
// operations, and its buttons call back into the screen.
//
// Beside the drawn texts, cards and dynamic elements it keeps what it shows as values (the three
// texts, the cards, the dynamic elements by kind), which is what tests and the screen read.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager;
class MatchPanelPlayerCard;

enum class MultiplayerMatchPanelActionButtonType { ACCEPT_REMATCH = 0, DECLINE_REMATCH = 1, FIND_NEW_OPPONENT = 2, REQUEST_REMATCH = 3 };

// How an action button looks: its label's language key and its image's colour.
struct ActionButtonLook {
  const char* labelKey;
  Platform::Color color;
};
ActionButtonLook ActionButtonLookFor(MultiplayerMatchPanelActionButtonType type);

// One player's card as the panel shows it.
struct MatchPanelCard {
  std::string id, name, pic;
  int xp = 0;         // the badge's XP (the end XP for the local player's results card)
  int startXP = 0;    // the local player's results card counts up from here
  std::string platform;
  int emojiNum = 0;   // 0: no emoji shown
};

class MatchPanel : public Platform::Component {
 public:
  static constexpr const char* CARD_TEMPLATE = "Templates/MatchPanelPlayerCard.json";
  static constexpr const char* BUSY_DOT_TEMPLATE = "Templates/Dialogs/BusyDot.json";
  static constexpr const char* ACTION_BUTTON_TEMPLATE = "Templates/MatchPanelActionButton.json";
  static constexpr const char* EMOJI_BUTTON_TEMPLATE = "Templates/MatchPanelEmojiButton.json";
  static constexpr const char* REMINDER_TEMPLATE = "Templates/MatchPanelInviteReminder.json";

  // Places the panel under the header, measures it and hides it; once, when the screen sets up.
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  // Each frame while shown: writes the three texts to their labels.
  void Update() override;
  void SetVisible(bool isVisible);
  bool GetVisible() const;
  // Removes the cards and the dynamic elements and empties the three texts.
  void Clear();

  void OnFindingOpponent(const std::string& opponentName);
  void OnRoomConnected();
  void OnOpponentNeverRespondToMatchInvite();
  void OnOpponentDeclineMatchInvite();
  void OnShowMatchResults(bool isUserWon, bool isOpponentLeftRoom, bool isUserLeftRoom);
  void OnOpponentRequestRematch();
  void OnOpponentAcceptRematch();
  void OnOpponentDeclineRematch();
  void OnOpponentNeverRespondToRematch();
  void OnOpponentLeaveRoom();
  void OnUserReceiveEmoji(int emojiNum);

  // A tap on an action button or on an emoji button.
  void OnActionButtonClicked(MultiplayerMatchPanelActionButtonType buttonType);
  void OnUserSendEmoji(int emojiNum);

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  std::string titleText, midText, infoText;
  std::vector<MatchPanelCard> playerCardList;  // the local player's first
  // The dynamic elements in creation order: "busy-dots", "reminder", "button:<type number>", "emoji:<n>".
  std::vector<std::string> dynamicElements;
  std::vector<MatchPanelPlayerCard*> playerCards;  // the drawn cards, in playerCardList's order
  Platform::GameObject* dynamicElementsHolder = nullptr;
  float panelRTWidth = 0, panelRTHeight = 0;
  float contentScale = 1;
  Platform::Vec3 contentScaleVector{1, 1, 1};

  // A language string in the player's language.
  std::string Lang(const std::string& key) const;

 private:
  std::string LocalCardName() const;
  std::string OpponentCardName() const;
  void ClearDynamicElements();
  void ClearPlayerCards();
  void CreateMatchCancelledElements(const std::string& infoString);
  void CreateActionButton(float y, MultiplayerMatchPanelActionButtonType type);
  void CreateBusyDots(float y);
  void CreateInviteReminder(float x, float y);
  void CreateEmojiButtons();
  MatchPanelPlayerCard* CreatePlayerCard(float x, float y);
  Platform::GameObject* Build(const char* address, Platform::GameObject* parent, float x, float y);
  float MidY() const;
};

}  // namespace Tessarine::Multiplayer
