#pragma once
// Small file helpers of the local service stand-ins: whole-file reads and appended JSON lines
// (a file is replaced through DurableFile.h).
#include <filesystem>
#include <optional>
#include <string>

namespace Tessarine::Platform::TextFiles {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);
// Appends one line (a newline is added).
bool AppendLine(const std::filesystem::path& file, const std::string& line);

}  // namespace Tessarine::Platform::TextFiles
