#include <gtest/gtest.h>
#include <SDL.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

namespace {

// A 400 × 640 screen, a camera of half height 3.2 (100 pixels per world unit), and a canvas
// keeping the reference height (4 reference units per pixel).
HarnessOptions Screen400x640() {
  HarnessOptions o;
  o.width = 400;
  o.height = 640;
  o.build = [](Engine& e) {
    auto* cam = e.scene().CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<Camera>();
    c->orthographicSize = 3.2f;
    c->backgroundColor = Color::Black();
  };
  return o;
}

Canvas* AddCanvas(Harness& h) {
  auto* o = h.scene().CreateObject("CanvasUI");
  return o->AddComponent<Canvas>();
}

// A full-screen UI image of one colour; returns its image.
Image* AddImage(Harness& h, GameObject* parent, const std::string& name, Color color, Vec2 size, Vec2 position = {}) {
  auto* o = h.scene().CreateObject(name, parent);
  auto* image = o->AddComponent<Image>(Sprite::Create(h.engine().textures().White(), 4));
  image->color = color;
  image->rectTransform().sizeDelta = size;
  image->rectTransform().anchoredPosition = position;
  return image;
}

bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; }
bool IsBlack(Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; }

}  // namespace

TEST(Drawing, SpritesDrawInLayerOrderAndDepthOrder) {
  Harness h(Screen400x640());
  auto white = Sprite::Create(h.engine().textures().White(), 4);  // 1 × 1 world unit
  struct Spec {
    const char* name;
    Color color;
    int order;
    float z;
  };
  // Red has the highest order, so it covers the nearer blue; green lies behind blue.
  for (const Spec& s : {Spec{"Red", {1, 0, 0}, 1, 5}, Spec{"Blue", {0, 0, 1}, 0, -1}, Spec{"Green", {0, 1, 0}, 0, 0}}) {
    auto* o = h.scene().CreateObject(s.name);
    o->transform().localPosition = {0, 0, s.z};
    auto* r = o->AddComponent<SpriteRenderer>(white);
    r->color = s.color;
    r->sortingOrder = s.order;
  }
  h.Step();
  EXPECT_TRUE(IsRed(h.PixelAt({200, 320})));
  h.Find("Red")->SetActive(false);
  h.Step();
  EXPECT_GT(h.PixelAt({200, 320}).b, 0.9f);
  h.Find("Blue")->GetComponent<SpriteRenderer>()->color.a = 0;
  h.Step();
  EXPECT_GT(h.PixelAt({200, 320}).g, 0.9f);
  EXPECT_TRUE(IsBlack(h.PixelAt({200, 420})));  // outside the 100-pixel square
}

TEST(Drawing, FillAmountShowsOnlyTheFilledPart) {
  Harness h(Screen400x640());
  auto* canvas = AddCanvas(h);
  auto* image = AddImage(h, &canvas->gameObject(), "Fill", {1, 0, 0}, {800, 800});  // 200 × 200 pixels
  image->type = ImageType::Filled;
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    Vec2 filledPoint, emptyPoint;  // screen pixels; the image spans 100..300 × 220..420
  };
  const Case cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, {110, 320}, {170, 320}},
      {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {290, 320}, {230, 320}},
      {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {200, 250}, {200, 390}},
      {"radial half from the bottom, clockwise", FillMethod::Radial360, 0, 0.5f, {120, 320}, {280, 320}},
      {"radial quarter from the top", FillMethod::Radial360, 2, 0.25f, {280, 400}, {120, 400}},
      {"nothing at zero", FillMethod::Horizontal, 0, 0, {200, 200}, {110, 320}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    h.Step();
    if (c.amount > 0) {
      EXPECT_TRUE(IsRed(h.PixelAt(c.filledPoint))) << c.what;
    }
    EXPECT_TRUE(IsBlack(h.PixelAt(c.emptyPoint))) << c.what;
  }
}

TEST(Drawing, MaskClipsDescendantsAndUiRaycasts) {
  Harness h(Screen400x640());
  auto* canvas = AddCanvas(h);
  auto* frame = AddImage(h, &canvas->gameObject(), "Frame", {0, 0, 0, 0}, {400, 400});  // 100 × 100 px
  frame->gameObject().AddComponent<Mask>();
  auto* wide = AddImage(h, &frame->gameObject(), "Wide", {1, 0, 0}, {1600, 200});  // all across
  h.Step();
  EXPECT_TRUE(IsRed(h.PixelAt({200, 320})));
  EXPECT_TRUE(IsBlack(h.PixelAt({40, 320})));  // outside the mask
  EXPECT_EQ(GraphicRaycaster::Raycast(h.scene(), {200, 320}), wide);
  EXPECT_EQ(GraphicRaycaster::Raycast(h.scene(), {40, 320}), nullptr);
  // Without the mask, the strip shows and catches touches everywhere.
  frame->gameObject().GetComponent<Mask>()->enabled = false;
  h.Step();
  EXPECT_TRUE(IsRed(h.PixelAt({40, 320})));
  EXPECT_EQ(GraphicRaycaster::Raycast(h.scene(), {40, 320}), wide);
  wide->raycastTarget = false;
  EXPECT_EQ(GraphicRaycaster::Raycast(h.scene(), {40, 320}), nullptr);
}

TEST(Drawing, SlicedImageKeepsItsBordersWhileTheMiddleStretches) {
  Harness h(Screen400x640());
  // A 3 × 3 pixel sprite: a red one-pixel border around a white centre.
  std::vector<uint32_t> px(9, 0xFF0000FFu);  // RGBA bytes FF 00 00 FF on little endian
  px[4] = 0xFFFFFFFFu;
  auto sprite = Sprite::Create(h.engine().textures().FromRgba(px.data(), 3, 3), Rect{0, 0, 3, 3}, {0.5f, 0.5f}, 100,
                               SpriteBorder{1, 1, 1, 1});
  auto* canvas = AddCanvas(h);
  auto* o = h.scene().CreateObject("Panel", &canvas->gameObject());
  auto* image = o->AddComponent<Image>(sprite);
  image->type = ImageType::Sliced;
  image->pixelsPerUnitMultiplier = 1.0f / 40;  // borders of 40 units, 10 pixels
  image->rectTransform().sizeDelta = {800, 800};  // 200 × 200 pixels around the centre
  h.Step();
  EXPECT_TRUE(IsRed(h.PixelAt({104, 320})));   // inside the left border
  EXPECT_TRUE(IsRed(h.PixelAt({200, 416})));   // inside the top border
  const Color centre = h.PixelAt({200, 320});
  EXPECT_GT(centre.g, 0.9f);                   // the stretched white middle
  EXPECT_GT(h.PixelAt({130, 320}).g, 0.9f);    // past the border: middle already
}

// The pieces of a sliced sprite meet on the same pixels wherever its edges fall, so no seam of
// what lies behind shows between them.
TEST(Drawing, SlicedSpriteShowsNoSeamBetweenItsPieces) {
  Harness h(Screen400x640());
  std::vector<uint32_t> px(9, 0xFFFFFFFFu);
  auto sprite = Sprite::Create(h.engine().textures().FromRgba(px.data(), 3, 3), Rect{0, 0, 3, 3}, {0.5f, 0.5f}, 7.3f,
                               SpriteBorder{1, 1, 1, 1});
  auto* o = h.scene().CreateObject("Panel");
  auto* r = o->AddComponent<SpriteRenderer>(sprite);
  r->drawMode = SpriteDrawMode::Sliced;
  for (float offset : {0.0f, 0.0137f, 0.2519f, 0.4963f, 0.7411f}) {
    SCOPED_TRACE(offset);
    o->transform().localPosition = {offset, offset, 0};
    r->size = {2.4371f + offset, 1.8129f + offset};
    h.Step();
    // The pieces meet 1 / 7.3 units (about 14 pixels) in from each edge.
    const Vec2 centre{200 + offset * 100, 320 + offset * 100}, half = r->size * 50;
    const float cut = 100 / 7.3f;
    for (float edge : {centre.x - half.x + cut, centre.x + half.x - cut})
      for (float x = edge - 3; x <= edge + 3; x += 1)
        ASSERT_GT(h.PixelAt({x, centre.y + half.y - 5}).r, 0.9f) << "a seam at x " << x;
    for (float edge : {centre.y - half.y + cut, centre.y + half.y - cut})
      for (float y = edge - 3; y <= edge + 3; y += 1)
        ASSERT_GT(h.PixelAt({centre.x + half.x - 5, y}).r, 0.9f) << "a seam at y " << y;
  }
}

// A line's material runs across it at any angle: its first row on the line's left, its last on
// the right, all along, whether the line runs upright, sideways or slanted.
TEST(Drawing, LineMaterialRunsAcrossTheLineAtEveryAngle) {
  Harness h(Screen400x640());
  // 8 × 16 pixels: red above blue.
  std::vector<uint32_t> px(8 * 16, 0xFF0000FFu);
  std::fill(px.begin() + 8 * 8, px.end(), 0xFFFF0000u);
  auto* o = h.scene().CreateObject("Line");
  auto* line = o->AddComponent<LineRenderer>();
  line->texture = h.engine().textures().FromRgba(px.data(), 8, 16);
  line->SetWidth(1);
  struct Case {
    const char* name;
    Vec2 direction;  // unit length
  };
  for (const Case& c : {Case{"up", {0, 1}}, Case{"down", {0, -1}}, Case{"right", {1, 0}}, Case{"left", {-1, 0}},
                        Case{"slanted", {0.6f, 0.8f}}}) {
    SCOPED_TRACE(c.name);
    line->SetPositions({{-c.direction.x * 2, -c.direction.y * 2, 0}, {c.direction.x * 2, c.direction.y * 2, 0}});
    h.Step();
    const Vec2 left{-c.direction.y, c.direction.x};
    for (float along : {-1.5f, -0.5f, 0.5f, 1.5f}) {
      const Vec2 at = c.direction * along;
      const Vec2 onLeft = (at + left * 0.3f) * 100 + Vec2{200, 320}, onRight = (at - left * 0.3f) * 100 + Vec2{200, 320};
      EXPECT_TRUE(IsRed(h.PixelAt(onLeft))) << along;
      EXPECT_GT(h.PixelAt(onRight).b, 0.9f) << along;
    }
  }
}

// A picture drawn wholly off the screen, or wholly outside its mask, changes no pixel: it is
// skipped and its picture never decoded. One that shows even in part is decoded and drawn.
TEST(Drawing, PicturesOutOfSightAreNeverDecoded) {
  Harness h(Screen400x640());
  auto* canvas = AddCanvas(h);
  auto* frame = AddImage(h, &canvas->gameObject(), "Frame", {0, 0, 0, 0}, {400, 400});  // 100 × 100 px
  frame->gameObject().AddComponent<Mask>();
  struct Case {
    const char* name;
    bool isInTheMask;
    Vec2 position;  // canvas units, 4 a pixel: the screen spans ±800 by ±1280
    bool isDecoded;
  };
  const Case cases[] = {
      {"OnTheScreen", false, {0, 600}, true},
      {"PartlyOverTheRightEdge", false, {780, 0}, true},
      {"PastTheRightEdge", false, {1100, 0}, false},
      {"BelowTheBottom", false, {0, -1500}, false},
      {"InTheMask", true, {0, 0}, true},
      {"BesideTheMask", true, {500, 0}, false},
  };
  std::vector<int> decodes(std::size(cases), 0);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto* image = AddImage(h, c.isInTheMask ? &frame->gameObject() : &canvas->gameObject(), c.name, Color::White(),
                           {400, 400}, c.position);
    auto texture = Texture::Deferred(h.engine().renderer().sdl(), 2, 2, [count = &decodes[i]] {
      ++*count;
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
      SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
      return s;
    });
    image->sprite = Sprite::Create(texture, 4);
  }
  h.Step();
  EXPECT_TRUE(IsRed(h.PixelAt({200, 470})));  // the one on the screen (screen y up), drawing a frame
  EXPECT_TRUE(IsRed(h.PixelAt({398, 320})));  // the part over the edge that shows
  EXPECT_TRUE(IsRed(h.PixelAt({200, 320})));  // the one in the mask
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(decodes[i], cases[i].isDecoded ? 1 : 0) << cases[i].name;
}

// A picture of RGBA bytes made when first drawn: nothing is decoded until then, once after, and
// it draws as the same bytes uploaded at once do.
TEST(Drawing, DeferredRgbaPictureDecodesOnceWhenFirstDrawn) {
  Harness h(Screen400x640());
  auto* canvas = AddCanvas(h);
  const std::vector<uint32_t> px(4, 0xFF2A10C8u);  // RGBA bytes C8 10 2A FF on little endian
  int decodes = 0;
  auto deferred = h.engine().textures().DeferredRgba(2, 2, [&](uint8_t* rgba) {
    ++decodes;
    std::memcpy(rgba, px.data(), px.size() * 4);
    return true;
  });
  auto* later = AddImage(h, &canvas->gameObject(), "Later", Color::White(), {400, 400}, {-400, 0});
  auto* atOnce = AddImage(h, &canvas->gameObject(), "AtOnce", Color::White(), {400, 400}, {400, 0});
  later->sprite = Sprite::Create(deferred, 4);
  atOnce->sprite = Sprite::Create(h.engine().textures().FromRgba(px.data(), 2, 2), 4);
  h.Step();
  EXPECT_EQ(decodes, 0);
  const Color drawn = h.PixelAt({100, 320});
  EXPECT_EQ(decodes, 1);
  EXPECT_EQ(drawn, h.PixelAt({300, 320}));
  EXPECT_EQ(drawn, Color::FromBytes(0xC8, 0x10, 0x2A, 0xFF));
  EXPECT_EQ(decodes, 1);
}
