/*
 * Reads and appends in binary mode, so bytes and line ends pass through unchanged.
 */
#include "platform/system/TextFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace Tessarine::Platform::TextFiles {

std::optional<std::string> Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nothing.
  return ss.str();
}

bool AppendLine(const std::filesystem::path& file, const std::string& line) {
  std::error_code ec;
  // An error here is not reported by itself: without the folder, opening the file fails and
  // returns false.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) return false;
  out << line << '\n';
  return static_cast<bool>(out);
}

}  // namespace Tessarine::Platform::TextFiles
