/*
 * Tests coroutines that components start and a scheduler resumes frame by frame. A routine runs at
 * once up to its first unfinished wait, and from then on advances only inside Frames, so the tests
 * alternate between stepping the clock and looking at a log or counter. They cover when each kind
 * of wait ends, what stops a routine, how nested routines hand control back, and where an escaping
 * exception goes. The scheduler's waitingCount shows whether a stopped or finished routine left
 * something behind.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/motion/Clock.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "support/ScheduledScene.h"

using namespace Tessarine::Platform;

namespace {

struct Host : Component {
  int ticks = 0;
  std::string log;

  // Counts every frame it is resumed in; touches the component so that a resume after the
  // component's memory went would be caught by the sanitizer.
  Routine CountFrames() {
    // The loop has no exit, so only stopping the routine from outside ends it. The first tick
    // falls in StartRoutine itself, which makes the count one higher than the number of frames
    // run.
    for (;;) {
      ++ticks;
      co_await WaitForNextFrame();
    }
  }
};

class Routines : public Tessarine::Tests::ScheduledScene<Host> {};

TEST_F(Routines, PollEvery66MillisecondsCountsThePollsOfAOneSecondStage) {
  struct Case {
    double frameStep;
    int polls;
    int frames;
  };
  // A poll takes the whole frames needed to cover 0.066 s; the stage ends on the first poll at
  // or after 1 s.
  const Case cases[] = {{1.0 / 60, 15, 60}, {1.0 / 30, 15, 30}, {0.1, 10, 10}, {0.02, 13, 52}};
  // With a step of 1/60 s a poll needs 4 frames (3 would give only 0.05 s), so 15 polls take 60
  // frames and end at 1 s. With 0.02 s a poll also takes 4 frames, or 0.08 s: 12 polls reach only
  // 0.96 s, so a 13th is needed, at frame 52.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameStep);
    clock.frameStep = c.frameStep;
    int polls = 0;
    bool done = false;
    // The clock runs on from one case to the next, so the stage is timed from here and not from
    // zero.
    const double start = clock.time();
    host->StartRoutine([&]() -> Routine {
      while (clock.time() - start < 1.0) {
        co_await WaitForSeconds(0.066f);
        ++polls;
      }
      done = true;
    });
    int frames = 0;
    // The cap turns a routine that never finishes into a failed expectation instead of a hang.
    while (!done && frames < 1000) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(polls, c.polls);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(Routines, RunsAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
  host->StartRoutine([&]() -> Routine {
    host->log += "a";
    co_await WaitForNextFrame();
    host->log += "b";
    co_await WaitForNextFrame();
    host->log += "c";
  });
  EXPECT_EQ(host->log, "a");
  Frames(1);
  EXPECT_EQ(host->log, "ab");
  Frames(1);
  EXPECT_EQ(host->log, "abc");
  EXPECT_EQ(routines.waitingCount(), 0);
}

TEST_F(Routines, AWaitBegunDuringAnUpdateEndsInALaterFrame) {
  struct Starter : Component {
    std::vector<uint64_t> resumedIn;
    VirtualClock* clock = nullptr;
    void Update() override {
      // Starts the routine from inside the update of frame 2; the empty list keeps it from being
      // started again after it has resumed.
      if (resumedIn.empty() && clock->frameCount() == 2)
        StartRoutine([this]() -> Routine {
          co_await WaitForNextFrame();
          resumedIn.push_back(clock->frameCount());
          // Even a wait of zero seconds costs a frame: begun in frame 3, it ends in frame 4.
          co_await WaitForSeconds(0);
          resumedIn.push_back(clock->frameCount());
        });
    }
  };
  auto* starter = object->AddComponent<Starter>();
  starter->clock = &clock;
  Frames(5);
  EXPECT_EQ(starter->resumedIn, (std::vector<uint64_t>{3, 4}));
}

TEST_F(Routines, WaitUntilAndWaitWhileTestAtOnceThenEachFrame) {
  bool ready = false;
  host->StartRoutine([&]() -> Routine {
    co_await WaitUntil([] { return true; });  // holds already: no frame passes
    host->log += "a";
    co_await WaitUntil([&] { return ready; });
    host->log += "b";
    co_await WaitWhile([&] { return ready; });
    host->log += "c";
  });
  EXPECT_EQ(host->log, "a");
  Frames(5);
  EXPECT_EQ(host->log, "a");
  ready = true;
  // One frame is enough for WaitUntil to end and "b" to be logged. WaitWhile then tests at once,
  // finds ready still true and holds the routine until the flag falls.
  Frames(1);
  EXPECT_EQ(host->log, "ab");
  Frames(3);
  EXPECT_EQ(host->log, "ab");
  ready = false;
  Frames(1);
  EXPECT_EQ(host->log, "abc");
}

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot) {
  bool scaledDone = false, realDone = false;
  host->StartRoutine([&]() -> Routine {
    co_await WaitForSeconds(0.5f);
    scaledDone = true;
  });
  host->StartRoutine([&]() -> Routine {
    co_await WaitForSecondsRealtime(0.5f);
    realDone = true;
  });
  // Both waits have already begun, so the scale must act on waits in progress. At zero, scaled
  // time stands still while the realtime wait runs out.
  clock.timeScale = 0;
  Frames(30);
  EXPECT_FALSE(scaledDone);
  EXPECT_TRUE(realDone);
  clock.timeScale = 2;
  // The 30 frames at scale zero added nothing, so the scaled wait still needs its full half
  // second. With frames of 1/60 s at double speed that takes 15 frames; 14 leave it just short.
  Frames(14);
  EXPECT_FALSE(scaledDone);
  Frames(1);
  EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, StopOneOrAllRoutinesOfAComponent) {
  int a = 0, b = 0;
  // The counter is a parameter and not a capture, so the coroutine frame holds the reference
  // itself and does not depend on the lambda object.
  auto loop = [](int& counter) -> Routine {
    for (;;) {
      ++counter;
      co_await WaitForNextFrame();
    }
  };
  const RoutineHandle first = host->StartRoutine(loop(a));
  host->StartRoutine(loop(b));
  Frames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  host->StopRoutine(first);
  // Only b moves on, from 3 to 5, which shows that stopping by handle leaves the component's other
  // routine alone.
  Frames(2);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  host->StopAllRoutines();
  Frames(2);
  EXPECT_EQ(b, 5);
  EXPECT_EQ(routines.waitingCount(), 0);
  host->StopRoutine(first);  // already gone: nothing happens
}

TEST_F(Routines, RoutinesEndWithTheirComponentOrTheActivityOfTheirObject) {
  struct Case {
    const char* what;
    void (*act)(Scene&, GameObject& parent, GameObject& object, Host& host);
    bool keepsRunning;
  };
  const Case cases[] = {
      {"destroy the component", [](Scene& s, GameObject&, GameObject&, Host& h) { s.Destroy(&h); }, false},
      {"destroy the object", [](Scene& s, GameObject&, GameObject& o, Host&) { s.Destroy(&o); }, false},
      {"destroy the parent", [](Scene& s, GameObject& p, GameObject&, Host&) { s.Destroy(&p); }, false},
      {"deactivate the object", [](Scene&, GameObject&, GameObject& o, Host&) { o.SetActive(false); }, false},
      {"deactivate the parent", [](Scene&, GameObject& p, GameObject&, Host&) { p.SetActive(false); }, false},
      {"disable the component", [](Scene&, GameObject&, GameObject&, Host& h) { h.enabled = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* parent = scene.CreateObject("Parent");
    auto* child = scene.CreateObject("Child", parent);
    auto* counter = child->AddComponent<Host>();
    counter->StartRoutine(counter->CountFrames());
    Frames(2);
    ASSERT_EQ(counter->ticks, 3);
    // The action may free the component or the parent. These references tell afterwards what is
    // left, so the raw pointers are used only where the object still exists.
    Ref<Host> ref(counter);
    Ref<GameObject> parentRef(parent);
    c.act(scene, *parent, *child, *counter);
    Frames(3);
    // The fixture's own host starts nothing in this test, so the count belongs to this case's
    // routine alone.
    EXPECT_EQ(routines.waitingCount(), c.keepsRunning ? 1 : 0);
    if (c.keepsRunning) {
      // Disabling the component does not stop its routine: 3 ticks before and 3 more frames make
      // 6.
      EXPECT_EQ(counter->ticks, 6);
    } else if (ref) {
      EXPECT_EQ(counter->ticks, 3);
      // Either object may be the one that was switched off, so both are switched on before
      // checking that the routine stays ended.
      parent->SetActive(true);
      child->SetActive(true);
      Frames(2);
      EXPECT_EQ(counter->ticks, 3) << "a stopped routine never comes back";
    }
    scene.Destroy(parentRef.Get());
    Frames(1);
    EXPECT_EQ(routines.waitingCount(), 0);
  }
}

TEST_F(Routines, ARoutineThatDeactivatesItsObjectRunsToItsNextWaitAndEnds) {
  host->StartRoutine([&]() -> Routine {
    co_await WaitForNextFrame();
    // Deactivation does not cut the running body short. The line after it still executes, and the
    // routine ends at its next wait.
    object->SetActive(false);
    host->log += "still running;";
    co_await WaitForNextFrame();
    host->log += "never";
  });
  Frames(3);
  EXPECT_EQ(host->log, "still running;");
  EXPECT_EQ(routines.waitingCount(), 0);
}

TEST_F(Routines, ARoutineIsNotStartedOnAnInactiveObject) {
  object->SetActive(false);
  bool ran = false;
  const RoutineHandle handle = host->StartRoutine([&]() -> Routine {
    ran = true;
    co_return;
  });
  EXPECT_FALSE(handle);
  // On an active object the body would have run up to its first wait inside StartRoutine, so this
  // proves it was not even entered.
  EXPECT_FALSE(ran);
}

TEST_F(Routines, ANestedRoutineRunsToItsEndInsideItsCaller) {
  auto inner = [](std::string& log) -> Routine {
    log += "[in";
    co_await WaitForNextFrame();
    log += " out]";
  };
  host->StartRoutine([&]() -> Routine {
    host->log += "start ";
    // The inner routine begins at once, and its end resumes the caller in the same frame. The
    // first frame therefore logs " out]", " after" and the second "[in" together, and two nested
    // calls cost two frames, not more.
    co_await inner(host->log);
    host->log += " after";
    co_await inner(host->log);
    host->log += " end";
  });
  EXPECT_EQ(host->log, "start [in");
  Frames(1);
  EXPECT_EQ(host->log, "start [in out] after[in");
  Frames(1);
  EXPECT_EQ(host->log, "start [in out] after[in out] end");
}

TEST_F(Routines, AnEscapingExceptionIsReportedAndTheFrameLoopGoesOn) {
  std::vector<std::string> reported;
  routines.onError = [&](const std::string& message) { reported.push_back(message); };
  auto failing = []() -> Routine {
    co_await WaitForNextFrame();
    throw std::runtime_error("bad content");
  };
  host->StartRoutine([&]() -> Routine {
    try {
      // An exception from a nested routine surfaces at the co_await in its caller, which can catch
      // it like one from an ordinary call.
      co_await failing();
    } catch (const std::runtime_error& e) {
      host->log = std::string("caught ") + e.what();
    }
  });
  // The same routine started on its own has no caller to catch the exception, so it goes to
  // onError. Only this one is reported, not the one caught above.
  host->StartRoutine(failing());
  host->StartRoutine(host->CountFrames());
  Frames(3);
  EXPECT_EQ(host->log, "caught bad content");
  EXPECT_EQ(reported, (std::vector<std::string>{"bad content"}));
  // One tick at the start and one in each of the 3 frames: the failure did not stop the other
  // routine or skip a frame for it.
  EXPECT_EQ(host->ticks, 4);
}

}  // namespace
