/*
 * Loads the content files language by language through the game's own parsers into tables, then
 * compares the tables with one another and with the keys the sources use. A file that fails to
 * load or parse gives one problem and leaves no table, so the later checks pass over it instead of
 * reporting each key it should hold. Findings gather in one list, in the order the checks run. The
 * keys to look for come from the caller; two functions at the end collect them, one from
 * constants, the other by scanning source text.
 */
#include "content/ContentChecker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <unordered_set>

#include "content/ContentFiles.h"
#include "content/LangKeys.h"
#include "core/Constants.h"
#include "core/Utf8.h"
#include "platform/system/AssetStore.h"
#include "platform/motion/Clock.h"

namespace Tessarine::Content {

namespace {

using Core::Constants::CategoryItemType;
using Core::Constants::GUEST_LANG_TRANSLATIONS_ARRAY;
using Core::Constants::LANG_CODE_ARRAY;
using Platform::Json;

// A word must fit a row of the largest board, 11 by 11.
constexpr size_t kMaxWordLetters = 11;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Holds the state of a single run: the store the files come from and the problems found so far.
class Checker {
 public:
  explicit Checker(const std::filesystem::path& root) : store_(root, true) {}

  std::vector<ContentProblem> Run(const std::vector<std::string>& langKeysUsed,
                                  const std::vector<std::string>& wordCategoryKeysUsed) {
    // Keyed by language code. An absent entry means that the language's file could not be read,
    // and the checks below rely on that.
    std::map<std::string, CategoryDefsTable> defs;
    std::map<std::string, OrderedMap<std::string, std::vector<std::string>>> words;
    std::map<std::string, OrderedMap<std::string, std::string>> strings;
    for (std::string_view lang : LANG_CODE_ARRAY) {
      const std::string l(lang);
      // An assignment evaluates its right side first, so a parser that throws leaves no entry for
      // l rather than an empty table, which would make each key look missing.
      Read(CategoryDefsAddress(lang), [&](const Json& f, const std::string& a) { defs[l] = ParseCategoryDefs(f, a); });
      // Parsed only to prove the format; no later check needs the table.
      Read(CategoryLegacyRefsAddress(lang), [&](const Json& f, const std::string& a) { (void)ParseStringTable(f, a); });
      Read(CategoryWordsAddress(lang), [&](const Json& f, const std::string& a) { words[l] = ParseCategoryWords(f, a); });
      Read(LanguageStringsAddress(lang), [&](const Json& f, const std::string& a) { strings[l] = ParseStringTable(f, a); });
    }
    for (std::string_view lang : CHALLENGE_LANG_CODE_ARRAY)
      Read(ChallengesAddress(lang), [&](const Json& f, const std::string& a) { (void)ParseChallenges(f, a); });
    Read(CategoryReleaseScheduleAddress(), [&](const Json& f, const std::string& a) {
      // The parser needs a time zone to turn dates into local midnights. The results are dropped,
      // so the zone does not matter here.
      const Platform::VirtualClock clock;
      (void)ParseReleaseSchedule(f, a, clock);
    });

    CheckCategories(defs, words);
    CheckWordCategoryKeys(defs, wordCategoryKeysUsed);
    for (const auto& [lang, table] : words) CheckWords(CategoryWordsAddress(lang), table);
    CheckStrings(strings, langKeysUsed);
    // Moves the list out of the member, which leaves this checker spent; CheckContent makes a new
    // one for each call.
    return std::move(problems_);
  }

 private:
  // Passes the parsed JSON on with its address, which the parsers put in their errors. Only
  // ContentFileError becomes a problem; any other exception ends the run and reaches the caller.
  template <typename Parse>
  void Read(const std::string& address, Parse&& parse) {
    const auto load = store_.LoadNow(address);
    if (!load->Succeeded()) {
      Add(address, "", "the file is missing");
      return;
    }
    try {
      parse(ParseContentJson(load->Bytes(), address), address);
    } catch (const ContentFileError& e) {
      // Uses problem() rather than what(), since the address already stands in the problem's file
      // field.
      Add(address, "", "the file cannot be read: " + e.problem());
    }
  }

  // Works in two passes, because a key may first appear in the last language: the union of keys is
  // complete before any language is compared with it.
  void CheckCategories(const std::map<std::string, CategoryDefsTable>& defs,
                       const std::map<std::string, OrderedMap<std::string, std::vector<std::string>>>& words) {
    // Every key in every language: the keys of all languages, in order of first appearance.
    std::vector<std::string> allKeys;
    std::unordered_set<std::string> seen;
    for (std::string_view lang : LANG_CODE_ARRAY)
      if (auto it = defs.find(std::string(lang)); it != defs.end())
        for (const auto& key : it->second.keys)
          if (seen.insert(key).second) allKeys.push_back(key);
    // Shared by all languages, so ids must differ between files too: the same key with id 7 in two
    // languages is reported.
    std::map<int32_t, std::pair<std::string, std::string>> ids;  // id -> file, key
    for (std::string_view langView : LANG_CODE_ARRAY) {
      const std::string lang(langView);
      auto table = defs.find(lang);
      if (table == defs.end()) continue;
      const std::string address = CategoryDefsAddress(lang);
      for (const auto& key : allKeys)
        if (!table->second.defs.count(key)) Add(address, key, "the category is missing in this language");
      // Without a word table for this language the wordsKey lookup below is skipped; the
      // unreadable file has its own problem already.
      auto list = words.find(lang);
      for (const auto& key : table->second.keys) {
        const CategoryDef& def = table->second.defs.at(key);
        // try_emplace keeps the first holder of an id. If three categories share one, the second
        // and the third are reported, and both messages name the first.
        auto [at, fresh] = ids.try_emplace(def.id, address, key);
        if (!fresh)
          Add(address, key,
              "id " + std::to_string(def.id) + " is also the id of " + Quoted(at->second.second) + " in " +
                  at->second.first);
        if (def.itemType == CategoryItemType::WORDS && !def.wordsKey) Add(address, key, "a word category needs a \"wordsKey\"");
        if (def.wordsKey && list != words.end() && !list->second.Contains(*def.wordsKey))
          Add(address, key, "its wordsKey " + Quoted(*def.wordsKey) + " has no list in " + CategoryWordsAddress(lang));
      }
    }
  }

  void CheckWordCategoryKeys(const std::map<std::string, CategoryDefsTable>& defs, const std::vector<std::string>& keys) {
    // The set drops repeats, so a key asked for twice gives one problem per language.
    const std::set<std::string> unique(keys.begin(), keys.end());
    for (const auto& [lang, table] : defs)
      for (const std::string& key : unique) {
        auto def = table.defs.find(key);
        if (def == table.defs.end() || def->second.itemType != CategoryItemType::WORDS)
          Add(CategoryDefsAddress(lang), key, "the code asks for this key as a word category; it is not one here");
      }
  }

  void CheckWords(const std::string& address, const OrderedMap<std::string, std::vector<std::string>>& table) {
    for (const auto& [listKey, list] : table) {
      // Starts afresh for each list: the same word may stand in two lists, but not twice in one.
      std::unordered_set<std::string> inList;
      for (const std::string& word : list) {
        // A structured binding is captured through an init-capture: clang 14 refuses it otherwise.
        const auto rule = [&, &listKey = listKey](const std::string& what) {
          Add(address, listKey, "word " + Quoted(word) + " " + what);
        };
        // Letters are counted in code points, not bytes: "NIÑO" takes 5 bytes in UTF-8 but has 4
        // letters.
        const std::u32string cps = Core::Utf8::ToCodePoints(word);
        // Blanks do not count towards the limit: "ICE CREAM" is 9 code points but 8 letters.
        const size_t letters = static_cast<size_t>(
            std::count_if(cps.begin(), cps.end(), [](char32_t c) { return !Core::Utf8::IsWhiteSpace(c); }));
        // This test must come first: it catches the empty word, on which front() and back() would
        // be undefined. The rules after it are independent, so one word can break several.
        if (letters == 0) {
          rule("has no letters");
        } else if (Core::Utf8::IsWhiteSpace(cps.front()) || Core::Utf8::IsWhiteSpace(cps.back())) {
          rule("has a blank at its start or end");
        }
        if (!Core::Utf8::IsUpperCase(word)) rule("is not upper case");
        if (letters > kMaxWordLetters)
          rule("has " + std::to_string(letters) + " letters, more than " + std::to_string(kMaxWordLetters));
        // An E followed by U+0301 looks like one letter but is two code points, so it would count
        // as two above.
        if (Core::Utf8::HasCombiningMark(word))
          rule("has a combining mark: each letter must be one precomposed code point (NFC)");
        if (cps.find(U'\uFFFD') != std::u32string::npos) rule("holds a replacement character");
        // The grid marks a cell not yet filled with it: such a word would count as empty cells.
        if (word.find(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE) != std::string::npos)
          rule("holds the board's empty-cell marker " + Quoted(std::string(Core::Constants::BOARD_TILE_LETTER_EMPTY_VALUE)));
        if (!inList.insert(word).second) rule("appears more than once in the list");
      }
    }
  }

  void CheckStrings(const std::map<std::string, OrderedMap<std::string, std::string>>& strings,
                    const std::vector<std::string>& langKeysUsed) {
    const std::set<std::string> used(langKeysUsed.begin(), langKeysUsed.end());
    std::vector<std::string> allKeys;
    std::unordered_set<std::string> seen;
    for (std::string_view lang : LANG_CODE_ARRAY)
      if (auto it = strings.find(std::string(lang)); it != strings.end())
        for (const auto& [key, text] : it->second)
          if (seen.insert(key).second) allKeys.push_back(key);
    // Goes by index because the guest names are matched to the languages by position: entry i of
    // both arrays belongs to the same language.
    for (size_t i = 0; i < LANG_CODE_ARRAY.size(); ++i) {
      const std::string lang(LANG_CODE_ARRAY[i]);
      auto table = strings.find(lang);
      if (table == strings.end()) continue;
      const std::string address = LanguageStringsAddress(lang);
      for (const auto& key : used)
        if (!table->second.Contains(key)) Add(address, key, "the code asks for this language key; it is missing");
      // Keys in used are left out here, as the loop above has already reported them; otherwise one
      // gap would give two problems.
      for (const auto& key : allKeys)
        if (!used.count(key) && !table->second.Contains(key))
          Add(address, key, "the language key is missing here but present in another language");
      // Find gives null for an absent key, which is left to the loops above; only a differing text
      // is reported here.
      if (const std::string* guest = table->second.Find("misc-guest"); guest && *guest != GUEST_LANG_TRANSLATIONS_ARRAY[i])
        Add(address, "misc-guest",
            "must equal the guest name the code gives players of this language, " +
                Quoted(GUEST_LANG_TRANSLATIONS_ARRAY[i]));
    }
  }

  void Add(std::string file, std::string key, std::string rule) {
    problems_.push_back({std::move(file), std::move(key), std::move(rule)});
  }

  Platform::AssetStore store_;
  std::vector<ContentProblem> problems_;
};

}  // namespace

// With a key the result reads like: words.json: "animals": the rule. With an empty key that part
// and its colon are left out.
std::string ContentProblem::ToString() const {
  return file + (key.empty() ? "" : ": " + Quoted(key)) + ": " + rule;
}

std::vector<ContentProblem> CheckContent(const std::filesystem::path& assetsRoot,
                                         const std::vector<std::string>& langKeysUsed,
                                         const std::vector<std::string>& wordCategoryKeysUsed) {
  return Checker(assetsRoot).Run(langKeysUsed, wordCategoryKeysUsed);
}

std::vector<std::string> WordCategoryKeysUsedByCode() {
  return {Core::Constants::BINGO_FIRST_CARD_CATEGORY_KEYS.begin(), Core::Constants::BINGO_FIRST_CARD_CATEGORY_KEYS.end()};
}

std::vector<std::string> LangKeysUsedByCode(const std::filesystem::path& sourceRoot) {
  // A comma or closing parenthesis must follow the literal, so GetLangString("a" + x) does not
  // match; such built keys belong in LANG_KEYS_USED_INDIRECTLY. Blanks may include line breaks, so
  // a wrapped call still matches.
  static const std::regex call(R"re(GetLangString\s*\(\s*"((?:[^"\\]|\\.)*)"\s*[,)])re");
  // The set gives the sorted order and the absence of repeats that the header promises.
  std::set<std::string> keys;
  for (std::string_view key : LANG_KEYS_USED_INDIRECTLY) keys.emplace(key);
  std::error_code ec;
  // With the error_code forms, a root that cannot be opened does not throw: the loop never runs
  // and only the indirect keys come back.
  for (auto it = std::filesystem::recursive_directory_iterator(sourceRoot, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const auto ext = it->path().extension();
    if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Needs a name of its own: the regex iterators point into this string, so it must outlive the
    // loop.
    const std::string source = text.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), call); m != std::sregex_iterator(); ++m)
      keys.insert((*m)[1].str());
  }
  return {keys.begin(), keys.end()};
}

}  // namespace Tessarine::Content
