/*
 * Drives tweens and sequences through virtual time and checks where their targets stand at chosen
 * moments. The fixture ties a scene, a clock and a tween manager together: a test builds tweens on
 * scene objects, then lets frames pass, each one advancing the clock before updating the scene.
 * The tests never tick the manager themselves, so tween progress, callbacks and object destruction
 * all happen inside those frames. Expected positions follow from the elapsed time and the ease,
 * which is why so many tests pick a linear one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/motion/Clock.h"
#include "platform/system/Random.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"

using namespace Tessarine::Platform;

namespace {

// Gives value tweens a component to be bound to, one that can be destroyed without its object.
struct Fader : Component {
  float alpha = 1;
};

class Tweens : public ::testing::Test {
 protected:
  // With a fixed step, a given number of seconds is the same number of frames on any machine.
  Tweens() { clock.frameStep = 0.05; }

  // Runs frames of 0.05 s until this much time has passed.
  void Seconds(double seconds) {
    // Rounds to the nearest frame, since the division can land just under a whole number: 0.15 /
    // 0.05 comes out slightly below 3 and would be cut to 2 frames without the added half.
    const int frames = static_cast<int>(seconds / 0.05 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so that the update sees the time of the new frame.
      clock.BeginFrame();
      scene.Update();
    }
  }
  Transform& Make(const char* name) { return scene.CreateObject(name)->transform(); }

  Scene scene;
  VirtualClock clock;
  // Declared last because it is built from the scene and the clock. Members are destroyed in
  // reverse order, so both outlive it.
  TweenManager tweens{scene, clock};
};

TEST_F(Tweens, EachEaseGivesItsValuesAtChosenTimes) {
  struct Case {
    Ease ease;
    float at[3];  // progress at a quarter, a half and three quarters of the time
  };
  // Progress is not confined to 0..1: InBack dips to -0.0877 and OutBack climbs to 1.0877, so a
  // target moving to 100 passes through -8.77 or 108.77. Clamping the progress would break these
  // rows.
  const Case cases[] = {
      {Ease::Linear, {0.25000f, 0.50000f, 0.75000f}},     {Ease::InSine, {0.07612f, 0.29289f, 0.61732f}},
      {Ease::OutSine, {0.38268f, 0.70711f, 0.92388f}},    {Ease::InOutSine, {0.14645f, 0.50000f, 0.85355f}},
      {Ease::InQuad, {0.06250f, 0.25000f, 0.56250f}},     {Ease::OutQuad, {0.43750f, 0.75000f, 0.93750f}},
      {Ease::InOutQuad, {0.12500f, 0.50000f, 0.87500f}},  {Ease::InCubic, {0.01562f, 0.12500f, 0.42188f}},
      {Ease::OutCubic, {0.57812f, 0.87500f, 0.98438f}},   {Ease::InOutCubic, {0.06250f, 0.50000f, 0.93750f}},
      {Ease::InBack, {-0.06414f, -0.08770f, 0.18259f}},   {Ease::OutBack, {0.81741f, 1.08770f, 1.06414f}},
      {Ease::OutBounce, {0.47266f, 0.76562f, 0.97266f}},  {Ease::OutElastic, {0.91161f, 1.01562f, 1.00552f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared exactly, with no tolerance, so that a tween begins and finishes on its
    // very values whatever the curve does between them.
    EXPECT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_EQ(EaseValue(c.ease, 1), 1);
    Transform& t = Make("Eased");
    LocalMoveX(t, 100, 2).SetEase(c.ease);
    // The move lasts 2 s, so each 0.5 s is a quarter of it. InQuad, for example, gives 0.25 * 0.25
    // = 0.0625 at the first stop, hence x = 6.25.
    for (float expected : c.at) {
      Seconds(0.5);
      EXPECT_NEAR(t.localPosition.x, 100 * expected, 0.01);
    }
    Seconds(0.5);
    EXPECT_FLOAT_EQ(t.localPosition.x, 100);
  }
}

TEST_F(Tweens, TheDefaultEaseIsOutQuad) {
  Transform& t = Make("Default");
  LocalMoveY(t, 10, 1);
  Seconds(0.5);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, where a linear ease would give 5.
  EXPECT_NEAR(t.localPosition.y, 7.5, 1e-4);
}

TEST_F(Tweens, ASequenceWithJoinAndInsertPlaysItsTimeline) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  std::vector<std::string> log;
  Sequence seq = NewSequence(a);
  // Join starts with the tween appended last, here at 0, while Insert takes an absolute time. The
  // moves of a fill 0 to 1 and 1 to 1.5, and the inserted move runs from 0.5 to 1.5, so it ends
  // with the sequence and does not lengthen it.
  seq.Append(LocalMoveX(a, 10, 1).SetEase(Ease::Linear))
      .Join(ScaleX(b, 2, 1).SetEase(Ease::Linear))
      .Append(LocalMoveX(a, 0, 0.5f).SetEase(Ease::Linear))  // starts from where the first move ended
      .Insert(0.5f, LocalMoveY(b, 5, 1).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
      .AppendCallback([&] { log.push_back("end"); })
      .OnComplete([&] { log.push_back("complete"); });
  EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
  struct Step {
    double at;
    float ax, bsx, by;
    size_t logged;
  };
  // At 1.25 s, for example, a is half way back from 10 to 0, and b has done 0.75 of its one-second
  // move to 5, which is 3.75. The log holds one entry until 1.5 s, when the end callback and the
  // completion arrive in the same frame.
  const Step steps[] = {
      {0.5, 5, 1.5f, 0, 1}, {1.0, 10, 2, 2.5f, 1}, {1.25, 5, 2, 3.75f, 1}, {1.5, 0, 2, 5, 3},
  };
  double now = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    Seconds(s.at - now);
    now = s.at;
    EXPECT_NEAR(a.localPosition.x, s.ax, 1e-4);
    EXPECT_NEAR(b.localScale.x, s.bsx, 1e-4);
    EXPECT_NEAR(b.localPosition.y, s.by, 1e-4);
    EXPECT_EQ(log.size(), s.logged);
  }
  // The sequence's own last callback runs before its OnComplete.
  EXPECT_EQ(log, (std::vector<std::string>{"quarter", "end", "complete"}));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, IntervalsAndDelaysPlaceTweensOnTheTimeline) {
  Transform& t = Make("T");
  Sequence seq = NewSequence(t);
  // The delay counts as part of the appended tween's length, and the prepended second shifts
  // everything already placed. The result is: wait 0 to 1, first move 1 to 2, interval to 2.5,
  // delay to 3, second move 3 to 4.
  seq.Append(LocalMoveX(t, 10, 1).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .Append(LocalMoveX(t, 20, 1).SetEase(Ease::Linear).SetDelay(0.5f))
      .PrependInterval(1);
  EXPECT_FLOAT_EQ(seq.Duration(), 4);
  Seconds(1);
  EXPECT_NEAR(t.localPosition.x, 0, 1e-4);
  Seconds(1.5);
  EXPECT_NEAR(t.localPosition.x, 10, 1e-4);
  // Now at 3.5 s, half way through the second move, which goes from 10 to 20.
  Seconds(1);
  EXPECT_NEAR(t.localPosition.x, 15, 1e-4);
}

TEST_F(Tweens, KillByIdStopsWhereItIsOrCompletes) {
  struct Case {
    bool complete;
    float x;       // where the killed tween leaves its target
    float afterX;  // where the second tween of the killed sequence leaves its target
    int completes;
  };
  // Both rows kill at 0.5 s. Without completion the targets stay at 10 * 0.5 = 5 and 6 * 0.5 = 3.
  // With it, they jump to their ends, and the sequence lands on the 1 of its second move even
  // though that move had not begun.
  for (const Case& c : {Case{false, 5, 3, 0}, Case{true, 10, 1, 2}}) {
    SCOPED_TRACE(c.complete);
    Transform& t = Make("Tagged");
    Transform& other = Make("Other");
    Transform& inSeq = Make("InSequence");
    int completes = 0, kills = 0, internalCallbacks = 0;
    LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetId(2).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    LocalMoveX(other, 10, 1).SetEase(Ease::Linear).SetId(3);
    // The sequence shares id 2 with the single tween but carries no OnKill, so one kill callback
    // is expected while two completions are possible.
    Sequence seq = NewSequence(inSeq);
    seq.Append(LocalMoveX(inSeq, 6, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { ++internalCallbacks; })
        .Append(LocalMoveX(inSeq, 1, 1).SetEase(Ease::Linear))
        .SetId(2)
        .OnComplete([&] { ++completes; });
    Seconds(0.5);
    EXPECT_TRUE(tweens.IsTweening(2));
    // The count is of top-level tweens: the single one and the sequence. The two moves inside the
    // sequence are not added to it.
    EXPECT_EQ(tweens.Kill(2, c.complete), 2);
    EXPECT_FALSE(tweens.IsTweening(2));
    EXPECT_TRUE(tweens.IsTweening(3));
    EXPECT_NEAR(t.localPosition.x, c.x, 1e-4);
    EXPECT_NEAR(inSeq.localPosition.x, c.afterX, 1e-4);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(internalCallbacks, 0) << "a forced completion skips the sequence's own callbacks";
    Seconds(1);
    EXPECT_NEAR(t.localPosition.x, c.x, 1e-4) << "a killed tween no longer moves";
    EXPECT_EQ(completes, c.completes);
    tweens.KillAll();
    EXPECT_EQ(tweens.activeCount(), 0);
  }
}

TEST_F(Tweens, ADestroyedTargetOrOwnerEndsItsTweensSilently) {
  struct Case {
    const char* what;
    bool viaOwner;  // a value tween bound to a component, or a move of an object
  };
  // Each pass covers two cases at once: a tween directly on the doomed target or owner, and a
  // sequence on a surviving object that has a doomed tween inside it.
  for (const Case& c : {Case{"target", false}, Case{"owner", true}}) {
    SCOPED_TRACE(c.what);
    GameObject* object = scene.CreateObject("Doomed");
    auto* fader = object->AddComponent<Fader>();
    Transform& survivor = Make("Survivor");
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween single = c.viaOwner
                       ? TweenProperty<float>(
                             *fader, [fader] { return fader->alpha; }, [fader](float a) { fader->alpha = a; }, 0, 1)
                       : LocalMove(object->transform(), {5, 5, 0}, 1);
    single.SetId(9).OnUpdate(count).OnComplete(count).OnKill(count);
    Sequence seq = NewSequence(survivor);
    // The doomed part would run from 0.5 s to 1 s, so at the moment of destruction, 0.25 s, the
    // sequence has not reached it yet. It must still end as a whole, without its callbacks.
    seq.Append(LocalMoveX(survivor, 1, 0.5f))
        .Append(c.viaOwner ? TweenValue<float>(*fader, 0, 1, 0.5f, [fader](float a) { fader->alpha = a; })
                           : Scale(object->transform(), 2, 0.5f))
        .AppendCallback(count)
        .OnComplete(count)
        .OnKill(count);
    Seconds(0.25);
    const int before = callbacks;
    if (c.viaOwner) scene.Destroy(fader);
    else scene.Destroy(object);
    Seconds(0.05);  // the object goes at the end of this frame
    const int atDestroy = callbacks;
    // The frame in which the object goes may still run an OnUpdate, so the count may grow here; it
    // has to stay fixed only from this point on.
    EXPECT_GE(atDestroy, before);
    // Long enough for both the one-second tween and the one-second sequence to have finished, so a
    // surviving completion callback would show up in the count.
    Seconds(1.5);
    EXPECT_EQ(callbacks, atDestroy) << "no callback runs once the target is gone";
    EXPECT_FALSE(single.IsActive());
    EXPECT_FALSE(seq.IsActive());
    // Asking for completion finds nothing left under the id, so no late OnComplete can be forced
    // out of a dead tween.
    EXPECT_EQ(tweens.Kill(9, true), 0);
    EXPECT_EQ(tweens.activeCount(), 0);
  }
}

TEST_F(Tweens, LoopsRestartYoyoOrIncrement) {
  struct Case {
    int loops;
    LoopType type;
    float at[3];  // x at 0.5 s, 1.5 s and 2.5 s
    bool activeAfter;
  };
  // Each loop lasts 1 s and moves by 10. Incremental starts the second loop from 10, giving 15 at
  // 1.5 s and 20 at the end, while Yoyo runs it backwards and finishes two loops at 0. A count of
  // -1 never ends.
  const Case cases[] = {
      {2, LoopType::Restart, {5, 5, 10}, false},
      {2, LoopType::Yoyo, {5, 5, 0}, false},
      {3, LoopType::Yoyo, {5, 5, 5}, true},
      {2, LoopType::Incremental, {5, 15, 20}, false},
      {-1, LoopType::Restart, {5, 5, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type));
    Transform& t = Make("Looping");
    Tween tween = LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Seconds(0.5);
    EXPECT_NEAR(t.localPosition.x, c.at[0], 1e-3);
    Seconds(1);
    EXPECT_NEAR(t.localPosition.x, c.at[1], 1e-3);
    Seconds(1);
    EXPECT_NEAR(t.localPosition.x, c.at[2], 1e-3);
    EXPECT_EQ(tween.IsActive(), c.activeAfter);
    // Stops the endless and unfinished cases before the next row; for the others the handle is
    // already inactive.
    tween.Kill();
  }
}

TEST_F(Tweens, ASequenceLoopsAsAWhole) {
  Transform& t = Make("Hand");
  int passes = 0;
  Sequence seq = NewSequence(t);
  // One pass lasts 2 s, so three take 6 s. Yoyo plays the whole timeline backwards on the second
  // pass, undoing the y move before the x move, rather than reversing each move in place.
  seq.Append(LocalMoveX(t, 10, 1).SetEase(Ease::Linear))
      .Append(LocalMoveY(t, 4, 1).SetEase(Ease::Linear))
      .InsertCallback(0, [&] { ++passes; })
      .SetLoops(3, LoopType::Yoyo);
  Seconds(1.5);
  EXPECT_NEAR(t.localPosition.x, 10, 1e-3);
  EXPECT_NEAR(t.localPosition.y, 2, 1e-3);
  Seconds(1);  // backwards: 0.5 s into the second loop
  EXPECT_NEAR(t.localPosition.x, 10, 1e-3);
  EXPECT_NEAR(t.localPosition.y, 2, 1e-3);
  // At 3.5 s the way back stands at 0.5 s on the timeline: y has returned to 0 and x is half way
  // home.
  Seconds(1);
  EXPECT_NEAR(t.localPosition.x, 5, 1e-3);
  EXPECT_NEAR(t.localPosition.y, 0, 1e-3);
  // The third pass starts at 4 s, at the same timeline point where the second one ended, so the
  // callback at 0 is not run again for it.
  Seconds(2.5);
  EXPECT_NEAR(t.localPosition.x, 10, 1e-3);
  EXPECT_NEAR(t.localPosition.y, 4, 1e-3);
  EXPECT_EQ(passes, 2) << "the callback at 0 is passed at the start and when the way back reaches it";
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(Tweens, AZeroLengthTweenCompletesAtTheNextTick) {
  Transform& t = Make("Instant");
  bool completed = false;
  Tween tween = LocalMove(t, {3, 4, 0}, 0).OnComplete([&] { completed = true; });
  // Even with no duration, nothing is applied on creation: the caller can still chain settings and
  // callbacks, and the target moves in the next frame.
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(t.localPosition, Vec3(0, 0, 0));
  Seconds(0.05);
  EXPECT_TRUE(completed);
  EXPECT_EQ(t.localPosition, Vec3(3, 4, 0));
  EXPECT_FALSE(tween.IsActive());

  bool delayed = false;
  LocalMoveX(t, 9, 0).SetDelay(0.2f).OnComplete([&] { delayed = true; });
  // Three frames make 0.15 s, short of the 0.2 s delay; the fourth reaches it and completes the
  // move in that same frame.
  Seconds(0.15);
  EXPECT_FALSE(delayed);
  Seconds(0.05);
  EXPECT_TRUE(delayed);
  EXPECT_FLOAT_EQ(t.localPosition.x, 9);
}

TEST_F(Tweens, ATweenMadeDuringATickStartsOnTheNextOne) {
  Transform& t = Make("Chained");
  // Starts at a value the move cannot give, so a callback that never ran is noticed.
  float xWhenMade = -1;
  LocalMoveX(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    LocalMoveY(t, 10, 1).SetEase(Ease::Linear);
    xWhenMade = t.localPosition.x;
  });
  // The callback runs in the second frame, after x has been set to its end value. The new tween
  // must not take part in that frame, or y would already be 0.5 here.
  Seconds(0.1);
  EXPECT_FLOAT_EQ(xWhenMade, 1);
  EXPECT_FLOAT_EQ(t.localPosition.y, 0);
  Seconds(0.05);
  EXPECT_NEAR(t.localPosition.y, 0.5, 1e-4);
}

TEST_F(Tweens, AStartValueIsTakenWhenTheTweenStarts) {
  Transform& t = Make("Late");
  int starts = 0;
  LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Seconds(0.25);
  // Changed during the delay, so the move has to start from 4 and not from the 0 that held when it
  // was made. At 1 s it is half way from 4 to 10, which is 7.
  t.localPosition.x = 4;
  EXPECT_EQ(starts, 0);
  Seconds(0.75);
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(t.localPosition.x, 4 + 6 * 0.5f, 1e-4);

  Transform& r = Make("Relative");
  r.localPosition.y = 100;
  // Relative adds the given value to the start value: 100 + 360 = 460.
  LocalMoveY(r, 360, 1).SetEase(Ease::Linear).SetRelative();
  Seconds(1);
  EXPECT_NEAR(r.localPosition.y, 460, 1e-3);
}

TEST_F(Tweens, RotationsTurnTheShortWayOrByAnyAmount) {
  Transform& to = Make("To");
  to.localRotationZ = 350;
  LocalRotate(to, 10, 1).SetEase(Ease::Linear);
  Seconds(0.5);
  // The short way from 350 to 10 is 20 degrees through 360, so half way is a full turn. The
  // remainder accepts 0 and 360 alike, while the long way round would give 180.
  EXPECT_NEAR(std::remainder(to.localRotationZ, 360.0f), 0, 1e-3);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(to.localRotationZ, 10);

  Transform& spin = Make("Spin");
  RotateBy(spin, -360, 2).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  // Two and a half loops of -360 make -900: the angle adds up over the loops and is not wrapped
  // into one turn.
  Seconds(5);
  EXPECT_NEAR(spin.localRotationZ, -900, 1e-2);
}

TEST_F(Tweens, AShakeVisitsRandomPointsAtItsStrengthAndReturns) {
  ScriptedRandom random;
  scene.Provide<Random>(&random);
  // 0.4 s at 20 shakes a second: 8 legs, 7 random points. First direction 90 degrees, then
  // each turn is 180 degrees plus 0, plus 90, minus 90, then plus 0.
  random.Float(0.25f).Float(0.5f).Float(1.0f).Float(0.0f).Float(0.5f).Float(0.5f).Float(0.5f);
  Transform& box = Make("Present");
  box.localPosition = {100, 50, 0};
  ShakePosition(box, 0.4f, 20, 20, 90, false).SetEase(Ease::Linear);
  const Vec2 expected[] = {{0, 20}, {0, -20}, {-20, 0}, {0, -20}, {0, 20}, {0, -20}, {0, 20}, {0, 0}};
  for (const Vec2& offset : expected) {
    Seconds(0.05);
    EXPECT_NEAR(box.localPosition.x, 100 + offset.x, 1e-3);
    EXPECT_NEAR(box.localPosition.y, 50 + offset.y, 1e-3);
  }
  // Shows that exactly seven numbers were drawn: one more or one less would shift the directions
  // of whatever uses the generator next.
  EXPECT_EQ(random.Remaining(), 0u);
  // The generator is a local of this test while the scene outlives it, so the scene must let go of
  // it first.
  scene.Provide<Random>(nullptr);
}

TEST_F(Tweens, ABezierMoveKeepsASteadySpeedAlongTheCurve) {
  Transform& t = Make("Flying");
  t.localPosition = {0, 0, 0.1f};
  MoveBezier(t, {0, 5, 0.1f}, {10, 5, 0.1f}, {10, 0, 0.1f}, 1).SetEase(Ease::Linear);
  std::vector<Vec3> path{t.localPosition};
  for (int i = 0; i < 20; ++i) {
    Seconds(0.05);
    path.push_back(t.localPosition);
  }
  EXPECT_NEAR(path[10].x, 5, 1e-3);  // the curve is symmetric: half the length is its apex
  // A cubic curve at its middle takes 3/8 of each inner control point, so y = 0.75 * 5 = 3.75.
  EXPECT_NEAR(path[10].y, 3.75, 1e-3);
  EXPECT_EQ(path.back(), Vec3(10, 0, 0.1f));
  std::vector<float> legs;
  for (size_t i = 1; i < path.size(); ++i) legs.push_back((path[i] - path[i - 1]).Length());
  const auto [shortest, longest] = std::minmax_element(legs.begin(), legs.end());
  // Using time directly as the curve's parameter would let the speed vary between 15 and about 13
  // units a second, a ratio near 1.15, which this limit rejects.
  EXPECT_LT(*longest / *shortest, 1.05f);
}

TEST_F(Tweens, ValueTweensStepThroughTheirValues) {
  auto* fader = scene.CreateObject("Fader")->AddComponent<Fader>();
  std::vector<Color> colours;
  TweenValue<Color>(*fader, Color::Clear(), Color::White(), 1, [&](Color c) { colours.push_back(c); })
      .SetEase(Ease::Linear);
  Vec2 v;
  TweenValue<Vec2>(*fader, {0, 0}, {4, 8}, 1, [&](Vec2 x) { v = x; }).SetEase(Ease::Linear);
  Seconds(0.5);
  // One call per frame and none on creation gives ten. This is an assertion because back() on an
  // empty vector is undefined.
  ASSERT_EQ(colours.size(), 10u);
  EXPECT_NEAR(colours.back().a, 0.5f, 1e-4);
  EXPECT_NEAR(v.y, 4, 1e-4);
  Seconds(0.5);
  EXPECT_EQ(colours.back(), Color::White());
}

TEST_F(Tweens, ATimeScaleOfZeroHoldsScaledTweensButNotIndependentOnes) {
  Transform& scaled = Make("Scaled");
  Transform& free = Make("Free");
  LocalMoveX(scaled, 10, 1).SetEase(Ease::Linear);
  LocalMoveX(free, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  // Set after both tweens exist, so the scale has to be read as time passes and not fixed when a
  // tween is made.
  clock.timeScale = 0;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(scaled.localPosition.x, 0);
  EXPECT_NEAR(free.localPosition.x, 5, 1e-4);
}

TEST_F(Tweens, ACallbackThatThrowsIsReportedAndItsTweenKilled) {
  std::vector<std::string> reported;
  tweens.onError = [&](const std::string& message) { reported.push_back(message); };
  Transform& t = Make("Faulty");
  Tween bad = LocalMoveX(t, 10, 1).OnUpdate([] { throw std::runtime_error("no sprite"); });
  Tween good = LocalMoveY(t, 10, 1);
  Seconds(0.1);
  // Two frames passed but one report is expected: the first throw ends the tween, so its callback
  // is not called again. The other tween keeps running in spite of it.
  EXPECT_EQ(reported, (std::vector<std::string>{"no sprite"}));
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(good.IsActive());
}

}  // namespace
