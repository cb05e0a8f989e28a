#pragma once
// The bingo card.
#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class BingoScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds its elements once the player's state and the content are loaded.
  void InitElements();
  // Whether the bingo card is on: remote configuration "bingo_enable" is 1.
  bool GetIsBingoEnabled() const;
  // The letter the card wants from a puzzle of the category at that level; none until the
  // card is built.
  std::optional<std::string> GetLetter(const std::string& categoryKey, int levelNum) const;
  // Whether a completed line of the card has chests to open.
  bool GetIsChestReadyToOpen() const;
  // The puzzle's bingo letter was found: the card's selected tile is earned.
  void SetSelectedBoardTileAsEarned();

  Core::MainManager* mainManager = nullptr;
  // Until the card is built: what GetIsChestReadyToOpen answers, and the tiles earned.
  bool isChestReadyToOpen = false;
  int earnedBoardTileCount = 0;
};

}  // namespace Tessarine::Screens
