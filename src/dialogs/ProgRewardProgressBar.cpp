/*
 * Shows how far the player is between two reward levels. Create must run first to find the parts,
 * then Set works out the start and end fill and lights one icon, and PlayAnim moves the bar
 * between the two values. When no reward lies ahead, Set leaves the bar empty with no icon, and
 * PlayAnim does nothing.
 */
#include "dialogs/ProgRewardProgressBar.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::DialogsScreen {

namespace {
// The icon elements in the order of the reward types they show (HIGHLIGHTER 1 to CHEST_INFINITY 7).
constexpr const char* ICON_NAMES[7] = {"Highlighter", "Key",        "Present",      "ChestRoom",
                                       "ChestNormal", "ChestFancy", "ChestInfinity"};
}  // namespace

void ProgRewardProgressBar::Create() {
  if (auto* mask = gameObject().FindChild("Mask")) progressBarMaskImage = mask->GetComponent<Platform::Image>();
  for (int i = 0; i < 7; ++i) icons[i] = gameObject().FindChild(ICON_NAMES[i]);
}

void ProgRewardProgressBar::Set(std::span<const int> levelRewardArray, int completedLevelNum) {
  startProgressPerc = 0;
  endProgressPerc = 0;
  if (progressBarMaskImage) progressBarMaskImage->fillAmount = 0;
  for (auto* icon : icons)
    if (icon) icon->SetActive(false);
  int lastReward = 0;
  // Finds the last reward level reached and the first one beyond it. With rewards at levels 3 and
  // 8 and level 5 just won, the span is 5, the start is (4 - 3) / 5 = 0.2 and the end is (5 - 3) /
  // 5 = 0.4.
  for (int level = 1; level <= static_cast<int>(levelRewardArray.size()); ++level) {
    const int reward = levelRewardArray[static_cast<size_t>(level - 1)];
    if (reward < 1) continue;
    if (level <= completedLevelNum) {
      lastReward = level;
      continue;
    }
    // At least 1, because lastReward is always an earlier level than this one.
    const float span = static_cast<float>(level - lastReward);
    // The inner max covers level 1, the outer one a win on a reward level: after winning level 3
    // above, 2 - 3 becomes 0 and the bar starts empty towards level 8.
    startProgressPerc = static_cast<float>(std::max(0, std::max(0, completedLevelNum - 1) - lastReward)) / span;
    endProgressPerc = static_cast<float>(completedLevelNum - lastReward) / span;
    if (progressBarMaskImage) progressBarMaskImage->fillAmount = startProgressPerc;
    if (reward <= 7 && icons[reward - 1]) icons[reward - 1]->SetActive(true);
    return;
  }
}

void ProgRewardProgressBar::PlayAnim() {
  if (endProgressPerc <= 0 || !progressBarMaskImage) return;
  animSeq.Kill();
  // The time follows the distance, so the speed is constant: from 0.2 to 0.4 takes 0.4 seconds.
  animSeq = Platform::FillAmount(*progressBarMaskImage, endProgressPerc,
                                 (endProgressPerc - startProgressPerc) * FULL_FILL_SECONDS)
                .SetEase(Platform::Ease::Linear);
}

void ProgRewardProgressBar::Clear() { animSeq.Kill(); }

}  // namespace Tessarine::DialogsScreen
