/*
 * Animates the present box from closed to open and back. Init records the resting position and
 * scale, Open plays one sequence from there, and Clear stops it and restores the recorded values.
 */
#include "screens/PresentScreenPresent.h"

#include "core/Constants.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"

namespace Tessarine::Screens::PresentScreen {

namespace {

Platform::RectTransform* RT(Platform::GameObject* object) {
  return object ? object->GetComponent<Platform::RectTransform>() : nullptr;
}

}  // namespace

void Present::Init(PresentScreenManager* presentScreenManager_) {
  presentScreenManager = presentScreenManager_;
  cover = gameObject().FindChild("Cover");
  confetti = gameObject().FindChild("Confetti");
  // Must be read while nothing has moved the box yet, since Open and Clear both return to these
  // values.
  if (auto* rt = RT(&gameObject())) restPos = rt->anchoredPosition;
  restScale = transform().localScale;
  if (auto* rt = RT(cover)) coverRestPos = rt->anchoredPosition;
  if (confetti) confetti->SetActive(false);
}

void Present::Open() {
  // Ends an earlier opening, so that two sequences don't drive the same transform.
  sequence.Kill();
  sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::ShakePosition(transform(), Core::Constants::PRESENT_SHAKE_ANIM_DURATION, 20, 20, 90, false)
                      .SetEase(Platform::Ease::Linear));
  // The squeeze runs along with the shake: down to 0.9 of the resting scale by 0.32 s, back to
  // full by 0.40 s.
  sequence.Join(Platform::Scale(transform(), 0.9f * restScale.x, 0.32f).SetEase(Platform::Ease::OutQuad));
  sequence.Insert(0.32f, Platform::Scale(transform(), restScale.x, 0.08f).SetEase(Platform::Ease::OutQuad));
  sequence.AppendCallback([this] {
    // Removes any offset the shake leaves before the confetti appears.
    if (auto* rt = RT(&gameObject())) rt->SetAnchoredPosition(restPos);
    if (confetti) confetti->SetActive(true);
  });
  if (auto* rt = RT(cover))
    sequence.Append(Platform::AnchorPosY(*rt, coverRestPos.y + COVER_LIFT, Core::Constants::PRESENT_COVER_OPEN_ANIM_DURATION)
                        .SetEase(Platform::Ease::OutQuad));
}

void Present::Clear() {
  // The sequence is stopped first; a tween still running would overwrite the resting values set
  // below.
  sequence.Kill();
  if (confetti) confetti->SetActive(false);
  if (auto* rt = RT(&gameObject())) rt->SetAnchoredPosition(restPos);
  transform().localScale = restScale;
  if (auto* rt = RT(cover)) rt->SetAnchoredPosition(coverRestPos);
}

}  // namespace Tessarine::Screens::PresentScreen
