/*
 * Reads the arguments in one pass from left to right and stops at the first it cannot accept.
 * Options read before that one stay set, so error has to be looked at before the other fields.
 */
#include "platform/system/CommandLine.h"

#include <charconv>

namespace Tessarine::Platform {

std::string CommandLine::Usage() {
  return "usage: tessarine [--headless] [--frames N] [--screenshot FILE.png] [--settings FILE] [--data-dir DIR]\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
  CommandLine c;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        c.error = "Missing value after " + a;
        return false;
      }
      // Stepping i makes the loop skip the value, which is taken as it stands: "--settings
      // --headless" names a file "--headless".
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
      // "12x" is refused because end stops at the x; an empty value or one too large for int sets
      // ec.
      if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
        c.error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
        break;
      }
      c.frames = n;
    } else if (a == "--screenshot") {
      if (!value(v)) break;
      c.screenshot = v;
    } else if (a == "--settings") {
      if (!value(v)) break;
      c.settingsFile = v;
    } else if (a == "--data-dir") {
      if (!value(v)) break;
      c.dataDir = v;
    } else {
      c.error = "Unknown option: " + a;
      break;
    }
  }
  return c;
}

}  // namespace Tessarine::Platform
