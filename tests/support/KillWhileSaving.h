#pragma once
// Kills a process in the middle of its saves: a forked child runs a save loop until SIGKILL
// arrives at a random moment, and the test then looks at what the kill left on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

namespace Tessarine::Tests {

// rounds times: a child runs saveForever (which returns only when a save fails, and calls
// saved() after each save that completed) and is killed 0.5 to 15 ms after its first completed
// save, then afterKill runs here. Counting from a completed save, not from the fork, keeps every
// round a real kill in the middle of the saves on a machine too busy to finish one in 15 ms. The
// moments come from a fixed seed, so a failure repeats.
inline void KillWhileSaving(int rounds, const std::function<void(const std::function<void()>& saved)>& saveForever,
                            const std::function<void()>& afterKill) {
  std::mt19937 moments(20260101);
  std::uniform_int_distribution<int> delayMicros(500, 15000);
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    int progress[2];
    ASSERT_EQ(::pipe(progress), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(progress[0]);
      bool told = false;
      const std::function<void()> saved = [&] {
        if (told) return;
        told = true;
        const char one = 1;
        if (::write(progress[1], &one, 1) != 1) ::_exit(5);
      };
      try {
        saveForever(saved);
        ::_exit(3);
      } catch (...) {
        ::_exit(4);
      }
    }
    ::close(progress[1]);
    char one = 0;
    const ssize_t got = ::read(progress[0], &one, 1);  // blocks until the first save completed
    ::close(progress[0]);
    if (got == 1) std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(moments)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);
    afterKill();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace Tessarine::Tests
