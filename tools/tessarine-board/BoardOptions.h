#pragma once
// The options of tessarine-board:
//   [--seed N] [--lang en|es|fr] [--category KEY] [--cols N] [--rows N] [--count N]
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tessarine::Tools {

struct BoardOptions {
  uint64_t seed = 1;
  std::string lang = "en";
  std::string category = "animals";
  std::optional<int> cols, rows, count;  // unset: the defaults of the category's kind
  bool help = false;
  std::string error;  // set when the arguments cannot be understood

  static constexpr const char* kUsage =
      "usage: tessarine-board [--seed N] [--lang en|es|fr] [--category KEY] [--cols N] [--rows N] [--count N]\n"
      "  defaults: seed 1, lang en, category animals; 11 x 11 with 10 words, or 5 x 5 with 6 sequences\n"
      "  for an emoji category\n";

  // Reads the arguments after the program name.
  static BoardOptions Parse(const std::vector<std::string>& args) {
    BoardOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& option = args[i];
      if (option == "--help" || option == "-h") {
        o.help = true;
        return o;
      }
      std::optional<int>* size = option == "--cols" ? &o.cols : option == "--rows" ? &o.rows
                                 : option == "--count" ? &o.count : nullptr;
      // The name is checked before its value is read, so an unknown one is named as such.
      if (!size && option != "--seed" && option != "--lang" && option != "--category") {
        o.error = "unknown option " + option;
        return o;
      }
      if (i + 1 >= args.size()) {
        o.error = option + " needs a value";
        return o;
      }
      const std::string& value = args[++i];
      if (option == "--lang") {
        o.lang = value;
      } else if (option == "--category") {
        o.category = value;
      } else {
        const auto number = ParseNumber(value);
        const bool isSeed = !size;
        if (!number || *number < (isSeed ? 0 : 1) || (!isSeed && *number > 64)) {
          o.error = option + " takes a whole number" + (isSeed ? "" : " from 1 to 64") + ", not \"" + value + "\"";
          return o;
        }
        if (isSeed) o.seed = static_cast<uint64_t>(*number);
        else *size = static_cast<int>(*number);
      }
    }
    if (o.lang != "en" && o.lang != "es" && o.lang != "fr") o.error = "--lang is en, es or fr, not \"" + o.lang + "\"";
    return o;
  }

 private:
  static std::optional<long long> ParseNumber(const std::string& text) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
  }
};

}  // namespace Tessarine::Tools
