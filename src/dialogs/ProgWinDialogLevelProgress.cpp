/*
 * Animates a category's progress as a filling bar, a moving marker and a counting percentage. Init
 * finds the parts and empties them, Set stores the target share, and PlayProgressBarAnim runs the
 * three motions together in one sequence. Clear stops that sequence and returns everything to zero
 * for the next showing.
 */
#include "dialogs/ProgWinDialogLevelProgress.h"

#include <cmath>
#include <string>

#include "content/AssetsManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::DialogsScreen {

namespace {
// Rounds down, with a small addition so that a float error just below a whole percent does not
// lose it: 49.99999 reads 50%, while 7 of 30 stages reads 23%.
std::string Percent(float share) { return std::to_string(static_cast<int>(std::floor(share * 100 + 1e-4f))) + "%"; }
}  // namespace

void ProgWinDialogLevelProgress::Init(Dialog* dialog) {
  progWinDialog = dialog;
  if (auto* icon = gameObject().FindChild("Icon")) iconImage = icon->GetComponent<Platform::Image>();
  if (auto* mask = gameObject().FindChild("ProgressBar/Mask")) progressBarMaskImage = mask->GetComponent<Platform::Image>();
  if (auto* arrow = gameObject().FindChild("ProgressBar/PercArrow")) {
    percArrowRT = arrow->GetComponent<Platform::RectTransform>();
    if (auto* text = arrow->FindChild("PercText")) percArrowText = text->GetComponent<Platform::Text>();
  }
  Clear();
}

float ProgWinDialogLevelProgress::MaskWidth() const {
  auto* rt = progressBarMaskImage ? progressBarMaskImage->gameObject().GetComponent<Platform::RectTransform>() : nullptr;
  // A missing mask or rectangle gives width 0, which puts the marker at x 0.
  return rt ? rt->size().x : 0;
}

void ProgWinDialogLevelProgress::Set(const std::string& categoryKey, int levelNum) {
  auto* assets = progWinDialog ? progWinDialog->manager().assetsManager : nullptr;
  if (iconImage) iconImage->sprite = assets ? assets->GetCategoryIconSprite(categoryKey) : nullptr;
  // Only the target is stored here; the bar stays as it is until the animation. Stage 15 gives
  // 0.5.
  endProgressPerc = static_cast<float>(levelNum) / 30.0f;
}

void ProgWinDialogLevelProgress::Clear() {
  // Killed first, or a running sequence could overwrite the values reset below.
  animSeq.Kill();
  if (iconImage) iconImage->sprite = nullptr;
  if (progressBarMaskImage) progressBarMaskImage->fillAmount = 0;
  if (percArrowRT) {
    const float w = MaskWidth();
    Platform::Vec3 at = percArrowRT->transform().localPosition;
    // Marker positions are measured from the bar's centre, so -w / 2 is its left end: -150 for a
    // width of 300. The depth is saved before the move and written back after it.
    percArrowRT->SetAnchoredPosition(Platform::Vec2(-w / 2, percArrowRT->anchoredPosition.y));
    percArrowRT->transform().localPosition.z = at.z;
  }
  if (percArrowText) percArrowText->text = "0%";
  endProgressPerc = 0;
}

void ProgWinDialogLevelProgress::PlayProgressBarAnim() {
  if (endProgressPerc <= 0 || !progressBarMaskImage) return;
  const float w = MaskWidth();
  // All three motions share this duration and linear easing, which keeps marker, fill and number
  // in step. For a share of 0.5 and a width of 300 they take 1 second, and the marker ends at 300
  // * 0.5 - 150 = 0, the middle.
  const float d = endProgressPerc * FULL_FILL_SECONDS;
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  animSeq.Append(Platform::FillAmount(*progressBarMaskImage, endProgressPerc, d).SetEase(Platform::Ease::Linear));
  if (percArrowRT)
    animSeq.Join(Platform::AnchorPosX(*percArrowRT, w * endProgressPerc - w / 2, d).SetEase(Platform::Ease::Linear));
  // Shared by the tween that writes it and the update callback that reads it, both of which
  // outlive this call.
  auto counter = std::make_shared<float>(0);
  animSeq.Join(Platform::TweenValue<float>(*this, 0.0f, endProgressPerc, d, [counter](float v) { *counter = v; })
                   .SetEase(Platform::Ease::Linear));
  animSeq.OnUpdate([this, counter] {
    if (percArrowText) percArrowText->text = Percent(*counter);
  });
}

}  // namespace Tessarine::DialogsScreen
