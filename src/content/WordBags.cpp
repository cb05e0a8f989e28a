/*
 * Keeps the word indexes still to be drawn as nested vectors, searched by name, and turns them
 * into JSON only to save or export them. Draw removes a random index from a bag and refills the
 * bag once it is empty, so a refilled bag gives each index once before the next refill. Draws
 * change memory only; the caller must call Save for them to outlast the run.
 */
#include "content/WordBags.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/system/Numbers.h"

namespace Tessarine::Content {

namespace {

// A bag is an array of whole numbers that fit an int; the collection maps languages to objects of bags.
bool IsValidCollection(const Platform::Json& j) {
  // One wrong element refuses the whole collection, so Load can convert each bag to ints without
  // meeting another type.
  if (!j.is_object()) return false;
  for (const auto& [lang, bags] : j.items()) {
    if (!bags.is_object()) return false;
    for (const auto& [key, bag] : bags.items()) {
      if (!bag.is_array()) return false;
      for (const auto& index : bag)
        if (!Platform::IntegerFromJson<int>(index)) return false;
    }
  }
  return true;
}

}  // namespace

WordBags::WordBags(const std::vector<std::string>& langCodes) : langCodes_(langCodes) { Reset(); }

void WordBags::Reset() {
  languages_.clear();
  for (const auto& lang : langCodes_) languages_.push_back({lang, {}});
  lastLanguage_ = lastBag_ = 0;
}

Platform::Json WordBags::collection() const {
  Platform::Json out = Platform::Json::object();
  for (const auto& language : languages_) {
    Platform::Json& bags = out[language.code] = Platform::Json::object();
    for (const auto& [key, bag] : language.bags) bags[key] = bag;
  }
  return out;
}

// The remembered position is only a hint, with bounds and both names checked before use. The
// returned reference lasts until a language or list is added or the table is reset.
std::vector<int>& WordBags::BagOf(const std::string& wordsKey, const std::string& langCode) {
  if (lastLanguage_ < languages_.size() && languages_[lastLanguage_].code == langCode) {
    auto& bags = languages_[lastLanguage_].bags;
    if (lastBag_ < bags.size() && bags[lastBag_].first == wordsKey) return bags[lastBag_].second;
  }
  auto language = std::find_if(languages_.begin(), languages_.end(), [&](const Language& l) { return l.code == langCode; });
  // insert returns the new element's position, which is needed because growth invalidates older
  // iterators. Adding at the end keeps the file's order.
  if (language == languages_.end()) language = languages_.insert(languages_.end(), {langCode, {}});
  auto& bags = language->bags;
  auto bag = std::find_if(bags.begin(), bags.end(), [&](const auto& b) { return b.first == wordsKey; });
  if (bag == bags.end()) bag = bags.insert(bags.end(), {wordsKey, {}});
  lastLanguage_ = static_cast<size_t>(language - languages_.begin());
  lastBag_ = static_cast<size_t>(bag - bags.begin());
  return bag->second;
}

std::optional<std::string> WordBags::Load(const std::filesystem::path& file, bool* isDamaged) {
  // Comes first so that each early return below leaves fresh bags.
  Reset();
  if (isDamaged) *isDamaged = false;
  const auto damaged = [isDamaged](std::string message) {
    if (isDamaged) *isDamaged = true;
    return std::optional<std::string>(std::move(message));
  };
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  // isDamaged stays false here, as the content was never seen.
  if (!in) return "the file could not be opened";
  std::stringstream ss;
  ss << in.rdbuf();
  Platform::JsonError parseError;
  auto parsed = Platform::ParseJson(ss.str(), &parseError);
  if (!parsed) return damaged(parseError.message);
  if (parsed->is_null()) return std::nullopt;
  if (!IsValidCollection(*parsed)) return damaged("the file does not hold bags of whole numbers");
  // The file's languages replace the fresh ones; a code the file lacks is added again by BagOf
  // when first drawn from.
  languages_.clear();
  for (const auto& [lang, bags] : parsed->items()) {
    Language& language = languages_.emplace_back(Language{lang, {}});
    for (const auto& [key, bag] : bags.items()) language.bags.emplace_back(key, bag.get<std::vector<int>>());
  }
  return std::nullopt;
}

std::optional<Platform::FileWriteError> WordBags::Save(const std::filesystem::path& file,
                                                       Platform::FileSystem& fileSystem) const {
  return Platform::TryReplaceFileDurably(fileSystem, file, collection().dump());
}

int WordBags::Draw(const std::string& wordsKey, const std::string& langCode, int wordCount, Platform::Random& random,
                   bool& rebuilt) {
  rebuilt = false;
  std::vector<int>& bag = BagOf(wordsKey, langCode);  // a language or list missing from an older file is added
  if (bag.empty()) {
    // Must precede the resize: a negative count cast to size_t would become huge.
    if (wordCount <= 0) return -1;
    bag.resize(static_cast<size_t>(wordCount));
    for (int i = 0; i < wordCount; ++i) bag[static_cast<size_t>(i)] = i;
    rebuilt = true;
  }
  // p must stay below the size, so Range has to exclude its upper bound. From {0, 1, 2}, p = 1
  // gives 1 and leaves {0, 2}; p = 1 again gives 2.
  const int p = random.Range(0, static_cast<int>(bag.size()));
  const int index = bag[static_cast<size_t>(p)];
  bag.erase(bag.begin() + p);
  return index;
}

// Returns a copy and, unlike BagOf, adds nothing for an unknown language or list.
std::vector<int> WordBags::Bag(const std::string& wordsKey, const std::string& langCode) const {
  for (const auto& language : languages_)
    if (language.code == langCode)
      for (const auto& [key, bag] : language.bags)
        if (key == wordsKey) return bag;
  return {};
}

}  // namespace Tessarine::Content
