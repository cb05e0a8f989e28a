/*
 * Turns a scene into an ordered list of renderables and runs each one's Render against a fresh
 * RenderContext, either to draw or to fold the frame into a digest. Drawing and digesting share
 * DrawOrder, so both visit the same components in the same sequence. Neither lays out canvases, so
 * LayOutCanvases has to run first; RenderInto does that itself. The bakes are the only state kept
 * between frames, and they serve only software drawing to the default target.
 */
#include "platform/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"

namespace Tessarine::Platform {

namespace {
// Lays out the root canvases at or below an object; below one, every canvas is nested (laid
// out by it), so the walk does not go on there.
void LayOutFrom(GameObject& o) {
  // Returning here cuts off the whole subtree, so canvases below an inactive object keep their
  // previous layout.
  if (o.IsDestroyed() || o.IsDestroyPending() || !o.activeSelf()) return;
  bool laidOut = false;
  if (o.GetComponent<Canvas>())
    for (const auto& c : o.components())
      if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && !c->IsDestroyed() && canvas->enabled &&
                                                         canvas->isRootCanvas()) {
        canvas->UpdateLayout();
        laidOut = true;
      }
  // A disabled root canvas does not set laidOut, so the walk still goes on to the children below
  // it.
  if (laidOut) return;
  for (GameObject* child : o.children()) LayOutFrom(*child);
}
}  // namespace

void SceneRenderer::LayOutCanvases(const Scene& scene) {
  for (GameObject* root : scene.roots()) LayOutFrom(*root);
}

std::vector<Renderable*> SceneRenderer::DrawOrder(const Scene& scene) {
  std::vector<std::pair<DrawOrderKey, Renderable*>> items;
  size_t index = 0;
  scene.ForEach([&](GameObject& o) {
    // Counts every object visited, drawable or not, so the index reflects the place in the walk
    // and settles ties of layer, order and z.
    ++index;
    if (!o.GetComponent<Renderable>()) return;
    for (const auto& c : o.components()) {
      auto* r = dynamic_cast<Renderable*>(c.get());
      if (!r || !r->enabled || r->IsDestroyed()) continue;
      // A nested canvas gets no entry of its own; only root canvases are sorted among the other
      // renderables.
      if (auto* canvas = dynamic_cast<Canvas*>(r); canvas && !canvas->isRootCanvas()) continue;
      items.emplace_back(r->OrderKey(index), r);
    }
  });
  // Renderables on one object share a tree index and can have equal keys; a stable sort then keeps
  // them in component order.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Renderable*> out;
  out.reserve(items.size());
  for (auto& [key, r] : items) out.push_back(r);
  return out;
}

int SceneRenderer::Draw(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text, int width,
                        int height) {
  RenderContext context(renderer, camera.WorldToPixels(width, height), width, height, text);
  SDL_RendererInfo info{};
  // SDL reports a null target for the default one, so off-screen snapshots never touch the bakes,
  // even with a software renderer.
  const bool isBaking = renderer && !SDL_GetRenderTarget(renderer) && SDL_GetRendererInfo(renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (isBaking) {
    baked_.BeginFrame();
    context.UseBakedDraws(&baked_);
  }
  for (Renderable* r : DrawOrder(scene)) r->Render(context);
  // Clipping is renderer state that outlives the context, so it is lifted before anything else
  // draws.
  SDL_RenderSetClipRect(renderer, nullptr);
  if (isBaking) baked_.EndFrame();
  return context.drawCalls();
}

uint64_t SceneRenderer::Digest(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text,
                              int width, int height) {
  RenderContext context(renderer, camera.WorldToPixels(width, height), width, height, text);
  FrameDigest digest;
  // Background and size are not draws, so they are added by hand; otherwise a changed background
  // colour alone would leave the digest the same.
  digest.Add(camera.backgroundColor);
  digest.Add(width);
  digest.Add(height);
  context.UseDigest(&digest);
  for (Renderable* r : DrawOrder(scene)) r->Render(context);
  return digest.value();
}

TexturePtr SceneRenderer::CreateRenderTarget(SDL_Renderer* renderer, int width, int height) {
  if (!renderer || width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer)) return nullptr;
  SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) return nullptr;
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);  // so that a shown snapshot can fade
  return std::make_shared<Texture>(target, width, height);
}

bool SceneRenderer::RenderInto(const Scene& scene, const Camera& camera, SDL_Renderer* renderer, TextEngine* text,
                               Texture& target) {
  if (!renderer || !target.sdl()) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target.sdl()) != 0) return false;
  SDL_RenderSetClipRect(renderer, nullptr);
  const Color bg = camera.backgroundColor;
  // Clamps before scaling, so 1.2 gives 255 and 0.5 gives 128 (127.5 rounded away from zero).
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, byte(bg.r), byte(bg.g), byte(bg.b), 255);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  LayOutCanvases(scene);
  Draw(scene, camera, renderer, text, target.width(), target.height());
  // The caller's target is put back, so later drawing does not land in the snapshot.
  SDL_SetRenderTarget(renderer, previous);
  // Digests include a drawn-into texture's contents version, so a frame showing this one counts as
  // changed.
  target.MarkRedrawn();
  return true;
}

TexturePtr SceneRenderer::RenderToTexture(const Scene& scene, const Camera& camera, SDL_Renderer* renderer,
                                          TextEngine* text, int width, int height) {
  TexturePtr texture = CreateRenderTarget(renderer, width, height);
  // The null test must come first, since RenderInto takes the texture by reference.
  if (!texture || !RenderInto(scene, camera, renderer, text, *texture)) return nullptr;
  return texture;
}

}  // namespace Tessarine::Platform
