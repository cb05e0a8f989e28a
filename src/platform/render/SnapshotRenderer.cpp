/*
 * Passes a fixed scene, renderer and text engine on to the shared scene renderer, so a caller
 * supplies just a camera and a target. The scene and scene renderer are held by reference and must
 * outlive this object.
 */
#include "platform/render/SnapshotRenderer.h"

#include "platform/render/SceneRenderer.h"

namespace Tessarine::Platform {

SnapshotRenderer::SnapshotRenderer(const Scene& scene, SceneRenderer& sceneRenderer, SDL_Renderer* renderer,
                                   TextEngine* text)
    : scene_(scene), sceneRenderer_(sceneRenderer), renderer_(renderer), text_(text) {}

TexturePtr SnapshotRenderer::CreateTexture(int width, int height) {
  return SceneRenderer::CreateRenderTarget(renderer_, width, height);
}

bool SnapshotRenderer::Render(const Camera& camera, Texture& target) {
  if (!sceneRenderer_.RenderInto(scene_, camera, renderer_, text_, target)) return false;
  // Reached after a successful draw alone, so failed attempts are not counted.
  ++renders_;
  return true;
}

}  // namespace Tessarine::Platform
