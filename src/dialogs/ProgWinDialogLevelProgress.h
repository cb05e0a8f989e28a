#pragma once
// How far a category has come: its icon and a bar from 0% to the share of the 30 stages done,
// with a marker riding the bar's filled end that shows the percentage.
#include "platform/motion/Tween.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Image;
class RectTransform;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::DialogsScreen {

class Dialog;

class ProgWinDialogLevelProgress : public Platform::Component {
 public:
  // A full bar fills in this many seconds.
  static constexpr float FULL_FILL_SECONDS = 2.0f;

  // Keeps its dialog, finds "Icon", "ProgressBar/Mask" and "ProgressBar/PercArrow" with its
  // "PercText", and clears.
  void Init(Dialog* dialog);
  // The category's icon and the share of the run done after the won stage.
  void Set(const std::string& categoryKey, int levelNum);
  // Stops the fill and empties the bar at 0%.
  void Clear();
  // Fills the bar and moves the marker to the share done, counting the percentage up.
  void PlayProgressBarAnim();

  Dialog* progWinDialog = nullptr;
  Platform::Image* iconImage = nullptr;
  Platform::Image* progressBarMaskImage = nullptr;
  Platform::RectTransform* percArrowRT = nullptr;
  Platform::Text* percArrowText = nullptr;
  float endProgressPerc = 0;
  Platform::Sequence animSeq;

 private:
  float MaskWidth() const;
};

}  // namespace Tessarine::DialogsScreen
