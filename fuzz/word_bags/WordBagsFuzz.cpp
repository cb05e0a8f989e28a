// The word bags' start-up load on a "wordsindexes.json" of the input's bytes, then one draw
// from every bag it kept, as the next puzzles make.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/WordBags.h"
#include "common/Scratch.h"
#include "support/TestFiles.h"

using namespace Tessarine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = Fuzz::Scratch().Fresh("sdata") / "wordsindexes.json";
  Tests::WriteFile(file, std::string(reinterpret_cast<const char*>(data), size));
  Content::WordBags bags;
  if (bags.Load(file)) return 0;
  std::vector<std::pair<std::string, std::string>> keys;
  const Platform::Json all = bags.collection();
  for (const auto& [lang, langBags] : all.items())
    for (const auto& [key, bag] : langBags.items()) keys.emplace_back(lang, key);
  Platform::SeededRandom random(1);
  for (const auto& [lang, key] : keys) {
    bool rebuilt = false;
    bags.Draw(key, lang, 10, random, rebuilt);
  }
  return 0;
}
