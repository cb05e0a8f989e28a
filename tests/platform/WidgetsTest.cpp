#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "platform/text/Text.h"
#include "UiFixture.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::AddPanel;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiPoint;
using Tessarine::Testing::UiScreen;

namespace {

// A horizontal strip 1200 units wide showing content three times as wide, starting at its
// left end, with a button in the middle of the visible part.
struct Strip {
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0, downs = 0, ups = 0, begins = 0, ends = 0;
  Vec2 velocityAtEnd;
  float contentXAtEnd = 0;
};

void BuildStrip(Harness& h, Strip& s) {
  auto* canvas = h.Find("CanvasUI");
  auto* view = AddPanel(h, canvas, "Strip", Color(0.2f, 0.2f, 0.2f), {1200, 600});
  view->gameObject().AddComponent<Mask>();
  s.scroll = view->gameObject().AddComponent<ScrollRect>();
  s.scroll->vertical = false;
  auto* content = h.scene().CreateObject("Content", &view->gameObject())->AddComponent<RectTransform>();
  content->anchorMin = content->anchorMax = {0, 0.5f};
  content->pivot = {0, 0.5f};
  content->sizeDelta = {3600, 600};
  content->anchoredPosition = {0, 0};
  s.content = content;
  s.scroll->content = content;
  auto* buttonImage = AddPanel(h, &content->gameObject(), "Page1Button", Color(0.3f, 0.5f, 0.9f), {400, 300});
  buttonImage->rectTransform().anchorMin = buttonImage->rectTransform().anchorMax = {0, 0.5f};
  buttonImage->rectTransform().anchoredPosition = {600, 0};
  s.button = buttonImage->gameObject().AddComponent<Button>();
  s.button->onClick.AddListener([&s] { ++s.clicks; });
  s.button->onPointerDown.AddListener([&s] { ++s.downs; });
  s.button->onPointerUp.AddListener([&s] { ++s.ups; });
  s.scroll->onBeginDrag.AddListener([&s] { ++s.begins; });
  s.scroll->onEndDrag.AddListener([&s] {
    ++s.ends;
    s.velocityAtEnd = s.scroll->velocity;
    s.contentXAtEnd = s.content->anchoredPosition.x;
  });
  h.Step();
}

}  // namespace

TEST(ScrollView, ADragThatStartsOnAButtonScrollsAndCancelsTheTap) {
  struct Case {
    const char* name;
    float moveUi;  // how far the touch moves left, in UI units
    int clicks, begins;
  };
  for (const Case c : {Case{"tap", 0, 1, 0}, Case{"small wobble", 20, 1, 0}, Case{"drag", 300, 0, 1}}) {
    SCOPED_TRACE(c.name);
    Harness h(UiScreen());
    Strip s;
    BuildStrip(h, s);
    const Vec2 from = h.CentreOf(s.button->gameObject());
    const Vec2 to = from - Vec2{UiPoint(h, {c.moveUi, 0}).x - UiPoint(h, {0, 0}).x, 0};
    h.Drag(from, to, 10);
    EXPECT_EQ(s.clicks, c.clicks);
    EXPECT_EQ(s.downs, 1);
    EXPECT_EQ(s.ups, 1);  // released at the end, or when the drag took the touch
    EXPECT_EQ(s.begins, c.begins);
    EXPECT_EQ(s.ends, c.begins);
    if (c.begins) {
      // The content followed the finger past the threshold, and the release was moving left.
      EXPECT_LT(s.contentXAtEnd, -200);
      EXPECT_GT(s.contentXAtEnd, -320);
      EXPECT_LT(s.velocityAtEnd.x, 0);
      EXPECT_EQ(s.velocityAtEnd.y, 0);
    } else {
      EXPECT_EQ(s.content->anchoredPosition.x, 0);
    }
  }
}

TEST(ScrollView, ReleasedContentGlidesUnlessItsVelocityIsClearedAndSpringsBackFromAnEnd) {
  Harness h(UiScreen());
  Strip s;
  BuildStrip(h, s);
  const Vec2 centre = h.CentreOf(s.scroll->gameObject());
  const float unit = UiPoint(h, {1, 0}).x - UiPoint(h, {0, 0}).x;

  // A quick fling to the left: the content goes on moving after the release, ever slower.
  h.Drag(centre, centre - Vec2{400 * unit, 0}, 4);
  const float released = s.content->anchoredPosition.x;
  h.Step();
  const float first = s.content->anchoredPosition.x;
  h.Step();
  const float second = s.content->anchoredPosition.x;
  EXPECT_LT(first, released);
  EXPECT_LT(second - first, 0);
  EXPECT_GT(second - first, first - released);  // slowing down
  h.StepSeconds(5);
  EXPECT_EQ(s.scroll->velocity.x, 0);
  EXPECT_GE(s.content->anchoredPosition.x, -2400.01f);  // never past the far end for good

  // The paged strips clear the velocity at the end of a drag: the content stays put.
  s.content->SetAnchoredPosition({-1200, 0});
  s.scroll->onEndDrag.AddListener([&] { s.scroll->velocity = {}; });
  h.Drag(centre, centre - Vec2{300 * unit, 0}, 3);
  const float stopped = s.content->anchoredPosition.x;
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, stopped);
  EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), -stopped / 2400, 1e-4f);

  // Pulled past the left end, the content gives less than the finger moved, then springs back.
  s.content->SetAnchoredPosition({0, 0});
  h.Press(centre);
  for (int i = 1; i <= 6; ++i) h.MoveTo(centre + Vec2{static_cast<float>(i) * 100 * unit, 0});
  EXPECT_GT(s.content->anchoredPosition.x, 50);
  EXPECT_LT(s.content->anchoredPosition.x, 500);
  h.Release(centre + Vec2{600 * unit, 0});
  h.StepSeconds(1);
  EXPECT_NEAR(s.content->anchoredPosition.x, 0, 0.5f);

  // The normalised position can be set from code (what the snap tweens do).
  s.scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(s.content->anchoredPosition.x, -1200, 1e-3f);
}

TEST(ScrollView, VerticalListGlidesOnlyAlongItsAxis) {
  Harness h(UiScreen());
  auto* view = AddPanel(h, h.Find("CanvasUI"), "List", Color(0.2f, 0.2f, 0.2f), {800, 1000});
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = h.scene().CreateObject("Content", &view->gameObject())->AddComponent<RectTransform>();
  content->anchorMin = content->anchorMax = {0.5f, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {800, 3000};
  scroll->content = content;
  h.Step();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
  const Vec2 centre = h.CentreOf(view->gameObject());
  const float unit = UiPoint(h, {0, 1}).y - UiPoint(h, {0, 0}).y;
  h.Drag(centre, centre + Vec2{200 * unit, 500 * unit}, 5);  // up and sideways
  EXPECT_EQ(content->anchoredPosition.x, 0);
  EXPECT_GT(scroll->velocity.y, 0);
  h.StepSeconds(3);
  EXPECT_GT(content->anchoredPosition.y, 500);
  EXPECT_LE(content->anchoredPosition.y, 2000.01f);
}

namespace {

// Where a laid-out child's upper-left corner sits, from its parent's upper-left corner
// (x right, y down).
Vec2 UpperLeft(GameObject& child) {
  auto* rt = child.GetComponent<RectTransform>();
  auto* parent = rt->parentRectTransform();
  rt->ApplyLayout();
  const Rect r = rt->rect(), pr = parent->rect();
  const Vec2 local = child.transform().localPosition.xy();
  return {local.x + r.x - pr.x, (pr.y + pr.height) - (local.y + r.y + r.height)};
}

}  // namespace

TEST(Layout, GroupsSkipHiddenChildren) {
  struct Case {
    const char* name;
    std::function<LayoutGroup*(GameObject&)> make;
    std::vector<Vec2> expected;  // the upper-left corners of the four shown children
    Vec2 fittedSize;             // the group's own size afterwards
  };
  const std::vector<Case> cases{
      {"row",
       [](GameObject& o) {
         auto* g = o.AddComponent<HorizontalLayoutGroup>();
         g->spacing = 10;
         g->padding = {5, 0, 7, 0};
         g->fitContentSize = true;
         return g;
       },
       {{5, 7}, {115, 7}, {225, 7}, {335, 7}},
       {435, 500}},
      {"column",
       [](GameObject& o) {
         auto* g = o.AddComponent<VerticalLayoutGroup>();
         g->spacing = 20;
         g->childAlignment = TextAnchor::UpperCenter;
         g->fitContentSize = true;
         return g;
       },
       {{200, 0}, {200, 70}, {200, 140}, {200, 210}},
       {500, 260}},
      {"grid of two columns",
       [](GameObject& o) {
         auto* g = o.AddComponent<GridLayoutGroup>();
         g->cellSize = {120, 80};
         g->spacing = {10, 10};
         g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
         g->constraintCount = 2;
         g->fitContentSize = true;
         return g;
       },
       {{0, 0}, {130, 0}, {0, 90}, {130, 90}},
       {500, 170}},
      {"grid as wide as it fits",
       [](GameObject& o) {
         auto* g = o.AddComponent<GridLayoutGroup>();
         g->cellSize = {150, 50};
         g->spacing = {25, 5};
         return g;
       },
       {{0, 0}, {175, 0}, {350, 0}, {0, 55}},  // three columns of 150 fit in 500
       {500, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(UiScreen());
    auto* box = AddPanel(h, h.Find("CanvasUI"), "Box", Color(0.1f, 0.1f, 0.1f), {500, 500});
    LayoutGroup* group = c.make(box->gameObject());
    std::vector<GameObject*> shown;
    for (int i = 0; i < 6; ++i) {
      auto* child = AddPanel(h, &box->gameObject(), "Item" + std::to_string(i), Color(1, 1, 1), {100, 50});
      if (i == 1 || i == 3) child->gameObject().SetActive(false);  // hidden: no room kept
      else shown.push_back(&child->gameObject());
    }
    h.Step();
    ASSERT_EQ(shown.size(), c.expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const Vec2 at = UpperLeft(*shown[i]);
      EXPECT_NEAR(at.x, c.expected[i].x, 1e-3f) << shown[i]->name;
      EXPECT_NEAR(at.y, c.expected[i].y, 1e-3f) << shown[i]->name;
    }
    EXPECT_NEAR(box->rectTransform().size().x, c.fittedSize.x, 1e-3f);
    EXPECT_NEAR(box->rectTransform().size().y, c.fittedSize.y, 1e-3f);
    // Showing a hidden child makes room for it at the next layout.
    h.scene().Find("Item1", true)->SetActive(true);
    group->LayOut();
    EXPECT_FALSE(UpperLeft(*shown[1]) == c.expected[1]);
  }
}

// An icon and a label in a centred row: the label takes its line's width, so the pair stays
// together in the middle; a line too long for the row gets only the room the icon leaves, or,
// fitted to a smaller size, the width it then draws, and the pair stays centred.
TEST(Layout, RowTextTakesItsLineWidthWithinTheRoomLeft) {
  struct Case {
    const char* label;
    bool isLong, bestFit;
  };
  const char* kLong = "A reward line far longer than any row of five hundred units";
  for (const Case c : {Case{"3", false, false}, Case{"Reward: 3 Highlighters", false, false}, Case{kLong, true, false},
                       Case{kLong, true, true}}) {
    SCOPED_TRACE(std::string(c.label) + (c.bestFit ? " fitted" : ""));
    Harness h(UiScreen());
    auto* row = AddPanel(h, h.Find("CanvasUI"), "Row", Color(0.1f, 0.1f, 0.1f), {500, 80});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->padding = {20, 20, 0, 0};
    group->childAlignment = TextAnchor::MiddleCenter;
    group->fitTextWidths = true;
    auto* icon = AddPanel(h, &row->gameObject(), "Icon", Color(1, 1, 1), {60, 60});
    auto* label = h.scene().CreateObject("Label", &row->gameObject())->AddComponent<Text>(c.label);
    label->fontSize = 30;
    label->wrap = false;
    label->bestFit = c.bestFit;
    label->bestFitMin = 8;
    label->rectTransform().sizeDelta = {400, 70};
    h.Step();
    const float line = label->PreferredWidth();
    const float width = label->rectTransform().size().x;
    const Vec2 iconAt = UpperLeft(icon->gameObject()), labelAt = UpperLeft(label->gameObject());
    EXPECT_NEAR(labelAt.x, iconAt.x + 60 + 10, 1e-3f);
    if (c.isLong && !c.bestFit) {
      EXPECT_NEAR(width, 500 - 40 - 60 - 10, 1e-3f);
      EXPECT_NEAR(iconAt.x, 20, 1e-3f);
      continue;
    }
    if (c.bestFit) {
      EXPECT_LT(width, 500 - 40 - 60 - 10);
      EXPECT_NEAR(width, label->CurrentLayout().width, 1.0f) << "the fitted line fills its width";
    } else {
      EXPECT_NEAR(width, std::ceil(line), 1e-3f);
    }
    // The pair is centred: as much room on its left as on its right.
    EXPECT_NEAR(iconAt.x, 500 - (labelAt.x + width), 1e-3f);
  }
}

TEST(CanvasGroup, FadesItsSubtreeAndSwitchesOffTouchesAndButtons) {
  Harness h(UiScreen());
  auto* canvas = h.Find("CanvasUI");
  auto* under = AddPanel(h, canvas, "Under", Color(0, 0, 1), {800, 800});
  auto* groupObject = h.scene().CreateObject("Group", canvas);
  groupObject->AddComponent<RectTransform>()->sizeDelta = {800, 800};
  auto* group = groupObject->AddComponent<CanvasGroup>();
  auto* top = AddPanel(h, groupObject, "Top", Color(1, 1, 1), {800, 800});
  auto* button = top->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  h.Step();
  const Vec2 centrePixel{200, 320};

  group->alpha = 0.5f;
  h.Step();
  const Color half = h.PixelAt(centrePixel);
  EXPECT_NEAR(half.r, 0.5f, 0.02f);  // white at half over blue
  EXPECT_NEAR(half.b, 1.0f, 0.02f);

  group->alpha = 1;
  group->blocksRaycasts = false;
  EXPECT_EQ(GraphicRaycaster::Raycast(h.scene(), centrePixel), under);
  h.Tap("Top");
  EXPECT_EQ(clicks, 0);

  group->blocksRaycasts = true;
  group->interactable = false;
  h.Tap("Top");
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(top->tint, button->disabledColor);

  group->interactable = true;
  h.Press(h.CentreOf(top->gameObject()));
  EXPECT_EQ(top->tint, button->pressedColor);
  h.Release(h.CentreOf(top->gameObject()));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(top->tint, button->normalColor);
  EXPECT_EQ(top->color, Color(1, 1, 1));  // the tint never changes the colour itself
}
