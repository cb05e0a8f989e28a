// Achievements and leaderboards against the Play Games stand-in, in the whole game booted
// headless and signed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/DialogsRig.h"
#include "platform/services/ShellServices.h"
#include "platform/system/JsonRead.h"
#include "platform/system/TextFiles.h"
#include "retention/RetentionManager.h"
#include "services/AchievementsManager.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Platform::Json;

namespace {

DialogsRigOptions SignedIn(std::vector<std::pair<std::string, Json>> settings = {}) {
  DialogsRigOptions o;
  o.settings = std::move(settings);
  o.settings.push_back({"playGames.signInSucceeds", true});
  return o;
}

std::string Id(int slot) {
  std::string n = std::to_string(slot);
  return "CgkIq7v2e0oYEAIQ" + std::string(n.size() < 2 ? "0" : "") + n;
}

struct Rig {
  explicit Rig(DialogsRigOptions options = SignedIn()) : rig(std::move(options)) {}
  Services::AchievementsManager& ach() { return *rig.main().achievementsManager; }
  Platform::LocalPlayGamesService& playGames() { return rig.game().shell().playGames; }
  Json Data() { return rig.retention().GetAchievementsData(); }
  // The identifiers reported since the last call.
  std::vector<std::string> Reported() {
    auto& all = playGames().reported;
    std::vector<std::string> out(all.begin() + static_cast<long>(seen), all.end());
    seen = all.size();
    return out;
  }
  void Answer() { rig.harness().Step(2); }
  DialogsRig rig;
  size_t seen = 0;
};

}  // namespace

TEST(Achievements, TheStreakCountsSolvesOneToTwoDaysApart) {
  Rig r;
  ASSERT_TRUE(r.ach().isSignedIn);
  ASSERT_FALSE(r.ach().isBusy);
  auto& clock = r.rig.harness().clock();
  double now = 1'800'000'000;
  const auto solveAfter = [&](double seconds) {
    now += seconds;
    clock.SetUnixTime(now);
    r.ach().OnCompletePuzzle("*infinity*");
    r.Answer();
    return r.Data()["solved-puzzle-daily"]["days"].get<int64_t>();
  };
  // Six solves 90,000 s apart from fresh data: days 0 to 5, slot 14 at the sixth.
  for (int64_t expected = 0; expected <= 5; ++expected) {
    EXPECT_EQ(solveAfter(90'000), expected);
    const auto reported = r.Reported();
    EXPECT_EQ(reported, expected == 5 ? std::vector<std::string>{Id(14)} : std::vector<std::string>{}) << expected;
  }
  EXPECT_TRUE(r.ach().completedAchDict[Id(14)]);
  struct Gap {
    double seconds;
    int64_t days;
  };
  // Within a day nothing changes; a day and a second counts; two days continue, more resets.
  for (const Gap g : {Gap{86'400, 5}, Gap{1, 6}, Gap{86'400, 6}, Gap{86'401 - 86'400, 7}, Gap{172'800, 8},
                      Gap{172'801, 0}}) {
    SCOPED_TRACE(g.seconds);
    EXPECT_EQ(solveAfter(g.seconds), g.days);
  }
  EXPECT_EQ(r.Data()["solved-puzzle-daily"]["time"].get<int64_t>(), static_cast<int64_t>(now));
}

TEST(Achievements, CategoryCountsUnlockAtTheFifthAndARefusalIsRetriedLastFirstWithoutTheScreen) {
  Rig r(SignedIn({{"playGames.refuseIds", Id(1) + "," + Id(16)}}));
  for (int i = 1; i <= 5; ++i) {
    r.ach().OnCompletePuzzle("animals");
    r.Answer();
  }
  EXPECT_EQ(r.Data()["solved-puzzle-category"]["animals"], 5);
  // The fifth queues slot 1 and (five puzzles, one category) nothing more; refused, it waits.
  EXPECT_EQ(r.Reported(), std::vector<std::string>{Id(1)});
  EXPECT_EQ(r.Data()["pending"], Id(1));
  // A sixth tries again (slot 1 is still open) and keeps it pending once.
  r.ach().OnCompletePuzzle("animals");
  r.Answer();
  EXPECT_EQ(r.Reported(), std::vector<std::string>{Id(1)});
  EXPECT_EQ(r.Data()["pending"], Id(1));
  // Two more categories make three distinct ones: slot 16, refused too.
  r.ach().OnCompletePuzzle("food");
  r.Answer();
  r.ach().OnCompletePuzzle("math");
  r.Answer();
  EXPECT_EQ(r.Data()["solved-puzzle-unique-category"]["categories"], "animals,food,math");
  r.Reported();
  EXPECT_EQ(r.Data()["pending"], Id(1) + "," + Id(16));

  // The button re-sends both, last first, and opens no screen; now accepted, nothing is left.
  r.playGames().settings.refused.clear();
  r.ach().OnSideMenuAchievementsButtonClicked();
  r.Answer();
  EXPECT_EQ(r.Reported(), (std::vector<std::string>{Id(16), Id(1)}));
  EXPECT_EQ(r.playGames().achievementsScreenCount, 0);
  EXPECT_EQ(r.Data()["pending"], "");
  EXPECT_TRUE(r.ach().completedAchDict[Id(1)]);
  // With nothing pending the button opens the achievements screen, and its stand-in shows the states.
  r.ach().OnSideMenuAchievementsButtonClicked();
  EXPECT_EQ(r.playGames().achievementsScreenCount, 1);
  r.rig.harness().Step(2);
  ASSERT_NE(r.playGames().achievementsScreen(), nullptr);
  const auto picture = PictureFile("achievements/stand-in-screen.png");
  std::filesystem::create_directories(picture.parent_path());
  EXPECT_TRUE(r.rig.harness().Screenshot(picture));
  ASSERT_TRUE(r.rig.harness().Tap("StandInAchievements/Backdrop/CloseButton"));
  r.rig.harness().Step(2);
  EXPECT_EQ(r.playGames().achievementsScreen(), nullptr);
}

TEST(Achievements, MatchesCountTheirSlotsAndWinsAdvanceTheBoards) {
  Rig r;
  for (int match = 1; match <= 11; ++match) {
    r.ach().OnCompleteMultiplayerGame(match <= 5);
    r.Answer();
    EXPECT_EQ(r.Reported(), match == 5 ? std::vector<std::string>{Id(11)} : std::vector<std::string>{}) << match;
  }
  EXPECT_EQ(r.Data()["completed-multiplayer-matches"], 11);
  EXPECT_EQ(r.Data()["won-multiplayer-matches"], 5);
  EXPECT_EQ(r.Data()["lb-multiplayer-wins"], 5);
  EXPECT_FALSE(r.Data().contains("lb-premium-multiplayer-wins")) << "no game account, no premium board";

  // Signed in to a game account, the premium board advances too; once the win slots are
  // complete the win counter stops but the boards still move.
  r.rig.retention().SetAuthProps("acct-1", "g");
  for (int slot : {13, 8, 6}) r.ach().completedAchDict[Id(slot)] = true;
  r.ach().OnCompleteMultiplayerGame(true);
  r.Answer();
  EXPECT_EQ(r.Data()["won-multiplayer-matches"], 5);
  EXPECT_EQ(r.Data()["lb-multiplayer-wins"], 6);
  EXPECT_EQ(r.Data()["lb-premium-multiplayer-wins"], 1);
  const auto log = Platform::TextFiles::Read(r.rig.harness().dataDir() / "playgames-log.jsonl");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find(R"("post":"CgkIq7v2e0oYEAIQLB02","score":1)"), std::string::npos) << *log;
}

TEST(Achievements, SignedOutOrBusyNothingCountsAndTheOtherRulesUnlockTheirSlot) {
  {
    Rig r(DialogsRigOptions{});
    ASSERT_FALSE(r.ach().isSignedIn);
    r.ach().OnCompletePuzzle("animals");
    r.ach().OnCompleteMultiplayerGame(true);
    r.ach().OnCompleteInfinitePuzzle(10);
    r.Answer();
    EXPECT_EQ(r.Data(), Json::object());
    EXPECT_TRUE(r.Reported().empty());
    // The button signs in with the platform's screen; its failure says so.
    r.ach().OnSideMenuAchievementsButtonClicked();
    EXPECT_TRUE(r.ach().isBusy);
    r.Answer();
    EXPECT_FALSE(r.ach().isBusy);
    EXPECT_EQ(r.playGames().interactiveSignInCount, 1);
    ASSERT_FALSE(r.rig.game().alerts().empty());
    EXPECT_FALSE(r.rig.game().alerts().back().title.has_value());
    EXPECT_EQ(r.rig.game().alerts().back().message, "Google Play Games Sign-in was unsuccessful.");
  }
  Rig r;
  r.ach().isBusy = true;
  r.ach().OnCompletePuzzle("animals");
  r.ach().OnCompleteProgressionCategory("brands");
  r.Answer();
  EXPECT_TRUE(r.Reported().empty());
  r.ach().isBusy = false;
  struct Case {
    std::function<void(Services::AchievementsManager&)> rule;
    int slot;  // 0: none
  };
  const std::vector<Case> cases{
      {[](auto& a) { a.OnCompleteInfinitePuzzle(91); }, 21},
      {[](auto& a) { a.OnCompleteInfinitePuzzle(90); }, 24},
      {[](auto& a) { a.OnCompleteInfinitePuzzle(150); }, 0},  // 21 is complete now
      {[](auto& a) { a.OnCompleteProgressionCategory("celebrities"); }, 23},
      {[](auto& a) { a.OnCompleteProgressionCategory("animals"); }, 0},
      {[](auto& a) { a.OnUnlockSocialCategory(); }, 20},
  };
  for (const Case& c : cases) {
    c.rule(r.ach());
    r.Answer();
    EXPECT_EQ(r.Reported(), c.slot ? std::vector<std::string>{Id(c.slot)} : std::vector<std::string>{}) << c.slot;
  }
}

TEST(Achievements, DamagedRecordsStartAgainAndEmptyPendingEntriesAreIgnored) {
  Rig r;
  r.rig.retention().SetAchievementsData(
      Json{{"pending", ",,"}, {"solved-puzzle-category", 7}, {"solved-puzzle-daily", {{"days", "x"}, {"time", 0}}}});
  r.ach().OnCompletePuzzle("animals");
  r.Answer();
  EXPECT_EQ(r.Data()["solved-puzzle-category"], (Json{{"animals", 1}}));
  EXPECT_EQ(r.Data()["solved-puzzle-daily"]["days"], 0);
  r.ach().OnSideMenuAchievementsButtonClicked();
  r.Answer();
  EXPECT_TRUE(r.Reported().empty());
  EXPECT_EQ(r.playGames().achievementsScreenCount, 1) << "nothing real was pending";
}

// Counters and a streak time at the 64-bit limits: a solve and a match hold the counters at
// their maximum, and a time of INT64_MIN is a gap too long for a streak (no wrapped sum).
TEST(Achievements, CountersAndTimesAtTheLimitsSaturate) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  Rig r;
  r.rig.retention().SetAchievementsData(Json{{"solved-puzzle-category", {{"animals", kMax}}},
                                             {"solved-puzzle-unique-category", {{"count", kMax}, {"categories", "animals"}}},
                                             {"solved-puzzle-daily", {{"days", kMax}, {"time", kMin}}},
                                             {"completed-multiplayer-matches", kMax},
                                             {"won-multiplayer-matches", kMax}});
  r.rig.harness().clock().SetUnixTime(1'800'000'000);
  r.ach().OnCompletePuzzle("animals");
  r.ach().userMPWinsCount = kMax;
  r.ach().OnCompleteMultiplayerGame(true);
  r.Answer();
  EXPECT_EQ(r.Data()["solved-puzzle-category"]["animals"], kMax);
  EXPECT_EQ(r.Data()["solved-puzzle-unique-category"]["count"], kMax);
  EXPECT_EQ(r.Data()["solved-puzzle-daily"]["days"], 0) << "more than two days since INT64_MIN";
  EXPECT_EQ(r.Data()["solved-puzzle-daily"]["time"], 1'800'000'000);
  EXPECT_EQ(r.Data()["completed-multiplayer-matches"], kMax);
  EXPECT_EQ(r.Data()["won-multiplayer-matches"], kMax);
  EXPECT_EQ(r.Data()["lb-multiplayer-wins"], kMax);
}

TEST(Achievements, AMemberMissingOrOfAnotherTypeCountsFromItsStartAndAWinWritesOnlyWhatIsLive) {
  // A member added to a half-written sub-record once moved the members a counter still pointed
  // at (AddressSanitizer: heap-use-after-free on the win).
  struct Case {
    const char* name;
    Json stored;
  };
  const Case cases[] = {
      {"a streak without its time", Json::parse(R"({"solved-puzzle-daily":{"days":1}})")},
      {"distinct categories without their list", Json::parse(R"({"solved-puzzle-unique-category":{"count":2}})")},
      {"every member of another type",
       Json::parse(R"({"pending":5,"solved-puzzle-category":{"animals":"x"},
           "solved-puzzle-unique-category":{"count":"2","categories":7},"solved-puzzle-daily":{"days":[],"time":{}},
           "completed-multiplayer-matches":"x","won-multiplayer-matches":null,"lb-multiplayer-wins":"x"})")},
      {"sub-records that are no objects",
       Json::parse(R"({"solved-puzzle-category":[1],"solved-puzzle-unique-category":"x","solved-puzzle-daily":3})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    const double now = 1'800'000'000;
    r.rig.harness().clock().SetUnixTime(now);
    r.rig.retention().SetAchievementsData(c.stored);
    ASSERT_NO_THROW(r.ach().OnCompletePuzzle("animals"));
    r.Answer();
    const Json data = r.Data();
    EXPECT_EQ(data["solved-puzzle-category"]["animals"], 1);
    const int64_t uniqueBefore = Platform::JsonRead(
        c.stored.contains("solved-puzzle-unique-category") ? c.stored["solved-puzzle-unique-category"] : Json(), "count",
        int64_t{0});
    EXPECT_EQ(data["solved-puzzle-unique-category"], (Json{{"count", uniqueBefore + 1}, {"categories", "animals"}}));
    // No solve stored at a time before now: the streak starts again.
    EXPECT_EQ(data["solved-puzzle-daily"], (Json{{"days", 0}, {"time", static_cast<int64_t>(now)}}));
    ASSERT_NO_THROW(r.ach().OnCompleteMultiplayerGame(true));
    r.Answer();
    EXPECT_EQ(r.Data()["completed-multiplayer-matches"], 1);
    EXPECT_EQ(r.Data()["won-multiplayer-matches"], 1);
  }
}

TEST(Achievements, TheLoadKeepsTheLargerScoreAndARestartReloadsTheStandInsStates) {
  Rig r;
  r.ach().OnUnlockSocialCategory();
  r.ach().OnCompleteMultiplayerGame(true);
  r.Answer();
  ASSERT_TRUE(r.ach().completedAchDict[Id(20)]);
  // The board holds 1; the stored count says 4 (posted while the board refused): 4 is kept.
  Json data = r.Data();
  data["lb-multiplayer-wins"] = 4;
  r.rig.retention().SetAchievementsData(data);
  r.rig.retention().SaveLocalData();

  r.rig.game().Start();  // the same data folder
  ASSERT_TRUE(r.rig.game().StepUntilLobby());
  auto& ach = r.ach();
  EXPECT_TRUE(ach.completedAchDict[Id(20)]);
  EXPECT_FALSE(ach.completedAchDict[Id(1)]);
  EXPECT_EQ(ach.userMPWinsCount, 4);
  ASSERT_EQ(r.playGames().scoreQueries.size(), 2u);
  const auto& q = r.playGames().scoreQueries[0];
  EXPECT_TRUE(q.centredOnPlayer && q.isPublic && q.isAllTime);
  EXPECT_EQ(q.rowCount, 3);
  // A larger score on the board wins over a smaller stored one.
  data = r.Data();
  data["lb-multiplayer-wins"] = 0;
  r.rig.retention().SetAchievementsData(data);
  ach.isBusy = true;
  ach.LoadAchievementsAndLeaderBoards();
  ASSERT_TRUE(r.rig.harness().StepUntil([&] { return !ach.isBusy; }, 10));
  EXPECT_EQ(ach.userMPWinsCount, 1);
}

TEST(Achievements, AMissingIdentifierIsLoggedByNameAndItsSlotNeverCounts) {
  testing::internal::CaptureStderr();
  Rig r(SignedIn({{"achievements.ids.1", ""}}));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("achievements.ids.1 is not set"), std::string::npos) << log;
  EXPECT_EQ(log.find("achievements.ids.2 "), std::string::npos) << log;
  for (int i = 0; i < 6; ++i) r.ach().OnCompletePuzzle("animals");
  r.Answer();
  EXPECT_TRUE(r.Reported().empty());
  EXPECT_FALSE(r.Data().contains("solved-puzzle-category"));
}
