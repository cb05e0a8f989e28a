/*
 * Exercises the retention manager's per-category progress: what its setters store, what its
 * getters read back, and which changes mark the cloud data. Each test starts from the fixture's
 * new record, and most unlock a category with SetCategoryDefaults first, because the writes tried
 * on a locked one leave no entry. Results are checked through the getters and against the raw JSON
 * in localData->categoryData, keyed by language and then category, with progression under "prg"
 * and infinite mode under "inf". Favourites and reward map state sit beside that in the same
 * record, while cloudData collects the marks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "retention/RetentionHarness.h"

using namespace Tessarine;
using namespace Tessarine::Tests;
using Core::Constants::GameDifficulty;
using Platform::Json;

namespace {

// Member order matters: run takes folder's path, and r binds to run.retention while the fixture is
// being built, before SetUp runs. WithNewRecord therefore has to work on that same manager, since
// replacing it would leave r dangling.
struct Progress : ::testing::Test {
  TempFolder folder;
  RetentionRun run{folder.path};
  Retention::RetentionManager& r = *run.retention;
  void SetUp() override { run.WithNewRecord(); }
};

}  // namespace

// Unlocking is per language, so "animals" in Spanish stays locked in English. Level 0 is how a
// locked category reads; an unlocked one starts at 1.
TEST_F(Progress, LockedCategoryReadsAsNothing) {
  r.SetCategoryDefaults("animals", "es", true);  // unlocked in Spanish only
  EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 0);
  EXPECT_FALSE(r.GetProgressionIsReset("animals", "en"));
  EXPECT_FALSE(r.GetProgressionIsTutorial("animals", "en"));
  EXPECT_EQ(r.GetProgressionRewardMapID("animals", "en"), 0);
  EXPECT_EQ(r.GetProgressionTimeSpent("animals", "en"), 0);
  EXPECT_EQ(r.GetProgressionPuzzlesFailed("animals", "en"), 0);
  EXPECT_EQ(r.GetProgressionExtendTimeCount("animals", "en"), 0);
  EXPECT_EQ(r.GetInfiniteCompletionCount("animals", GameDifficulty::HARD, "en"), 0);
  EXPECT_EQ(r.GetInfiniteBestSeconds("animals", GameDifficulty::HARD, "en"), 0);
  EXPECT_EQ(r.GetProgressionLevelNum("animals", "es"), 1);
  // A setter on a locked category does not unlock it by accident.
  r.SetProgressionTimeSpent("animals", 50, "en");
  r.SetInfiniteCompletion("animals", GameDifficulty::EASY, 40, "en", 1);
  // Looks at the stored data itself, because the getters return 0 both for a missing category and
  // for an entry with nothing in it.
  EXPECT_FALSE(r.localData->categoryData["en"].contains("animals"));
}

TEST_F(Progress, ValuesAreStoredUnderTheirKeys) {
  r.SetCategoryDefaults("animals", "en", true);
  r.SetProgressionLevelNum("animals", 31, "en", true);
  r.SetProgressionIsReset("animals", true, "en");
  r.SetProgressionIsTutorial("animals", "en");
  r.SetProgressionTimeSpent("animals", 100, "en");
  r.AddToProgressionTimeSpent("animals", 25, "en");
  r.SetProgressionPuzzlesFailed("animals", 2, "en");
  r.IncrementProgressionPuzzlesFailed("animals", "en");
  r.SetProgressionExtendTimeCount("animals", 4, "en");
  r.IncrementProgressionExtendTimeCount("animals", "en");
  // The adders build on the stored values: 100 + 25 gives "ts" 125, 2 + 1 gives "pf" 3 and 4 + 1
  // gives "et" 5. Flags are stored as the number 1, not as true.
  EXPECT_EQ(r.localData->categoryData["en"]["animals"],
            Json::parse(R"({"prg": {"lvl": 31, "rst": 1, "tut": 1, "ts": 125, "pf": 3, "et": 5}, "inf": {}})"));
  EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 31);
  EXPECT_TRUE(r.GetProgressionIsReset("animals", "en"));
  EXPECT_TRUE(r.GetProgressionIsTutorial("animals", "en"));
  EXPECT_EQ(r.GetProgressionTimeSpent("animals", "en"), 125);
  EXPECT_EQ(r.GetProgressionPuzzlesFailed("animals", "en"), 3);
  EXPECT_EQ(r.GetProgressionExtendTimeCount("animals", "en"), 5);
  // Clearing the flag writes 0 and keeps the key, so a stored "rst" can be 0 as well as absent.
  r.SetProgressionIsReset("animals", false, "en");
  EXPECT_EQ(r.localData->categoryData["en"]["animals"]["prg"]["rst"], 0);

  // Unlocking again resets the category whole.
  r.SetCategoryDefaults("animals", "en", true);
  EXPECT_EQ(r.localData->categoryData["en"]["animals"], Json::parse(R"({"prg": {"lvl": 1}, "inf": {}})"));
}

TEST_F(Progress, InfiniteCompletionKeepsTheBestTime) {
  r.SetCategoryDefaults("animals", "en", true);
  // The add value goes onto the count, while count and best are the totals expected after that
  // row.
  struct Case {
    GameDifficulty difficulty;
    int seconds, add;
    int count, best;
  };
  // The rows share one record, so their order counts: the four EASY rows build the count from 1 to
  // 4. The MEDIUM row shows that a missing best time must be told apart from a best of 0.
  const Case cases[] = {
      {GameDifficulty::MEDIUM, 0, 1, 1, 0},    // the first completion sets the time, even 0
      {GameDifficulty::EASY, 90, 1, 1, 90},
      {GameDifficulty::EASY, 90, 1, 2, 90},    // equal: kept
      {GameDifficulty::EASY, 120, 1, 3, 90},   // slower: kept
      {GameDifficulty::EASY, 61, 1, 4, 61},    // faster: replaced
      {GameDifficulty::HARD, 200, 7, 7, 200},  // a migrated count
  };
  for (const auto& c : cases) {
    r.SetInfiniteCompletion("animals", c.difficulty, c.seconds, "en", c.add);
    EXPECT_EQ(r.GetInfiniteCompletionCount("animals", c.difficulty, "en"), c.count);
    EXPECT_EQ(r.GetInfiniteBestSeconds("animals", c.difficulty, "en"), c.best);
  }
  // Each difficulty has its own pair of keys, so the rows for one leave the count and best of the
  // others alone.
  EXPECT_EQ(r.localData->categoryData["en"]["animals"]["inf"],
            Json::parse(R"({"mc": 1, "mbs": 0, "ec": 4, "ebs": 61, "hc": 7, "hbs": 200})"));
}

TEST_F(Progress, CountersAtTheirMaximumStayThereAfterAPuzzle) {
  constexpr int max = std::numeric_limits<int>::max();
  r.SetCategoryDefaults("animals", "en", true);
  // Ten below the limit, so adding 25 would overflow by 15. The sum must stop at the maximum, as
  // signed overflow is undefined behaviour in C++.
  r.SetProgressionTimeSpent("animals", max - 10, "en");
  r.SetProgressionPuzzlesFailed("animals", max, "en");
  r.SetProgressionExtendTimeCount("animals", max, "en");
  // Written straight into the JSON, which gives a count at its limit with no best time stored next
  // to it.
  r.localData->categoryData["en"]["animals"]["inf"]["mc"] = max;
  r.AddToProgressionTimeSpent("animals", 25, "en");
  r.IncrementProgressionPuzzlesFailed("animals", "en");
  r.IncrementProgressionExtendTimeCount("animals", "en");
  r.SetInfiniteCompletion("animals", GameDifficulty::MEDIUM, 80, "en", 1);
  EXPECT_EQ(r.GetProgressionTimeSpent("animals", "en"), max);
  EXPECT_EQ(r.GetProgressionPuzzlesFailed("animals", "en"), max);
  EXPECT_EQ(r.GetProgressionExtendTimeCount("animals", "en"), max);
  EXPECT_EQ(r.GetInfiniteCompletionCount("animals", GameDifficulty::MEDIUM, "en"), max);
}

// No category is unlocked here, so favourites do not depend on progress. In English the list goes
// movies, animals, then songs; the second "movies" neither repeats nor moves it, and removing
// animals leaves movies and songs.
TEST_F(Progress, FavouritesKeepOrderAndNoDuplicates) {
  r.SetCategoryIsFavorite("movies", true, "en");
  r.SetCategoryIsFavorite("animals", true, "en");
  r.SetCategoryIsFavorite("movies", true, "en");  // already there
  r.SetCategoryIsFavorite("songs", true, "en");
  r.SetCategoryIsFavorite("brands", false, "en");  // absent
  r.SetCategoryIsFavorite("animals", false, "en");
  r.SetCategoryIsFavorite("animals", true, "fr");
  EXPECT_EQ(r.GetFavoriteCategoryList("en"), (std::vector<std::string>{"movies", "songs"}));
  EXPECT_EQ(r.GetFavoriteCategoryCount("en"), 2);
  EXPECT_TRUE(r.GetCategoryIsFavorite("songs", "en"));
  EXPECT_FALSE(r.GetCategoryIsFavorite("animals", "en"));
  EXPECT_TRUE(r.GetCategoryIsFavorite("animals", "fr"));
  EXPECT_EQ(r.GetFavoriteCategoryCount("es"), 0);
  // The returned list is a copy.
  auto list = r.GetFavoriteCategoryList("en");
  list.push_back("x");
  EXPECT_EQ(r.GetFavoriteCategoryCount("en"), 2);
}

TEST_F(Progress, UnfavouritingWhatIsAbsentLeavesTheRecordAsItWas) {
  // Compares the serialised form, where a dictionary that was never set up (null) differs from an
  // empty one ({}).
  const auto savedDict = [&] { return Retention::LocalDataToJson(*r.localData)["favoriteCategoryDict"]; };
  // A language without a list, and a record whose favourites were never set up.
  r.SetCategoryIsFavorite("animals", false, "es");
  // Removing from a language without a list must not leave an empty "es" list behind.
  EXPECT_EQ(savedDict(), Json::object());
  r.localData->favoriteCategoryDict.reset();
  r.SetCategoryIsFavorite("animals", false, "en");
  EXPECT_TRUE(savedDict().is_null());
  // Adding is what creates the dictionary when there is none.
  r.SetCategoryIsFavorite("animals", true, "en");
  EXPECT_EQ(savedDict(), Json::parse(R"({"en": ["animals"]})"));
}

TEST_F(Progress, RewardMapsGoTutorialFirstThenInOrderThenDrawnWithoutReplacement) {
  // Twelve keys cover each phase: one tutorial, four in order, five draws that empty the pool, and
  // two from the refilled pool.
  const std::vector<std::string> keys = {"tut", "b", "c", "d", "e", "r1", "r2", "r3", "r4", "r5", "s1", "s2"};
  for (const auto& k : keys) r.SetCategoryDefaults(k, "en", true);
  r.SetProgressionIsTutorial("tut", "en");
  // After the four in order, the pool refills with 1 to 5 and each draw takes an index of
  // what is left.
  run.random.Int(4).Int(0).Int(1).Int(1).Int(0)  // from [1,2,3,4,5]: 5, 1, 3, 4, 2
      .Int(3).Int(0);                             // refilled: 4, then 1
  std::vector<int> ids;
  // Each assignment depends on the ones before it, so the order of the keys decides the ids.
  for (const auto& k : keys) {
    r.SetProgressionRewardMapID(k, "en");
    ids.push_back(r.GetProgressionRewardMapID(k, "en"));
  }
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 5, 1, 3, 4, 2, 4, 1}));
  // All seven scripted draws were used, one for each category after the first five.
  EXPECT_EQ(run.random.Remaining(), 0u);
  EXPECT_TRUE(r.localData->isRandomProgRewardMapID);
  // The pool is saved between draws. After the refill, index 3 of [1,2,3,4,5] takes 4, then index
  // 0 takes 1, which leaves 2, 3 and 5.
  EXPECT_EQ(r.localData->progRewardMapIDsArray, (std::vector<int32_t>{2, 3, 5}));
}

TEST_F(Progress, OnlyUnlocksAndLevelsMarkTheCloud) {
  // Passing true as the last argument here and in the level setter leaves the cloud data unmarked;
  // the calls with false further down do mark it.
  r.SetCategoryDefaults("animals", "en", true);
  r.SetProgressionLevelNum("animals", 5, "en", true);
  r.SetProgressionIsReset("animals", true, "en");
  r.SetProgressionTimeSpent("animals", 5, "en");
  r.SetInfiniteCompletion("animals", GameDifficulty::EASY, 5, "en", 1);
  r.SetCategoryIsFavorite("animals", true, "en");
  EXPECT_EQ(r.cloudData, Json::object());
  r.SetProgressionLevelNum("animals", 6, "en", false);
  // The mark is only the key with a null value. It says that categories changed, not which one or
  // to what.
  EXPECT_EQ(r.cloudData, Json::parse(R"({"cate": null})"));
  // Emptied so that the unlock below has to set the mark by itself.
  r.cloudData = Json::object();
  r.SetCategoryDefaults("movies", "en", false);
  EXPECT_EQ(r.cloudData, Json::parse(R"({"cate": null})"));
}

TEST_F(Progress, OddlyTypedStoredValuesReadAsAbsent) {
  // A level stored as text reads as 0, while 12.0 still reads as 12 because it is a whole number.
  // The "inf" array stands where an object belongs, and the completion below must still be stored
  // despite it.
  r.localData->categoryData["en"]["animals"] = Json::parse(R"({"prg": {"lvl": "7", "ts": 12.0}, "inf": []})");
  EXPECT_EQ(r.GetProgressionLevelNum("animals", "en"), 0);
  EXPECT_EQ(r.GetProgressionTimeSpent("animals", "en"), 12);
  EXPECT_EQ(r.GetInfiniteCompletionCount("animals", GameDifficulty::EASY, "en"), 0);
  r.SetInfiniteCompletion("animals", GameDifficulty::EASY, 30, "en", 1);
  EXPECT_EQ(r.GetInfiniteBestSeconds("animals", GameDifficulty::EASY, "en"), 30);
}
