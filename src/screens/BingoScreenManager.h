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
  // Whether today's card has a bingo with a chest still unopened.
  bool GetIsChestReadyToOpen() const { return isChestReadyToOpen; }
  // The letter the card wants from a puzzle of the category at that level; none until the
  // card is built.
  std::optional<std::string> GetLetter(const std::string& categoryKey, int levelNum) const;

  Core::MainManager* mainManager = nullptr;
  // Set by the card once it is built; no chest waits until then.
  bool isChestReadyToOpen = false;
};

}  // namespace Tessarine::Screens
