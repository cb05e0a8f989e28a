// The processor time of the game in its window while the lobby sits still: the program next to
// the benchmarks' folder is started on a fresh data folder (the tutorial off), left to reach the
// lobby, and its own and its threads' time is read from the kernel over a few seconds. It needs
// a display (a virtual one will do); without one it is skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tessarine"; }

// User and system clock ticks of a process and all its threads so far (-1: gone).
long ProcessTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  // The name in brackets may hold spaces: the fields are counted from after it.
  std::istringstream rest(line.substr(line.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

void StillLobbyInAWindow(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run it under xvfb-run");
    return;
  }
  constexpr double kSettleSeconds = 12, kMeasureSeconds = 5;
  double percent = 0;
  for (auto _ : state) {
    const fs::path dir = fs::temp_directory_path() / ("tessarine-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "remote-config-values.json") << R"({"tutorial_type": 0})";
    std::string program = GameProgram().string(), flag = "--data-dir", data = dir.string();
    char* argv[] = {program.data(), flag.data(), data.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) {
      state.SkipWithError(("could not start " + program).c_str());
      return;
    }
    // The splash and the start-up run first; the lobby is still once they are done.
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    const long before = ProcessTicks(pid);
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
    const long after = ProcessTicks(pid);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    fs::remove_all(dir);
    if (before < 0 || after < 0) {
      state.SkipWithError("the game ended before it was measured");
      return;
    }
    percent = 100.0 * static_cast<double>(after - before) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  }
  state.counters["cpuPercent"] = percent;
}

}  // namespace

BENCHMARK(StillLobbyInAWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
