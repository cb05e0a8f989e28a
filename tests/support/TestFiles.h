#pragma once
// Files for tests: a folder that lives for one test, named after it, whole-file reads and
// writes, and the build folder's pictures/ folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace Tessarine::Tests {

class TempFolder {
 public:
  // An empty folder under the system's temporary folder, unique to this process and test.
  explicit TempFolder(const std::string& prefix = "tessarine") {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "no-test";
    for (char& c : name)
      if (c == '/') c = '-';
    path = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes the whole file, creating its folder.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Where a test leaves a picture for a person to look at: the build folder's pictures/ folder,
// never the folder the tests are run from. The folders of the name ("screens/…") are created
// here too: the first test of a folder may run in any order.
inline std::filesystem::path PictureFile(const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(TESSARINE_TEST_PICTURES) / name;
  std::filesystem::create_directories(file.parent_path());
  return file;
}

}  // namespace Tessarine::Tests
