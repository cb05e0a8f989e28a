#include <gtest/gtest.h>

#include "platform/ui/AlertOverlay.h"
#include "platform/ui/Button.h"
#include "platform/motion/Routine.h"
#include "UiFixture.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::AddPanel;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiScreen;

namespace {

// Counts frames in a routine that polls as the start-up stages do.
class Poller : public Component {
 public:
  int polls = 0;
  void Start() override {
    StartRoutine([this]() -> Routine {
      for (;;) {
        ++polls;
        co_await WaitForSeconds(0.066f);
      }
    });
  }
};

bool IsPanelColour(Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }

}  // namespace

TEST(AlertOverlay, ShowsAboveEverythingWhileRoutinesRunAndItsButtonClosesIt) {
  Harness h(UiScreen());
  auto* game = AddPanel(h, h.Find("CanvasUI"), "GameButton", Color(0, 0, 1), {1600, 2560});
  int gameTaps = 0;
  game->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++gameTaps; });
  auto* poller = h.scene().CreateObject("Poller")->AddComponent<Poller>();
  h.Step();

  h.engine().alerts().Show({"Taking long", "The process is taking unusually long [v1.0.0]", "OK"});
  h.engine().alerts().Show({std::nullopt, "Second", "OK"});
  h.Step();
  ASSERT_TRUE(h.alerts().isShowing());
  EXPECT_EQ(h.alerts().current()->message, "The process is taking unusually long [v1.0.0]");
  EXPECT_EQ(h.alerts().waitingCount(), 1);
  EXPECT_EQ(h.alerts().shown.size(), 2u);  // recorded as they were asked for
  EXPECT_TRUE(IsPanelColour(h.PixelAt({48, 320})));  // the panel's margin covers the game's blue

  // The frame loop and the routines go on underneath.
  const int before = poller->polls;
  h.StepSeconds(1);
  EXPECT_GE(poller->polls - before, 14);

  // Touches outside the panel do not reach the game.
  h.Tap(h.CentreOf(game->gameObject()) + Vec2{0, 2.8f});
  EXPECT_EQ(gameTaps, 0);
  EXPECT_TRUE(h.alerts().isShowing());

  // The button closes the alert; the next one follows, and closing it frees the game.
  ASSERT_NE(h.alerts().currentPanel(), nullptr);
  GameObject* button = h.alerts().currentPanel()->FindChild("AlertButton");
  ASSERT_NE(button, nullptr);
  h.Tap(h.CentreOf(*button));
  ASSERT_TRUE(h.alerts().isShowing());
  EXPECT_EQ(h.alerts().current()->message, "Second");
  EXPECT_EQ(h.alerts().currentPanel()->FindChild("AlertTitle"), nullptr);  // no title given
  h.Tap(h.CentreOf(*h.alerts().currentPanel()->FindChild("AlertButton")));
  EXPECT_FALSE(h.alerts().isShowing());
  h.Step();
  EXPECT_FALSE(IsPanelColour(h.PixelAt({48, 320})));
  h.Tap(h.CentreOf(game->gameObject()));
  EXPECT_EQ(gameTaps, 1);
}

TEST(AlertOverlay, AnAlertWithoutAButtonStaysUntilClosedFromCode) {
  Harness h(UiScreen());
  h.alerts().Show({"Error", "No ad network", std::nullopt});
  h.Step();
  EXPECT_EQ(h.alerts().currentPanel()->FindChild("AlertButton"), nullptr);
  h.Tap(h.CentreOf(*h.alerts().currentPanel()));
  h.StepSeconds(1);
  EXPECT_TRUE(h.alerts().isShowing());
  h.alerts().CloseCurrent();
  h.Step();
  EXPECT_FALSE(h.alerts().isShowing());
  EXPECT_EQ(h.scene().Find("AlertBackdrop"), nullptr);
}
