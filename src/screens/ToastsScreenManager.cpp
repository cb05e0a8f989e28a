/*
 * Runs the overlay that holds the toasts: a cover image dims the screen and the highlighter toast
 * slides over it. Init measures the base places that a toast reads in its own Init, so
 * InitElements has to come after it. Showing activates the overlay before the toast starts, and
 * hiding deactivates it once the cover has faded.
 */
#include "screens/ToastsScreenManager.h"

#include "core/SafeAreaFitter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "screens/HighlighterToast.h"

namespace Tessarine::Screens {

void ToastsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  safeArea = gameObject().FindChild("SafeArea");
  if (safeArea)
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  if (auto* o = gameObject().FindChild("Cover")) coverImage = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("SafeArea/HighlighterToast")) highlighterToast = o->GetComponent<HighlighterToast>();
  if (auto* rt = gameObject().GetComponent<Platform::RectTransform>()) {
    rt->ApplyLayout();
    const float height = rt->rect().height;
    // A height of 2000 gives a hidden base of -1000 and a shown base of -600.
    toastBaseHiddenYPos = -0.5f * height;
    toastBaseShownYPos = -0.3f * height;
  }
  // A safe area short of the screen brings the hidden place up with it.
  if (auto* safeRect = safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr) {
    // Anchors 0 and 0.9 give 0.1, which turns -1000 into -900; equal insets such as 0.05 and 0.95
    // give 0 and change nothing.
    const float a = 1 - (safeRect->anchorMin.y + safeRect->anchorMax.y);
    if (a > 0) toastBaseHiddenYPos *= 1 - a;
  }
  isShowing = false;
  gameObject().SetActive(false);
}

void ToastsScreenManager::InitElements() {
  if (highlighterToast) highlighterToast->Init(this);
}

void ToastsScreenManager::ShowHighlighterToast() {
  FadeCoverIn();
  if (!highlighterToast) return;
  highlighterToast->Set();
  highlighterToast->Show();
}

void ToastsScreenManager::HideHighlighterToast() {
  if (highlighterToast) highlighterToast->Hide();
  FadeCoverOut();
}

void ToastsScreenManager::OnRAAvailabilityChanged(bool isAvailable) {
  if (highlighterToast && highlighterToast->gameObject().activeSelf())
    highlighterToast->SetWatchAdButtonIsInteractable(isAvailable);
}

void ToastsScreenManager::FadeCoverIn() {
  gameObject().SetActive(true);
  isShowing = true;
  // A fade out still running must not work against the new fade, nor reach its end and deactivate
  // the overlay.
  coverTween.Kill();
  if (!coverImage) return;
  coverImage->color.a = 0;
  coverTween = Platform::Fade(*coverImage, COVER_ALPHA, COVER_SECONDS).SetEase(Platform::Ease::OutQuad);
}

void ToastsScreenManager::FadeCoverOut(std::function<void()> onComplete) {
  coverTween.Kill();
  // Serves both ways out: the end of the fade, or at once without a cover. The overlay is already
  // inactive when onComplete runs.
  auto finish = [this, onComplete = std::move(onComplete)] {
    gameObject().SetActive(false);
    isShowing = false;
    if (onComplete) onComplete();
  };
  if (!coverImage) {
    finish();
    return;
  }
  coverTween = Platform::Fade(*coverImage, 0, COVER_SECONDS).SetEase(Platform::Ease::InQuad).OnComplete(std::move(finish));
}

}  // namespace Tessarine::Screens
