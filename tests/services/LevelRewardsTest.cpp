/*
 * Checks how a remote text becomes a table of thirty level rewards, first in the parser alone and
 * then through a started Firebase manager. The parser answers with nothing for malformed text, and
 * the manager then supplies the fallback table. The two last tests separate a broken remote table,
 * which is reported at each read, from the built-in default, which is not.
 */
#include <gtest/gtest.h>

#include "ServicesHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;

namespace {

using LevelRewards = Services::FirebaseManager::LevelRewards;

std::string Join(const std::vector<std::string>& pieces) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text += (i ? "," : "") + pieces[i];
  return text;
}

std::vector<std::string> Pieces(int count, const std::string& piece) { return std::vector<std::string>(count, piece); }

// The empty braces set the whole table to zero before index 29, level 30, gets its reward of 2.
LevelRewards Fallback() {
  LevelRewards fallback{};
  fallback[29] = 2;
  return fallback;
}

}  // namespace

TEST(LevelRewards, ParsesExactlyThirtyWholeNumbers) {
  std::vector<std::string> mixed;
  LevelRewards mixedExpected{};
  // Cycles through 0 to 7, so index 7 holds 7, index 8 holds 0 again and index 29 holds 5.
  for (int i = 0; i < 30; ++i) {
    mixed.push_back(std::to_string(i % 8));
    mixedExpected[static_cast<size_t>(i)] = i % 8;
  }
  std::vector<std::string> blanks = Pieces(30, " 1 ");
  // Blanks around a number and a leading sign are accepted: the tab and plus give 3, and the
  // trailing blank after -1 is dropped.
  blanks[0] = "\t+3";
  blanks[1] = "-1 ";
  blanks[2] = " 12";  // outside 1 to 7: returned as it is, readers map it to NONE
  LevelRewards blanksExpected;
  blanksExpected.fill(1);
  blanksExpected[0] = 3;
  blanksExpected[1] = -1;
  blanksExpected[2] = 12;

  struct Case {
    const char* name;
    std::string text;
    std::optional<LevelRewards> expected;
  };
  // Cases with one odd piece in front add 29 good ones, making thirty, so the piece itself must
  // cause the rejection and not the count. A trailing comma after thirty adds an empty
  // thirty-first piece. 2147483648 is one more than a signed 32-bit integer can hold.
  const Case cases[] = {
      {"entries 0 to 7", Join(mixed), mixedExpected},
      {"blanks and signs", Join(blanks), blanksExpected},
      {"the default 0", "0", std::nullopt},
      {"three entries", "1,2,3", std::nullopt},
      {"29 entries", Join(Pieces(29, "1")), std::nullopt},
      {"31 entries", Join(Pieces(31, "1")), std::nullopt},
      {"empty text", "", std::nullopt},
      {"trailing comma", Join(Pieces(30, "1")) + ",", std::nullopt},
      {"an empty piece", Join(Pieces(15, "1")) + ",," + Join(Pieces(13, "1")), std::nullopt},
      {"a non-number", "x," + Join(Pieces(29, "1")), std::nullopt},
      {"a fraction", "1.5," + Join(Pieces(29, "1")), std::nullopt},
      {"a bare sign", "+," + Join(Pieces(29, "1")), std::nullopt},
      {"two signs", "+-1," + Join(Pieces(29, "1")), std::nullopt},
      {"blank inside a number", "1 2," + Join(Pieces(29, "1")), std::nullopt},
      {"beyond 32 bits", "2147483648," + Join(Pieces(29, "1")), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Services::FirebaseManager::ParseLevelRewards(c.text), c.expected);
  }
}

// Every read of a malformed table sends its crash report and answers the fallback.
TEST(LevelRewards, MalformedTableIsReportedAndFallsBackToAKeyOnLevelThirty) {
  TempFolder folder;
  std::vector<std::string> good = Pieces(30, "0");
  good[6] = "5";
  // The file must exist before the run starts Firebase, which loads it. One key holds a good table
  // and the other has three entries, so both paths are met in one run.
  WriteFile(folder.path / "remote-config-values.json",
            R"({"prog_level_rewards_2": ")" + Join(good) + R"(", "infinity_level_rewards": "1,2,3"})");
  AppRun run(MakeSettings(folder.path), T0);
  ASSERT_TRUE(run.StartFirebase());
  auto& reports = run.services->crashReports.recorded;

  const LevelRewards rewards = run.firebase->RemoteConfigGetLevelRewards("prog_level_rewards_2");
  EXPECT_EQ(rewards[6], 5);
  // The good table has 0 at level 30, so a fallback value of 2 mixed into it would show here.
  EXPECT_EQ(rewards[29], 0);
  EXPECT_TRUE(reports.empty());

  // Read twice because the report is sent per read and not once per key; the two reads must leave
  // two equal reports that name the key.
  EXPECT_EQ(run.firebase->RemoteConfigGetLevelRewards("infinity_level_rewards"), Fallback());
  EXPECT_EQ(run.firebase->RemoteConfigGetLevelRewards("infinity_level_rewards"), Fallback());
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].message, "caught error - remote config infinity_level_rewards array length is not 30");
  EXPECT_EQ(reports[1].message, reports[0].message);
}

// The built-in "0" means no table is configured: every level win reads it, and none reports.
TEST(LevelRewards, BuiltInDefaultFallsBackWithoutAReport) {
  TempFolder folder;
  // An empty object leaves the keys without remote values, so the built-in "0" is read. The parser
  // rejects that text like other short ones, so the manager has to tell it apart before reporting.
  WriteFile(folder.path / "remote-config-values.json", "{}");
  AppRun run(MakeSettings(folder.path), T0);
  ASSERT_TRUE(run.StartFirebase());
  for (const char* key : {"prog_level_rewards", "prog_reset_level_rewards_3", "infinity_level_rewards"}) {
    EXPECT_EQ(run.firebase->RemoteConfigGetLevelRewards(key), Fallback()) << key;
    EXPECT_EQ(run.firebase->RemoteConfigGetLevelRewards(key), Fallback()) << key;
  }
  EXPECT_TRUE(run.services->crashReports.recorded.empty());
}
