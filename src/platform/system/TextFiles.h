#pragma once
// Small file helpers of the local service stand-ins: whole-file reads, atomic replacement and
// appended JSON lines.
#include <filesystem>
#include <optional>
#include <string>

namespace Tessarine::Platform::TextFiles {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);
// Replaces the file through a temporary file renamed over it; ownerOnly limits it to the user.
bool WriteAtomic(const std::filesystem::path& file, const std::string& text, bool ownerOnly = false);
// Appends one line (a newline is added).
bool AppendLine(const std::filesystem::path& file, const std::string& line);

}  // namespace Tessarine::Platform::TextFiles
