#pragma once
// The options of the tessarine program: --headless, --frames N, --screenshot FILE,
// --settings FILE (replaces assets/settings.json) and --data-dir DIR (the persistent data folder).
#include <filesystem>
#include <string>
#include <vector>

namespace Tessarine::Platform {

struct CommandLine {
  bool headless = false;
  int frames = -1;  // -1: until the window closes (headless: one second of frames)
  std::filesystem::path screenshot;
  std::filesystem::path settingsFile;
  std::filesystem::path dataDir;
  bool help = false;
  std::string error;  // set when the arguments cannot be understood

  // The frames to run: --frames, else one second of them headless and no limit in a window.
  int FrameLimit() const { return frames > 0 ? frames : (headless ? 60 : -1); }

  // Reads the arguments after the program name.
  static CommandLine Parse(const std::vector<std::string>& args);
  // The usage text.
  static std::string Usage();
};

}  // namespace Tessarine::Platform
