// Builds one puzzle board from the game's content, without a window, and prints it as JSON:
// the letter map (or the emoji index map with its pictures) and the bank's items with their
// value strings, start and end cells and directions.
//   tessarine-board [--seed N] [--lang en|es|fr] [--category KEY] [--cols N] [--rows N] [--count N]
#include <charconv>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BoardRig.h"

namespace {

constexpr const char* kUsage =
    "usage: tessarine-board [--seed N] [--lang en|es|fr] [--category KEY] [--cols N] [--rows N] [--count N]\n"
    "  defaults: seed 1, lang en, category animals; 11 x 11 with 10 words, or 5 x 5 with 6 sequences\n"
    "  for an emoji category\n";

std::optional<long long> ParseNumber(const std::string& text) {
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Prints the record with one member per line and each grid row on one line.
void Print(const Tessarine::Platform::Json& record) {
  std::cout << "{\n";
  size_t i = 0;
  for (const auto& [key, value] : record.items()) {
    std::cout << "  \"" << key << "\": ";
    if (value.is_array() && !value.empty()) {
      std::cout << "[\n";
      for (size_t k = 0; k < value.size(); ++k)
        std::cout << "    " << value[k].dump() << (k + 1 < value.size() ? ",\n" : "\n");
      std::cout << "  ]";
    } else {
      std::cout << value.dump();
    }
    std::cout << (++i < record.size() ? ",\n" : "\n");
  }
  std::cout << "}\n";
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = 1;
  std::string lang = "en";
  std::string category = "animals";
  std::optional<int> cols, rows, count;
  const std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--help" || option == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= args.size()) {
      std::cerr << "tessarine-board: " << option << " needs a value\n" << kUsage;
      return 2;
    }
    const std::string& value = args[++i];
    if (option == "--lang") {
      lang = value;
    } else if (option == "--category") {
      category = value;
    } else {
      const auto number = ParseNumber(value);
      const bool isSeed = option == "--seed";
      if (!number || *number < (isSeed ? 0 : 1) || (!isSeed && *number > 64)) {
        std::cerr << "tessarine-board: " << option << " takes a whole number" << (isSeed ? "" : " from 1 to 64")
                  << ", not \"" << value << "\"\n";
        return 2;
      }
      if (isSeed) {
        seed = static_cast<uint64_t>(*number);
      } else if (option == "--cols") {
        cols = static_cast<int>(*number);
      } else if (option == "--rows") {
        rows = static_cast<int>(*number);
      } else if (option == "--count") {
        count = static_cast<int>(*number);
      } else {
        std::cerr << "tessarine-board: unknown option " << option << "\n" << kUsage;
        return 2;
      }
    }
  }
  if (lang != "en" && lang != "es" && lang != "fr") {
    std::cerr << "tessarine-board: --lang is en, es or fr, not \"" << lang << "\"\n";
    return 2;
  }

  Tessarine::Tools::BoardRig rig(seed);
  if (!rig.ok) {
    std::cerr << "tessarine-board: " << rig.error << "\n";
    return 1;
  }
  const auto* def = rig.assetsManager->GetCategoryDef(category, lang, true);
  const bool isEmoji = def && def->itemType == Tessarine::Core::Constants::CategoryItemType::EMOJIS;
  if (!rig.Build(lang, category, cols.value_or(isEmoji ? 5 : 11), rows.value_or(isEmoji ? 5 : 11),
                 count.value_or(isEmoji ? 6 : 10))) {
    std::cerr << "tessarine-board: " << rig.error << "\n";
    return 1;
  }
  Print(rig.ToJson(seed));
  return 0;
}
