/*
 * Checks the retention manager's getters and setters directly, on a new record with a clock and
 * random source the tests control. Most tests set the clock, call a setter and read the result
 * through the matching getter; some write localData themselves to reach states the setters cannot
 * produce, such as a counter at its maximum. Changes meant for the cloud collect in cloudData,
 * which is compared separately. Time rules differ by feature: daily tests and bingo follow the
 * local calendar, while challenges expire at UTC midnight.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "retention/RetentionHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::Json;

namespace {

// The members depend on each other in this order: run needs the folder's path and r is bound to
// run's manager. SetUp runs after that binding, so WithNewRecord has to work on the same manager
// object.
struct State : ::testing::Test {
  TempFolder folder;
  RetentionRun run{folder.path};
  Retention::RetentionManager& r = *run.retention;
  void SetUp() override { run.WithNewRecord(); }
};

constexpr int64_t HOUR = 3600;
constexpr int64_t TOKYO = 9 * HOUR;
// A fixed winter offset with no daylight saving, so it matches the real zone just for dates
// outside summer time.
constexpr int64_t NEW_YORK = -5 * HOUR;

// The Unix time of a wall-clock time in a zone of a fixed offset.
int64_t Local(int y, unsigned m, unsigned d, int h, int min, int64_t offset, int s = 0) {
  using namespace std::chrono;
  // Counts whole days since 1970, adds the time of day and takes off the offset, which is positive
  // east of Greenwich. For example, 00:01 on 5 March in Tokyo becomes 15:01 UTC on 4 March.
  const sys_days date{year{y} / month{m} / day{d}};
  return date.time_since_epoch().count() * 86400 + h * HOUR + min * 60 + s - offset;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Balances, profile, settings, flags and counters

TEST_F(State, BalanceSettersStoreAsGivenAndMarkTheirCloudKeys) {
  r.SetHighlighterCount(-4);  // stored as given; only the cloud apply raises negatives
  r.SetKeyCount(12);
  r.SetPresentCount(2);
  r.SetWallpaperUnlockedIndex(6);
  r.SetHighlighterCount(8);  // a later change replaces the mark in place
  EXPECT_EQ(r.GetHighlighterCount(), 8);
  EXPECT_EQ(r.GetKeyCount(), 12);
  EXPECT_EQ(r.GetPresentCount(), 2);
  EXPECT_EQ(r.GetWallpaperUnlockedIndex(), 6);
  // The index starts at 0 while the cloud holds a count, so index 6 is marked as 7. The text
  // comparison also fixes the key order: hints stays first although it was set again last.
  EXPECT_EQ(r.cloudData.dump(), R"({"hints":8,"keyCount":12,"remainingPresent":2,"countOfUnlokedBg":7})");

  // Nothing else reaches the cloud marks.
  r.cloudData = Json::object();
  // The marks were emptied just above, so any mark made by these setters would show up alone.
  r.SetXPCount(10);
  r.SetWinCount(3);
  r.SetLossCount(1);
  r.SetWallpaperIndex(4);
  r.SetLangCode("fr");
  r.SetFullName("Ana");
  r.SetInfinityLevelNum(2);
  r.AddToWallpaperSpecialUnlockedIndexes(68);
  EXPECT_EQ(r.cloudData, Json::object());
  EXPECT_EQ(r.GetXPCount(), 10);
  EXPECT_EQ(r.GetWinCount(), 3);
  EXPECT_EQ(r.GetLossCount(), 1);
}

// The cut is at the first blank, with no trimming, so a name with a leading blank has an empty
// first name. The full name keeps its blanks as given.
TEST_F(State, FirstNameIsTheTextBeforeTheFirstBlank) {
  struct Case {
    const char* name;
    const char* first;
  };
  const Case cases[] = {
      {"María José Pérez", "María"}, {"Zoé", "Zoé"}, {" Leading", ""}, {"", ""}, {"Two  Blanks", "Two"}};
  for (const auto& c : cases) {
    r.SetFullName(c.name);
    EXPECT_EQ(r.GetFullName(true), c.first) << c.name;
    EXPECT_EQ(r.GetFullName(false), c.name);
  }
}

// The account and the profile are cleared by two separate calls, and a sign-out needs both.
TEST_F(State, SignOutClearsTheAccountAndProfile) {
  r.SetAuthProps("u-77", "fb");
  r.SetFullName("Ana Ruiz");
  r.SetEmail("ana@example.com");
  r.SetPicURL("https://p.example.com/a.png");
  EXPECT_TRUE(r.CheckIfAuthPropsSet());
  EXPECT_EQ(r.GetUserID(), "u-77");
  EXPECT_EQ(r.GetAuthP(), "fb");
  EXPECT_EQ(r.GetEmail(), "ana@example.com");
  r.ClearAuthProps();
  r.ClearUserInfo();
  EXPECT_FALSE(r.CheckIfAuthPropsSet());
  EXPECT_EQ(r.GetAuthP(), "");
  EXPECT_EQ(r.GetFullName(false), "");
  EXPECT_EQ(r.GetEmail(), "");
  EXPECT_EQ(r.GetPicURL(), "");
}

TEST_F(State, FlagsAndCountersMoveOneWay) {
  struct Flag {
    const char* name;
    std::function<bool()> get;
    std::function<void()> done;
    // The value on a new record. The app review flag starts as true, because it says that a review
    // is pending, and its done call turns it false.
    bool before;
  };
  const Flag flags[] = {
      {"first present", [&] { return r.GetIsFirstPresentDone(); }, [&] { r.SetFirstPresentAsDone(); }, false},
      {"first puzzle present", [&] { return r.GetIsFirstPuzzlePresentDone(); }, [&] { r.SetFirstPuzzlePresentAsDone(); }, false},
      {"wallpaper dialog", [&] { return r.GetIsWallpaperUnlockedDialogDone(); }, [&] { r.SetWallpaperUnlockedDialogAsDone(); }, false},
      {"first daily reward", [&] { return r.GetIsFirstDailyRewardDone(); }, [&] { r.SetFirstDailyRewardAsDone(); }, false},
      {"tutorial", [&] { return r.GetIsTutorialDone(); }, [&] { r.SetTutorialAsDone(); }, false},
      {"first key", [&] { return r.GetIsFirstKeyDone(); }, [&] { r.SetFirstKeyAsDone(); }, false},
      {"consent", [&] { return r.GetIsConsentDone(); }, [&] { r.SetConsentAsDone(); }, false},
      {"first bingo letter", [&] { return r.GetIsFirstBingoLetterFound(); }, [&] { r.SetIsFirstBingoLetterFound(); }, false},
      {"app review", [&] { return r.GetIsPendingAppReview(); }, [&] { r.SetIsPendingAppReviewAsDone(); }, true},
  };
  for (const auto& f : flags) {
    EXPECT_EQ(f.get(), f.before) << f.name;
    // Called twice to show that a repeat does not switch the flag back.
    f.done();
    f.done();
    EXPECT_EQ(f.get(), !f.before) << f.name;
  }
  struct Counter {
    const char* name;
    // Wide enough for the 64-bit counters; the exclusive dialog's 32-bit count is widened to fit
    // the same table.
    std::function<int64_t()> get;
    std::function<void()> increment;
  };
  const Counter counters[] = {
      {"started", [&] { return r.GetStartedPuzzlesCount(); }, [&] { r.IncrementStartedPuzzlesCount(); }},
      {"solved single", [&] { return r.GetSolvedSPPuzzlesCount(); }, [&] { r.IncrementSolvedSPPuzzlesCount(); }},
      {"solved multi", [&] { return r.GetSolvedMPPuzzlesCount(); }, [&] { r.IncrementSolvedMPPuzzlesCount(); }},
      {"lobby views", [&] { return r.GetLobbyScreenViewCount(); }, [&] { r.IncrementLobbyScreenViewCount(); }},
      {"rewarded ads", [&] { return r.GetWatchedRewardedAdCount(); }, [&] { r.IncrementWatchedRewardedAdCount(); }},
      {"interstitials", [&] { return r.GetWatchedInterstitialAdCount(); }, [&] { r.IncrementWatchedInterstitialAdCount(); }},
      {"sessions", [&] { return r.GetSessionCount(); }, [&] { r.IncrementSessionCount(); }},
      {"exclusive dialog", [&] { return int64_t{r.GetExclusiveBGDialogShowCount()}; }, [&] { r.IncrementExclusiveBGDialogShowCount(); }},
  };
  r.localData->solvedSPPuzzlesCount = 2147483647;  // a long: no wrap at 32 bits
  for (const auto& c : counters) {
    const int64_t before = c.get();
    c.increment();
    EXPECT_EQ(c.get(), before + 1) << c.name;
  }
  EXPECT_EQ(r.GetSolvedSPPuzzlesCount(), 2147483648LL);

  // At its maximum a counter stays there instead of wrapping.
  Retention::LocalData& d = *r.localData;
  // Written straight into the record, since no setter takes a counter's value. These seven are
  // 64-bit.
  for (int64_t* counter : {&d.startedPuzzlesCount, &d.solvedSPPuzzlesCount, &d.solvedMPPuzzlesCount,
                           &d.lobbyScreenViewCount, &d.watchedRewardedAdCount, &d.watchedInterstitialAdCount,
                           &d.sessionCount})
    *counter = std::numeric_limits<int64_t>::max();
  // The eighth counter is 32-bit, so it has to stop at a lower maximum than the others.
  d.exclusiveBGDialogShowCount = std::numeric_limits<int32_t>::max();
  for (const auto& c : counters) {
    const int64_t before = c.get();
    c.increment();
    EXPECT_EQ(c.get(), before) << c.name;
  }
}

TEST_F(State, CohortIsOneToTenUniformly) {
  // A fixed seed makes the draws the same on every run. The scene receives a pointer to this local
  // object, so it must not draw from it after the test body ends.
  Platform::SeededRandom seeded(7);
  run.scene.Provide<Platform::Random>(&seeded);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) {
    r.SetCohortNum();
    ++seen[r.GetCohortNum()];
  }
  // Ten different whole numbers with a lowest of 1 and a highest of 10 can only be 1 to 10 without
  // a gap. With 2000 draws each value is expected about 200 times, so none should be missing by
  // chance.
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen.begin()->first, 1);
  EXPECT_EQ(seen.rbegin()->first, 10);
}

// ---------------------------------------------------------------------------------------------
// Daily tests, expiries and cooldowns

TEST_F(State, DailyTestsFollowTheLocalCalendarDate) {
  struct Case {
    const char* name;
    int64_t offset;
    int64_t stored, now;
    bool expected;
  };
  // What counts is whether now falls on a later local date than the stored time. In Tokyo 08:59
  // and 09:01 lie on either side of UTC midnight yet on one local day, so the answer is no. The
  // one-year case would fail if just the day of the year were compared, and a clock set back gives
  // no second turn. A stored 0 means never. With the smallest 64-bit value, adding New York's
  // negative offset would overflow, so it needs care.
  const Case cases[] = {
      {"Tokyo: 23:59 then 00:01 the next day", TOKYO, Local(2026, 3, 4, 23, 59, TOKYO), Local(2026, 3, 5, 0, 1, TOKYO), true},
      {"Tokyo: the same local day", TOKYO, Local(2026, 3, 4, 0, 1, TOKYO), Local(2026, 3, 4, 23, 59, TOKYO), false},
      {"Tokyo: across UTC midnight, same local day", TOKYO, Local(2026, 3, 4, 8, 59, TOKYO),
       Local(2026, 3, 4, 9, 1, TOKYO), false},
      {"Tokyo: one year later, same day of the year", TOKYO, Local(2026, 3, 4, 12, 0, TOKYO),
       Local(2027, 3, 4, 12, 0, TOKYO), true},
      {"New York: 23:59 then 00:01 the next day", NEW_YORK, Local(2026, 3, 4, 23, 59, NEW_YORK),
       Local(2026, 3, 5, 0, 1, NEW_YORK), true},
      {"New York: across UTC midnight, same local day", NEW_YORK, Local(2026, 3, 4, 18, 59, NEW_YORK),
       Local(2026, 3, 4, 19, 1, NEW_YORK), false},
      {"New York: clock set back before the stored time", NEW_YORK, Local(2026, 3, 5, 10, 0, NEW_YORK),
       Local(2026, 3, 4, 10, 0, NEW_YORK), false},
      {"New York: never", NEW_YORK, 0, Local(2026, 3, 4, 10, 0, NEW_YORK), true},
      {"New York: the earliest time a save can hold", NEW_YORK, std::numeric_limits<int64_t>::min(),
       Local(2026, 3, 4, 10, 0, NEW_YORK), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run.clock.SetLocalUtcOffset(c.offset);
    run.clock.SetUnixTime(static_cast<double>(c.now));
    // Set directly, because the setters can record nothing but the current time.
    r.localData->dailyPuzzleCompletedTime = c.stored;
    r.localData->dailyRewardReceivedTime = c.stored;
    EXPECT_EQ(r.CheckIfCanPlayDailyPuzzle(), c.expected);
    EXPECT_EQ(r.CheckIfCanShowDailyReward(), c.expected);
  }
}

TEST_F(State, RecordedTimesAreNow) {
  // The fraction shows that recorded times are cut to whole seconds: 12.9 is stored as 12, not
  // rounded to 13.
  run.clock.SetUnixTime(T0 + 12.9);
  r.SetDailyPuzzleCompletedTime();
  r.SetDailyRewardReceivedTime();
  r.SetHighlighterToastLastShowTime();
  EXPECT_EQ(r.localData->dailyPuzzleCompletedTime, static_cast<int64_t>(T0) + 12);
  EXPECT_EQ(r.localData->dailyRewardReceivedTime, static_cast<int64_t>(T0) + 12);
  EXPECT_EQ(r.GetHighlighterToastLastShowTime(), static_cast<int64_t>(T0) + 12);
  // Just done: not again today.
  EXPECT_FALSE(r.CheckIfCanPlayDailyPuzzle());
  EXPECT_FALSE(r.CheckIfCanShowDailyReward());
}

TEST_F(State, ChallengesExpireAtTheNextUtcMidnightWhateverTheZone) {
  struct Case {
    int64_t offset;
    int64_t now, expiry;
  };
  // The expiry column passes offset 0 and so is in UTC. At 20:00 on the 4th in New York it is
  // already the 5th in UTC, so the expiry is the start of the 6th. At exactly midnight UTC the
  // expiry lies a full day ahead, so new challenges do not expire at once.
  const Case cases[] = {
      {TOKYO, Local(2026, 3, 4, 23, 30, TOKYO), Local(2026, 3, 5, 0, 0, 0)},  // 14:30 UTC on the 4th
      {TOKYO, Local(2026, 3, 5, 8, 59, TOKYO), Local(2026, 3, 5, 0, 0, 0)},
      {NEW_YORK, Local(2026, 3, 4, 20, 0, NEW_YORK), Local(2026, 3, 6, 0, 0, 0)},  // 01:00 UTC on the 5th
      {NEW_YORK, Local(2026, 3, 4, 19, 0, NEW_YORK), Local(2026, 3, 6, 0, 0, 0)},  // exactly midnight UTC
  };
  for (const auto& c : cases) {
    run.clock.SetLocalUtcOffset(c.offset);
    run.clock.SetUnixTime(static_cast<double>(c.now));
    r.SetChallengesExpireTime();
    EXPECT_EQ(r.localData->challengesExpireTime, c.expiry) << c.now;
    EXPECT_FALSE(r.CheckIfChallengesExpired());
  }
}

TEST_F(State, ChallengeClockShowsHoursAndMinutesLeft) {
  struct Case {
    double left;
    const char* text;
    bool expired;
  };
  // Minutes are rounded down: 119.9 seconds shows 00:01, and 25530 seconds shows 07:05. Anything
  // under a minute, even time already past, shows as less than one minute. Expiry is judged apart
  // from the text: 0.5 seconds left counts as expired, 1.5 does not.
  const Case cases[] = {
      {-30, "< 00:01", true},      {0, "< 00:01", true},      {0.5, "< 00:01", true},
      {1.5, "< 00:01", false},     {59, "< 00:01", false},    {59.9, "< 00:01", false},
      {60, "00:01", false},        {119.9, "00:01", false},   {7 * 3600 + 5 * 60 + 30, "07:05", false},
      {86399, "23:59", false},
  };
  r.localData->challengesExpireTime = static_cast<int64_t>(T0) + 86400;
  for (const auto& c : cases) {
    // Places the clock the given number of seconds before the expiry; a negative value puts it
    // after.
    run.clock.SetUnixTime(T0 + 86400 - c.left);
    EXPECT_EQ(r.GetChallengesRemainingClockTimeTillExpire(), c.text) << c.left;
    EXPECT_EQ(r.CheckIfChallengesExpired(), c.expired) << c.left;
  }
  r.localData->challengesExpireTime = 0;  // never set
  EXPECT_TRUE(r.CheckIfChallengesExpired());
}

TEST_F(State, BannerCooldownsCountDownInWholeSecondsRoundedUp) {
  struct Banner {
    std::function<void(int)> set;
    std::function<int()> get;
  };
  const Banner banners[] = {
      {[&](int m) { r.SetBannerFreeHighlightersAvailableTime(m); }, [&] { return r.GetBannerFreeHighlightersAvailableRemainingSeconds(); }},
      {[&](int m) { r.SetBannerFreeKeyAvailableTime(m); }, [&] { return r.GetBannerFreeKeyAvailableRemainingSeconds(); }},
      {[&](int m) { r.SetBannerFreePresentAvailableTime(m); }, [&] { return r.GetBannerFreePresentAvailableRemainingSeconds(); }},
      {[&](int m) { r.SetBannerChallengeCategoryResetTime(m); }, [&] { return r.GetBannerChallengeCategoryRemainingSeconds(); }},
      {[&](int m) { r.SetBannerDoubleRewardsResetTime(m); }, [&] { return r.GetBannerDoubleRewardsRemainingSeconds(); }},
      {[&](int m) { r.SetBannerChestRoomAvailableTime(m); }, [&] { return r.GetBannerChestRoomAvailableRemainingSeconds(); }},
  };
  struct Step {
    double after;  // seconds after the set
    int left;
  };
  // One minute is set and the rest is rounded up, so 0 is not shown before the time is reached:
  // after 58.2 seconds 1.8 remain, shown as 2, and after 59.2 seconds 0.8 remain, shown as 1. Past
  // the end the result stays 0 and does not go negative.
  const Step steps[] = {{0, 60}, {0.5, 60}, {1, 59}, {58.2, 2}, {59.2, 1}, {60, 0}, {3600, 0}};
  for (const auto& b : banners) {
    run.clock.SetUnixTime(T0);
    // Zero minutes makes the banner available at once.
    b.set(0);
    EXPECT_EQ(b.get(), 0);
    b.set(1);
    for (const auto& s : steps) {
      run.clock.SetUnixTime(T0 + s.after);
      EXPECT_EQ(b.get(), s.left) << s.after;
    }
  }
  run.clock.SetUnixTime(T0);
  // The setters take minutes and the getters return seconds: 1440 minutes are 86400 seconds.
  r.SetBannerChestRoomAvailableTime(60 * 24);
  EXPECT_EQ(r.GetBannerChestRoomAvailableRemainingSeconds(), 86400);
}

TEST_F(State, BannerSubTextPairIsOneOfSevenUniformly) {
  Platform::SeededRandom seeded(11);
  run.scene.Provide<Platform::Random>(&seeded);
  // The allowed pairs, in the order the numbers are stored; a pair with its numbers swapped would
  // not match.
  const std::set<std::vector<int32_t>> pairs = {{1, 3}, {2, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 5}, {1, 6}};
  std::map<std::vector<int32_t>, int> seen;
  for (int i = 0; i < 7000; ++i) {
    r.SetBannerChallengeCategorySubTextNumsArray();
    ++seen[r.GetBannerChallengeCategorySubTextNumsArray()];
  }
  EXPECT_EQ(seen.size(), 7u);
  for (const auto& [pair, count] : seen) {
    EXPECT_TRUE(pairs.count(pair));
    // 7000 draws over seven pairs give 1000 each on average with a standard deviation of about 29,
    // so a margin of 150 leaves room for chance but catches a clear bias.
    EXPECT_NEAR(count, 1000, 150);
  }
}

TEST_F(State, BingoResetsAtTheNextLocalMidnight) {
  struct Case {
    int64_t offset;
    int64_t now;
    int left;
  };
  // One second before local midnight leaves 1, while midnight itself leaves the whole next day
  // rather than 0. Tokyo's 08:30 is 23:30 UTC, so a reset tied to UTC would leave 1800 seconds
  // instead of the expected 55800.
  const Case cases[] = {
      {TOKYO, Local(2026, 3, 4, 23, 59, TOKYO, 59), 1},
      {TOKYO, Local(2026, 3, 5, 0, 0, TOKYO), 86400},
      {TOKYO, Local(2026, 3, 5, 8, 30, TOKYO), 15 * 3600 + 1800},  // after UTC midnight: still local
      {NEW_YORK, Local(2026, 3, 4, 23, 30, NEW_YORK), 1800},
      {NEW_YORK, Local(2026, 3, 4, 18, 0, NEW_YORK), 6 * 3600},
  };
  for (const auto& c : cases) {
    run.clock.SetLocalUtcOffset(c.offset);
    run.clock.SetUnixTime(static_cast<double>(c.now));
    r.SetBingoResetTime("en", false);
    EXPECT_EQ(r.GetBingoResetRemainingSeconds("en"), c.left) << c.now;
  }
  // With true no midnight is worked out: the stored reset time becomes 0, so nothing remains.
  r.SetBingoResetTime("en", true);
  EXPECT_EQ(r.localData->bingoData["en"]["rt"], 0);
  EXPECT_EQ(r.GetBingoResetRemainingSeconds("en"), 0);
}

TEST_F(State, BingoResetFollowsADaylightSavingChange) {
  // Without the zone file the process could not apply New York's clock change, and the expected 22
  // hours would not come out.
  if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) GTEST_SKIP() << "no time-zone data";
  const char* old = std::getenv("TZ");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed.
  const std::string saved = old ? old : "";
  ::setenv("TZ", "America/New_York", 1);
  ::tzset();
  // From here the clock takes its offset from the process zone instead of a fixed one, so that it
  // can differ between now and midnight.
  run.clock.UseProcessTimeZone();
  // 01:00 EST on 8 March 2026; clocks go forward at 02:00, so midnight is 22 hours away.
  run.clock.SetUnixTime(static_cast<double>(Local(2026, 3, 8, 1, 0, NEW_YORK)));
  // 01:00 EST is 06:00 UTC, and the next local midnight, by then in EDT, is 04:00 UTC on the 9th:
  // 22 hours. Adding the rest of a 24-hour day would give 23.
  r.SetBingoResetTime("es", false);
  const int left = r.GetBingoResetRemainingSeconds("es");
  // The zone belongs to the whole process, so it is put back before the result is checked. A
  // variable that was not set before is removed again rather than left empty.
  if (old) ::setenv("TZ", saved.c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
  EXPECT_EQ(left, 22 * 3600);
}

TEST_F(State, BingoStoreIsPerLanguage) {
  // A language with nothing stored reads as no time left, no tiles and no bingo.
  EXPECT_EQ(r.GetBingoResetRemainingSeconds("fr"), 0);
  EXPECT_TRUE(r.GetBingoTileDataArray("fr").is_null());
  EXPECT_FALSE(r.GetIsBingo("fr"));
  r.SetIsBingo("fr", true);
  r.SetBingoTileDataArray("fr", Json::parse(R"([{"k": "animaux"}])"));
  EXPECT_TRUE(r.GetIsBingo("fr"));
  EXPECT_EQ(r.GetBingoTileDataArray("fr"), Json::parse(R"([{"k": "animaux"}])"));
  EXPECT_FALSE(r.GetIsBingo("en"));
  r.SetBingoTileDataArray("en", Json::object());  // not an array: reads as none
  EXPECT_TRUE(r.GetBingoTileDataArray("en").is_null());
  // Shows that reading stores nothing: en has no ib entry although GetIsBingo was called for it,
  // and fr has no rt. The malformed tile data is kept as it was given; just the getter treats it
  // as none.
  EXPECT_EQ(r.localData->bingoData.dump(), R"({"fr":{"ib":true,"td":[{"k":"animaux"}]},"en":{"td":{}}})");
}

// ---------------------------------------------------------------------------------------------
// Lists

TEST_F(State, RecentOpponentsAreNewestFirstUniqueAndAtMostTen) {
  // One more than the list holds, so the first one added must drop out.
  for (int i = 1; i <= 11; ++i) r.AddRecentOpponent("p" + std::to_string(i), "Player " + std::to_string(i), i % 2 == 0);
  auto list = r.GetRecentOpponentsArray();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list.front()["id"], "p11");
  EXPECT_EQ(list.back()["id"], "p2");  // p1, the oldest, was pushed out
  // Adding a known id moves it to the front with its new name and picture flag instead of making a
  // second entry, so the length stays 10.
  r.AddRecentOpponent("p5", "Renamed", true);
  list = r.GetRecentOpponentsArray();
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list.front().dump(), R"({"id":"p5","name":"Renamed","isPic":true})");
  EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const Json& o) { return o["id"] == "p5"; }), 1);
  r.AddRecentOpponent("P5", "Other case", false);  // ids compare exactly
  EXPECT_EQ(r.GetRecentOpponentsArray().size(), 10u);
  // The differently cased P5 went in front as a new opponent, which pushed p5 to second place and
  // the oldest entry out.
  EXPECT_EQ(r.GetRecentOpponentsArray()[1]["id"], "p5");
  r.ClearRecentOpponentsArray();
  EXPECT_TRUE(r.GetRecentOpponentsArray().empty());
}

TEST_F(State, SpecialBackgroundsAppendEvenWhenPresent) {
  r.AddToWallpaperSpecialUnlockedIndexes(24);
  r.AddToWallpaperSpecialUnlockedIndexes(68);
  r.AddToWallpaperSpecialUnlockedIndexes(24);
  // Order of adding and repeats are both kept: the second 24 is a third entry, not a change to the
  // first.
  EXPECT_EQ(r.GetWallpaperSpecialUnlockedIndexes(), (std::vector<int32_t>{24, 68, 24}));
  EXPECT_TRUE(r.CheckIfWallpaperSpecialIndexIsUnlocked(68));
  EXPECT_FALSE(r.CheckIfWallpaperSpecialIndexIsUnlocked(25));
}
