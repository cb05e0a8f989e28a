#pragma once
// The daily puzzle's progress bar towards its chest: its fill (the child "PercMask") grows with
// the share of the bank found.
#include <vector>

#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Transform;
}

namespace Tessarine::GameScreen {

class GameScreenManager;

class Chest : public Platform::Component {
 public:
  // The fill's x scale when the whole bank is found.
  static constexpr float FULL_SCALE_X = 23.6f;

  // Keeps the game screen; finds "PercMask".
  void Init(GameScreenManager* gameScreenManager);
  // For a new puzzle: the fill collapsed, the bar shown only in a daily puzzle.
  void Set();
  // After a find of the daily puzzle: the found share of the bank, 0 to 1.
  void UpdatePerc(float perc);

  GameScreenManager* gameScreenManager = nullptr;
  Platform::Transform* percMaskTransform = nullptr;
  std::vector<float> percList;  // every share given since the start, in order
};

}  // namespace Tessarine::GameScreen
