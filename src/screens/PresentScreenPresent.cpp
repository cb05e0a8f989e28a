/*
 * Animates the present box: it shakes and dips, then the cover lifts off while confetti and a
 * flash appear. Init records how the box and cover rest in the scene, Open plays one sequence
 * measured from those values, and Clear stops it and puts them back. Init must therefore run
 * before the first Open, while nothing has moved yet.
 */
#include "screens/PresentScreenPresent.h"

#include "core/Constants.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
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
  flash = gameObject().FindChild("Flash");
  if (auto* rt = RT(&gameObject())) restPos = rt->anchoredPosition;
  restScale = transform().localScale;
  if (auto* rt = RT(cover)) {
    coverRestPos = rt->anchoredPosition;
    coverRestScale = cover->transform().localScale;
    coverRestRotation = cover->transform().localRotationZ;
  }
  if (confetti) confetti->SetActive(false);
  if (flash) flash->SetActive(false);
}

void Present::Open() {
  // An opening still running is stopped, so that two sequences do not move the same objects.
  sequence.Kill();
  sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::ShakePosition(transform(), Core::Constants::PRESENT_SHAKE_ANIM_DURATION, 20, 20, 90, false)
                      .SetEase(Platform::Ease::Linear));
  // The box shrinks to 0.9 of its resting size by 0.32 s and is back at full size by 0.40 s: a
  // rest scale of 2 goes to 1.8 and returns to 2.
  sequence.Join(Platform::Scale(transform(), 0.9f * restScale.x, 0.32f).SetEase(Platform::Ease::OutQuad));
  sequence.Insert(0.32f, Platform::Scale(transform(), restScale.x, 0.08f).SetEase(Platform::Ease::OutQuad));
  sequence.AppendCallback([this] {
    // Puts the box exactly on its resting place after the shake, before the cover lifts.
    if (auto* rt = RT(&gameObject())) rt->SetAnchoredPosition(restPos);
    if (confetti) confetti->SetActive(true);
    if (flash) {
      flash->SetActive(true);
      // Size and opacity are set anew on each opening, because the last one left the flash large
      // and faded out.
      flash->transform().localScale = {FLASH_FROM, FLASH_FROM, 1};
      if (auto* image = flash->GetComponent<Platform::Image>()) image->color.a = 1;
    }
  });
  const float lift = Core::Constants::PRESENT_COVER_OPEN_ANIM_DURATION;
  if (auto* rt = RT(cover)) {
    sequence.Append(Platform::AnchorPosY(*rt, coverRestPos.y + COVER_LIFT, lift).SetEase(Platform::Ease::OutQuad));
    sequence.Join(Platform::LocalRotate(cover->transform(), coverRestRotation + COVER_TILT, lift).SetEase(Platform::Ease::OutQuad));
    sequence.Join(Platform::Scale(cover->transform(), coverRestScale.x * COVER_SWELL, lift).SetEase(Platform::Ease::OutQuad));
  }
  if (flash) {
    // Joined to the cover's lift, so the flash grows and fades while the box opens.
    sequence.Join(Platform::Scale(flash->transform(), FLASH_TO, FLASH_FADE).SetEase(Platform::Ease::OutQuad));
    if (auto* image = flash->GetComponent<Platform::Image>())
      sequence.Join(Platform::Fade(*image, 0, FLASH_FADE).SetEase(Platform::Ease::InQuad));
  }
}

void Present::Clear() {
  // The sequence has to stop first, or it would go on moving what is restored below.
  sequence.Kill();
  if (confetti) confetti->SetActive(false);
  if (flash) flash->SetActive(false);
  if (auto* rt = RT(&gameObject())) rt->SetAnchoredPosition(restPos);
  transform().localScale = restScale;
  if (auto* rt = RT(cover)) {
    rt->SetAnchoredPosition(coverRestPos);
    cover->transform().localScale = coverRestScale;
    cover->transform().localRotationZ = coverRestRotation;
  }
}

}  // namespace Tessarine::Screens::PresentScreen
