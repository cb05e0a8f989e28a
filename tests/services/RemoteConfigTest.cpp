/*
 * Checks how remote configuration values reach the game, from the built-in defaults through fetch
 * and cache to the typed reads. Most tests write a values file into a temporary folder, start the
 * Firebase manager in an AppRun on that folder, and read keys back through the manager. The values
 * file plays the server and a second file in the folder is the cache, so two runs on one folder
 * act as two starts of the app. The start time passed to AppRun decides whether a cache is still
 * fresh. A scripted service replaces the local one for outcomes a folder cannot bring about. The
 * manager must get ready after every fetch outcome tried here, and only an unavailable platform
 * keeps it from doing so.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "ServicesHarness.h"
#include "support/DeepJson.h"

using namespace Tessarine;
using namespace Tessarine::Tests;

namespace {

// In seconds, the unit of the start times given to AppRun.
constexpr double HOUR = 3600.0;

// What a fetch will find. Rewriting it between two starts shows whether the second one fetched or
// used its cache.
std::filesystem::path ValuesFile(const TempFolder& folder) { return folder.path / "remote-config-values.json"; }

// A remote-configuration service whose last fetch ends as scripted, for the outcomes the local
// stand-in never produces (throttling, a fetch still pending).
class ScriptedRemoteConfig final : public Platform::RemoteConfigService {
 public:
  // The outcome is fixed for the life of the object. Every callback is run before its call
  // returns, so no frames are needed for the service itself.
  explicit ScriptedRemoteConfig(Platform::RemoteConfigFetchInfo outcome) : outcome_(outcome) {}
  void SetDefaultsAsync(const Platform::RemoteConfigDefaults&, std::function<void()> onDone) override { onDone(); }
  // Keeps the age limit the manager asks for, so that a test can check it.
  void FetchAsync(int64_t expiration, std::function<void()> onDone) override {
    requestedExpiration = expiration;
    onDone();
  }
  Platform::RemoteConfigFetchInfo Info() const override { return outcome_; }
  void ActivateAsync(std::function<void(bool)> onDone) override {
    ++activations;
    onDone(true);
  }
  // The answer for "ads_type" changes from "1" to "2" with the first activation, so a single read
  // tells whether the fetched values were put to use. Other keys have no value here.
  std::optional<std::string> GetValue(const std::string& key) const override {
    if (key != "ads_type") return std::nullopt;
    return activations ? "2" : "1";
  }

  int64_t requestedExpiration = 0;
  int activations = 0;

 private:
  Platform::RemoteConfigFetchInfo outcome_;
};

}  // namespace

TEST(RemoteConfig, EveryKeyReadsItsBuiltInDefaultWithoutAFetch) {
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  struct Case {
    const char* key;
    int64_t number;
    const char* text;
  };
  // A null text marks a numeric key, which is read both as a number and as its decimal text. The
  // other keys are read only as text, and their number is left at 0 and not looked at.
  const Case cases[] = {
      {"ads_type", 1, nullptr},
      {"banner_challengecategory_timer", 4320, nullptr},
      {"banner_doublereward_timer", 4320, nullptr},
      {"banner_highlighter_timer", 1440, nullptr},
      {"banner_key_timer", 1440, nullptr},
      {"banner_present_timer", 1440, nullptr},
      {"chest_room_timer", 1440, nullptr},
      {"bingo_enable", 1, nullptr},
      {"board_size", 0, nullptr},
      {"critical_update", 0, nullptr},
      {"enable_new_level_rewards", 1, nullptr},
      {"free_keys_given", 1, nullptr},
      {"hidden_highlighter_frequency", 5, nullptr},
      {"present_frequency", 5, nullptr},
      {"show_highlighter_message", 360, nullptr},
      {"message_reward", 3, nullptr},
      {"rate_the_app", 1, nullptr},
      {"tutorial_type", 1, nullptr},
      {"bingo_board_categories_count", 0, "20,4,0"},
      {"bingo_chest_category_rewards", 0, "58,38,0.1,3.9"},
      {"bingo_chest_free_rewards", 0, "25,25,25,25"},
      {"chest_normal_rewards", 0, "49,50,1,0"},
      {"chest_normal_highlighter_amount", 0, "2,5"},
      {"chest_normal_present_amount", 0, "3,5"},
      {"chest_fancy_rewards", 0, "45,45,5,5"},
      {"chest_fancy_highlighter_amount", 0, "5,10"},
      {"chest_fancy_present_amount", 0, "5,10"},
      {"chest_infinity_rewards", 0, "45,45,5,5"},
      {"chest_infinity_highlighter_amount", 0, "5,10"},
      {"chest_infinity_present_amount", 0, "5,10"},
      {"prog_reward_highlighter_amount", 0, "1,5"},
      {"prog_reward_present_amount", 0, "1,5"},
      {"prog_reward_multiplier", 0, "3,45,45,5,2"},
      {"dynamic_audience_dialog", 0, "{}"},
      {"dynamic_json_testing", 0, "{}"},
      {"message_text", 0, ""},
      {"ad_stage_complete_text", 0, "Watch a short video to start with 30 extra seconds on the next level."},
      {"progression_word_count", 0, ""},
      {"progression_time_change", 0, ""},
      {"reset_mode_word_count", 0, ""},
      {"reset_mode_time", 0, ""},
      {"tutorial_word_count", 0, ""},
      {"emoji_time_change", 0, ""},
      {"infinity_level_rewards", 0, "0"},
      {"prog_level_rewards", 0, "0"},
      {"prog_level_rewards_2", 0, "0"},
      {"prog_level_rewards_5", 0, "0"},
      {"prog_reset_level_rewards", 0, "0"},
      {"prog_reset_level_rewards_3", 0, "0"},
      {"prog_reset_level_rewards_5", 0, "0"},
  };
  // Registered defaults (through the service) and, before registration, the manager's own table.
  for (int registered = 0; registered < 2; ++registered) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + (registered ? " registered" : " built in"));
      if (c.text) {
        EXPECT_EQ(run.firebase->RemoteConfigGetStringValue(c.key), c.text);
      } else {
        EXPECT_EQ(run.firebase->RemoteConfigGetLongValue(c.key), c.number);
        EXPECT_EQ(run.firebase->RemoteConfigGetStringValue(c.key), std::to_string(c.number));
      }
    }
    // Firebase is started between the two passes, so the first pass reads with nothing registered
    // and the second with the defaults registered. Both must give the same values.
    if (!registered) {
      ASSERT_TRUE(run.StartFirebase());  // no values file: the fetch fails, the defaults are registered
    }
  }
  // Adding or dropping a default changes this number, so it has to be kept in step with the table.
  EXPECT_EQ(Services::FirebaseManager::RemoteConfigDefaults().size(), 54u);
  // An unknown key is no error: it reads as an empty text or as 0.
  EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("no_such_key"), "");
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("no_such_key"), 0);
}

TEST(RemoteConfig, ReadsDefaultsBeforeActivationAndFetchedValuesAfter) {
  TempFolder folder;
  // The values come in several JSON types on purpose: a number, a text, an object, and a number
  // written as text, which must still read as 1 for "board_size".
  WriteFile(ValuesFile(folder), R"({"ads_type": 2, "message_text": "Free highlighters!",
                                   "dynamic_audience_dialog": {"id": "spring"}, "board_size": "1"})");
  AppRun run(MakeSettings(folder.path), T0);
  // No frame has run after this call, so the checks that follow see the time before activation,
  // when the defaults still answer although the file holds other values.
  run.firebase->InitFirebase();
  EXPECT_FALSE(run.firebase->isRemoteConfigReady);
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), 1);
  EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("message_text"), "");

  ASSERT_TRUE(run.FramesUntil([&] { return run.firebase->isFirebaseReady; }));
  EXPECT_TRUE(run.firebase->isRemoteConfigReady);
  EXPECT_TRUE(run.firebase->isMessagingReady);
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), 2);
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("board_size"), 1);
  EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("message_text"), "Free highlighters!");
  // An object is handed out as compact JSON, without the space the file has after the colon. With
  // false the same call gives "{}" although a value was fetched.
  EXPECT_EQ(run.firebase->RemoteConfigGetDynAudDialogJSONString(true), R"({"id":"spring"})");
  EXPECT_EQ(run.firebase->RemoteConfigGetDynAudDialogJSONString(false), "{}");
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("tutorial_type"), 1);  // not fetched: default
  EXPECT_TRUE(run.alerts.shown.empty());
}

TEST(RemoteConfig, FirstStartWithoutNetworkKeepsDefaultsAndStillGetsReady) {
  TempFolder folder;
  WriteFile(ValuesFile(folder), R"({"ads_type": 2})");
  auto settings = MakeSettings(folder.path);
  // The values file exists and is well formed, so the lack of a network is the only reason it is
  // not used.
  settings.Set("app.internetReachable", false);
  AppRun run(settings, T0);
  ASSERT_TRUE(run.StartFirebase());
  EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), 1);
  // The fetch is recorded as failed, yet the start above succeeded: being ready does not mean
  // having fetched values.
  EXPECT_EQ(run.services->remoteConfig.Info().lastFetchStatus, Platform::RemoteConfigFetchStatus::Failure);
}

TEST(RemoteConfig, MissingOrMalformedValuesFileKeepsDefaults) {
  // The empty entry stands for no file at all, since nothing is written for it. "[1, 2]" is valid
  // JSON but no object, so it holds no keys.
  for (const char* content : {"", "not json", "[1, 2]"}) {
    SCOPED_TRACE(content);
    TempFolder folder;
    if (*content) WriteFile(ValuesFile(folder), content);
    AppRun run(MakeSettings(folder.path), T0);
    ASSERT_TRUE(run.StartFirebase());
    EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("bingo_board_categories_count"), "20,4,0");
    // A failed fetch must not leave a cache, or the next start could take it for a fresh one.
    EXPECT_FALSE(std::filesystem::exists(folder.path / Platform::LocalRemoteConfigService::CACHE_FILE_NAME));
  }
}

TEST(RemoteConfig, TooDeepValuesFileKeepsDefaultsAndTooDeepCacheIsFetchedPast) {
  const auto cacheFile = [](const TempFolder& folder) {
    return folder.path / Platform::LocalRemoteConfigService::CACHE_FILE_NAME;
  };
  // The argument matches the objects already around the value: one in the values file, two in the
  // cache, where the values sit inside "values".
  for (const auto& deep : TooDeepValues(1)) {
    SCOPED_TRACE(std::string("values file: ") + deep.name);
    TempFolder folder;
    WriteFile(ValuesFile(folder), R"({"message_text": )" + deep.text + R"(, "ads_type": 2})");
    AppRun run(MakeSettings(folder.path), T0);
    ASSERT_TRUE(run.StartFirebase());
    // One value that is too deep spoils the whole file: "ads_type" is a plain 2 beside it and
    // still reads as its default 1.
    EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), 1);
    EXPECT_FALSE(std::filesystem::exists(cacheFile(folder)));
  }
  for (const auto& deep : TooDeepValues(2)) {
    SCOPED_TRACE(std::string("cache: ") + deep.name);
    TempFolder folder;
    // The fetch time is one hour before the start, well within the six hours. By its age the cache
    // would be used, so only its depth can cause the fetch that is counted below.
    WriteFile(cacheFile(folder), R"({"fetchTime": )" + std::to_string(static_cast<int64_t>(T0)) +
                                     R"(, "values": {"message_text": )" + deep.text + "}}");
    WriteFile(ValuesFile(folder), R"({"message_text": "fresh"})");
    AppRun run(MakeSettings(folder.path), T0 + HOUR);
    ASSERT_TRUE(run.StartFirebase());
    EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("message_text"), "fresh");
    EXPECT_EQ(run.services->remoteConfig.serverFetchCount(), 1);
  }
  // A value as deep as may be reads as its compact text.
  TempFolder folder;
  // The deepest value still accepted, the other side of the limit tested above. It has to come
  // back character for character.
  const std::string deepest = DeepestReadableValue(1);
  WriteFile(ValuesFile(folder), R"({"message_text": )" + deepest + "}");
  AppRun run(MakeSettings(folder.path), T0);
  ASSERT_TRUE(run.StartFirebase());
  EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("message_text"), deepest);
}

// A second start within 6 hours of the last fetch reuses it; from 6 hours on it fetches again.
TEST(RemoteConfig, SecondStartWithinSixHoursUsesTheCache) {
  struct Case {
    double hoursLater;
    bool online;
    const char* expected;
    int serverFetches;
  };
  // The second row is 5 h 59 min 59 s, or 21,599 s, and still uses the cache. At exactly 21,600 s
  // the limit is reached and the file is fetched again.
  const Case cases[] = {
      {1.0, true, "first", 0},   {6.0 - 1.0 / 3600.0, true, "first", 0},
      {6.0, true, "second", 1},  {30.0, true, "second", 1},
      {2.0, false, "first", 0},   // offline, the fresh cache still serves
      {7.0, false, "", 0},        // offline and stale: nothing is activated
      {-1.0, true, "second", 1},  // the clock went back: the cache is not trusted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursLater);
    TempFolder folder;
    WriteFile(ValuesFile(folder), R"({"message_text": "first"})");
    {
      // The inner block ends the first run before the second starts on the same folder, so only
      // files can carry anything over.
      AppRun first(MakeSettings(folder.path), T0);
      ASSERT_TRUE(first.StartFirebase());
      EXPECT_EQ(first.firebase->RemoteConfigGetStringValue("message_text"), "first");
      EXPECT_EQ(first.services->remoteConfig.serverFetchCount(), 1);
    }
    // With a new text in the file, "first" can only come from the cache and "second" only from a
    // new fetch.
    WriteFile(ValuesFile(folder), R"({"message_text": "second"})");
    auto settings = MakeSettings(folder.path);
    settings.Set("app.internetReachable", c.online);
    AppRun second(settings, T0 + c.hoursLater * HOUR);
    ASSERT_TRUE(second.StartFirebase());
    EXPECT_EQ(second.firebase->RemoteConfigGetStringValue("message_text"), c.expected);
    // The count belongs to the second run alone. Offline it stays 0 whether the cache is fresh or
    // stale.
    EXPECT_EQ(second.services->remoteConfig.serverFetchCount(), c.serverFetches);
  }
}

// A cache whose fetch time no fetch could have written is stale: the values file is read again.
TEST(RemoteConfig, CacheWithAnImpossibleFetchTimeIsStale) {
  const int64_t now = static_cast<int64_t>(T0);
  struct Case {
    const char* name;
    std::string fetchTime;  // as written in the cache
    bool fresh;
  };
  // Several times are chosen to break a plain `now - fetchTime`. With INT64_MIN the difference
  // does not fit in 64 bits. With INT64_MIN + now it is 2^63, just one more than the largest
  // value. A wrapped result is negative and could pass for a young cache. The float names the same
  // minute as the first row and is still refused, as only an integer counts.
  const Case cases[] = {
      {"a minute ago", std::to_string(now - 60), true},
      {"INT64_MIN", std::to_string(std::numeric_limits<int64_t>::min()), false},
      {"INT64_MAX", std::to_string(std::numeric_limits<int64_t>::max()), false},
      {"past INT64_MAX, which a wrapping cast reads as -1", "18446744073709551615", false},
      {"in the future", std::to_string(now + 60), false},
      {"the far past", std::to_string(std::numeric_limits<int64_t>::min() + now), false},
      {"a float a minute ago", std::to_string(now - 60) + ".0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    // Written by hand instead of by a first run, which could not produce such times.
    WriteFile(folder.path / Platform::LocalRemoteConfigService::CACHE_FILE_NAME,
              R"({"fetchTime": )" + c.fetchTime + R"(, "values": {"message_text": "cached"}})");
    WriteFile(ValuesFile(folder), R"({"message_text": "fetched"})");
    AppRun run(MakeSettings(folder.path), T0);
    ASSERT_TRUE(run.StartFirebase());
    // Cache and file hold different texts, so the text read names its source, and the fetch count
    // has to agree with it.
    EXPECT_EQ(run.firebase->RemoteConfigGetStringValue("message_text"), c.fresh ? "cached" : "fetched");
    EXPECT_EQ(run.services->remoteConfig.serverFetchCount(), c.fresh ? 0 : 1);
  }
}

TEST(RemoteConfig, NumericKeysConvertTheRemoteText) {
  struct Case {
    const char* remote;  // JSON of the remote value of "ads_type"
    int64_t expected;
  };
  // A text may have spaces around it and a sign, so " -7 " gives -7. 9000000000 is above
  // 2147483647 and falls back to 1. The accepted values all differ from that default, so none of
  // them can pass by falling back.
  const Case cases[] = {
      {"3", 3},       {"\"2\"", 2},   {"\" -7 \"", -7}, {"\"+4\"", 4},
      {"\"9000000000\"", 1},  // beyond 32 bits: the built-in default
      {"\"two\"", 1}, {"\"2.5\"", 1}, {"\"\"", 1},  // not an integer: the built-in default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remote);
    TempFolder folder;
    WriteFile(ValuesFile(folder), std::string(R"({"ads_type": )") + c.remote + "}");
    AppRun run(MakeSettings(folder.path), T0);
    ASSERT_TRUE(run.StartFirebase());
    EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), c.expected);
  }
}

// Every numeric key against hostile remote values: a value of another type or outside the key's
// range reads as the built-in value, with one crash report a run naming the key and the value.
TEST(RemoteConfig, HostileNumbersReadAsTheBuiltInValueWithOneReportAKey) {
  // Switches and types take any 32-bit value; amounts, counts, minutes and seconds at least 0;
  // frequencies are percents.
  enum class Range { ANY_32_BITS, AT_LEAST_0, PERCENT };
  // A key together with the value it must fall back to and the range it accepts.
  struct Key {
    const char* name;
    int64_t builtIn;
    Range range;
  };
  const Key keys[] = {
      {"ads_type", 1, Range::ANY_32_BITS},
      {"banner_challengecategory_timer", 4320, Range::AT_LEAST_0},
      {"banner_doublereward_timer", 4320, Range::AT_LEAST_0},
      {"banner_highlighter_timer", 1440, Range::AT_LEAST_0},
      {"banner_key_timer", 1440, Range::AT_LEAST_0},
      {"banner_present_timer", 1440, Range::AT_LEAST_0},
      {"chest_room_timer", 1440, Range::AT_LEAST_0},
      {"bingo_enable", 1, Range::ANY_32_BITS},
      {"board_size", 0, Range::ANY_32_BITS},
      {"critical_update", 0, Range::ANY_32_BITS},
      {"enable_new_level_rewards", 1, Range::ANY_32_BITS},
      {"free_keys_given", 1, Range::AT_LEAST_0},
      {"hidden_highlighter_frequency", 5, Range::PERCENT},
      {"present_frequency", 5, Range::PERCENT},
      {"show_highlighter_message", 360, Range::AT_LEAST_0},
      {"message_reward", 3, Range::AT_LEAST_0},
      {"rate_the_app", 1, Range::ANY_32_BITS},
      {"tutorial_type", 1, Range::ANY_32_BITS},
  };
  // One remote value given to all keys. An empty `number` means that no key may take it, whatever
  // its range.
  struct Value {
    const char* json;
    std::optional<int64_t> number;  // the whole number it names, if any
    const char* reported;           // the value as the report names it; none for null
  };
  // The values sit on the edges of the ranges: 100 and 101 for percents, 0 and -5 for amounts, and
  // both ends of 32 bits with the first number beyond. The last ones are of types that are not
  // whole numbers at all.
  const Value values[] = {
      {"-5", -5, "-5"},
      {"0", 0, "0"},
      {"100", 100, "100"},
      {"101", 101, "101"},
      {"2147483647", 2147483647, "2147483647"},
      {"-2147483648", -2147483648LL, "-2147483648"},
      {"2147483648", std::nullopt, "2147483648"},                    // 2^31
      {"9223372036854775808", std::nullopt, "9223372036854775808"},  // 2^63
      {"3.5", std::nullopt, "3.5"},
      {"\"x\"", std::nullopt, "x"},
      {"null", std::nullopt, nullptr},
      {"[]", std::nullopt, "[]"},
      {"{}", std::nullopt, "{}"},
  };
  // The test's own statement of the rules, kept apart from the code it checks. 101 is taken by the
  // switches and the amounts but not by the two frequencies, which read as 5. The return after the
  // switch is for a value outside the enum.
  const auto inRange = [](Range range, int64_t n) {
    switch (range) {
      case Range::ANY_32_BITS: return n >= -2147483648LL && n <= 2147483647;
      case Range::AT_LEAST_0: return n >= 0 && n <= 2147483647;
      case Range::PERCENT: return n >= 0 && n <= 100;
    }
    return false;
  };
  for (const Value& v : values) {
    SCOPED_TRACE(v.json);
    TempFolder folder;
    Platform::Json remote = Platform::Json::object();
    // Every key gets the same value in one file, so a single start covers all of them.
    for (const Key& k : keys) remote[k.name] = Platform::Json::parse(v.json);
    WriteFile(ValuesFile(folder), remote.dump());
    AppRun run(MakeSettings(folder.path), T0);
    ASSERT_TRUE(run.StartFirebase());
    auto& reports = run.services->crashReports.recorded;
    // Reports made during the start are left out by counting from here.
    const size_t before = reports.size();
    int refused = 0;
    // The second round reads the same bad values again and must add no report, which the check
    // after the loops confirms.
    for (int read = 0; read < 2; ++read) {
      for (const Key& k : keys) {
        SCOPED_TRACE(k.name);
        const bool isTaken = v.number && inRange(k.range, *v.number);
        // Both ways of reading must agree. They also share the single report: the second call must
        // not add one, or the count below would be too high.
        EXPECT_EQ(run.firebase->RemoteConfigGetLongValue(k.name), isTaken ? *v.number : k.builtIn);
        EXPECT_EQ(run.firebase->RemoteConfigGetNumber(k.name), isTaken ? *v.number : k.builtIn);
        // Counts each refused key once, in the first round. For -5 that makes 11 reports, from
        // nine amounts and two percents, while the seven switches take it.
        if (read == 0 && !isTaken && v.reported) {
          ++refused;
          // An ASSERT, because the next line reads the last report and needs one to be there.
          ASSERT_EQ(reports.size(), before + static_cast<size_t>(refused));
          EXPECT_EQ(reports.back().message,
                    std::string("caught error - remote config ") + k.name + " value out of range: " + v.reported);
        }
      }
    }
    // A null member is no value: the built-in one is read without a report. The second round
    // of reads reports nothing again.
    EXPECT_EQ(reports.size(), before + static_cast<size_t>(refused));
  }
}

TEST(RemoteConfig, OldLevelRewardsModeOnlyForZero) {
  // Only 0 selects the old mode. Any other number tried here, even -1, means the new one.
  const std::pair<const char*, bool> cases[] = {{"0", true}, {"1", false}, {"2", false}, {"-1", false}};
  for (const auto& [value, isOld] : cases) {
    SCOPED_TRACE(value);
    TempFolder folder;
    WriteFile(ValuesFile(folder), std::string(R"({"enable_new_level_rewards": )") + value + "}");
    AppRun run(MakeSettings(folder.path), T0);
    // Read before the start although the file already holds the value, so the built-in 1 decides
    // in every case.
    EXPECT_FALSE(run.firebase->RemoteConfigGetIsOldLevelRewardsMode());  // default 1 before the fetch
    ASSERT_TRUE(run.StartFirebase());
    EXPECT_EQ(run.firebase->RemoteConfigGetIsOldLevelRewardsMode(), isOld);
  }
}

// Throttling, a failure and a pending fetch all end ready, with nothing activated.
TEST(RemoteConfig, EveryFetchOutcomeEndsReady) {
  using Status = Platform::RemoteConfigFetchStatus;
  using Reason = Platform::RemoteConfigFailureReason;
  struct Case {
    Platform::RemoteConfigFetchInfo outcome;
    int activations;
  };
  // Only a success may activate. A failure without a reason and a fetch that is still pending are
  // treated like the other failures.
  const Case cases[] = {
      {{Status::Success, Reason::None, 100, 0}, 1}, {{Status::Failure, Reason::Throttled, 0, 200}, 0},
      {{Status::Failure, Reason::Error, 0, 0}, 0},  {{Status::Failure, Reason::None, 0, 0}, 0},
      {{Status::Pending, Reason::None, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    AppRun run(MakeSettings(folder.path), T0);
    ScriptedRemoteConfig service(c.outcome);
    // Put in place before the start, so that the manager finds the scripted service and not the
    // local one.
    run.scene.Provide<Platform::RemoteConfigService>(&service);
    ASSERT_TRUE(run.StartFirebase());
    // Six hours in seconds, 21,600, the same limit the cache tests measure from outside.
    EXPECT_EQ(service.requestedExpiration, 6 * 3600);
    EXPECT_EQ(service.activations, c.activations);
    // 2 shows that the fetched values are in use. Without an activation the read stays at 1.
    EXPECT_EQ(run.firebase->RemoteConfigGetLongValue("ads_type"), c.activations ? 2 : 1);
  }
}

TEST(RemoteConfig, UnavailablePlatformShowsTheAlertAndNeverGetsReady) {
  class Unavailable final : public Platform::FirebaseAppService {
   public:
    // Answers before the call returns, so the manager has to cope with a result that arrives while
    // it is still in InitFirebase.
    void CheckAndFixDependenciesAsync(std::function<void(Platform::DependencyStatus)> onDone) override {
      onDone(Platform::DependencyStatus::UnavailableMissing);
    }
  } unavailable;
  TempFolder folder;
  AppRun run(MakeSettings(folder.path), T0);
  run.scene.Provide<Platform::FirebaseAppService>(&unavailable);
  run.firebase->InitFirebase();
  // There is no ready state to wait for, so a fixed number of frames gives the manager time in
  // which it could wrongly go on.
  for (int i = 0; i < 30; ++i) run.Frame();
  EXPECT_FALSE(run.firebase->isFirebaseReady);
  // One alert after all those frames: the failure is told once, not again on each frame.
  ASSERT_EQ(run.alerts.shown.size(), 1u);
  EXPECT_EQ(run.alerts.shown[0].title, "Error");
  EXPECT_EQ(run.alerts.shown[0].message,
            "Firebase failed to initialize. Could not resolve all dependencies - UnavailableMissing. If issue "
            "persists, contact support.");
  EXPECT_EQ(run.alerts.shown[0].buttonTitle, "OK");
  // The later stages must not have started, since they depend on the check that failed.
  EXPECT_FALSE(run.firebase->isRemoteConfigReady);
  EXPECT_FALSE(run.firebase->isMessagingReady);
  EXPECT_EQ(run.firebase->dependencyStatus, Platform::DependencyStatus::UnavailableMissing);
}
