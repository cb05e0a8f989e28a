#pragma once
// The scratch folder of a fuzzing process, for targets whose game entry point reads a file: each
// input is written to a file there first. A memory file system is preferred when there is one,
// since some entry points sync what they write.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace Tessarine::Fuzz {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path memory = "/dev/shm";
    const auto base = std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path();
    path = base / ("tessarine-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path, ec);
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // An empty folder of that name inside it, emptied again on each call.
  std::filesystem::path Fresh(const std::string& name) const {
    const std::filesystem::path folder = path / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    return folder;
  }

  std::filesystem::path path;
};

// The process's one scratch folder, removed at exit.
inline const ScratchFolder& Scratch() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace Tessarine::Fuzz
