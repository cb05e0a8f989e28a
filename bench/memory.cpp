// Peak resident memory of the game run headless to the lobby: the program next to the
// benchmarks' folder is started on a fresh data folder (the tutorial off, so the first entry
// shows the bare lobby), drawn, and measured by the kernel's own count when it ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

fs::path GameProgram() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tessarine"; }

// Kilobytes at the peak, or -1 where the run could not start or did not end well.
long PeakKilobytesAtTheLobby(const fs::path& dataDir) {
  const std::string program = GameProgram().string();
  std::vector<std::string> args = {program, "--headless", "--frames", "300", "--data-dir", dataDir.string(),
                                   // A headless run draws only for a picture; the lobby is measured drawn.
                                   "--screenshot", (dataDir / "lobby.png").string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void LobbyPeakResidentMemory(benchmark::State& state) {
  long peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path dir = fs::temp_directory_path() / ("tessarine-memory-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "remote-config-values.json") << R"({"tutorial_type": 0})";
    state.ResumeTiming();
    peak = PeakKilobytesAtTheLobby(dir);
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
    if (peak < 0) {
      state.SkipWithError(("could not run " + GameProgram().string() + " to the lobby").c_str());
      return;
    }
  }
  state.counters["peakMB"] = static_cast<double>(peak) / 1024.0;
}

}  // namespace

BENCHMARK(LobbyPeakResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
