#pragma once
// The bingo card.
//
// For now: the overlay's set-up and visibility; the card comes later.
#include <optional>
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Screens {

class BingoScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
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
  // Prepares the card over the screen it opens on.
  void Set(Core::Constants::ScreenState prevScreenState, bool isOverlayBG, bool isCollect);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Empties the screen once it is left.
  void Clear();
  // Whether the card is busy with an animation and cannot be left yet.
  bool CheckIfBusy() const { return false; }
  // Per category key, the letter the card wants from it and how many tiles want it:
  // {key: {"letter", "count"}}; empty until the card is built.
  Platform::Json GetCategoryLetterCountObj() const { return Platform::Json::object(); }
  // Texts again in the new language; the card has none until it is built.
  void OnUpdateLanguage() {}

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ScreenState prevScreenState = Core::Constants::ScreenState::NONE;
  bool isOverlayBG = false;
  bool isCollect = false;
  int clearCount = 0;
  // Until the card is built: what GetIsChestReadyToOpen answers, and the tiles earned.
  bool isChestReadyToOpen = false;
  int earnedBoardTileCount = 0;
};

}  // namespace Tessarine::Screens
