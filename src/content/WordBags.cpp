#include "content/WordBags.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/system/Numbers.h"

namespace Tessarine::Content {

namespace {

// A bag is an array of whole numbers that fit an int; the collection maps languages to objects of bags.
bool IsValidCollection(const Platform::Json& j) {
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
  collection_ = Platform::Json::object();
  for (const auto& lang : langCodes_) collection_[lang] = Platform::Json::object();
}

std::optional<std::string> WordBags::Load(const std::filesystem::path& file) {
  Reset();
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return "the file could not be opened";
  std::stringstream ss;
  ss << in.rdbuf();
  Platform::JsonError parseError;
  auto parsed = Platform::ParseJson(ss.str(), &parseError);
  if (!parsed) return parseError.message;
  if (parsed->is_null()) return std::nullopt;
  if (!IsValidCollection(*parsed)) return "the file does not hold bags of whole numbers";
  collection_ = std::move(*parsed);
  return std::nullopt;
}

std::optional<Platform::FileWriteError> WordBags::Save(const std::filesystem::path& file,
                                                       Platform::FileSystem& fileSystem) const {
  return Platform::TryReplaceFileDurably(fileSystem, file, collection_.dump());
}

int WordBags::Draw(const std::string& wordsKey, const std::string& langCode, int wordCount, Platform::Random& random,
                   bool& rebuilt) {
  rebuilt = false;
  Platform::Json& bags = collection_[langCode];  // a language missing from an older file is added
  if (!bags.is_object()) bags = Platform::Json::object();
  Platform::Json& bag = bags[wordsKey];
  if (!bag.is_array() || bag.empty()) {
    if (wordCount <= 0) return -1;
    bag = Platform::Json::array();
    for (int i = 0; i < wordCount; ++i) bag.push_back(i);
    rebuilt = true;
  }
  const int p = random.Range(0, static_cast<int>(bag.size()));
  const int index = bag[static_cast<size_t>(p)].get<int>();
  bag.erase(static_cast<size_t>(p));
  return index;
}

std::vector<int> WordBags::Bag(const std::string& wordsKey, const std::string& langCode) const {
  auto lang = collection_.find(langCode);
  if (lang == collection_.end() || !lang->is_object()) return {};
  auto bag = lang->find(wordsKey);
  if (bag == lang->end() || !bag->is_array()) return {};
  return bag->get<std::vector<int>>();
}

}  // namespace Tessarine::Content
