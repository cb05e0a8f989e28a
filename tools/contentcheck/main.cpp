// Checks a content folder against the rules the game relies on and prints every problem.
//   contentcheck [assets folder] [source folder]
// Both default to the folders of this source tree. Exits 1 when a rule is broken.
#include <filesystem>
#include <iostream>

#include "content/ContentChecker.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(TESSARINE_SOURCE_ASSETS);
  const fs::path sources = argc > 2 ? fs::path(argv[2]) : fs::path(TESSARINE_SOURCE_ASSETS).parent_path() / "src";
  const auto keys = Tessarine::Content::LangKeysUsedByCode(sources);
  const auto problems = Tessarine::Content::CheckContent(assets, keys, Tessarine::Content::WordCategoryKeysUsedByCode());
  for (const auto& p : problems) std::cout << p.ToString() << "\n";
  std::cout << problems.size() << " problem(s) in " << assets.string() << " (" << keys.size()
            << " language keys asked for by the code)\n";
  return problems.empty() ? 0 : 1;
}
