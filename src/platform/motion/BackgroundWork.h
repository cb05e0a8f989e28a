#pragma once
// Work kept off the main thread. In a window each job runs on a thread of its own; headless it
// runs at once on the calling thread, so the virtual clock never runs ahead of it and a headless
// run gives the same frames on an idle and on a saturated machine. A job hands its outcome back
// through what it shares with its caller: a done flag, a future, the main-thread queue.
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Tessarine::Platform {

class BackgroundWork {
 public:
  // runInline: each job runs inside Run (headless runs, tests, tools).
  explicit BackgroundWork(bool runInline = false) : runInline_(runInline) {}
  // Waits for the jobs still running.
  ~BackgroundWork() { Wait(); }
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Starts a job; called from one thread (the main thread).
  void Run(std::function<void()> job);
  // Waits for every job started so far.
  void Wait();
  bool runsInline() const { return runInline_; }
  // Threads not yet joined.
  size_t threadCount() const { return workers_.size(); }

 private:
  // Joins the threads whose job is done, so that finished threads do not pile up.
  void JoinFinished();
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  bool runInline_;
  std::vector<Worker> workers_;
};

}  // namespace Tessarine::Platform
