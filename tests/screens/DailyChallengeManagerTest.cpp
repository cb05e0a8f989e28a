/*
 * Runs the daily challenges inside a booted game: drawing a set from the catalogue, counting
 * progress, rewarding finished records and replacing the set at UTC midnight. Tests write records
 * through the retention manager, fire an event on the challenge manager and read the stored
 * records back, so that array is the state the two share. Draws are made repeatable by queueing
 * pool indices in a scripted random source, installed after the boot because a new player's first
 * set is drawn during it. A restart shows what was really saved, and the manager pointers have to
 * be fetched again after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/GameHarness.h"
#include "platform/system/Random.h"
#include "screens/DailyChallengeManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;
using Core::Constants::GameMode;
using Platform::Json;
using Screens::DailyChallengeManager;

constexpr int64_t DAY = 86400;

// The game booted to the lobby, with its challenges reachable and a scripted random source for
// the draws a test makes afterwards.
struct Challenges : ::testing::Test {
  void SetUp() override { Boot(); }

  // Also fetches both manager pointers again, since those of a stopped run must not be used. A
  // failed ASSERT_TRUE leaves this function alone, so the calling test would carry on with the old
  // pointers.
  void Boot() {
    game.Start();
    ASSERT_TRUE(game.StepUntilLobby());
    daily = game.main().dailyChallengeManager;
    retention = game.main().retentionManager;
  }
  void Restart() {
    // The scene outlives the run: the next run draws from the engine's own source again.
    game.engine().scene().Provide<Platform::Random>(&game.engine().random());
    game.Stop();
    Boot();
  }
  // Later draws take these pool indices, in order.
  void Script(const std::vector<int>& indices) {
    // Indices are appended to whatever is still queued, so a test that scripts repeatedly has to
    // replace the random member first.
    for (int i : indices) random.Int(i);
    game.engine().scene().Provide<Platform::Random>(&random);
  }
  void Store(const std::vector<Json>& records) { retention->SetChallengeArray(records); }
  // A record without a count reads as -1, which keeps it apart from a record that has not advanced
  // yet.
  std::vector<int> Counts() {
    std::vector<int> counts;
    for (const Json& r : retention->GetChallengeArray()) counts.push_back(r.value("current_count", -1));
    return counts;
  }
  std::vector<int> Ids(const std::vector<Json>& records) {
    std::vector<int> ids;
    for (const Json& r : records) ids.push_back(r.value("id", -1));
    return ids;
  }
  // Counts the recorded crash reports whose message contains the text, case included. Each match
  // adds one through the bool converted to int.
  int Reports(const std::string& part) {
    int n = 0;
    for (const auto& r : game.services().crashReports.recorded) n += r.message.find(part) != std::string::npos;
    return n;
  }
  Platform::VirtualClock& clock() { return game.harness().clock(); }

  GameHarness game;
  Platform::ScriptedRandom random;
  DailyChallengeManager* daily = nullptr;
  Retention::RetentionManager* retention = nullptr;
};

// Extra keys go in before current_count and is_rewarded, the order in which a drawn set is stored.
// Those two are written last, so extra cannot override them.
Json Record(int id, const char* action, int target, int current = 0, Json extra = Json::object()) {
  Json r = {{"id", id}, {"action", action}, {"target_count", target}};
  for (const auto& [key, value] : extra.items()) r[key] = value;
  r["current_count"] = current;
  r["is_rewarded"] = false;
  return r;
}
Json Letter(int id, const char* action, const char* letter) {
  return Record(id, action, 5, 0, {{"target_letter", letter}});
}

// ---- The draw

struct Rejection {
  const char* name;
  std::function<void(Retention::RetentionManager&)> setUp;
  // A rejected draw uses up an index too, so a script has four entries when one candidate is to be
  // turned down and three otherwise.
  std::vector<int> script;  // pool indices: the catalogue holds its file from the last entry
  std::vector<int> ids;
};

TEST_F(Challenges, DrawRejectsWhatThePlayerCannotOrNeedNotDo) {
  const auto none = [](Retention::RetentionManager&) {};
  // On the full pool, index i gives id 42 - i: 40 is id 2, 25 is id 17, 9 is id 33. Taken and
  // rejected definitions both leave the pool. In the first case 2 is rejected, 0 gives 42, 0 gives
  // 41, and 1 then skips 40 to reach 39; a 0 there would hit id 40, which is itself rejected.
  const std::vector<Rejection> cases{
      {"id 2", none, {40, 0, 0, 1}, {42, 41, 39}},
      {"id 40", none, {2, 0, 0, 0}, {42, 41, 39}},
      {"login while signed in", [](auto& r) { r.SetAuthProps("user-1", "p"); }, {25, 0, 0, 1}, {42, 41, 39}},
      {"login while signed out", none, {25, 0, 0}, {17, 42, 41}},
      {"a category done in the player's language",
       [](auto& r) {
         // Level 61 counts as done, while the case with level 60 below still gets its category
         // challenge.
         r.SetLangCode("fr");
         r.SetProgressionLevelNum("animals", 61, "fr", true);
       },
       {35, 0, 0, 1},
       {42, 41, 39}},
      // A French player's progress is not under "en", whose catalogue they draw from.
      {"a category done only in English",
       [](auto& r) {
         r.SetLangCode("fr");
         r.SetProgressionLevelNum("animals", 61, "en", true);
       },
       {35, 0, 0},
       {7, 42, 41}},
      {"a category at level 60", [](auto& r) { r.SetProgressionLevelNum("animals", 60, "en", true); }, {35, 0, 0}, {7, 42, 41}},
      {"unlocking Infinity once unlocked", [](auto& r) { r.SetInfinityLevelNum(1); }, {9, 0, 0, 1}, {42, 41, 39}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Has to follow Restart, which replaces the retention manager this pointer refers to.
    c.setUp(*retention);
    random = Platform::ScriptedRandom();
    Script(c.script);
    EXPECT_EQ(Ids(daily->BuildAndReturnChallengeArray()), c.ids);
    // An empty queue shows that the rejected candidate was really drawn and cost an index.
    // Comparing the ids alone would not show that.
    EXPECT_EQ(random.Remaining(), 0u);
  }
}

TEST_F(Challenges, NewSetStoresRecordsWithoutDisplayKeysAndAwaitsItsReveal) {
  // The flag is cleared and saved first, so finding it set after the restart means that drawing
  // the set both raised it and saved it.
  retention->SetIsPendingChallengeSlotAnim(false);
  retention->SaveLocalData();
  clock().SetUnixTime(1767225600.0 + 5 * DAY + 3600);  // 2026-01-06 01:00 UTC
  // The pool shrinks between draws. 35 gives id 7; the entries behind it move up one, so 40 gives
  // id 1 (first at 41) and 38 gives id 3 (first at 39).
  Script({35, 40, 38});
  daily->SetNewChallenges(true);
  Restart();  // what was saved
  const auto records = retention->GetChallengeArray();
  ASSERT_EQ(records.size(), 3u);
  // Comparing the dumped text pins the key order as well as the values, and shows that title,
  // icon, rarity and rewards stay in the catalogue.
  EXPECT_EQ(records[0].dump(),
            R"({"id":7,"action":"complete_category","target_count":2,"target_category":"animals","current_count":0,"is_rewarded":false})");
  EXPECT_EQ(records[1].dump(), R"({"id":1,"action":"find_words","target_count":25,"current_count":0,"is_rewarded":false})");
  EXPECT_EQ(records[2].dump(),
            R"({"id":3,"action":"starts_with","target_count":5,"target_letter":"C","current_count":0,"is_rewarded":false})");
  EXPECT_TRUE(retention->GetIsPendingChallengeSlotAnim());
  EXPECT_EQ(Reports("challenge"), 0);
}

TEST_F(Challenges, EveryDefinitionIsDrawnAtMostOnce) {
  // Index 0 each time: a taken definition leaves the pool, so the next draw gets the next one.
  Script({0, 0, 0, 0});
  EXPECT_EQ(Ids(daily->BuildAndReturnChallengeArray()), (std::vector<int>{42, 41, 39}));  // 40 is never drawn
}

TEST_F(Challenges, CatalogueOfTwoGivesAShorterSetAndOneReport) {
  Content::OrderedMap<int32_t, Json> two;
  two.Set(1, Json::parse(R"({"id":1,"action":"find_words","target_count":25,"title":"t","icon":"i","rarity":"common","rewards":2})"));
  two.Set(8, Json::parse(R"({"id":8,"action":"complete_multiplayer","target_count":1,"title":"t","icon":"i","rarity":"rare","rewards":3})"));
  game.main().assetsManager->challengeInfoCollection["en"] = two;
  // This map is filled in the order 1, 8 and the pool follows it, so index 1 is id 8 here. The
  // full catalogue runs the other way, from its last entry.
  Script({1, 0});
  daily->SetNewChallenges(true);
  EXPECT_EQ(Ids(retention->GetChallengeArray()), (std::vector<int>{8, 1}));
  EXPECT_EQ(Reports("only 2 challenges qualify"), 1);
  // The total follows the stored set, so it is 2 here and not the usual 3.
  int total = 0, rewarded = 0;
  daily->GetCompleteAndRewardedChallengesCount(total, rewarded);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(rewarded, 0);
}

// Spanish has a catalogue of its own, while French falls back to the English one. The title
// changes with the language; icon, rarity and rewards are the same in the three cases.
TEST_F(Challenges, CatalogueFollowsThePlayersLanguage) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"en", "Find 25 words"}, {"es", "Encuentra 25 palabras"}, {"fr", "Find 25 words"}};
  for (const auto& [lang, title] : cases) {
    SCOPED_TRACE(lang);
    retention->SetLangCode(lang);
    const auto info = daily->GetChallengeInfo(1);
    EXPECT_EQ(info.title, title);
    EXPECT_EQ(info.icon, "challenge-find-words");
    EXPECT_EQ(info.rarity, "common");
    EXPECT_EQ(info.rewards, 2);
  }
}

TEST_F(Challenges, UnknownIdGivesEmptyInfoAndOneReport) {
  // Three lookups of the same id must leave a single report, so a screen that asks repeatedly does
  // not flood the log.
  for (int i = 0; i < 3; ++i) {
    const auto info = daily->GetChallengeInfo(999);
    EXPECT_EQ(info.title, "");
    EXPECT_EQ(info.icon, "");
    EXPECT_EQ(info.rewards, 0);
  }
  EXPECT_EQ(Reports("GetChallengeInfo"), 1);
}

// ---- Counters

struct Word {
  const char* word;
  const char* startLetter;
  const char* endLetter;
  std::vector<int> counts;  // starts_with, ends_with, find_words
};

// Ñ and É take two bytes each in UTF-8 and share the first, so comparing single bytes would
// confuse them. With the letters É and E, ÉCLAIR advances the start record, misses the end record
// because it ends in R, and counts as a found word: {1, 0, 1}.
TEST_F(Challenges, FoundWordAdvancesLetterAndWordRecordsByCodePoint) {
  const std::vector<Word> cases{
      {"OSO", "O", "O", {1, 1, 1}},       // a start-and-end word advances both
      {"ÑU", "Ñ", "U", {1, 1, 1}},
      {"ÉCLAIR", "E", "R", {0, 1, 1}},    // É is not E
      {"ÉCLAIR", "É", "E", {1, 0, 1}},
      {"CASA", "c", "a", {0, 0, 1}},      // case included
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Store({Letter(3, "starts_with", c.startLetter), Letter(4, "ends_with", c.endLetter), Record(1, "find_words", 25)});
    // True in each of these cases, because the find_words record advances even when neither letter
    // matches.
    EXPECT_TRUE(daily->OnCorrectSelection(c.word));
    EXPECT_EQ(Counts(), c.counts);
  }
}

TEST_F(Challenges, FoundWordThatAdvancesNothingAnswersFalse) {
  // Three reasons for not advancing: the letter differs, the record is already at its target of 2,
  // and the action has nothing to do with words.
  Store({Letter(3, "starts_with", "A"), Record(1, "find_words", 2, 2), Record(6, "complete_easy", 3)});
  EXPECT_FALSE(daily->OnCorrectSelection("XYZ"));
  EXPECT_EQ(Counts(), (std::vector<int>{0, 2, 0}));  // the finished record stays at its target
  EXPECT_EQ(daily->GetCompleteAndUnrewardedChallengeObjList().size(), 1u);
}

TEST_F(Challenges, AdvancedCountsAreSaved) {
  Store({Record(1, "find_words", 25), Record(5, "complete_progression", 3), Record(8, "complete_multiplayer", 1)});
  // Zero counts are saved first. If an event did not save its own progress, the restart would
  // bring the zeros back.
  retention->SaveLocalData();
  daily->OnCorrectSelection("CAT");
  daily->OnCompletePuzzle("animals", GameMode::PROGRESSION, GameDifficulty::EASY);
  daily->OnCompleteMultiplayerGame(false);
  Restart();
  EXPECT_EQ(Counts(), (std::vector<int>{1, 1, 1}));
}

TEST_F(Challenges, MigratedRecordsAreSkippedAndReportedOncePerRecord) {
  // As the previous version's progress leaves them: no letter, no category, or no count.
  Json noCount = Record(1, "find_words", 25);
  noCount.erase("current_count");
  // The three records lack a letter, a count and a category in turn. The events that follow must
  // pass over them without advancing or repairing them, so the missing count still reads as -1 at
  // the end.
  Store({Record(3, "starts_with", 5), noCount, Record(7, "complete_category", 2)});
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(daily->OnCorrectSelection("CAT"));
  daily->OnCompletePuzzle("animals", GameMode::INFINITE, GameDifficulty::EASY);
  daily->OnCompleteMultiplayerGame(true);
  daily->OnSignIn();
  EXPECT_EQ(Reports("missing param - target_letter - action: starts_with"), 1);
  EXPECT_EQ(Reports("missing param - current_count"), 1);
  EXPECT_EQ(Counts(), (std::vector<int>{0, -1, 0}));
}

struct Puzzle {
  const char* category;
  GameMode mode;
  GameDifficulty difficulty;
  std::vector<int> counts;  // animals, progression, easy, medium, hard
};

TEST_F(Challenges, WonPuzzleAdvancesByModeDifficultyAndCategory) {
  // Difficulty counts in INFINITE mode alone: a HARD progression level advances its category and
  // the progression record but not complete_hard. A multiplayer win still counts towards its
  // category.
  const std::vector<Puzzle> cases{
      {"animals", GameMode::INFINITE, GameDifficulty::EASY, {1, 0, 1, 0, 0}},
      {"food", GameMode::INFINITE, GameDifficulty::MEDIUM, {0, 0, 0, 1, 0}},
      {"food", GameMode::INFINITE, GameDifficulty::HARD, {0, 0, 0, 0, 1}},
      {"animals", GameMode::PROGRESSION, GameDifficulty::HARD, {1, 1, 0, 0, 0}},
      {"food", GameMode::INFINITY_, GameDifficulty::HARD, {0, 0, 0, 0, 0}},
      {"animals", GameMode::MULTIPLAYER, GameDifficulty::EASY, {1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(static_cast<int>(c.mode)) + " " +
                 std::to_string(static_cast<int>(c.difficulty)));
    // Five records, more than a set holds: the counters walk whatever is stored.
    Store({Record(7, "complete_category", 2, 0, {{"target_category", "animals"}}), Record(5, "complete_progression", 3),
           Record(6, "complete_easy", 3), Record(12, "complete_medium", 2), Record(29, "complete_hard", 2)});
    daily->OnCompletePuzzle(c.category, c.mode, c.difficulty);
    EXPECT_EQ(Counts(), c.counts);
  }
}

// A lost match gives {1, 0, 0} and a won one {1, 1, 0}: playing counts either way, and the word
// record is untouched.
TEST_F(Challenges, MultiplayerMatchAdvancesPlayedAndWhenWonWon) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won);
    Store({Record(8, "complete_multiplayer", 3), Record(31, "win_multiplayer", 1), Record(1, "find_words", 25)});
    daily->OnCompleteMultiplayerGame(won);
    EXPECT_EQ(Counts(), (std::vector<int>{1, won ? 1 : 0, 0}));
  }
}

TEST_F(Challenges, SingleEventsAdvanceOnlyTheirOwnActionUpToTheTarget) {
  const std::vector<std::pair<std::function<void(DailyChallengeManager&)>, std::vector<int>>> cases{
      {[](auto& d) { d.OnCompleteProgressionCategory(); }, {1, 0, 0, 0}},
      {[](auto& d) { d.OnCompleteInfinityCategory(); }, {0, 1, 0, 0}},
      {[](auto& d) { d.OnUnlockInfinityCategory(); }, {0, 0, 1, 0}},
      {[](auto& d) { d.OnSignIn(); }, {0, 0, 0, 1}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    Store({Record(37, "complete_progression_category", 1), Record(38, "inf_complete_cat", 1),
           Record(33, "unlock_inf_cat", 1), Record(17, "login", 1)});
    // Each target is 1, so this first call finishes the record and the repeat below must leave it
    // at 1.
    cases[i].first(*daily);
    cases[i].first(*daily);  // a finished record is never counted further
    EXPECT_EQ(Counts(), cases[i].second);
  }
}

TEST_F(Challenges, CompletedListRunsFromTheLastSlotAndRewardFindsItsRecordBySlotAndId) {
  // Slots 0 and 2 are at their targets and slot 1 stands at 1 of 3, so the list holds slot 2 and
  // then slot 0.
  Store({Record(1, "find_words", 2, 2), Record(5, "complete_progression", 3, 1), Record(8, "complete_multiplayer", 1, 1)});
  auto list = daily->GetCompleteAndUnrewardedChallengeObjList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].slot, 2);
  EXPECT_EQ(list[1].slot, 0);
  int total = 0, rewarded = 0;
  EXPECT_TRUE(daily->SetChallengeObjAsRewarded(list[0]));
  daily->GetCompleteAndRewardedChallengesCount(total, rewarded);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(rewarded, 1);
  EXPECT_EQ(daily->GetCompleteAndUnrewardedChallengeObjList().size(), 1u);
  // A set replaced meanwhile: the slot now holds another challenge, left as it is.
  Store({Record(9, "find_words", 2, 2), Record(5, "complete_progression", 3), Record(8, "complete_multiplayer", 1)});
  // The entry still names slot 0 with id 1, but that slot now holds id 9. Checking the slot alone
  // would mark the wrong challenge as rewarded.
  EXPECT_FALSE(daily->SetChallengeObjAsRewarded(list[1]));
  EXPECT_FALSE(retention->GetChallengeArray()[0]["is_rewarded"].get<bool>());
}

// ---- The expiry poll

// The next UTC midnight after a time.
int64_t NextMidnight(double unix) { return (static_cast<int64_t>(unix) / DAY + 1) * DAY; }

TEST_F(Challenges, FirstPollDrawsASetExpiringAtTheNextUtcMidnight) {
  // The fixture's run started as a new player, expiry 0.
  EXPECT_EQ(retention->GetChallengeArray().size(), 3u);
  EXPECT_FALSE(retention->CheckIfChallengesExpired());
  EXPECT_TRUE(retention->GetIsPendingChallengeSlotAnim());
  EXPECT_EQ(Reports("challenge"), 0);
}

TEST_F(Challenges, PollReplacesTheSetWithLessThanOneSecondLeft) {
  for (const double left : {0.5, 1.5}) {
    SCOPED_TRACE(left);
    Restart();
    // Find the poll's phase: an expired set is replaced on the poll's own frame.
    clock().SetUnixTime(clock().UnixTime() + 2 * DAY);
    retention->SetIsPendingChallengeSlotAnim(false);
    // The run stops on the frame of a poll, so the next one is due a full interval later. The set
    // just drawn expires at the midnight computed below.
    ASSERT_TRUE(game.harness().StepUntil([&] { return retention->GetIsPendingChallengeSlotAnim(); }, 40 * 60));
    const int64_t midnight = NextMidnight(clock().UnixTime());
    retention->SetIsPendingChallengeSlotAnim(false);
    // Puts the next poll at about midnight minus left. With 0.5 s left the set is replaced; with
    // 1.5 s left it stays. The extra 0.1 s of stepping makes sure the poll's frame is included.
    clock().SetUnixTime(static_cast<double>(midnight) - DailyChallengeManager::POLL_INTERVAL_SECONDS - left);
    game.StepSeconds(DailyChallengeManager::POLL_INTERVAL_SECONDS + 0.1);
    EXPECT_EQ(retention->GetIsPendingChallengeSlotAnim(), left < 1.0);
  }
}

TEST_F(Challenges, ExpiryIsUtcMidnightWhateverTheLocalZone) {
  const char* previous = std::getenv("TZ");
  // Copied because the setenv calls below may invalidate the pointer getenv returned.
  const std::string kept = previous ? previous : "";
  // 2026-03-10 23:30 UTC is already the 11th in Tokyo and still the 10th in Los Angeles.
  const double now = 1773185400.0;
  for (const char* zone : {"JST-9", "PST8PDT"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    tzset();
    clock().UseProcessTimeZone();
    clock().SetUnixTime(now);
    daily->SetNewChallenges(true);
    // 1 s before 2026-03-11 00:00 UTC the set has not expired; at it, it has.
    clock().SetUnixTime(1773187200.0 - 1.5);
    EXPECT_FALSE(retention->CheckIfChallengesExpired());
    clock().SetUnixTime(1773187200.0);
    EXPECT_TRUE(retention->CheckIfChallengesExpired());
  }
  // The zone belongs to the whole process, so later tests would inherit it. The checks above are
  // EXPECT and not ASSERT, so a failing one still reaches this line.
  if (previous) setenv("TZ", kept.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace Tessarine::Tests
