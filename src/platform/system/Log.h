#pragma once
// Developer log lines on stderr; never for secrets or the player's saved text.
#include <string_view>

namespace Tessarine::Platform::Log {
void Info(std::string_view message);
void Warn(std::string_view message);
void Error(std::string_view message);
// Silences Info lines (tests and benchmarks).
void SetQuiet(bool quiet);
}  // namespace Tessarine::Platform::Log
