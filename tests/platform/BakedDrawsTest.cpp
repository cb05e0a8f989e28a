#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

// A 32 × 32 picture with soft edges and a gradient, so that stretching, tinting and sampling all
// show in the pixels.
TexturePtr GradientTexture(Harness& h) {
  std::vector<uint8_t> rgba(32 * 32 * 4);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = &rgba[static_cast<size_t>((y * 32 + x) * 4)];
      const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
      p[0] = static_cast<uint8_t>(x * 8);
      p[1] = static_cast<uint8_t>(y * 8);
      p[2] = 180;
      p[3] = static_cast<uint8_t>(std::min(255, 60 + edge * 40));
    }
  return Texture::FromRgba(h.engine().renderer().sdl(), rgba.data(), 32, 32);
}

// Every kind of costly draw: rotated and stretched sprites, tinted and half-transparent ones,
// nine-sliced images under a mask, a line of two colours and texts.
void BuildScene(Harness& h) {
  Scene& scene = h.scene();
  auto* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 3.2f;
  const TexturePtr texture = GradientTexture(h);
  const SpritePtr sprite = Sprite::Create(texture, 20);
  for (int i = 0; i < 24; ++i) {
    auto* o = scene.CreateObject("Sprite" + std::to_string(i));
    o->transform().localPosition = {static_cast<float>(i % 6) * 0.7f - 1.8f + 0.013f * static_cast<float>(i),
                                    static_cast<float>(i / 6) * 0.7f - 2.5f, 0};
    o->transform().localRotationZ = static_cast<float>(i % 3 == 0 ? 0 : i * 11);
    o->transform().localScale = {1 + 0.1f * static_cast<float>(i % 4), 1, 1};
    auto* r = o->AddComponent<SpriteRenderer>(sprite);
    r->color = Color::FromBytes(255, static_cast<uint8_t>(100 + i * 6), 200, static_cast<uint8_t>(i % 2 ? 255 : 160));
  }
  auto* line = scene.CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1.5f, 1.0f, 0}, {0.2f, 1.6f, 0}, {1.4f, 0.9f, 0}});
  line->SetWidth(0.2f);
  line->SetColors(Color::FromBytes(255, 0, 0, 255), Color::FromBytes(0, 0, 255, 200));

  auto* canvas = scene.CreateObject("CanvasUI");
  canvas->AddComponent<Canvas>()->sortingOrder = 1;
  auto* maskObject = scene.CreateObject("Mask", canvas);
  auto* frame = maskObject->AddComponent<Image>(Sprite::Create(h.engine().textures().White(), 4));
  frame->color = Color::FromBytes(30, 30, 30, 255);
  frame->rectTransform().sizeDelta = {1200, 600};
  frame->rectTransform().anchoredPosition = {0, 700};
  maskObject->AddComponent<Mask>();
  const SpritePtr sliced = Sprite::Create(texture, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100, SpriteBorder{10, 10, 10, 10});
  for (int i = 0; i < 4; ++i) {
    auto* o = scene.CreateObject("Plate" + std::to_string(i), maskObject);
    auto* image = o->AddComponent<Image>(sliced);
    image->type = ImageType::Sliced;
    image->color = Color::FromBytes(255, 255, static_cast<uint8_t>(60 * i), 255);
    image->rectTransform().sizeDelta = {500, 300};
    image->rectTransform().anchoredPosition = {static_cast<float>(i) * 330 - 500, static_cast<float>(i % 2) * 200};
  }
  for (int i = 0; i < 3; ++i) {
    auto* o = scene.CreateObject("Text" + std::to_string(i), canvas);
    auto* t = o->AddComponent<Text>("Ñandú <color=#FFCC00>mot</color> " + std::to_string(i));
    t->fontSize = 90;
    t->color = Color::FromBytes(40, 200, 255, 220);
    t->rectTransform().sizeDelta = {1200, 140};
    t->rectTransform().anchoredPosition = {0, -300 - static_cast<float>(i) * 160};
  }
}

std::vector<uint8_t> Frame(Harness& h) {
  h.Step();
  h.engine().DrawFrame();
  SDL_Surface* s = h.engine().renderer().ReadPixels();
  EXPECT_NE(s, nullptr);
  if (!s) return {};
  std::vector<uint8_t> bytes(static_cast<const uint8_t*>(s->pixels),
                             static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->pitch * s->h));
  SDL_FreeSurface(s);
  return bytes;
}

}  // namespace

// A repeated frame comes from the bakes, and looks as the first one drawn directly did: at most
// a rounding step of difference in a channel, on a small share of the pixels.
TEST(BakedDraws, RepeatedFrameFromBakesLooksAsDrawnDirectly) {
  HarnessOptions options;
  options.width = 400;
  options.height = 640;
  Harness h(options);
  BuildScene(h);
  const auto direct = Frame(h);
  const auto& baked = h.engine().sceneRenderer().bakedDraws();
  const size_t bakedAtFirstSight = baked.bakedCount();  // only draws repeated within the frame
  Frame(h);
  EXPECT_GT(baked.bakedCount(), bakedAtFirstSight);
  EXPECT_GE(baked.bakedCount(), 20u);
  const auto fromBakes = Frame(h);
  ASSERT_EQ(direct.size(), fromBakes.size());
  // Tinting then blending rounds twice where blending a tinted texel rounds once, a step per
  // stacked layer; and a triangle's edge may take the neighbouring texel. A draw put a pixel
  // off, or in the wrong colour, changes far more.
  size_t beyondRounding = 0;
  double total = 0;
  for (size_t i = 0; i < direct.size(); ++i) {
    const int d = std::abs(int{direct[i]} - int{fromBakes[i]});
    beyondRounding += d > 8;
    total += d;
  }
  EXPECT_LE(beyondRounding, direct.size() / 400);
  EXPECT_LT(total / static_cast<double>(direct.size()), 1.0);
}

// Bakes not drawn for a while are let go, and a texture made anew is never mistaken for an old
// one at the same address.
TEST(BakedDraws, UnusedBakesGoAndNewTexturesAreNotConfused) {
  HarnessOptions options;
  options.width = 200;
  options.height = 320;
  Harness h(options);
  BuildScene(h);
  Frame(h);
  Frame(h);
  const auto& baked = h.engine().sceneRenderer().bakedDraws();
  ASSERT_GT(baked.bakedCount(), 0u);
  for (int i = 0; i < 24; ++i) h.scene().Find("Sprite" + std::to_string(i))->SetActive(false);
  for (uint64_t i = 0; i <= BakedDraws::kKeepFrames + 1; ++i) Frame(h);
  const size_t withoutSprites = baked.bakedCount();
  EXPECT_LT(withoutSprites, 20u);
  EXPECT_LE(baked.bakedPixels(), BakedDraws::kMaxPixels);
  const TexturePtr a = Texture::FromRgba(h.engine().renderer().sdl(), std::vector<uint8_t>(16, 255).data(), 2, 2);
  const TexturePtr b = Texture::FromRgba(h.engine().renderer().sdl(), std::vector<uint8_t>(16, 255).data(), 2, 2);
  EXPECT_NE(a->id(), b->id());
  EXPECT_TRUE(a->isStatic());
  EXPECT_FALSE(SceneRenderer::CreateRenderTarget(h.engine().renderer().sdl(), 4, 4)->isStatic());
}
