#pragma once
// Waiting for what another thread or process does (a server's reply, a peer's message, a picture
// decoded elsewhere): one step at a time until the condition holds. The limit is real time far
// beyond what a saturated, sanitized machine needs, so only a wait that would never end fails,
// and its failure names the wait by its place in the test.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <source_location>
#include <string>
#include <thread>

namespace Tessarine::Tests {

// Where a wait is in a test: a pump's last argument, given by default where it is called.
using Where = std::source_location;

// Real seconds a pump waits before it fails.
inline constexpr double PUMP_LIMIT_SECONDS = 300;

// The place of a wait, for its failure message.
inline std::string WaitName(const Where& where) {
  return std::string(where.file_name()) + ":" + std::to_string(where.line()) + " (" + where.function_name() + ")";
}

// Runs step until the condition holds (checked before each step), with a millisecond of real
// time between steps for the other side; fails after limitSeconds of real time.
inline testing::AssertionResult StepUntilReal(const std::function<void()>& step, const std::function<bool()>& condition,
                                              Where where = Where::current(),
                                              double limitSeconds = PUMP_LIMIT_SECONDS) {
  const auto start = std::chrono::steady_clock::now();
  const auto deadline = start + std::chrono::duration<double>(limitSeconds);
  long steps = 0;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::ostringstream text;  // plain numbers, not the assertion's full precision
      text << "the condition waited for at " << WaitName(where) << " did not hold within " << limitSeconds
           << " s of real time (" << steps << " steps)";
      return testing::AssertionFailure() << text.str();
    }
    step();
    ++steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return testing::AssertionSuccess();
}

}  // namespace Tessarine::Tests
