/*
 * Slides two pictures across the camera's view to cover a change of screens. Init finds the panels
 * and hides them, and InitElements must follow before the first slide, since it supplies the
 * camera, the slide distance and the textures. StartTransition then renders the camera twice in
 * one call, with the caller's swap in between, and a tween moves the two panels. A short routine
 * afterwards hides them, clears the running flag and hands control back to the caller.
 */
#include "core/ScreenTransitionManager.h"

#include "core/CameraManager.h"
#include "core/MainManager.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Core {

namespace {

// A pixel size at the snapshot scale (35 %), halves rounded to the even integer; in integers,
// as 0.35 has no exact binary form and 450 px would round down from 157.49999.
int SnapshotSide(int pixels) {
  // 450 px gives 15750 hundredths, so whole is 157 and rest 50; 157 is odd and goes up to 158. 430
  // px gives 15050, and the even 150 stays.
  const int hundredths = pixels * ScreenTransitionManager::SNAPSHOT_PERCENT;
  const int whole = hundredths / 100;
  const int rest = hundredths % 100;
  return whole + ((rest > 50 || (rest == 50 && whole % 2 == 1)) ? 1 : 0);
}

void ShowTexture(Platform::GameObject* panel, const Platform::TexturePtr& texture) {
  if (!panel) return;
  if (auto* quad = panel->GetComponent<Platform::QuadRenderer>()) quad->texture = texture;
}

}  // namespace

void ScreenTransitionManager::Awake() {
  panelsContainer = gameObject().FindChild("Panels");
  panelATransform = gameObject().FindChild("Panels/PanelA");
  panelBTransform = gameObject().FindChild("Panels/PanelB");
}

void ScreenTransitionManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  cameraManager = mainManager ? mainManager->cameraManager : nullptr;
  // The panels may not have been looked up yet when Init runs, and hiding them needs the
  // container.
  if (!panelsContainer) Awake();
  SetPanelsVisible(false);
}

void ScreenTransitionManager::InitElements() {
  // Without a camera manager the scene's main camera supplies both the picture and the sizes.
  mainCamera = cameraManager ? cameraManager->mainCamera : Platform::Camera::main(scene());
  camWidth = cameraManager ? cameraManager->camWidth : (mainCamera ? mainCamera->worldWidth() : 0);
  const float camHeight = cameraManager ? cameraManager->camHeight : (mainCamera ? mainCamera->worldHeight() : 0);
  for (auto* panel : {panelATransform, panelBTransform})
    if (panel) panel->transform().localScale = {camWidth, camHeight, 1};
  auto* snapshots = scene().Service<Platform::SnapshotRenderer>();
  const auto* screen = scene().Service<Platform::Screen>();
  // A repeated call sizes the panels again but keeps the textures it already has, at their first
  // pixel size.
  if (snapshots && screen && !renderTextureA) {
    renderTextureA = snapshots->CreateTexture(SnapshotSide(screen->width()), SnapshotSide(screen->height()));
    renderTextureB = snapshots->CreateTexture(SnapshotSide(screen->width()), SnapshotSide(screen->height()));
  }
  ShowTexture(panelATransform, renderTextureA);
  ShowTexture(panelBTransform, renderTextureB);
}

void ScreenTransitionManager::SetPanelsVisible(bool isVisible) {
  if (panelsContainer) panelsContainer->SetActive(isVisible);
}

void ScreenTransitionManager::Snapshot(const Platform::TexturePtr& texture) {
  auto* snapshots = scene().Service<Platform::SnapshotRenderer>();
  if (snapshots && mainCamera && texture) snapshots->Render(*mainCamera, *texture);
}

void ScreenTransitionManager::StartTransition(Constants::ScreenTransitionDirection transitionDirection,
                                              std::function<void()> onScreenASnapDone,
                                              std::function<void()> onScreenBSnapDone,
                                              std::function<void()> onTransitionAnimComplete) {
  isTransitioning = true;
  // 1. RIGHT brings the new screen in from the left, LEFT from the right.
  const bool isRight = transitionDirection == Constants::ScreenTransitionDirection::RIGHT;
  // With a camera width of 10, RIGHT moves B from -10 to 0 and A from 0 to 10. Both cover the same
  // distance with the same time and easing, so their edges stay together.
  const float panelBStartX = isRight ? -camWidth : camWidth;
  const float panelATargetX = isRight ? camWidth : -camWidth;
  if (panelATransform) panelATransform->transform().localPosition = {0, 0, 0};
  if (panelBTransform) panelBTransform->transform().localPosition = {panelBStartX, 0, 0};

  // 2. The old screen, then the swap.
  Snapshot(renderTextureA);
  // The callback has to finish the swap before it returns, because the next snapshot follows
  // immediately.
  if (onScreenASnapDone) onScreenASnapDone();
  // 3. The new screen, laid out in this same frame, then the caller hides it.
  Snapshot(renderTextureB);
  if (onScreenBSnapDone) onScreenBSnapDone();

  // 4. Both pictures slide together.
  SetPanelsVisible(true);
  // Takes over the callback, as the slide ends long after this call has returned; the routine
  // inside keeps its own copy for the same reason.
  auto finish = [this, done = std::move(onTransitionAnimComplete)] {
    // 5.
    StartRoutine([this, done]() -> Platform::Routine {
      co_await Platform::WaitForSeconds(0.001f);
      SetPanelsVisible(false);
      // Cleared before the callback runs, so that done can start another transition without its
      // flag being reset here.
      isTransitioning = false;
      if (done) done();
    });
  };
  // With a panel missing there is nothing to slide, yet the ending still runs, so the flag is
  // cleared and the caller gets its last callback.
  if (!panelATransform || !panelBTransform) {
    finish();
    return;
  }
  Platform::Sequence sequence = Platform::NewSequence(*this);
  sequence.Append(Platform::LocalMoveX(panelATransform->transform(), panelATargetX, SLIDE_SECONDS).SetEase(Platform::Ease::InQuad))
      .Join(Platform::LocalMoveX(panelBTransform->transform(), 0, SLIDE_SECONDS).SetEase(Platform::Ease::InQuad))
      .OnComplete(std::move(finish));
}

}  // namespace Tessarine::Core
