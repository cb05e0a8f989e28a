#pragma once
// Pictures of the screen for transitions: renders a camera's view, UI included, into an
// off-screen texture made once and drawn into again for every snapshot; a QuadRenderer shows
// the texture in the scene.
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace Tessarine::Platform {

class Camera;
class Scene;
class SceneRenderer;
class TextEngine;

class SnapshotRenderer {
 public:
  SnapshotRenderer(const Scene& scene, SceneRenderer& sceneRenderer, SDL_Renderer* renderer, TextEngine* text);

  // A texture to render into, in pixels (nullptr when the renderer cannot draw off screen).
  TexturePtr CreateTexture(int width, int height);
  // Renders the camera's view into the texture now; false when it cannot.
  bool Render(const Camera& camera, Texture& target);
  // How many snapshots were rendered (tests).
  int renderCount() const { return renders_; }

 private:
  const Scene& scene_;
  SceneRenderer& sceneRenderer_;
  SDL_Renderer* renderer_;
  TextEngine* text_;
  int renders_ = 0;
};

}  // namespace Tessarine::Platform
