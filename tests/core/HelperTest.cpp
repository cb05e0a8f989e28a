/*
 * Pins down the results of the stateless functions in Helper, mostly through tables of inputs and
 * expected outputs that include the edges of each range. They cover levels and experience,
 * colours, text, JSON, URLs, rewards, platform settings and number parsing. What would vary
 * between runs is passed in: scripted random numbers, a virtual clock and settings built from
 * inline JSON. Several tests lean on one another, such as the level bounds on the level lookup and
 * the level colours on the colour parser, so one fault may fail more than one of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "platform/system/Application.h"
#include "platform/motion/Clock.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "support/DeepJson.h"

using namespace Tessarine;
using namespace Tessarine::Core;
using Constants::GameDifficulty;
using Constants::GameMode;
using Constants::ImmersiveAdType;
using Constants::ProgLevelRewardType;

TEST(Helper, LevelFromExperienceFollowsTheBandEdgesInSinglePrecision) {
  struct Case {
    int xp, level;
  };
  // From level 2 on, level n starts at n * (n + 1) points: 6, 12, 20, and 99 * 100 = 9900.
  // Negative totals and 0 to 5 are level 1. Level 4096 starts at 4096 * 4097 = 16781312. Above
  // 2^24 a float holds only even whole numbers, so 16781311 rounds up to that start and already
  // counts as level 4096, while 16781310 is exact and stays at 4095.
  const Case cases[] = {
      {-5, 1}, {0, 1}, {1, 1}, {2, 1}, {5, 1}, {6, 2}, {11, 2}, {12, 3}, {19, 3}, {20, 4},
      {9900, 99}, {9899, 98},
      // Single precision gives one level more here than integer arithmetic would.
      {16781310, 4095}, {16781311, 4096},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::GetLevelNumFromXP(c.xp), c.level) << "xp " << c.xp;
}

// The minimum of level n is n * (n + 1) and its maximum is the next level's minimum, so level 10
// runs from 110 to 132. Level 1 is the exception: it starts at 0, not 2. Levels of 0 and below
// have both bounds at 0. The last product that fits an int is 46340 * 46341 = 2147441940.
TEST(Helper, LevelBoundsAreTheFirstTotalsOfTheLevelAndOfTheNext) {
  struct Case {
    int level, minXP, maxXP;
  };
  // Near the top the bounds stop at the int maximum: 46341 * 46342 and 46341^2 + 46341 pass it.
  const Case cases[] = {{-1, 0, 0},           {0, 0, 0},     {1, 0, 6},
                        {2, 6, 12},           {3, 12, 20},   {10, 110, 132},
                        {46339, 2147349260, 2147441940},
                        {46340, 2147441940, INT_MAX},
                        {46341, INT_MAX, INT_MAX},
                        {INT_MAX, INT_MAX, INT_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(Helper::GetMinXPFromLevelNum(c.level), c.minXP) << "level " << c.level;
    EXPECT_EQ(Helper::GetMaxXPFromLevelNum(c.level), c.maxXP) << "level " << c.level;
  }
  // Every total from a level's minimum up to its maximum minus one is that level.
  for (int level = 1; level <= 40; ++level) {
    // The maximum is exclusive. For level 2 the bounds are 6 and 12, and both 6 and 12 - 1 = 11
    // must lead back to level 2.
    EXPECT_EQ(Helper::GetLevelNumFromXP(Helper::GetMinXPFromLevelNum(level)), level);
    EXPECT_EQ(Helper::GetLevelNumFromXP(Helper::GetMaxXPFromLevelNum(level) - 1), level);
  }
}

TEST(Helper, LevelColourChangesEveryTwentyLevelsAndIsRedOutsideTheBands) {
  struct Case {
    int level;
    const char* hex;
  };
  // Each band is tested at both edges. The first holds only levels 1 to 19, since 0 lies outside;
  // red serves level 80 and up as well as 0 and below.
  const Case cases[] = {{1, "#7ebe22"},  {19, "#7ebe22"}, {20, "#178cc3"}, {39, "#178cc3"}, {40, "#ffa800"},
                        {59, "#ffa800"}, {60, "#ab3af3"}, {79, "#ab3af3"}, {80, "#f04e51"}, {500, "#f04e51"},
                        {0, "#f04e51"},  {-3, "#f04e51"}};
  for (const auto& c : cases) {
    const Platform::Color color = Helper::GetColorFromLevelNum(c.level);
    EXPECT_EQ(color, Helper::StringToColor(c.hex)) << "level " << c.level;
    // StringToColor gives a clear colour for text it cannot read, so the comparison above could
    // hold between two failed parses. The opaque alpha rules that out.
    EXPECT_EQ(color.a, 1.0f);
  }
}

TEST(Helper, StringToColorReadsHtmlColoursAndGivesTransparentBlackOtherwise) {
  using Platform::Color;
  struct Case {
    const char* text;
    Color color;
  };
  // Short forms double each digit, so "#fa08" reads as ff aa 00 88, and a fourth or eighth digit
  // group supplies the alpha. Colour names ignore case but must match whole, as "reddish" shows.
  // Nothing is trimmed: one trailing blank makes a good colour unreadable.
  const Case cases[] = {
      {"#7ebe22", Color::FromBytes(0x7e, 0xbe, 0x22)},
      {"#7EBE22", Color::FromBytes(0x7e, 0xbe, 0x22)},
      {"#f04e5180", Color::FromBytes(0xf0, 0x4e, 0x51, 0x80)},
      {"#fa0", Color::FromBytes(0xff, 0xaa, 0x00)},
      {"#fa08", Color::FromBytes(0xff, 0xaa, 0x00, 0x88)},
      {"red", Color::FromBytes(255, 0, 0)},
      {"Grey", Color::FromBytes(128, 128, 128)},
      {"", Color::Clear()},
      {"7ebe22", Color::Clear()},
      {"#7ebe2", Color::Clear()},
      {"#7ebe2g", Color::Clear()},
      {"#7ebe22 ", Color::Clear()},
      {"#", Color::Clear()},
      {"reddish", Color::Clear()},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::StringToColor(c.text), c.color) << '"' << c.text << '"';
}

TEST(Helper, MD5IsLowerCaseHexOfTheAsciiBytes) {
  struct Case {
    const char* input;
    const char* md5;
  };
  // Ñ and Ú take two bytes each in UTF-8 but count as one "?" each, so "ÑANDÚ" is hashed as
  // "?AND?". Texts that differ only in such letters therefore share a digest.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      // Each code point outside ASCII hashes as one "?".
      {"ÑANDÚ", "540612a592a33f327d850825dd0bd26b"},
      {"?AND?", "540612a592a33f327d850825dd0bd26b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::ConvertToMD5(c.input), c.md5) << c.input;
}

TEST(Helper, ReversalIsByCodePointAndByDelimitedPart) {
  // Ñ, Ú and É are two bytes long and the emoji below is four; reversing bytes instead of code
  // points would produce invalid UTF-8.
  EXPECT_EQ(Helper::ReverseString("ÑANDÚ"), "ÚDNAÑ");
  EXPECT_EQ(Helper::ReverseString("CAFÉ AU LAIT"), "TIAL UA ÉFAC");
  EXPECT_EQ(Helper::ReverseString("😀A"), "A😀");
  EXPECT_EQ(Helper::ReverseString(""), "");
  struct Case {
    const char* text;
    const char* delimiter;
    const char* reversed;
  };
  // Empty parts survive: "-1--2" splits into "", "1", "", "2", and joining these backwards gives
  // "2--1-". An empty delimiter leaves the text as it is, so "12-5" is not reversed letter by
  // letter.
  const Case cases[] = {{"12-5-30", "-", "30-5-12"}, {"7", "-", "7"},     {"", "-", ""},
                        {"-1--2", "-", "2--1-"},      {"1::2", "::", "2::1"}, {"12-5", "", "12-5"}};
  for (const auto& c : cases) EXPECT_EQ(Helper::ReverseStringWithDelimiter(c.text, c.delimiter), c.reversed) << c.text;
}

TEST(Helper, ShuffleSwapsFromTheEndWithOneDrawPerPosition) {
  // Draws j in [0, n) for n = 4, 3, 2: swap(j, n - 1) each time.
  Platform::ScriptedRandom random;
  random.Int(0).Int(2).Int(0);
  std::vector<std::string> list{"A", "B", "C", "D"};
  Helper::ShuffleList(list, random);
  // n=4, j=0: D B C A; n=3, j=2: unchanged; n=2, j=0: B D C A.
  EXPECT_EQ(list, (std::vector<std::string>{"B", "D", "C", "A"}));
  // Together with the draw count this fixes how much randomness a shuffle consumes: n - 1 draws
  // for n items. An extra draw would shift each later result that uses the same generator.
  EXPECT_EQ(random.Remaining(), 0u);
  EXPECT_EQ(random.drawCount(), 3);

  // Holds no scripted numbers, because lists of one item or none must not draw at all.
  Platform::ScriptedRandom none;
  std::vector<int> one{7}, empty;
  Helper::ShuffleList(one, none);
  Helper::ShuffleList(empty, none);
  EXPECT_EQ(one, std::vector<int>{7});
  EXPECT_EQ(none.drawCount(), 0);
}

TEST(Helper, CheckIfValidJSONWantsWrappedParsableText) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The text must be an object or array after trimming, with matching outer brackets, and must
  // also parse. "1" and a quoted string are valid JSON on their own but have no such brackets, and
  // a trailing comma as in "[1,]" is refused.
  const Case cases[] = {
      {"  {\"a\": 1}\n ", true}, {"[1, 2]", true},  {"{}", true},         {"", false},
      {"   ", false},          {"{\"a\": 1]", false}, {"{\"a\": }", false}, {"1", false},
      {"\"text\"", false},     {"[1,]", false},
      // Unicode blanks around the text are trimmed too; a text of them alone is blank.
      {"\u00a0{\"a\": 1}\u3000", true}, {"\u2028[]\u00a0", true}, {"\u00a0\u2003", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::CheckIfValidJSON(c.text), c.valid) << '"' << c.text << '"';
}

TEST(Helper, CompactJsonKeepsMemberOrderWithoutBlanks) {
  // "z" goes in before "a" so that a serializer sorting its members by name would fail the test.
  Platform::Json obj = Platform::Json::object();
  obj["z"] = 1;
  obj["a"] = Platform::Json::array({"Ñ", 2});
  EXPECT_EQ(Helper::ToCompactJson(obj), "{\"z\":1,\"a\":[\"Ñ\",2]}");
  // The byte FF never occurs in valid UTF-8. It comes out as the replacement character U+FFFD,
  // encoded EF BF BD, so the result is still valid text.
  EXPECT_EQ(Helper::ToCompactJson(Platform::Json("\xff")), "\"\xEF\xBF\xBD\"");
}

TEST(Helper, WinOrLossTotalSumsMembersUntilOneIsNotAWholeNumber) {
  struct Case {
    const char* json;
    int total;
  };
  // Members are added in their written order, and a number in quotes counts, so 3 and "4" give 7.
  // An array or null ends the sum at once: the 5 after it is not added and the total stays 3. Text
  // that is not a JSON object gives 0.
  const Case cases[] = {{"{\"en\": 3, \"es\": 4, \"fr\": 5}", 12},
                        {"{\"a\": 3, \"b\": \"4\"}", 7},
                        {"{\"a\": 3, \"b\": [1], \"c\": 5}", 3},
                        {"{\"a\": 3, \"b\": null, \"c\": 5}", 3},
                        {"{}", 0},
                        {"[1, 2]", 0},
                        {"not json", 0},
                        {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(Helper::GetTotalWinOrLossCountFromObj(c.json), c.total) << c.json;
}

TEST(Helper, JsonHelpersTakeTextNestedTooDeepAsNotJson) {
  for (const auto& deep : Tests::TooDeepValues(1)) {
    SCOPED_TRACE(deep.name);
    // The readable members "en" and "es" come first, so a sum that kept partial results would give
    // 3 + 4 = 7. The expected 0 shows that the whole text is refused.
    const std::string text = R"({"en": 3, "es": 4, "fr": )" + deep.text + "}";
    EXPECT_FALSE(Helper::CheckIfValidJSON(text));
    EXPECT_EQ(Helper::GetTotalWinOrLossCountFromObj(text), 0);
  }
  // The other side of the limit: this value is nested as deep as is still accepted. The text
  // parses, 3 and 4 are added, and the nested value then ends the sum at 7.
  const std::string deepest = R"({"en": 3, "es": 4, "fr": )" + Tests::DeepestReadableValue(1) + "}";
  EXPECT_TRUE(Helper::CheckIfValidJSON(deepest));
  EXPECT_EQ(Helper::GetTotalWinOrLossCountFromObj(deepest), 7);
}

TEST(Helper, PrettifyUIDPutsDashesAfterTheThirdAndSixthCharacters) {
  // Positions are counted in characters, not bytes, as the accented id shows. A text of exactly
  // six gets a dash at its end, while one of five is returned unchanged, even without the dash
  // after its third character.
  EXPECT_EQ(Helper::PrettifyUID("123456789"), "123-456-789");
  EXPECT_EQ(Helper::PrettifyUID("ABCDEF"), "ABC-DEF-");
  EXPECT_EQ(Helper::PrettifyUID("ÑÑÑÉÉÉ123"), "ÑÑÑ-ÉÉÉ-123");
  EXPECT_EQ(Helper::PrettifyUID("12345"), "12345");
}

TEST(Helper, HttpsUrlMustBeAbsoluteWithTheHttpsScheme) {
  struct Case {
    const char* url;
    bool valid;
  };
  // The scheme may be in any case, and a numeric host with a port is accepted. A missing host, a
  // relative path or a blank inside the address is not.
  const Case cases[] = {
      {"https://example.com", true},  {"https://example.com/a/b?c=d#e", true}, {"HTTPS://EXAMPLE.COM/", true},
      {"https://10.0.0.1:8443/x", true}, {"http://example.com", false},         {"ftp://example.com", false},
      {"example.com", false},         {"/relative/path", false},              {"https://", false},
      {"", false},                    {"https://exa mple.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Helper::CheckIfValidHttpsURL(c.url), c.valid) << c.url;
}

// What the game takes for an https address (a profile picture) is what the URL opener hands to
// the browser as one: near misses that a lenient parser would mend are neither.
TEST(Helper, HttpsCheckAndUrlOpenerAgreeOnNearMisses) {
  struct Case {
    const char* url;
    bool https;  // CheckIfValidHttpsURL
    bool opens;  // UrlOpener::Open
  };
  const Case cases[] = {
      {"https://example.com/a", true, true},
      {"HTTPS://example.com/a", true, true},
      {"hTTps://example.com", true, true},
      {"https://example.com/?next=https://other.org", true, true},
      {"https:/example.com/a", false, false},
      {"https:example.com", false, false},
      {"https:///example.com", false, false},
      {"https://\\example.com", false, false},
      {"https:/example.com/?next=https://other.org", false, false},
      {"https://", false, false},
      {"https://@/", false, false},
      {"https://:443/", false, false},
      {"https://example.com/a b", false, false},
      {"://example.com", false, false},
      {"http://example.com", false, true},
      {"http:/example.com", false, false},
      {"mailto:help@example.com", false, true},
      {"ftp://example.com", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Helper::CheckIfValidHttpsURL(c.url), c.https) << c.url;
    Platform::RecordingUrlOpener opener;
    EXPECT_EQ(opener.Open(c.url), c.opens) << c.url;
  }
}

TEST(Helper, LevelRewardKeysAndNumbers) {
  // The first map has no number in its key, and later ones end in theirs. Numbers outside 1 to 5
  // give an empty key, here 0 and 6.
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(1, false), "prog_level_rewards");
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(1, true), "prog_reset_level_rewards");
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(3, false), "prog_level_rewards_3");
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(5, true), "prog_reset_level_rewards_5");
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(0, false), "");
  EXPECT_EQ(Helper::GetCategoryRewardMapKey(6, true), "");

  // Numbers 1 to 7 name a reward type. Those just outside must map to NONE, since a bare cast
  // would give an enum value without a name.
  EXPECT_EQ(Helper::GetProgLevelRewardTypeFromNum(1), ProgLevelRewardType::HIGHLIGHTER);
  EXPECT_EQ(Helper::GetProgLevelRewardTypeFromNum(7), ProgLevelRewardType::CHEST_INFINITY);
  EXPECT_EQ(Helper::GetProgLevelRewardTypeFromNum(0), ProgLevelRewardType::NONE);
  EXPECT_EQ(Helper::GetProgLevelRewardTypeFromNum(8), ProgLevelRewardType::NONE);
  EXPECT_EQ(Helper::GetProgLevelRewardTypeFromNum(-1), ProgLevelRewardType::NONE);
}

TEST(Helper, OldLevelRewardLayoutPutsChestsBeforeKeys) {
  struct Case {
    bool infinity, reset;
    std::vector<int> chests, keys;
  };
  // Levels are numbered from 1 to 30. The reset flag changes the layout only without infinity; the
  // two infinity rows are the same.
  const Case cases[] = {
      {false, false, {7, 14, 21, 25}, {30}},
      {false, true, {4, 8, 12, 16, 20, 24}, {29, 30}},
      {true, false, {7, 10, 13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26}, {27, 28, 29, 30}},
      {true, true, {7, 10, 13, 16, 18, 19, 20, 21, 22, 23, 24, 25, 26}, {27, 28, 29, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "infinity " << c.infinity << " reset " << c.reset);
    // The braces set all thirty entries to 0, the value expected for levels without a reward. The
    // loops below write 2 for a key and 5 for a chest at index level - 1, so level 30 lands at
    // index 29.
    std::array<int32_t, 30> expected{};
    for (int level : c.keys) expected[static_cast<size_t>(level - 1)] = 2;
    for (int level : c.chests) expected[static_cast<size_t>(level - 1)] = 5;
    EXPECT_EQ(Helper::GetOldLevelRewardArray(c.infinity, c.reset), expected);
  }
}

TEST(Helper, ModeAndDifficultyNames) {
  EXPECT_FALSE(Helper::CheckIfGameModeAllowsPresents(GameMode::DAILY_PUZZLE));
  EXPECT_FALSE(Helper::CheckIfGameModeAllowsPresents(GameMode::MULTIPLAYER));
  for (auto mode : {GameMode::INFINITE, GameMode::PROGRESSION, GameMode::INFINITY_, GameMode::TEMP_PROGRESSION_UNLOCK,
                    GameMode::FREE_HIGHLIGHTERS})
    EXPECT_TRUE(Helper::CheckIfGameModeAllowsPresents(mode));
  EXPECT_EQ(Helper::GetDifficultyString(GameDifficulty::EASY), "EASY");
  EXPECT_EQ(Helper::GetDifficultyString(GameDifficulty::MEDIUM), "MEDIUM");
  EXPECT_EQ(Helper::GetDifficultyString(GameDifficulty::HARD), "HARD");
  // A value outside the enum's names gives an empty text.
  EXPECT_EQ(Helper::GetDifficultyString(static_cast<GameDifficulty>(3)), "");
  EXPECT_EQ(Helper::GetAuthPlatformName("a"), "Apple");
  EXPECT_EQ(Helper::GetAuthPlatformName("fb"), "Facebook");
  EXPECT_EQ(Helper::GetAuthPlatformName("g"), "Google");
  // The codes are case-sensitive: "g" is known and "G" is not.
  EXPECT_EQ(Helper::GetAuthPlatformName("G"), "");
  EXPECT_EQ(Helper::GetAuthPlatformName(""), "");
}

TEST(Helper, PlatformFactsComeFromTheSettings) {
  // Holds values for both platforms at once, so each result below shows which section was chosen.
  // The names differ by place: the platform "iOS" reads its values from the "iPhone" members.
  Platform::Settings settings(Platform::Json::parse(R"({
    "app": {"platform": "Android"},
    "facebook": {"graphBaseUrl": "https://graph.example.test"},
    "appStore": {"iPhone": "https://store.example.test/ios", "android": "https://store.example.test/android"},
    "immersiveAds": {"iPhone": {"lobbyBanner": "ios-banner"}, "android": {"lobbyBanner": "android-banner",
                     "dialogExitPuzzle": "android-exit"}}
  })"));
  Platform::Application android(settings);
  EXPECT_EQ(Helper::GetPlatformName(android), "Android");
  EXPECT_EQ(Helper::GetAppStoreURL(android, settings), "https://store.example.test/android");
  EXPECT_EQ(Helper::GetImmersiveAdID(android, settings, ImmersiveAdType::LOBBY_BANNER), "android-banner");
  EXPECT_EQ(Helper::GetImmersiveAdID(android, settings, ImmersiveAdType::DIALOG_EXIT_PUZZLE), "android-exit");
  EXPECT_EQ(Helper::GetImmersiveAdID(android, settings, static_cast<ImmersiveAdType>(9)), "");
  // The id is inserted as a single path segment. In the second case "/" becomes %2F and "?"
  // becomes %3F, so neither can start a new segment or a query.
  EXPECT_EQ(Helper::BuildFBProfilePicURL(settings, "10153"),
            "https://graph.example.test/10153/picture?width=150&height=150");
  // An id that is not a plain id cannot reach another path of the service.
  EXPECT_EQ(Helper::BuildFBProfilePicURL(settings, "../me?x"),
            "https://graph.example.test/..%2Fme%3Fx/picture?width=150&height=150");

  // The settings change first and a new Application is then built from them; the android one is
  // not used after this point.
  settings.Set("app.platform", "iOS");
  Platform::Application ios(settings);
  EXPECT_EQ(Helper::GetPlatformName(ios), "iOS");
  EXPECT_EQ(Helper::GetAppStoreURL(ios, settings), "https://store.example.test/ios");
  EXPECT_EQ(Helper::GetImmersiveAdID(ios, settings, ImmersiveAdType::LOBBY_BANNER), "ios-banner");
}

TEST(Helper, UnixSecondsAndAspectRatioAndImportParsing) {
  Platform::VirtualClock clock(1704412800.75);
  // The fraction is cut off, not rounded: rounding 1704412800.75 would give 1704412801.
  EXPECT_EQ(Helper::GetUnixTimeSeconds(clock), 1704412800);

  // Both sides are divided by their greatest common divisor: 120 for 1080 and 1920, 320 for 1600
  // and 2560. For 0 and 0 that divisor is itself 0, so the function has to avoid dividing by it.
  EXPECT_EQ(Helper::GetAspectRatio(1080, 1920), "9:16");
  EXPECT_EQ(Helper::GetAspectRatio(1600, 2560), "5:8");
  EXPECT_EQ(Helper::GetAspectRatio(7, 3), "7:3");
  EXPECT_EQ(Helper::GetAspectRatio(0, 0), "0:0");

  EXPECT_EQ(Helper::ParseIntAndClamp("42", 0, 79), 42);
  // Blanks around the number are accepted, and the clamp comes after parsing: 120 becomes 79.
  EXPECT_EQ(Helper::ParseIntAndClamp(" 120 ", 0, 79), 79);
  EXPECT_EQ(Helper::ParseIntAndClamp("-3", 0, 79), 0);
  EXPECT_EQ(Helper::ParseIntAndClamp("+5", 0, 79), 5);
  // Unreadable text throws and is not clamped. 99999999999 does not fit an int and must throw the
  // same type, so a std::out_of_range, which std::stoi would raise here, would fail this check.
  for (const char* bad : {"", "4x", "x", "1.5", "99999999999"})
    EXPECT_THROW(Helper::ParseIntAndClamp(bad, 0, 79), std::invalid_argument) << bad;
  EXPECT_EQ(Helper::ClampInt(5, 0, 3), 3);
  EXPECT_EQ(Helper::ClampInt(-5, 0, 3), 0);
  EXPECT_EQ(Helper::ClampInt(2, 0, 3), 2);
}
