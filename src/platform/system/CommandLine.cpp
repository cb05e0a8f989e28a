/*
 * Reads the program's arguments from left to right in one pass and stops at the first one it
 * cannot use. What is wrong goes into error while the fields read before it keep their values, so
 * error must be looked at before the rest. An option given twice keeps its last value.
 */
#include "platform/system/CommandLine.h"

#include <cctype>
#include <charconv>

namespace Tessarine::Platform {

namespace {

bool EndsWithPng(const std::string& name) {
  // A bare ".png", with no name before the ending, is refused too.
  if (name.size() <= 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& ch : end) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return end == ".png";
}

}  // namespace

std::string CommandLine::Usage() {
  return "usage: tessarine [--headless] [--frames N] [--screenshot FILE.png] [--settings FILE] [--data-dir DIR]\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value so the loop does not read it as an option. Whatever comes next is
    // taken: "--frames --headless" fails as a bad number.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        c.error = "Missing value after " + a;
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      c.headless = true;
    } else if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a == "--frames") {
      if (!value(v)) break;
      int n = 0;
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // from_chars stops at the first character that does not fit, so the end test refuses "60x";
      // ec refuses empty text and numbers too large for an int.
      if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
        c.error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
        break;
      }
      c.frames = n;
    } else if (a == "--screenshot") {
      if (!value(v)) break;
      // The picture is always written as PNG: another name would hold bytes it does not name.
      if (!EndsWithPng(v)) {
        c.error = "--screenshot needs a file name ending in .png, not \"" + v + "\"";
        break;
      }
      c.screenshot = v;
    } else if (a == "--settings") {
      if (!value(v)) break;
      c.settingsFile = v;
    } else if (a == "--data-dir") {
      if (!value(v)) break;
      // An empty name would silently mean the player's own data folder.
      if (v.empty()) {
        c.error = "--data-dir needs a folder name, not an empty one";
        break;
      }
      c.dataDir = v;
    } else {
      c.error = "Unknown option: " + a;
      break;
    }
  }
  return c;
}

}  // namespace Tessarine::Platform
