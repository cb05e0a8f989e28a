#include "platform/motion/BackgroundWork.h"

#include <SDL.h>

namespace Tessarine::Platform {

void BackgroundWork::Run(std::function<void()> job) {
  if (runInline_) {
    job();
    return;
  }
  JoinFinished();
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([job = std::move(job), done] {
    job();
    SDL_TLSCleanup();  // SDL keeps its error text per thread; this thread ends here
    done->store(true, std::memory_order_release);
  });
  workers_.push_back({std::move(thread), std::move(done)});
}

void BackgroundWork::Wait() {
  for (auto& w : workers_) w.thread.join();
  workers_.clear();
}

void BackgroundWork::JoinFinished() {
  std::erase_if(workers_, [](Worker& w) {
    if (!w.done->load(std::memory_order_acquire)) return false;
    w.thread.join();  // done is its last step: the thread is ending
    return true;
  });
}

}  // namespace Tessarine::Platform
