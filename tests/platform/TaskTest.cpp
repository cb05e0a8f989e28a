/*
 * Drives coroutine tasks one frame at a time and checks when they finish, with which result or
 * error, and on which thread. A task starts running inside the call that creates it and goes on to
 * its first wait; from there Frames(n) moves it forward. The tests therefore count waits against
 * frames and often assert both before and after a step. A failure is stored in the task and
 * surfaces as a TaskError wherever the task is awaited or its Result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/motion/Clock.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Scene.h"
#include "platform/motion/Task.h"
#include "support/ScheduledScene.h"

using namespace Tessarine::Platform;

namespace {

// Loads in steps that take frames, the way content loaders do.
struct Loader : Component {
  // Names of the finished files in order; the watcher in the cancellation test stores its outcome
  // here instead.
  std::string log;

  // The name is passed by value so that the coroutine frame owns a copy. A reference to the
  // caller's temporary would dangle after the first wait.
  Task<int> LoadFile(std::string name, int frames) {
    for (int i = 0; i < frames; ++i) co_await WaitForNextFrame();
    // Thrown after the waits, so the fault appears frames after the call, and before the log line,
    // so a broken file is never logged.
    if (name == "broken") throw std::runtime_error("Assets (" + name + ") failed to load.");
    log += name + ";";
    co_return static_cast<int>(name.size());
  }

  // The second load starts only once the first is done, three waits in total. For "words" the sum
  // is 12 + 5 = 17, so the result is true. An exception from either load leaves through its
  // co_await and faults this task as well.
  Task<bool> LoadAll(std::string second) {
    const int a = co_await LoadFile("categorydefs", 2);
    const int b = co_await LoadFile(second, 1);
    co_return a + b > 0;
  }

  Task<int> Immediate() { co_return 7; }
};

// A task no component owns: the thread's current scheduler drives it.
Task<int> Doubled(int value) {
  co_await WaitForNextFrame();
  co_return 2 * value;
}

class Tasks : public Tessarine::Tests::ScheduledScene<Loader> {
 protected:
  Loader* loader = host;
};

TEST_F(Tasks, APromiseKeptOnAnotherThreadResumesItsAwaiterOnTheMainThread) {
  struct Case {
    bool succeed;
    std::string expected;
  };
  const Case cases[] = {{true, "result 42"}, {false, "error timed out"}};
  const auto mainThread = std::this_thread::get_id();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Promise<int> promise;
    std::string outcome;
    std::thread::id resumedOn;
    // The lambda itself is handed over, not a coroutine already called: captures live in the
    // closure object, which must outlast the routine's waits.
    loader->StartRoutine([&, task = promise.GetTask()]() -> Routine {
      try {
        const int value = co_await task;
        outcome = "result " + std::to_string(value);
      } catch (const TaskError& e) {
        outcome = std::string("error ") + e.what();
      }
      resumedOn = std::this_thread::get_id();
    });
    Frames(2);
    EXPECT_TRUE(outcome.empty());
    std::thread worker([promise, succeed = c.succeed]() mutable {
      if (succeed) promise.SetResult(42);
      else promise.SetError("timed out");
    });
    // Joining first guarantees that the promise is settled before the next check, so an empty
    // outcome proves that settling it does not run the awaiter on the worker thread.
    worker.join();
    EXPECT_TRUE(outcome.empty()) << "the awaiter waits for the frame loop";
    Frames(1);
    EXPECT_EQ(outcome, c.expected);
    EXPECT_EQ(resumedOn, mainThread);
  }
}

TEST_F(Tasks, ACoroutineTaskAwaitsItsStepsInOrderAndPassesOnAFault) {
  Task<bool> good = loader->LoadAll("words");
  EXPECT_FALSE(good.IsDone());
  // These two frames use up the waits of "categorydefs"; "words" still has its own wait ahead.
  Frames(2);
  EXPECT_EQ(loader->log, "categorydefs;");
  Frames(2);
  ASSERT_TRUE(good.IsCompleted());
  EXPECT_TRUE(good.Result());
  EXPECT_EQ(loader->log, "categorydefs;words;");

  Task<bool> bad = loader->LoadAll("broken");
  // Five frames cover the three waits before the throw. The message of the runtime_error passes
  // through LoadAll unchanged.
  Frames(5);
  ASSERT_TRUE(bad.IsFaulted());
  EXPECT_EQ(bad.Error(), "Assets (broken) failed to load.");
  EXPECT_THROW((void)bad.Result(), TaskError);
  EXPECT_EQ(routines.waitingCount(), 0);
}

TEST_F(Tasks, ATaskWithoutWaitsCompletesBeforeTheCallReturns) {
  Task<int> task = loader->Immediate();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 7);
  EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
  EXPECT_EQ(Task<>::FromError("no network").Error(), "no network");
  EXPECT_TRUE(Task<>::Completed().IsCompleted());
}

TEST_F(Tasks, ATaskNoComponentOwnsRunsOnTheCurrentScheduler) {
  Task<int> task = Doubled(21);
  EXPECT_FALSE(task.IsDone());
  Frames(1);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
}

TEST_F(Tasks, DestroyingItsComponentCancelsATaskAndFaultsItsAwaiters) {
  Task<int> task = loader->LoadFile("slow", 100);
  auto* watcher = scene.CreateObject("Watcher")->AddComponent<Loader>();
  watcher->StartRoutine([&]() -> Routine {
    try {
      co_await task;
      watcher->log = "completed";
    } catch (const TaskError& e) {
      watcher->log = e.what();
    }
  });
  // Only 3 of the 100 waits have passed, so the task is certain to be suspended when its component
  // goes.
  Frames(3);
  scene.Destroy(object);
  // The watcher sits on another object, so it survives and can receive the error; these frames let
  // the cancellation reach it.
  Frames(2);
  EXPECT_TRUE(task.IsFaulted());
  EXPECT_EQ(watcher->log, "the task was cancelled");
  EXPECT_EQ(routines.waitingCount(), 0);
}

TEST_F(Tasks, ATaskRunsOnWhileItsObjectIsInactive) {
  Task<int> task = loader->LoadFile("wallpaper", 3);
  object->SetActive(false);
  // Three waits fit into four frames, provided that deactivating the object does not pause them.
  Frames(4);
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(Tasks, APromiseDroppedUnkeptFaultsItsTask) {
  Task<std::string> task;
  {
    Promise<std::string> promise;
    task = promise.GetTask();
    // Reading an unfinished task throws instead of blocking.
    EXPECT_THROW((void)task.Result(), TaskError);
  }
  EXPECT_EQ(task.Error(), "the promise was abandoned");

  Promise<> once;
  // The return value tells whether this call decided the outcome: true for the first, false for
  // the late error, which is discarded.
  EXPECT_TRUE(once.SetResult());
  EXPECT_FALSE(once.SetError("late")) << "the first outcome stays";
  EXPECT_TRUE(once.GetTask().IsCompleted());
}

}  // namespace
