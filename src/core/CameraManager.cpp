/*
 * Measures the view once, so Init must run again after the orthographic size or the aspect
 * changes.
 */
#include "core/CameraManager.h"

#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Core {

void CameraManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  mainCamera = gameObject().GetComponent<Platform::Camera>();
  if (!mainCamera) return;
  camHeight = 2 * mainCamera->orthographicSize;
  // An orthographic size of 5 at aspect 0.5 gives height 10 and width 5.
  camWidth = camHeight * mainCamera->aspect();
  camHalfHeight = mainCamera->orthographicSize;
  camHalfWidth = camWidth * 0.5f;
}

}  // namespace Tessarine::Core
