/*
 * Writes each message as one stderr line tagged with its level; quiet drops Info alone, and being
 * atomic it may be switched from another thread.
 */
#include "platform/system/Log.h"

#include <atomic>
#include <cstdio>

namespace Tessarine::Platform::Log {
namespace {
std::atomic<bool> quiet{false};
void Write(const char* level, std::string_view message) {
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(message.size()), message.data());
}
}  // namespace
void Info(std::string_view message) { if (!quiet) Write("info", message); }
void Warn(std::string_view message) { Write("warn", message); }
void Error(std::string_view message) { Write("error", message); }
void SetQuiet(bool q) { quiet = q; }
}  // namespace Tessarine::Platform::Log
