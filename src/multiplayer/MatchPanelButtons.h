#pragma once
// The match panel's tappable elements: an action button (rematch, decline, a new opponent),
// labelled and coloured from one table, and an emoji button whose looping emoji a tap sends.
#include "multiplayer/MatchPanel.h"
#include "platform/scene/Component.h"

namespace Tessarine::Multiplayer {

class MatchPanelActionButton : public Platform::Component {
 public:
  // Its label (the first text among its children) and its image's colour from ActionButtonLookFor;
  // a tap goes to the panel.
  void Init(MatchPanel* matchPanel, MultiplayerMatchPanelActionButtonType buttonType);

  MatchPanel* matchPanel = nullptr;
  MultiplayerMatchPanelActionButtonType buttonType = MultiplayerMatchPanelActionButtonType::FIND_NEW_OPPONENT;
};

class MatchPanelEmojiButton : public Platform::Component {
 public:
  // Shows its emoji (the child named by the number) looping; a tap sends it through the panel.
  void Init(MatchPanel* matchPanel, int emojiNum);

  MatchPanel* matchPanel = nullptr;
  int emojiNum = 0;
};

}  // namespace Tessarine::Multiplayer
