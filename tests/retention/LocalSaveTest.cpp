/*
 * Exercises how RetentionManager writes its record to an encrypted state file and reads it back,
 * with real files in a temporary folder. The usual path is to put a LocalData in the manager, save
 * it, then compare the file, the record read from it and the crash reports. Other tests plant a
 * file first and check that it is read, corrected to allowed values, or refused, reported and
 * renamed aside. Later ones make one disk step fail or kill the saver midway, and expect a whole
 * file to remain. The last two hold the written text to fixed bytes, so a change of field names,
 * order or defaults shows up here.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <thread>

#include "platform/system/Crypto.h"
#include "platform/system/DurableFile.h"
#include "retention/RetentionHarness.h"
#include "support/DeepJson.h"
#include "support/FailingFileSystem.h"
#include "support/KillWhileSaving.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::Json;
using Retention::LocalData;
using Retention::LocalDataToJson;

namespace {

constexpr const char* RETRIEVE_REPORT = "caught RetrieveLocalData error - message: ";
constexpr const char* SAVE_REPORT = "caught SaveLocalData error - message: ";

// Passing position 0 to rfind limits the match to the very start, so a long report is not searched
// through.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// The order is part of the format, so a new field needs its place in this list too. The names are
// not alphabetical, so a JSON type that sorts its keys would fail here.
TEST(LocalSave, KeepsEveryFieldInItsOrderWithItsDefaults) {
  const Json json = LocalDataToJson(LocalData{});
  const std::vector<std::string> order = {
      "highlighterCount", "keyCount", "presentCount", "isFirstPresentDone", "isFirstPuzzlePresentDone",
      "categoryData", "favoriteCategoryDict", "progRewardMapIDsArray", "isFirstProgRewardMapSet",
      "isRandomProgRewardMapID", "infinityLevelNum", "dailyPuzzleCompletedTime", "xpCount", "winCount", "lossCount",
      "recentOpponentsArray", "wallpaperUnlockedIndex", "wallpaperIndex", "wallpaperSpecialUnlockedIndexes",
      "isWallpaperUnlockedDialogDone", "exclusiveBGDialogShowCount", "challengeArray", "challengesExpireTime",
      "isPendingChallengeSlotAnim", "bingoData", "isFirstBingoLetterFound", "bingoChestCategoryDefaultRewardCount",
      "bingoChestFreeDefaultRewardCount", "dailyRewardReceivedTime", "isFirstDailyRewardDone",
      "highlighterToastLastShowTime", "isFirstNormalChestRewardDone", "isFirstFancyChestRewardDone",
      "isFirstInfinityChestRewardDone", "bannerFreeHighlightersAvailableTime", "bannerFreeKeyAvailableTime",
      "bannerFreePresentAvailableTime", "bannerChallengeCategoryResetTime", "bannerChallengeCategoryKey",
      "bannerChallengeCategorySubTextNumsArray", "bannerDoubleRewardsResetTime", "bannerDoubleRewardsCategoryKey",
      "bannerChestRoomAvailableTime", "isBannerChestRoomForceBestRewardToKey", "dynAudDialogLimitShowLastSetTime",
      "dynAudDialogRemainingShowSessionsCount", "testDynAudDialogLimitShowLastSetTime",
      "testDynAudDialogRemainingShowSessionsCount", "achievementsData", "isTutorialDone", "isFirstKeyDone", "userID",
      "authP", "fullName", "email", "picURL", "langCode", "isSFXOn", "isVibrationOn", "isTimerOn", "isDarkMode",
      "fcmToken", "isConsentDone", "startedPuzzlesCount", "solvedSPPuzzlesCount", "solvedMPPuzzlesCount",
      "prevAdjustEventPuzzleCompletedNum", "lobbyScreenViewCount", "watchedInterstitialAdCount",
      "watchedRewardedAdCount", "isPendingAppReview", "cohortNum", "sessionCount", "localDataLastSaveTime"};
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // Comparing the vectors catches a missing, extra or moved key in one check.
  EXPECT_EQ(keys, order);
  // The defaults that differ from 0, false, "" and [].
  EXPECT_EQ(json["highlighterCount"], 3);
  EXPECT_TRUE(json["categoryData"].is_null());
  EXPECT_TRUE(json["favoriteCategoryDict"].is_null());
  EXPECT_TRUE(json["achievementsData"].is_null());
  EXPECT_EQ(json["progRewardMapIDsArray"], Json::parse("[2,3,4,5]"));
  EXPECT_EQ(json["bannerChallengeCategorySubTextNumsArray"], Json::parse("[1,4]"));
  EXPECT_EQ(json["bingoData"], Json::object());
  EXPECT_EQ(json["bingoChestCategoryDefaultRewardCount"], 4);
  EXPECT_EQ(json["bingoChestFreeDefaultRewardCount"], 4);
  EXPECT_EQ(json["langCode"], "en");
  // These flags start as true, so a reader that filled missing keys with false would silently
  // switch them off for the player.
  for (const char* onByDefault : {"isPendingChallengeSlotAnim", "isBannerChestRoomForceBestRewardToKey", "isSFXOn",
                                  "isVibrationOn", "isTimerOn", "isPendingAppReview"})
    EXPECT_EQ(json[onByDefault], true) << onByDefault;
  EXPECT_EQ(json["recentOpponentsArray"], Json::array());
}

TEST(LocalSave, FullRecordSurvivesSaveAndRead) {
  TempFolder folder;
  LocalData saved = FullRecord();
  {
    // The clock stands at three quarters of a second past T0, and the stamp is expected to be T0:
    // the fraction is dropped, not rounded up.
    RetentionRun run(folder.path, T0 + 0.75);
    run.retention->localData = saved;
    ASSERT_TRUE(run.retention->SaveLocalData());
    EXPECT_EQ(run.retention->localData->localDataLastSaveTime, static_cast<int64_t>(T0));
    EXPECT_EQ(run.FileJson()["localDataLastSaveTime"], static_cast<int64_t>(T0));  // the time of its own writing
  }
  // A second manager on the same folder, with a later clock, has only the file to go by. Reading
  // must keep the stored stamp and not replace it with T0 + 100.
  RetentionRun second(folder.path, T0 + 100);
  const auto read = second.retention->RetrieveLocalData();
  ASSERT_TRUE(read);
  // Saving stamps its own time into the record, so the expected copy needs the same stamp before
  // the two dumps can match.
  saved.localDataLastSaveTime = static_cast<int64_t>(T0);
  EXPECT_EQ(LocalDataToJson(*read).dump(), LocalDataToJson(saved).dump());
  EXPECT_TRUE(second.crashes.messages.empty());
}

TEST(LocalSave, EachSaveHasAFreshIvYetTheSameJson) {
  TempFolder folder;
  RetentionRun run(folder.path);
  run.retention->localData = FullRecord();
  ASSERT_TRUE(run.retention->SaveLocalData());
  const std::string first = ReadFile(run.StateFile());
  ASSERT_TRUE(run.retention->SaveLocalData());
  const std::string second = ReadFile(run.StateFile());
  EXPECT_NE(first, second);
  // Base64 holds 6 bits a character, so 16 bytes (128 bits) fill 21 characters and 2 bits of the
  // 22nd. The 22 characters therefore cover the whole IV.
  EXPECT_NE(first.substr(0, 22), second.substr(0, 22));  // the IV, the first 16 bytes
  EXPECT_EQ(run.retention->DecryptAES(first), run.retention->DecryptAES(second));
  // The file is Base64 of the IV and whole AES blocks, and the plaintext is compact JSON.
  const auto bytes = Platform::Crypto::Base64Decode(first);
  // The IV is one 16-byte block and the ciphertext is whole blocks, so the total divides by 16.
  // The smallest possible file has the IV and one block, 32 bytes.
  EXPECT_EQ(bytes.size() % 16, 0u);
  EXPECT_GE(bytes.size(), 32u);
  const std::string text = run.retention->DecryptAES(first);
  // Parsing and dumping again gives the same text only if it held no spare white space and the
  // keys kept their order.
  EXPECT_EQ(text, Json::parse(text).dump());
  EXPECT_EQ(text.find('\n'), std::string::npos);
}

// The key must stay the same for a given identifier, or saves already on disk could no longer be
// decrypted. It is 32 hex characters taken as ASCII bytes, which makes the 256 bits that AES-256
// needs.
TEST(LocalSave, KeyComesFromTheReversedIdentifier) {
  // Expected values from Python's hashlib: sha256(identifier[::-1]).hexdigest().upper()[:32].
  struct Case {
    const char* identifier;
    const char* key;
  };
  // In UTF-8 "ñ" is the two bytes C3 B1. Reversing bytes would give B1 C3, which is broken text
  // with another hash, so the second case fails unless whole characters are reversed.
  const Case cases[] = {
      {"com.example.madeupgame", "B558DFE032C47B8FBBA0FFD99361C2A6"},
      {"org.tessarine.ñandú", "B771A33850AE6E59AC392407352B50EE"},  // reversed by code point
  };
  for (const auto& c : cases) EXPECT_EQ(Retention::RetentionManager::BuildSeKey(c.identifier), c.key) << c.identifier;
  TempFolder folder;
  RetentionRun run(folder.path);
  // A run created without an identifier gets the same key as the first case, which is why tests
  // can encrypt in one run and read in another.
  EXPECT_EQ(run.retention->seKey, "B558DFE032C47B8FBBA0FFD99361C2A6");
}

// The other round trips use the manager's own code on both sides and would miss a mistake made
// equally in both. A file from a separate tool pins the layout: IV first, then AES-256-CBC, all in
// Base64.
TEST(LocalSave, ReadsAFileEncryptedByTheOpensslTool) {
  // tests/fixtures/state-openssl.b64 was made from state-plain.json with the openssl command line,
  // key = the ASCII of BuildSeKey("com.example.madeupgame"):
  //   KEY=$(printf '%s' B558DFE032C47B8FBBA0FFD99361C2A6 | xxd -p -c 64)
  //   IV=000102030405060708090a0b0c0d0e0f
  //   { printf '%s' "$IV" | xxd -r -p; openssl enc -aes-256-cbc -K "$KEY" -iv "$IV" -in state-plain.json; } |
  //     base64 -w0 > state-openssl.b64
  TempFolder folder;
  RetentionRun run(folder.path);
  WriteFile(run.StateFile(), ReadFile(std::filesystem::path(TESSARINE_TEST_FIXTURES) / "state-openssl.b64"));
  const auto read = run.retention->RetrieveLocalData();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->highlighterCount, 42);
  EXPECT_EQ(read->keyCount, 7);
  EXPECT_EQ(read->fullName, "José Ñúñez");
  EXPECT_EQ(read->langCode, "es");
  EXPECT_FALSE(read->isVibrationOn);
  EXPECT_EQ(read->sessionCount, 17);
  // Category data is kept as free JSON, so nested values must come through decryption and parsing
  // with their structure intact.
  EXPECT_EQ(read->categoryData["en"]["animals"]["prg"]["lvl"], 12);
  EXPECT_TRUE(read->isSFXOn);  // missing from the file: its default
  EXPECT_TRUE(run.crashes.messages.empty());
}

TEST(LocalSave, PlainJsonOfAnEarlierVersionIsReadThenSavedEncrypted) {
  TempFolder folder;
  RetentionRun run(folder.path);
  // The leading blanks and the final newline mean that the first byte is not a brace, so telling
  // plain JSON from Base64 has to look past white space. The null e-mail must load as the default
  // empty string and not count as a wrong type.
  WriteFile(run.StateFile(), R"(  {"keyCount": 9, "langCode": "fr", "mysteryField": {"a": 1}, "email": null}
)");
  auto read = run.retention->RetrieveLocalData();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyCount, 9);
  EXPECT_EQ(read->langCode, "fr");
  // Missing keys keep their defaults.
  EXPECT_EQ(read->highlighterCount, 3);
  EXPECT_TRUE(read->isVibrationOn);
  EXPECT_TRUE(read->isPendingAppReview);
  EXPECT_EQ(read->email, "");
  run.retention->localData = *read;
  ASSERT_TRUE(run.retention->SaveLocalData());
  const std::string file = ReadFile(run.StateFile());
  // A brace is not in the Base64 alphabet, so this shows that the rewritten file is no longer
  // plain JSON.
  EXPECT_NE(file.front(), '{');
  const Json json = run.FileJson();
  EXPECT_EQ(json["keyCount"], 9);
  EXPECT_FALSE(json.contains("mysteryField"));  // unknown keys are dropped
  EXPECT_TRUE(run.crashes.messages.empty());
}

TEST(LocalSave, PlainJsonWrappedInUnicodeWhiteSpaceIsStillPlain) {
  // Each of these characters takes several bytes in UTF-8, so a trim that knows only ASCII blanks
  // would leave them in place and the file would not be taken for plain JSON.
  const std::vector<std::pair<std::string, std::string>> wrappers = {
      {"\u00A0", ""},            // no-break space
      {"", "\u3000"},            // ideographic space
      {"\u2028\t", "\r\n\u2029"},  // line and paragraph separators with ASCII blanks
  };
  for (const auto& [before, after] : wrappers) {
    TempFolder folder;
    RetentionRun run(folder.path);
    WriteFile(run.StateFile(), before + R"({"keyCount": 9, "fullName": "Zoé"})" + after);
    auto read = run.retention->RetrieveLocalData();
    ASSERT_TRUE(read) << before << "|" << after;
    EXPECT_EQ(read->keyCount, 9);
    EXPECT_EQ(read->fullName, "Zoé");
    EXPECT_TRUE(run.crashes.messages.empty());
  }
}

TEST(LocalSave, MissingFolderIsCreatedAndYieldsNothing) {
  TempFolder folder;
  RetentionRun run(folder.path);
  // Building the manager does not create the folder; the first read does.
  ASSERT_FALSE(std::filesystem::exists(run.SaveFolder()));
  EXPECT_FALSE(run.retention->RetrieveLocalData());
  EXPECT_TRUE(std::filesystem::is_directory(run.SaveFolder()));
  // Neither a missing folder nor a missing file is an error: both give an empty result without a
  // crash report, as on a first start.
  EXPECT_FALSE(run.retention->RetrieveLocalData());  // folder, no file
  EXPECT_TRUE(run.crashes.messages.empty());
}

// Refusing a file takes three steps together: nothing is returned, one report is made, and the
// file is renamed so that the next save cannot overwrite what might still be recovered.
TEST(LocalSave, UnreadableFilesAreReportedOnceAndKeptAside) {
  TempFolder keyFolder;
  std::string validSave, otherKeySave, wrongType, notJson, quotingParseError, damagedIv, tooShort;
  {
    RetentionRun run(keyFolder.path);
    run.retention->localData = FullRecord();
    // The samples are encrypted here and read by other runs below. That works because the key
    // depends on the identifier and not on the folder.
    validSave = run.retention->EncryptAES(LocalDataToJson(FullRecord()).dump());
    wrongType = run.retention->EncryptAES(
        R"({"email": "secret@example.com", "fcmToken": "tok-secret", "highlighterCount": "3"})");
    notJson = run.retention->EncryptAES("hello, not json");
    quotingParseError = run.retention->EncryptAES(R"({"email": "secret@example.com", "keyCount": secretvalue})");
    auto bytes = Platform::Crypto::Base64Decode(validSave);
    // CBC XORs the IV into the first plaintext block, so flipping this bit turns the opening brace
    // (0x7B) into "z" (0x7A). The padding at the end is untouched, so decryption succeeds and it
    // is the JSON parse that must refuse the text.
    bytes[0] ^= 0x01;  // the IV: the first plaintext block turns to garbage
    damagedIv = Platform::Crypto::Base64Encode(bytes);
    tooShort = Platform::Crypto::Base64Encode(std::vector<uint8_t>(12, 7));
  }
  {
    RetentionRun other(keyFolder.path, T0, "com.example.othergame");
    otherKeySave = other.retention->EncryptAES(LocalDataToJson(FullRecord()).dump());
  }
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case stops at a different stage. Cutting 3 characters breaks the last group of four.
  // Cutting to 52 characters leaves valid Base64 for 39 bytes, the IV and 23 more, which is no
  // whole number of AES blocks. The noise needs its explicit length of 4, since its first byte is
  // a NUL that would otherwise end the string at once.
  const Case cases[] = {
      {"empty", ""},
      {"truncated mid-character", validSave.substr(0, validSave.size() - 3)},
      {"truncated to whole Base64 quads", validSave.substr(0, 4 * 13)},
      {"garbled Base64", "!!" + validSave.substr(2)},
      {"Base64 shorter than the IV", tooShort},
      {"another key", otherKeySave},
      {"damaged IV", damagedIv},
      {"encrypted text that is not JSON", notJson},
      {"parse error next to secrets", quotingParseError},
      {"wrongly typed field", wrongType},
      {"plain JSON with a wrongly typed field", R"({"langCode": 5})"},
      {"plain JSON array", "[1, 2, 3]"},
      {"plain JSON out of range", R"({"highlighterCount": 99999999999})"},
      {"binary noise", std::string("\x00\xff\x10{", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RetentionRun run(folder.path);
    WriteFile(run.StateFile(), c.bytes);
    EXPECT_FALSE(run.retention->RetrieveLocalData());
    ASSERT_EQ(run.crashes.messages.size(), 1u);
    const std::string& report = run.crashes.messages[0];
    EXPECT_TRUE(StartsWith(report, RETRIEVE_REPORT)) << report;
    const std::string asideName = "state.json.unreadable-" + std::to_string(static_cast<int64_t>(T0));
    EXPECT_NE(report.find("kept as " + asideName), std::string::npos) << report;
    // JSON parse errors quote the text near the fault, so passing the library's message on
    // unchanged could put an e-mail or token into a report.
    for (const char* secret : {"secret", "tok-", "@example.com", "José"}) EXPECT_EQ(report.find(secret), std::string::npos) << report;
    // Searching for an empty string succeeds at position 0, so the empty file has to skip this
    // check.
    if (!c.bytes.empty()) {
      EXPECT_EQ(report.find(c.bytes.substr(0, std::min<size_t>(c.bytes.size(), 12))), std::string::npos) << report;
    }
    // The two positions agree when the first "user id: " is followed directly by ", provider: ",
    // meaning the id is blank because no record was loaded. They also agree if neither text
    // occurs.
    EXPECT_EQ(report.find("user id: , provider: "), report.find("user id: ")) << report;
    // The unreadable file is kept whole under its new name, and a new save does not touch it.
    EXPECT_FALSE(std::filesystem::exists(run.StateFile()));
    EXPECT_EQ(ReadFile(run.SaveFolder() / asideName), c.bytes);
    // A refused read leaves no record in the manager, and saving without one fails, so a new
    // record has to come first.
    run.WithNewRecord();
    ASSERT_TRUE(run.retention->SaveLocalData());
    EXPECT_EQ(ReadFile(run.SaveFolder() / asideName), c.bytes);
    EXPECT_TRUE(run.retention->RetrieveLocalData());
    // Still one report: the good save and the read after it add none.
    EXPECT_EQ(run.crashes.messages.size(), 1u);
  }
}

// Each number reaches its field exactly, or the save is refused as wrongly typed and kept aside.
TEST(LocalSave, NumberLimitsAreReadExactlyOrRefused) {
  constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
  constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();
  struct Case {
    const char* name;
    const char* state;
    // This also selects the checks in the loop: with a value the field is compared, without one
    // the report and the renamed file are.
    std::optional<int64_t> read;  // the field's value once read; nothing when refused
    std::function<int64_t(const LocalData&)> field;
  };
  const auto sessions = [](const LocalData& d) { return d.sessionCount; };
  const auto keys = [](const LocalData& d) { return int64_t{d.keyCount}; };
  // Integers beyond 64 bits reach the reader as floats, so -2^63 - 1 arrives as exactly -2^63 and
  // a range check alone would let it through. Large floats are therefore refused even when whole:
  // 2^53 as a float passes and 1e17 does not, while INT64_MAX written as an integer is exact and
  // passes. Values of the right type but outside a field's meaning are not refused but moved to
  // the nearest limit, so -1 highlighters load as 0.
  const Case cases[] = {
      {"2^63 as a float in an int64 field", R"({"sessionCount": 9223372036854775808.0})", std::nullopt, sessions},
      {"2^63 as an integer in an int64 field", R"({"sessionCount": 9223372036854775808})", std::nullopt, sessions},
      {"2^64 - 1, which a wrapping cast reads as -1", R"({"sessionCount": 18446744073709551615})", std::nullopt,
       sessions},
      {"-2^63 - 1, which the parser rounds to -2^63", R"({"sessionCount": -9223372036854775809})", std::nullopt,
       sessions},
      {"a whole float too large to be exact", R"({"sessionCount": 1e17})", std::nullopt, sessions},
      {"1e300", R"({"startedPuzzlesCount": 1e300})", std::nullopt, [](const LocalData& d) { return d.startedPuzzlesCount; }},
      {"a fraction", R"({"keyCount": 2.5})", std::nullopt, keys},
      {"an int field at 2^31", R"({"keyCount": 2147483648})", std::nullopt, keys},
      {"an int field at 2^31 as a float", R"({"keyCount": 2147483648.0})", std::nullopt, keys},
      {"an int array holding 2^32", R"({"progRewardMapIDsArray": [1, 4294967296]})", std::nullopt,
       [](const LocalData& d) { return int64_t(d.progRewardMapIDsArray.size()); }},
      {"-0.0", R"({"keyCount": -0.0})", 0, keys},
      {"an int field at 2^31 - 1", R"({"keyCount": 2147483647})", 2147483647, keys},
      {"an int field at -2^31 as a float", R"({"wallpaperIndex": -2147483648.0})", -2147483648LL,
       [](const LocalData& d) { return int64_t{d.wallpaperIndex}; }},
      // A balance or count below 0 is no balance anyone earned: it loads as 0.
      {"a balance at -2^31", R"({"keyCount": -2147483648})", 0, keys},
      {"highlighters at -1", R"({"highlighterCount": -1})", 0,
       [](const LocalData& d) { return int64_t{d.highlighterCount}; }},
      {"presents at -2^31", R"({"presentCount": -2147483648})", 0,
       [](const LocalData& d) { return int64_t{d.presentCount}; }},
      {"XP at -2^31", R"({"xpCount": -2147483648})", 0, [](const LocalData& d) { return int64_t{d.xpCount}; }},
      {"a counter at INT64_MIN", R"({"solvedSPPuzzlesCount": -9223372036854775808})", 0,
       [](const LocalData& d) { return d.solvedSPPuzzlesCount; }},
      // The Infinity run's level keeps to 0 (no run) to 31 (finished).
      {"an Infinity level at 2^31 - 1", R"({"infinityLevelNum": 2147483647})", 31,
       [](const LocalData& d) { return int64_t{d.infinityLevelNum}; }},
      {"an Infinity level at -2^31", R"({"infinityLevelNum": -2147483648})", 0,
       [](const LocalData& d) { return int64_t{d.infinityLevelNum}; }},
      {"INT64_MAX", R"({"sessionCount": 9223372036854775807})", I64_MAX, sessions},
      {"INT64_MIN", R"({"dailyRewardReceivedTime": -9223372036854775808})", I64_MIN,
       [](const LocalData& d) { return d.dailyRewardReceivedTime; }},
      {"2^53 as a float", R"({"sessionCount": 9007199254740992.0})", 9007199254740992LL, sessions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    RetentionRun run(folder.path);
    WriteFile(run.StateFile(), c.state);
    const std::optional<LocalData> read = run.retention->RetrieveLocalData();
    if (c.read) {
      ASSERT_TRUE(read);
      EXPECT_EQ(c.field(*read), *c.read);
      EXPECT_TRUE(run.crashes.messages.empty());
      continue;
    }
    EXPECT_FALSE(read);
    ASSERT_EQ(run.crashes.messages.size(), 1u);
    // A number too large for its field gives the same message as a fraction, so the wording covers
    // both.
    EXPECT_NE(run.crashes.messages[0].find("expected a whole number"), std::string::npos) << run.crashes.messages[0];
    EXPECT_FALSE(std::filesystem::exists(run.StateFile()));
    EXPECT_EQ(ReadFile(run.SaveFolder() / ("state.json.unreadable-" + std::to_string(static_cast<int64_t>(T0)))),
              c.state);
  }
}

TEST(LocalSave, ALanguageTheGameDoesNotHaveLoadsAsEnglish) {
  // A stored "xx" once left the dialogs and the lobby without texts and crashed the next start.
  const std::pair<const char*, const char*> cases[] = {
      {"xx", "en"}, {"", "en"}, {"EN", "en"}, {"es", "es"}, {"fr", "fr"}};
  // The match is exact, capitals included. An unknown code changes only the language: the file is
  // still accepted and the key balance survives.
  for (const auto& [stored, loaded] : cases) {
    SCOPED_TRACE(stored);
    TempFolder folder;
    RetentionRun run(folder.path);
    // A braced list whose elements are all pairs starting with a string becomes a JSON object, not
    // an array of arrays.
    WriteFile(run.StateFile(), Platform::Json{{"langCode", stored}, {"keyCount", 3}}.dump());
    const std::optional<LocalData> read = run.retention->RetrieveLocalData();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->langCode, loaded);
    EXPECT_EQ(read->keyCount, 3);
  }
}

TEST(LocalSave, SecondUnreadableFileGetsItsOwnName) {
  TempFolder folder;
  RetentionRun run(folder.path);
  WriteFile(run.StateFile(), "first garbage");
  EXPECT_FALSE(run.retention->RetrieveLocalData());
  WriteFile(run.StateFile(), "second garbage");
  EXPECT_FALSE(run.retention->RetrieveLocalData());
  const std::string base = "state.json.unreadable-" + std::to_string(static_cast<int64_t>(T0));
  // Both files are refused in the same second of the fixed clock, so the second gets "-1" instead
  // of replacing the first. The exact list also shows that no state.json is left.
  EXPECT_EQ(run.SaveFolderFiles(), (std::vector<std::string>{base, base + "-1"}));
  EXPECT_EQ(ReadFile(run.SaveFolder() / base), "first garbage");
  EXPECT_EQ(ReadFile(run.SaveFolder() / (base + "-1")), "second garbage");
}

TEST(LocalSave, TooDeepStateIsKeptAsideAsUnreadable) {
  // The text opens two objects around the value, matching the 2 passed to the helpers below.
  // Adding a level here means changing that number too.
  const auto state = [](const std::string& categories) {
    return R"({"categoryData": {"en": )" + categories + R"(}, "keyCount": 9})";
  };
  const std::string asideName = "state.json.unreadable-" + std::to_string(static_cast<int64_t>(T0));
  // Plain and encrypted files reach the parser by different routes, and the depth limit must hold
  // on both.
  for (const bool encrypted : {false, true}) {
    for (const auto& deep : TooDeepValues(2)) {
      SCOPED_TRACE(std::string(encrypted ? "encrypted, " : "plain, ") + deep.name);
      TempFolder folder;
      RetentionRun run(folder.path);
      const std::string bytes = encrypted ? run.retention->EncryptAES(state(deep.text)) : state(deep.text);
      WriteFile(run.StateFile(), bytes);
      EXPECT_FALSE(run.retention->RetrieveLocalData());
      ASSERT_EQ(run.crashes.messages.size(), 1u);
      EXPECT_TRUE(StartsWith(run.crashes.messages[0], RETRIEVE_REPORT)) << run.crashes.messages[0];
      EXPECT_FALSE(std::filesystem::exists(run.StateFile()));
      EXPECT_EQ(ReadFile(run.SaveFolder() / asideName), bytes);
    }
  }
  // The other side of the limit: the deepest allowed value still loads, so tightening the limit by
  // one level would fail here.
  TempFolder folder;
  RetentionRun run(folder.path);
  WriteFile(run.StateFile(), state(DeepestReadableValue(2)));
  const auto read = run.retention->RetrieveLocalData();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->keyCount, 9);
  EXPECT_TRUE(run.crashes.messages.empty());
}

TEST(LocalSave, BrokenUtf8NeverFailsASave) {
  TempFolder folder;
  RetentionRun run(folder.path);
  run.WithNewRecord();
  // One bad name must not block saving the rest of the progress, so broken bytes are replaced. The
  // cut "é" becomes one U+FFFD, and the two stray bytes in the picture URL become one each.
  run.retention->SetFullName("Jos\xC3");        // cut in the middle of "é"
  run.retention->SetPicURL("\xFF\xFEpic");       // bytes that are never UTF-8
  run.retention->AddRecentOpponent("o1", "Bad\x80Name", true);
  ASSERT_TRUE(run.retention->SaveLocalData());
  const auto read = run.retention->RetrieveLocalData();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->fullName, "Jos\xEF\xBF\xBD");  // U+FFFD in place of the broken sequence
  EXPECT_EQ(read->picURL, "\xEF\xBF\xBD\xEF\xBF\xBDpic");
  EXPECT_TRUE(run.crashes.messages.empty());
}

TEST(LocalSave, SaveWithoutAStateIsAReportedFailure) {
  TempFolder folder;
  RetentionRun run(folder.path);
  EXPECT_FALSE(run.retention->SaveLocalData());
  ASSERT_EQ(run.crashes.messages.size(), 1u);
  EXPECT_TRUE(StartsWith(run.crashes.messages[0], SAVE_REPORT));
}

TEST(LocalSave, InitNeedsTheIdentifierSetting) {
  TempFolder folder;
  EXPECT_THROW(RetentionRun(folder.path, T0, ""), std::runtime_error);
}

// ---------------------------------------------------------------------------------------------
// A save that never loses the previous file

TEST(LocalSave, FailedStepLeavesThePreviousFileWhole) {
  struct Case {
    FileStep step;
    const char* reported;  // what the report says failed
    // After the rename the new content is already in place, so a failed folder sync still returns
    // false although the file holds the new balance.
    bool newFileInPlace;   // only a failure after the rename leaves the new content
  };
  const Case cases[] = {
      {FileStep::CreateFolders, "create folder of sdata failed: Not a directory", false},
      {FileStep::Open, "open of state.json.tmp failed", false},
      {FileStep::Write, "write of state.json.tmp failed", false},
      {FileStep::ShortWrite, "write of state.json.tmp failed: No space left on device", false},
      {FileStep::Flush, "flush of state.json.tmp failed", false},
      {FileStep::Sync, "fsync of state.json.tmp failed", false},
      {FileStep::Close, "close of state.json.tmp failed", false},
      {FileStep::Rename, "rename of state.json failed", false},
      {FileStep::SyncFolder, "folder fsync of sdata failed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reported);
    TempFolder folder;
    RetentionRun run(folder.path);
    run.WithNewRecord();
    run.retention->SetHighlighterCount(10);
    ASSERT_TRUE(run.retention->SaveLocalData());
    // The bytes of a good save with balance 10, which the failing save of 20 must leave alone.
    const std::string before = ReadFile(run.StateFile());

    FailingFileSystem failing(c.step);
    run.scene.Provide<Platform::FileSystem>(&failing);
    run.retention->SetHighlighterCount(20);
    EXPECT_FALSE(run.retention->SaveLocalData());
    ASSERT_EQ(run.crashes.messages.size(), 1u);
    const std::string& report = run.crashes.messages[0];
    EXPECT_TRUE(StartsWith(report, SAVE_REPORT + std::string("writing the state file failed"))) << report;
    EXPECT_NE(report.find("inner exception: " + std::string(c.reported)), std::string::npos) << report;
    EXPECT_NE(report.find("user id: , provider: "), std::string::npos) << report;
    // The temporary file must go even when the failing step comes after it was fully written, as
    // with the rename.
    EXPECT_EQ(run.SaveFolderFiles(), std::vector<std::string>{"state.json"});  // no temporary file left
    if (c.newFileInPlace) {
      EXPECT_EQ(run.FileJson()["highlighterCount"], 20);
    } else {
      // Each save draws a fresh IV, so even the same record would encrypt to other bytes. Equal
      // bytes therefore prove that the file was not rewritten.
      EXPECT_EQ(ReadFile(run.StateFile()), before);
    }
    // The next save, with the disk healthy again, goes through.
    run.scene.Provide<Platform::FileSystem>(static_cast<Platform::FileSystem*>(nullptr));
    EXPECT_TRUE(run.retention->SaveLocalData());
    EXPECT_EQ(run.FileJson()["highlighterCount"], 20);
  }
}

TEST(LocalSave, ReportNamesTheSignedInAccountButNeverItsSecrets) {
  TempFolder folder;
  RetentionRun run(folder.path);
  run.retention->localData = FullRecord();  // user 10203040 at "g", with e-mail and push token
  FailingFileSystem failing(FileStep::Rename);
  run.scene.Provide<Platform::FileSystem>(&failing);
  EXPECT_FALSE(run.retention->SaveLocalData());
  ASSERT_EQ(run.crashes.messages.size(), 1u);
  const std::string& report = run.crashes.messages[0];
  EXPECT_NE(report.find("user id: 10203040, provider: g"), std::string::npos) << report;
  // The field name stands for the record's own JSON: finding it would mean that part of the state
  // had leaked into the report.
  for (const char* secret : {"jose@example.com", "push-token-123", "José", "highlighterCount"})
    EXPECT_EQ(report.find(secret), std::string::npos) << report;
}

TEST(LocalSave, KilledWhileSavingAlwaysLeavesAReadableFile) {
  TempFolder folder;
  RetentionRun run(folder.path);
  run.retention->localData = FullRecord();
  // The check below starts from 0, so the balance on disk must be 0 before the first kill.
  run.retention->SetHighlighterCount(0);
  ASSERT_TRUE(run.retention->SaveLocalData());
  int lastSeen = 0;
  KillWhileSaving(
      20,
      [&](const std::function<void()>& saved) {  // saves a growing balance until killed
        // Counting goes on from the last value read back, so the balances keep growing from one
        // kill to the next and an older file would show as a smaller number.
        for (int n = lastSeen + 1;; ++n) {
          run.retention->SetHighlighterCount(n);
          if (!run.retention->SaveLocalData()) return;
          saved();
        }
      },
      [&] {
        const auto read = run.retention->RetrieveLocalData();
        ASSERT_TRUE(read) << (run.crashes.messages.empty() ? "" : run.crashes.messages.back());
        // Equal is allowed: if 7 was read last and the saver dies before 8 is renamed into place,
        // the file still holds 7.
        EXPECT_GE(read->highlighterCount, lastSeen);  // progress never goes back
        EXPECT_EQ(read->fullName, "José Ñúñez");
        lastSeen = read->highlighterCount;
        std::error_code ec;
        std::filesystem::remove(Platform::DurableTempPath(run.StateFile()), ec);  // a kill may leave one behind
      });
  // Without this the test could pass although no save had ever completed before a kill.
  EXPECT_GT(lastSeen, 0);
  EXPECT_TRUE(run.crashes.messages.empty());
}

// The state file's text is written field by field without the whole tree; it must stay the very
// bytes of the tree's compact dump, broken UTF-8 and empty or absent values included.
TEST(LocalSave, WrittenTextIsTheCompactDumpOfTheRecord) {
  // The three records cover default values, filled fields and the odd cases, where an empty object
  // and an absent one must stay distinct.
  LocalData broken = FullRecord();
  broken.fullName = std::string("Jos\xC3") + "\xA9 \xFF";  // a cut sequence and a stray byte
  broken.categoryData = Json::object();
  broken.favoriteCategoryDict.reset();
  for (const LocalData& data : {LocalData{}, FullRecord(), broken}) {
    // An indent of -1 gives the compact form. The library's default handling throws on invalid
    // UTF-8, so the tree's dump has to ask for replacement to match what the writer does.
    EXPECT_EQ(Retention::LocalDataToText(data),
              LocalDataToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

// The text itself is pinned too, so that the file a reader of today's format reads cannot drift
// along with the tree's dump: the default record and the full one, by digest.
TEST(LocalSave, SavedTextOfKnownRecordsIsPinned) {
  // The first 16 hex digits, 8 bytes of the SHA-256, are enough to notice a change.
  auto digest = [](const LocalData& data) {
    const std::string text = Retention::LocalDataToText(data);
    return Platform::Crypto::HexEncode(Platform::Crypto::Sha256(Platform::Crypto::AsBytes(text)), false).substr(0, 16);
  };
  // The comparison above still passes when the tree and the text change together; these digests do
  // not. They also change when FullRecord or a default value does, and a mismatch shows only that
  // the text differs, not where.
  EXPECT_EQ(digest(LocalData{}), "243b629cf018dcb8");
  EXPECT_EQ(digest(FullRecord()), "2a1f5330268844c9");
}
