#pragma once
// The small bar of three level-win dialogs: the way from the last reward level of the run's
// 30-level reward table to the next one, with the icon of that next reward; it fills from the
// progress before the won level to the progress after it.
#include <span>

#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Image;
}

namespace Tessarine::DialogsScreen {

class ProgRewardProgressBar : public Platform::Component {
 public:
  // A full bar fills in this many seconds.
  static constexpr float FULL_FILL_SECONDS = 2.0f;

  // Finds "Mask" and the seven icons; once, from its dialog's creation step.
  void Create();
  // Prepares the bar for the level just won (1 to 30 within its run).
  void Set(std::span<const int> levelRewardArray, int completedLevelNum);
  // Fills from the current value to endProgressPerc, when that is above 0.
  void PlayAnim();
  // Stops the fill where it is.
  void Clear();

  Platform::Image* progressBarMaskImage = nullptr;
  // The icons by ProgLevelRewardType 1 to 7.
  Platform::GameObject* icons[7] = {};
  float startProgressPerc = 0;
  float endProgressPerc = 0;
  Platform::Tween animSeq;
};

}  // namespace Tessarine::DialogsScreen
