// Builds one puzzle board from the game's content, without a window, and prints it as JSON:
// the letter map (or the emoji index map with its pictures) and the bank's items with their
// value strings, start and end cells and directions.
//   tessarine-board [--seed N] [--lang en|es|fr] [--category KEY] [--cols N] [--rows N] [--count N]
#include <iostream>
#include <string>
#include <vector>

#include "BoardOptions.h"
#include "BoardRig.h"

namespace {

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
  const auto options = Tessarine::Tools::BoardOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (options.help) {
    std::cout << Tessarine::Tools::BoardOptions::kUsage;
    return 0;
  }
  if (!options.error.empty()) {
    std::cerr << "tessarine-board: " << options.error << "\n" << Tessarine::Tools::BoardOptions::kUsage;
    return 2;
  }

  Tessarine::Tools::BoardRig rig(options.seed);
  if (!rig.ok) {
    std::cerr << "tessarine-board: " << rig.error << "\n";
    return 1;
  }
  const auto* def = rig.assetsManager->GetCategoryDef(options.category, options.lang, true);
  const bool isEmoji = def && def->itemType == Tessarine::Core::Constants::CategoryItemType::EMOJIS;
  if (!rig.Build(options.lang, options.category, options.cols.value_or(isEmoji ? 5 : 11),
                 options.rows.value_or(isEmoji ? 5 : 11), options.count.value_or(isEmoji ? 6 : 10))) {
    std::cerr << "tessarine-board: " << rig.error << "\n";
    return 1;
  }
  Print(rig.ToJson(options.seed));
  return 0;
}
