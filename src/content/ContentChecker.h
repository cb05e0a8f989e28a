#pragma once
// The content checker: reads the packaged content as the game does and checks the rules the
// game relies on but cannot check cheaply at run time. Run by the test suite over assets/.
#include <filesystem>
#include <string>
#include <vector>

namespace Tessarine::Content {

// One broken rule: the file (its address), the key concerned ("" for the whole file) and the rule.
struct ContentProblem {
  std::string file;
  std::string key;
  std::string rule;
  bool operator==(const ContentProblem&) const = default;
  std::string ToString() const;
};

// The rules: every file exists and parses as the game parses it; every category key exists in
// all three languages; category ids are unique across the three; every word category names a
// word list that exists in its language; every word is upper case, has at most 11 letters
// besides blanks, one precomposed code point per letter, no blank at either end, and appears
// once in its list; every language key the code asks for exists in all three languages, and
// every key exists in all three; "misc-guest" equals the code's guest names; every category key
// the code asks for as a word category is one in all three languages.
std::vector<ContentProblem> CheckContent(const std::filesystem::path& assetsRoot,
                                         const std::vector<std::string>& langKeysUsed,
                                         const std::vector<std::string>& wordCategoryKeysUsed = {});

// The category keys the code looks up strictly as word categories: the bingo card's fixed first card.
std::vector<std::string> WordCategoryKeysUsedByCode();

// The language keys the code asks for: each string literal passed first to GetLangString in
// the sources under sourceRoot, and LANG_KEYS_USED_INDIRECTLY. Sorted, without repeats.
std::vector<std::string> LangKeysUsedByCode(const std::filesystem::path& sourceRoot);

}  // namespace Tessarine::Content
