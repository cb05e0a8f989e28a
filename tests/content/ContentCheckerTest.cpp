/*
 * Runs CheckContent and its key finders over fixture folders and compares their results with fixed
 * expectations. The intact fixture must give no problems, and the broken one an exact, ordered
 * list. Each problem is compared by file, key and a part of its rule text, so the checker's output
 * order matters as much as its findings. The last two tests cover the keys that the game's own
 * code relies on: language keys found in source files, and keys that must name word categories.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/ContentChecker.h"

using namespace Tessarine::Content;
namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = TESSARINE_TEST_FIXTURES;

// The joined text is only streamed into failure messages. It starts each problem on its own line,
// and an empty list gives an empty text.
std::string Describe(const std::vector<ContentProblem>& problems) {
  std::string text;
  for (const auto& p : problems) text += "\n  " + p.ToString();
  return text;
}

}  // namespace

TEST(ContentChecker, AcceptsContentThatKeepsEveryRule) {
  // The second argument lists the language keys the code asks for. Both must exist in every
  // language, or the checker reports them, as the broken fixture shows for Spanish.
  const auto problems = CheckContent(kFixtures / "content", {"dialog-settings-title", "misc-guest"});
  EXPECT_TRUE(problems.empty()) << Describe(problems);
}

TEST(ContentChecker, NamesTheFileTheKeyAndTheRuleOfEachProblem) {
  const auto problems = CheckContent(kFixtures / "content-broken", {"dialog-settings-title", "misc-guest"});
  const std::string defsEn = "CategoryDefs/category-defs-en.json";
  const std::string defsEs = "CategoryDefs/category-defs-es.json";
  const std::string defsFr = "CategoryDefs/category-defs-fr.json";
  const std::string wordsFr = "CategoryWords/category-words-fr.json";
  const std::string stringsEs = "LanguageStrings/language-strings-es.json";
  const std::string stringsFr = "LanguageStrings/language-strings-fr.json";
  struct Expected {
    std::string file, key, rule;  // rule: a part of the rule's text
  };
  // Entries are matched by index, so a new one belongs at the position where the checker reports
  // it. The escaped bytes CC 81 are a separate combining acute accent (U+0301), so that word looks
  // like ÉLÉPHANT but holds extra code points.
  const std::vector<Expected> expected = {
      {"CategoryLegacyRefs/category-legacy-refs-en.json", "", "cannot be read: duplicate member name \"ANIMALS\""},
      {"Challenges/challenges-es.json", "", "cannot be read: not valid JSON"},
      {"CategorySchedule/category-release-schedule.json", "", "the file is missing"},
      {defsEs, "social", "the category is missing in this language"},
      {defsEs, "zoo", "id 101 is also the id of \"zoo\" in " + defsEn},
      {defsFr, "zoo", "a word category needs a \"wordsKey\""},
      {defsFr, "social", "its wordsKey \"friends\" has no list in " + wordsFr},
      {wordsFr, "animals", "word \"chien\" is not upper case"},
      {wordsFr, "animals", "word \"HIPPOPOTAMES\" has 12 letters, more than 11"},
      {wordsFr, "animals", "word \"E\xCC\x81LE\xCC\x81PHANT\" has a combining mark"},
      {wordsFr, "animals", "word \" LION\" has a blank at its start or end"},
      {wordsFr, "animals", "word \"OURS \" has a blank at its start or end"},
      {wordsFr, "animals", "word \"CHAT\" appears more than once"},
      {wordsFr, "animals", "word \"\" has no letters"},
      {wordsFr, "animals", "word \"LA+PIN\" holds the board's empty-cell marker \"+\""},
      {stringsEs, "dialog-settings-title", "the code asks for this language key; it is missing"},
      {stringsEs, "misc-only-en", "missing here but present in another language"},
      {stringsFr, "misc-only-en", "missing here but present in another language"},
      {stringsFr, "misc-guest", "must equal the guest name the code gives players of this language, \"Invité\""},
  };
  // Fatal on purpose: the loop below indexes both lists with one counter, so a shorter problem
  // list would be read past its end.
  ASSERT_EQ(problems.size(), expected.size()) << Describe(problems);
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(problems[i].ToString());
    EXPECT_EQ(problems[i].file, expected[i].file);
    EXPECT_EQ(problems[i].key, expected[i].key);
    // A substring search, so wording around the expected part may change without breaking the
    // test.
    EXPECT_NE(problems[i].rule.find(expected[i].rule), std::string::npos) << expected[i].rule;
  }
}

TEST(ContentChecker, FindsTheLiteralKeysOfGetLangStringCallsInTheSources) {
  const auto keys = LangKeysUsedByCode(kFixtures / "lang-key-sources");
  // Sorted, once each; keys built at run time come from the maintained list ("misc-guest").
  EXPECT_EQ(keys, (std::vector<std::string>{"dialog-settings-title", "misc-guest", "misc-infinity",
                                            "screen-stats-win-ratio"}));
}

TEST(ContentChecker, KeysTheCodeNeedsAsWordCategoriesMustBeWordCategoriesInEveryLanguage) {
  // "zoo" is given twice yet adds no problem, while "emoji" and "gone" each fail in the three
  // language files: 2 * 3 = 6 entries.
  const auto problems =
      CheckContent(kFixtures / "content", {"dialog-settings-title", "misc-guest"}, {"zoo", "emoji", "gone", "zoo"});
  std::vector<std::string> found;
  for (const auto& p : problems) {
    EXPECT_NE(p.rule.find("as a word category"), std::string::npos) << p.ToString();
    found.push_back(p.file + " " + p.key);
  }
  // The order is by language file first, then by key within the file.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "CategoryDefs/category-defs-en.json emoji", "CategoryDefs/category-defs-en.json gone",
                       "CategoryDefs/category-defs-es.json emoji", "CategoryDefs/category-defs-es.json gone",
                       "CategoryDefs/category-defs-fr.json emoji", "CategoryDefs/category-defs-fr.json gone"}));
  // The real content holds every key of the bingo card's first card.
  EXPECT_EQ(WordCategoryKeysUsedByCode().size(), 24u);
}
