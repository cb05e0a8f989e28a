#pragma once
// The daily puzzle's progress bar towards its chest.
//
// For now it keeps the share it was last given; the bar's fill comes later.
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::GameScreen {

class GameScreenManager;

class Chest : public Platform::Component {
 public:
  // Keeps the game screen.
  void Init(GameScreenManager* gameScreenManager);
  // After a find of the daily puzzle: the found share of the bank, 0 to 1.
  void UpdatePerc(float perc);

  GameScreenManager* gameScreenManager = nullptr;
  std::vector<float> percList;  // every share given, in order
};

}  // namespace Tessarine::GameScreen
