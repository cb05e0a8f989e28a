#pragma once
// The praise that pops up over the board after some finds.
//
// For now it draws whether a find is praised, plays the cheer and counts what it would show;
// the praise pictures and their animation come later.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class AudioManager;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class Cheers : public Platform::Component {
 public:
  // Keeps the game screen and its sound manager.
  void Init(GameScreenManager* gameScreenManager);
  // A word found without the bingo letter: about one find in ten is praised.
  void OnCorrectSelection();
  // A word found with the bingo letter, the card's chests not ready yet: always praised.
  void OnBingoSelection();

  GameScreenManager* gameScreenManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  // The calls received and the praises they gave.
  int correctSelectionCount = 0;
  int bingoSelectionCount = 0;
  int cheerCount = 0;
  int cheerBingoCount = 0;
};

}  // namespace Tessarine::GameScreen
