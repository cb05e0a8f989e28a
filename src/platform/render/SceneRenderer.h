#pragma once
// Draws a scene through a camera: lays out the canvases, collects every active renderable,
// sorts them into drawing order and draws them; also into an off-screen texture (snapshots).
#include <cstdint>
#include <vector>

#include "platform/render/BakedDraws.h"
#include "platform/render/Renderable.h"
#include "platform/render/Texture.h"

struct SDL_Renderer;

namespace Tessarine::Platform {

class Camera;
class Scene;
class TextEngine;

class SceneRenderer {
 public:
  // Sizes and lays out every canvas for the current screen (the engine does it each frame).
  static void LayOutCanvases(const Scene& scene);
  // The active renderables in drawing order.
  static std::vector<Renderable*> DrawOrder(const Scene& scene);

  // Draws into the renderer's current target of the given pixel size; returns the draw calls.
  int Draw(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text, int width, int height);
  // What Draw would put on the screen, as a digest, drawing nothing.
  static uint64_t Digest(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text, int width,
                         int height);
  // Draws the camera's view once into a new texture of the given size (nullptr if the renderer
  // has no render targets).
  TexturePtr RenderToTexture(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text,
                             int width, int height);
  // A texture the renderer can draw into (nullptr if it has no render targets).
  static TexturePtr CreateRenderTarget(SDL_Renderer* renderer, int width, int height);
  // Draws the camera's view, cleared to its background, into a texture made by
  // CreateRenderTarget; false when it cannot.
  bool RenderInto(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text, Texture& target);

  // Frames drawn to the screen by the software renderer keep their repeated draws baked.
  const BakedDraws& bakedDraws() const { return baked_; }
  // Lets every bake go (before the renderer that made them goes).
  void ReleaseBakes() { baked_.Clear(); }

 private:
  BakedDraws baked_;
};

}  // namespace Tessarine::Platform
