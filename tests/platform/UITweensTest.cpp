/*
 * Runs the tween helpers for images, texts, sprites, canvas groups, rect transforms and scroll
 * rects through one table-driven test. A row says how to start a tween, how to read the property
 * it moves, what to expect half way and which component to destroy. Every row is played twice,
 * each time in a fresh harness: once to completion and once with its component destroyed on the
 * way. The helper that builds the target gives all rows the same starting state, on which the
 * expected half-way values depend.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/text/Text.h"
#include "platform/motion/TweenManager.h"
#include "platform/ui/UITweens.h"
#include "UiFixture.h"

using namespace Tessarine::Platform;
using Tessarine::Testing::AddPanel;
using Tessarine::Testing::Harness;
using Tessarine::Testing::UiScreen;

namespace {

// One UI object with everything the tweens reach.
struct Target {
  // These pointers own nothing: the harness's scene holds the objects, and a pointer is dead once
  // its component is destroyed.
  GameObject* object = nullptr;
  Image* image = nullptr;
  SpriteRenderer* sprite = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

Target Make(Harness& h) {
  Target t;
  // White and fully opaque, so fades and colour changes start from 1 and pass 0.5 half way to 0.
  t.image = AddPanel(h, h.Find("CanvasUI"), "Thing", Color(1, 1, 1), {400, 400});
  t.object = &t.image->gameObject();
  t.group = t.object->AddComponent<CanvasGroup>();
  t.scroll = t.object->AddComponent<ScrollRect>();
  t.scroll->vertical = false;
  t.content = h.scene().CreateObject("Content", t.object)->AddComponent<RectTransform>();
  // Anchored and pivoted at the left edge, so an anchored x of 0 shows the start of the content
  // and scrolling moves it towards negative x.
  t.content->anchorMin = t.content->anchorMax = t.content->pivot = {0, 0.5f};
  // The content is 1000 units wider than the 400 of its scroll rect. Without that excess there
  // would be no horizontal distance for a scroll position to cover.
  t.content->sizeDelta = {1400, 400};
  t.scroll->content = t.content;
  t.text = h.scene().CreateObject("Label", t.object)->AddComponent<Text>("Ñ");
  // The sprite sits on an object of its own, outside the canvas.
  t.sprite = h.scene().CreateObject("World")->AddComponent<SpriteRenderer>();
  return t;
}

struct Case {
  const char* name;
  // Starts the tween without an ease, so that each run can decide: the first sets a linear one to
  // make the half-way value predictable, the second keeps the default.
  std::function<Tween(Target&)> start;
  std::function<float(Target&)> read;
  float half;  // the value half way (linear ease)
  // Returns the component the tween acts on, whose destruction alone has to end it.
  std::function<Component*(Target&)> victim;
};

}  // namespace

TEST(UITweens, EachTweenMovesItsPropertyAndDiesSilentlyWithItsTarget) {
  // The anchored position row checks both axes with one number by reading x - y: half way to (200,
  // -100) that is 100 - (-50) = 150. The sprite's colour goes to (1, 0, 1), so green is the
  // channel that changes.
  const std::vector<Case> cases{
      {"fade of an image", [](Target& t) { return Fade(*t.image, 0, 1); }, [](Target& t) { return t.image->color.a; }, 0.5f,
       [](Target& t) { return t.image; }},
      {"fade of a text", [](Target& t) { return Fade(*t.text, 0, 1); }, [](Target& t) { return t.text->color.a; }, 0.5f,
       [](Target& t) { return t.text; }},
      {"fade of a sprite", [](Target& t) { return Fade(*t.sprite, 0, 1); }, [](Target& t) { return t.sprite->color.a; },
       0.5f, [](Target& t) { return t.sprite; }},
      {"fade of a canvas group", [](Target& t) { return Fade(*t.group, 0, 1); }, [](Target& t) { return t.group->alpha; },
       0.5f, [](Target& t) { return t.group; }},
      {"colour of an image", [](Target& t) { return TweenColor(*t.image, Color(0, 0, 0), 1); },
       [](Target& t) { return t.image->color.g; }, 0.5f, [](Target& t) { return t.image; }},
      {"colour of a sprite", [](Target& t) { return TweenColor(*t.sprite, Color(1, 0, 1), 1); },
       [](Target& t) { return t.sprite->color.g; }, 0.5f, [](Target& t) { return t.sprite; }},
      {"fill of an image", [](Target& t) { return FillAmount(*t.image, 0, 1); }, [](Target& t) { return t.image->fillAmount; },
       0.5f, [](Target& t) { return t.image; }},
      {"anchored position", [](Target& t) { return AnchorPos(t.image->rectTransform(), {200, -100}, 1); },
       [](Target& t) { return t.image->rectTransform().anchoredPosition.x - t.image->rectTransform().anchoredPosition.y; },
       150, [](Target& t) { return &t.image->rectTransform(); }},
      {"anchored x", [](Target& t) { return AnchorPosX(*t.content, -1000, 1); },
       [](Target& t) { return t.content->anchoredPosition.x; }, -500, [](Target& t) { return t.content; }},
      {"anchored y", [](Target& t) { return AnchorPosY(t.image->rectTransform(), 300, 1); },
       [](Target& t) { return t.image->rectTransform().anchoredPosition.y; }, 150,
       [](Target& t) { return &t.image->rectTransform(); }},
      {"scroll position", [](Target& t) { return HorizontalNormalizedPos(*t.scroll, 1, 1); },
       [](Target& t) { return t.scroll->horizontalNormalizedPosition(); }, 0.5f, [](Target& t) { return t.scroll; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      Harness h(UiScreen());
      Target t = Make(h);
      h.Step();
      bool completed = false;
      c.start(t).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
      h.StepSeconds(0.5);
      // The tolerance grows with the value, because a frame more or less matters more on a long
      // way: 0.045 for a half of 0.5, but about 25 for the -500 of the anchored x.
      EXPECT_NEAR(c.read(t), c.half, std::fabs(c.half) * 0.05f + 0.02f);
      // Brings the total to 1.1 s, past the one-second duration, so the completion is not left to
      // the rounding of frames.
      h.StepSeconds(0.6);
      EXPECT_TRUE(completed);
    }
    {
      // Destroyed half way: the tween goes without a callback and never touches the freed
      // component again (the sanitizer build would catch it).
      Harness h(UiScreen());
      Target t = Make(h);
      h.Step();
      bool called = false;
      Tween tween = c.start(t).OnComplete([&] { called = true; });
      h.StepSeconds(0.3);
      h.scene().Destroy(c.victim(t));
      // Destruction takes effect with the frames that follow, so some are run before the long
      // wait.
      h.Step(2);
      // Carries on beyond the time at which the tween would have finished, so a live one would
      // call back here.
      h.StepSeconds(1);
      EXPECT_FALSE(called);
      EXPECT_FALSE(tween.IsActive());
      EXPECT_EQ(h.engine().tweens().activeCount(), 0);
    }
  }
}
