#include <gtest/gtest.h>

#include "demo/DemoScene.h"
#include "platform/ui/ScrollRect.h"
#include "support/Harness.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::Harness;
using Tessarine::Testing::HarnessOptions;

TEST(DemoScene, ScrollsItsListAnimatesAndGreetsWithAnAlertHeadless) {
  HarnessOptions options;
  options.build = BuildDemoScene;
  Harness h(options);
  h.Step();
  GameObject* list = h.Find("CanvasUI/WordList");
  ASSERT_NE(list, nullptr);
  auto* scroll = list->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  ASSERT_EQ(scroll->content->gameObject().childCount(), 10);  // rows from the template
  EXPECT_GE(h.engine().tweens().activeCount(), 1);          // the title's endless sequence
  EXPECT_GE(h.engine().routines().waitingCount(), 1);       // the greeting routine

  const Vec2 centre = h.CentreOf(*list);
  h.Drag(centre, centre + Vec2{0, 2}, 6);
  EXPECT_GT(scroll->content->anchoredPosition.y, 100);

  EXPECT_TRUE(h.StepUntil([&] { return h.alerts().isShowing(); }, 200));
  EXPECT_EQ(h.alerts().shown.size(), 1u);
  h.StepSeconds(2);  // the routine and the tweens go on under the alert
  EXPECT_GE(h.engine().tweens().activeCount(), 2);  // the breathing title and a colour change
  h.Tap(h.CentreOf(*h.alerts().currentPanel()->FindChild("AlertButton")));
  EXPECT_FALSE(h.alerts().isShowing());
}
