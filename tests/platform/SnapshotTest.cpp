#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/QuadRenderer.h"
#include "platform/render/SnapshotRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "UiFixture.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::AddPanel;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiScreen;

namespace {

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.08f && std::fabs(a.g - b.g) < 0.08f && std::fabs(a.b - b.b) < 0.08f;
}

}  // namespace

TEST(Snapshot, RendersTheCameraWithItsUiIntoATextureShownOnAQuad) {
  Harness h(UiScreen());
  // A red world sprite on the left, a UI panel on the right and a green one at the top.
  auto* sprite = h.scene().CreateObject("Red");
  sprite->AddComponent<SpriteRenderer>(Sprite::Create(h.engine().textures().White(), 4))->color = Color(1, 0, 0);
  sprite->transform().localPosition = {-1, 0, 0};
  AddPanel(h, h.Find("CanvasUI"), "Blue", Color(0, 0, 1), {400, 400}, {400, 0});
  AddPanel(h, h.Find("CanvasUI"), "Green", Color(0, 1, 0), {1600, 300}, {0, 1100});
  h.Step();
  const std::vector<Vec2> samples{{100, 320}, {300, 320}, {200, 610}, {200, 100}, {30, 30}, {370, 500}};
  std::vector<Color> live;
  for (Vec2 p : samples) live.push_back(h.PixelAt(p));

  // A snapshot at 35% of the screen, made once.
  SnapshotRenderer& snapshots = h.engine().snapshots();
  TexturePtr texture = snapshots.CreateTexture(140, 224);
  ASSERT_NE(texture, nullptr);
  auto* cam = Camera::main(h.scene());
  ASSERT_TRUE(snapshots.Render(*cam, *texture));

  // Everything else hidden, a quad as big as the view shows the snapshot.
  GameObject* canvas = h.Find("CanvasUI");
  sprite->SetActive(false);
  canvas->SetActive(false);
  auto* quad = h.scene().CreateObject("PanelA");
  quad->AddComponent<QuadRenderer>()->texture = texture;
  quad->transform().localScale = {cam->worldWidth(), cam->worldHeight(), 1};
  h.Step();
  for (size_t i = 0; i < samples.size(); ++i) {
    const Color shown = h.PixelAt(samples[i]);
    EXPECT_TRUE(Near(shown, live[i])) << "at " << samples[i].x << "," << samples[i].y << ": " << shown.r << " "
                                      << shown.g << " " << shown.b << " against " << live[i].r << " " << live[i].g
                                      << " " << live[i].b;
  }

  // The same texture takes the next snapshot: the red sprite moved right shows there.
  sprite->SetActive(true);
  sprite->transform().localPosition = {1, 2, 0};
  quad->SetActive(false);
  ASSERT_TRUE(snapshots.Render(*cam, *texture));
  sprite->SetActive(false);
  quad->SetActive(true);
  h.Step();
  EXPECT_TRUE(Near(h.PixelAt({300, 520}), Color(1, 0, 0)));
  EXPECT_TRUE(Near(h.PixelAt({100, 320}), Color(0, 0, 0)));
  EXPECT_EQ(snapshots.renderCount(), 2);
}
