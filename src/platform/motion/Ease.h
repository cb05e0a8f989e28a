#pragma once
// Easing curves of tweens: map the linear progress of a tween, 0 to 1, to the progress of its
// value. Back and Elastic overshoot past 1 on the way.
namespace Tessarine::Platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  OutBounce,
  OutElastic,
};

// The eased progress at linear progress t (clamped to [0, 1]); 0 gives 0 and 1 gives 1.
float EaseValue(Ease ease, float t);

}  // namespace Tessarine::Platform
