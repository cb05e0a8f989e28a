// The level map through the real scene: what a stored level draws, the reward icons of each
// layout, the page built for two widths, the tutorial's scripted scroll on the virtual clock,
// the way from the lobby to a level by taps, and pictures of its states.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "RewardScreensRig.h"
#include "content/CategoryDef.h"
#include "core/Helper.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/PickGameModeDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILine.h"
#include "screens/LevelButton.h"
#include "screens/LevelMapScreenManager.h"
#include "screens/NuLobbyCategoryButton.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::LevelMapLevelButtonState;
using Core::Constants::ScreenState;
using Platform::Json;

// The order is part of the meaning. The old-layout cases turn a reward type into an index into
// this array, so entry n must be the icon of the type with value n. Each string is also the name
// of the child object looked up under a level button.
constexpr const char* REWARD_ICONS[] = {"LockIcon",  "Highlighter", "Key",        "Present",
                                        "ChestRoom", "ChestNormal", "ChestFancy", "ChestInfinity"};

// A comma-separated reward table: the given numbers first, then fill up to 30.
std::string RewardTable(std::vector<int> first, int fill) {
  // Resizing both pads and cuts, so the table has 30 entries whatever is passed in.
  // RewardTable({0, 2}, 1) gives "0,2,1,1,..." where entry n - 1 belongs to level n, which puts
  // the 2 on level 2.
  first.resize(30, fill);
  std::string out;
  for (int n : first) out += (out.empty() ? "" : ",") + std::to_string(n);
  return out;
}

// A category's record as the saved state keeps it.
Json Record(int level, int rewardMapID) {
  // A rewardMapID of 0 or less leaves "rm" out, which makes the record that of a category with no
  // reward map assigned yet.
  Json prg{{"lvl", level}};
  if (rewardMapID > 0) prg["rm"] = rewardMapID;
  return Json{{"prg", prg}, {"inf", Json::object()}};
}

// Opens the map inside the running game and reads back what it drew. Levels are counted from 1
// throughout, as on the buttons themselves.
class MapRig : public RewardScreensRig {
 public:
  using RewardScreensRig::RewardScreensRig;

  Screens::LevelMapScreenManager& map() { return *main().levelMapScreenManager; }
  // Level 1 is entry 0 of the list. at() throws outside 1 to 30, so a finished lap, whose current
  // level is 31, must not be looked up here.
  Screens::LevelButton& button(int level) { return *map().levelButtonList.at(static_cast<size_t>(level - 1)); }
  // Returns the asset manager's own object and not a copy, which lets tests compare its address
  // with the def the game screen received. A gtest ASSERT needs a void function, so a failed
  // lookup is recorded with EXPECT and the key.
  const Content::CategoryDef& Def(const std::string& key) {
    const auto* def = main().assetsManager->GetCategoryDef(key, lang(), true);
    EXPECT_NE(def, nullptr) << key;
    return *def;
  }
  // The category unlocked at a stored level.
  const Content::CategoryDef& Category(const std::string& key, int storedLevel) {
    // The level is written after the defaults, so the requested level is the last value stored
    // before the map reads it. Both go under the current language, so that language must be set
    // before this is called.
    retention().SetCategoryDefaults(key, lang(), true);
    retention().SetProgressionLevelNum(key, storedLevel, lang(), true);
    return Def(key);
  }
  // Opens the map as the game does and lets the slide end.
  bool Open(const Content::CategoryDef& def, bool isInfinity, bool isFromBingo = false) {
    // The counter keeps growing over the life of the map, so the wait is for a value above the one
    // read before opening. Waiting for "more than 0" would end at once on a second opening and
    // leave the new slide unfinished. False means the slide did not end within 600 steps.
    const int before = map().inAnimDoneCount;
    main().ToLevelMapScreen(&def, isInfinity, isFromBingo);
    return harness().StepUntil([&] { return map().inAnimDoneCount > before; }, 600);
  }
  int CountIn(LevelMapLevelButtonState state) {
    int n = 0;
    for (auto* b : map().levelButtonList) n += b->state() == state ? 1 : 0;
    return n;
  }
  // The reward icons a button shows, by name.
  std::string ShownIcons(int level) {
    // Active icons are joined with "+", so a button that wrongly shows two gives something like
    // "LockIcon+Key" and fails a comparison with one name. A child that does not exist counts as
    // not shown, and no icon at all gives an empty string.
    std::string out;
    for (const char* name : REWARD_ICONS)
      if (auto* o = button(level).gameObject().FindChild(name); o && o->activeSelf()) out += (out.empty() ? "" : "+") + std::string(name);
    return out;
  }
  std::string PercText() { return TextAt("LevelMapScreen", "SafeArea/Info/PercText"); }
  float BarFill() { return map().progressBarMask->fillAmount; }
};

// ---- Set

TEST(LevelMapSet, StoredLevelGivesCurrentLevelCompletedCountAndPercent) {
  struct Case {
    const char* name;
    bool isInfinity;
    int stored;
    // The current level runs from 1 to 31, where 31 means that all 30 are done and no button is
    // current. The completed count is one less.
    int current, completed;
    std::string percent;
    bool isSecondLap;
  };
  // A category's stored level runs on through two laps: 45 is level 45 - 30 = 15 of the second,
  // with 14 done. The percent is cut, not rounded, so 14 / 30 = 46.67 reads "46%" and 29 / 30
  // reads "96%". Infinity has a single lap, so its 31 stays 31 and is not turned into level 1.
  // Values out of range land on the nearest end: 75 draws like 61, and -4 like 1.
  const std::vector<Case> cases = {
      {"level 1", false, 1, 1, 0, "0%", false},
      {"level 2", false, 2, 2, 1, "3%", false},
      {"level 30", false, 30, 30, 29, "96%", false},
      {"first lap done", false, 31, 1, 0, "0%", true},
      {"mid second lap", false, 45, 15, 14, "46%", true},
      {"second lap done", false, 61, 31, 30, "100%", true},
      {"Infinity start", true, 1, 1, 0, "0%", false},
      {"Infinity done", true, 31, 31, 30, "100%", false},
      // A damaged save or a foreign cloud copy: clamped for the map.
      {"level past the second lap", false, 75, 31, 30, "100%", true},
      {"negative level", false, -4, 1, 0, "0%", false},
      {"Infinity past the run", true, 40, 31, 30, "100%", false},
      {"Infinity not started", true, 0, 1, 0, "0%", false},
      {"negative Infinity level", true, -2, 1, 0, "0%", false},
  };
  // One rig serves every case, so each map opens over the one before it. Anything left from the
  // previous case would show, such as the second-lap flag when "Infinity start" follows "second
  // lap done".
  MapRig rig;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Content::CategoryDef* def = &rig.Def("animals");
    // Infinity keeps its level apart from the categories. At "Infinity start" the record of
    // "animals" still holds 61 from the case before, and the map must nevertheless draw level 1.
    if (c.isInfinity) rig.retention().SetInfinityLevelNum(c.stored);
    else def = &rig.Category("animals", c.stored);
    ASSERT_TRUE(rig.Open(*def, c.isInfinity));
    rig.StepSeconds(0.6);  // the bar has filled
    EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP);
    EXPECT_EQ(rig.map().currentLevelNum, c.current);
    EXPECT_EQ(rig.CountIn(LevelMapLevelButtonState::COMPLETED), c.completed);
    // With a current level of 31 there is no current button, so the expected count drops to 0 and
    // the lookup below is skipped.
    EXPECT_EQ(rig.CountIn(LevelMapLevelButtonState::CURRENT), c.current <= 30 ? 1 : 0);
    if (c.current <= 30) {
      EXPECT_EQ(rig.button(c.current).state(), LevelMapLevelButtonState::CURRENT);
    }
    EXPECT_EQ(rig.PercText(), c.percent);
    // The bar takes the exact fraction while the text is cut to whole percents: 14 done fills
    // 0.4667 beside "46%".
    EXPECT_NEAR(rig.BarFill(), c.completed / 30.0f, 1e-4f);
    EXPECT_EQ(rig.map().isResetMode, c.isSecondLap);
  }
  // The out-of-range levels must be clamped quietly, without leaving a report.
  EXPECT_EQ(rig.CrashReports(), std::vector<std::string>{});
}

TEST(LevelMapSet, InfinityTitleIsUpperCasedInThePlayersLanguage) {
  MapRig rig;
  rig.retention().SetInfinityLevelNum(4);
  ASSERT_TRUE(rig.Open(rig.Def("animals"), true));
  EXPECT_EQ(rig.TextAt("LevelMapScreen", "SafeArea/Info/TitleText"), "INFINITY");
  // The second opening replaces the Infinity title on the same screen. A category's title is
  // expected exactly as its def holds it, with no change of case.
  const auto& def = rig.Category("animals", 4);
  ASSERT_TRUE(rig.Open(def, false));
  EXPECT_EQ(rig.TextAt("LevelMapScreen", "SafeArea/Info/TitleText"), def.title);
}

// ---- reward icons

TEST(LevelMapRewards, EachLayoutShowsItsRewardIcons) {
  using Expect = std::function<std::string(int level)>;
  // Levels 1 to 8 carry the numbers 0 to 7, one for each icon. Levels 9 and 10 carry numbers
  // outside that range, and the remaining levels are filled with 0, the lock.
  const auto mapThree = RewardTable({0, 1, 2, 3, 4, 5, 6, 7, 9, -1}, 0);
  const auto resetThree = RewardTable({}, 3);
  // The expected icons of the old layout are read from the helper's tables, so those cases check
  // that the map draws that table and do not pin down its numbers.
  const auto old = Core::Helper::GetOldLevelRewardArray(false, false);
  const auto oldInfinity = Core::Helper::GetOldLevelRewardArray(true, false);
  // The table is captured by value, so the returned function holds its own copy and does not
  // depend on the argument of this call.
  auto oldIcon = [](const std::array<int32_t, 30>& table) {
    return [table](int level) {
      return std::string(REWARD_ICONS[static_cast<int>(Core::Helper::GetProgLevelRewardTypeFromNum(table[static_cast<size_t>(level - 1)]))]);
    };
  };
  // One layout to draw: the remote values that select it, the saved record, and a function giving
  // the icon expected on each level.
  struct Case {
    const char* name;
    Json remote;
    Json record;  // of "animals"; null: unlocked at level 1 by the test
    bool isInfinity;
    Expect icon;
  };
  // Several cases supply a second table that must lose. In "map 3 second lap" level 2 would show
  // the highlighter if the first-lap table were read, and in "old layout" the table of map 3 is
  // present but switched off. In the Infinity case {0, 6, 7} filled with 1 puts the two chests on
  // levels 2 and 3 and a highlighter on the rest.
  const std::vector<Case> cases = {
      {"built-in default", Json::object(), nullptr, false,
       [](int level) { return std::string(level == 30 ? "Key" : "LockIcon"); }},
      {"map 3", {{"prog_level_rewards_3", mapThree}}, Record(1, 3), false,
       [](int level) {
         // Indexed by level - 1, so level 2 reads entry 1, the highlighter. The first entry is
         // only a placeholder, since level 1 is current and is checked apart.
         const char* shown[] = {"", "Highlighter", "Key", "Present", "ChestRoom", "ChestNormal", "ChestFancy", "ChestInfinity"};
         // Level 9 carries an unknown number and level 10 a negative one: both show the lock.
         return std::string(level >= 2 && level <= 8 ? shown[level - 1] : "LockIcon");
       }},
      {"map 3 second lap", {{"prog_level_rewards_3", mapThree}, {"prog_reset_level_rewards_3", resetThree}}, Record(31, 3),
       false, [](int) { return std::string("Present"); }},
      {"old layout", {{"enable_new_level_rewards", 0}, {"prog_level_rewards_3", mapThree}}, Record(1, 3), false, oldIcon(old)},
      {"old layout Infinity", {{"enable_new_level_rewards", 0}}, nullptr, true, oldIcon(oldInfinity)},
      {"Infinity", {{"infinity_level_rewards", RewardTable({0, 6, 7}, 1)}}, nullptr, true,
       [](int level) { return std::string(level == 2 ? "ChestFancy" : level == 3 ? "ChestInfinity" : "Highlighter"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Remote values and the saved state are handed over when the rig is built, so each case needs
    // a rig of its own.
    RewardScreensRigOptions o;
    o.remoteValues = c.remote;
    if (!c.record.is_null()) o.savedState["categoryData"] = Json{{"en", {{"animals", c.record}}}};
    MapRig rig(o);
    // A seeded record is opened as it stands. Category() would store level 1 over it, and the
    // second-lap case would lose its 31.
    const auto& def = c.record.is_null() ? rig.Category("animals", 1) : rig.Def("animals");
    if (c.isInfinity) rig.retention().SetInfinityLevelNum(1);
    ASSERT_TRUE(rig.Open(def, c.isInfinity));
    // Starts at 2 because each case stores level 1 or 31, or Infinity level 1, and all of these
    // make button 1 the current one.
    for (int level = 2; level <= 30; ++level) EXPECT_EQ(rig.ShownIcons(level), c.icon(level)) << "level " << level;
    EXPECT_EQ(rig.ShownIcons(1), "");  // the current level shows its number
    EXPECT_EQ(rig.CrashReports(), std::vector<std::string>{});
  }
}

TEST(LevelMapRewards, ANewCategoryGetsItsRewardMapOnFirstOpeningAndKeepsIt) {
  MapRig rig;
  const auto& def = rig.Category("school", 3);
  // 0 stands for no reward map. This must hold before the opening, or the id read afterwards would
  // not show that opening the map assigned it.
  ASSERT_EQ(rig.retention().GetProgressionRewardMapID("school", rig.lang()), 0);
  ASSERT_TRUE(rig.Open(def, false));
  const int id = rig.retention().GetProgressionRewardMapID("school", rig.lang());
  // Only the range is checked, as the test does not rely on which of the five maps is given.
  EXPECT_GE(id, 1);
  EXPECT_LE(id, 5);
  rig.game().Stop();  // saved: a second run reads it back
  rig.game().Start();
  ASSERT_TRUE(rig.game().StepUntilLobby());
  EXPECT_EQ(rig.retention().GetProgressionRewardMapID("school", rig.lang()), id);
}

TEST(LevelMapRewards, ACategoryWithoutRecordDrawsLevelOneOfMapOneAndWritesNothing) {
  RewardScreensRigOptions o;
  // Only the unnumbered key is set, the one of map 1. Level 2 can therefore show the present only
  // if that table was read, since the built-in default has a lock there.
  o.remoteValues = {{"prog_level_rewards", RewardTable({}, 3)}};
  MapRig rig(o);
  const auto& def = rig.Def("school");  // never opened: no record
  ASSERT_EQ(rig.retention().GetProgressionLevelNum("school", rig.lang()), 0);
  ASSERT_TRUE(rig.Open(def, false));
  EXPECT_EQ(rig.map().currentLevelNum, 1);
  EXPECT_EQ(rig.button(1).state(), LevelMapLevelButtonState::CURRENT);
  EXPECT_EQ(rig.ShownIcons(2), "Present");  // map 1's table
  // Drawing level 1 must not store it: the record still answers 0 for both the level and the
  // reward map.
  EXPECT_EQ(rig.retention().GetProgressionLevelNum("school", rig.lang()), 0);
  EXPECT_EQ(rig.retention().GetProgressionRewardMapID("school", rig.lang()), 0);
  const auto reports = rig.CrashReports();
  // The opening is tolerated but reported, exactly once and with the category's key in the text.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("school"), std::string::npos) << reports[0];
}

TEST(LevelMapRewards, BingoLettersShowOnLockedLevelsOnlyWhileBingoIsOn) {
  for (bool isBingoOn : {true, false}) {
    SCOPED_TRACE(isBingoOn ? "bingo on" : "bingo off");
    RewardScreensRigOptions o;
    o.remoteValues = {{"bingo_enable", isBingoOn ? 1 : 0}};
    MapRig rig(o);
    // Level 5 makes levels 1 to 4 completed and 5 current, so letters may appear from level 6 on.
    const auto& def = rig.Category("animals", 5);
    // The card's letters of the category, as the bingo screen answers them.
    const std::map<int, std::string> letters = isBingoOn ? rig.bingo().GetCategoryProgLevelLettersDict("animals")
                                                         : std::map<int, std::string>{};
    ASSERT_TRUE(rig.Open(def, false));
    int badges = 0;
    for (int level = 1; level <= 30; ++level) {
      auto* badge = rig.button(level).bingoBadge;
      const auto letter = letters.find(level);
      // A level can be absent from the letters or have an empty one, and both mean no badge. The
      // level > 5 condition leaves out completed and current levels even when the card has a
      // letter for them.
      const bool expected = isBingoOn && level > 5 && letter != letters.end() && !letter->second.empty();
      EXPECT_EQ(badge->activeSelf(), expected) << "level " << level;
      if (expected) {
        EXPECT_EQ(rig.button(level).bingoLetterText->text, letter->second);
      }
      badges += badge->activeSelf() ? 1 : 0;
    }
    if (!isBingoOn) {
      EXPECT_EQ(badges, 0);
    }
  }
}

// ---- the page

TEST(LevelMapPage, ButtonsAndPathSitAtTheTablePointsForTwoWidths) {
  std::vector<float> widths;
  for (int pixels : {450, 1000}) {
    SCOPED_TRACE(pixels);
    RewardScreensRigOptions o;
    o.width = pixels;
    MapRig rig(o);
    auto& map = rig.map();
    ASSERT_EQ(map.levelButtonList.size(), 30u);
    const float w = map.contentRT->rect().width;
    // The table's points are given for a page 1600 units wide, so this one factor scales
    // positions, button size and page height alike.
    const float s = w / 1600;
    widths.push_back(w);
    // A few rows of the table: level, x, y on the 1600-unit page.
    for (const auto& [level, x, y] : std::vector<std::tuple<int, float, float>>{{1, 276, 310}, {2, 790, 198}, {16, 1338, 2350}, {30, 766, 4712}}) {
      auto* rt = rig.button(level).gameObject().GetComponent<Platform::RectTransform>();
      // Horizontal positions count from the middle of the page, vertical ones downwards from its
      // top with 100 units of margin. On a page 800 wide s is 0.5, so level 1 at (276, 310) lands
      // at 138 - 400 = -262 and -(410 * 0.5) = -205.
      EXPECT_NEAR(rt->anchoredPosition.x, s * x - w / 2, 1e-2f) << level;
      EXPECT_NEAR(rt->anchoredPosition.y, -(y + 100) * s, 1e-2f) << level;
      EXPECT_NEAR(rig.button(level).transform().localScale.x, s, 1e-5f) << level;
    }
    // The path runs through the buttons in level order.
    ASSERT_EQ(map.lines->points.size(), 30u);
    for (int level = 1; level <= 30; ++level) {
      const auto p = rig.button(level).gameObject().GetComponent<Platform::RectTransform>()->anchoredPosition;
      EXPECT_NEAR(map.lines->points[static_cast<size_t>(level - 1)].x, p.x, 1e-3f) << level;
      EXPECT_NEAR(map.lines->points[static_cast<size_t>(level - 1)].y, p.y, 1e-3f) << level;
    }
    // The page reaches 380 units below the point of level 30. At s = 0.5 that is 190 + 2406 =
    // 2596.
    EXPECT_NEAR(map.contentRT->rect().height, s * 380 + (4712 + 100) * s, 1e-2f);
    // Inside the scrolling page, drawn before the buttons, under the map's mask.
    auto& lines = map.lines->gameObject();
    EXPECT_EQ(lines.parent(), map.buttons->parent());
    EXPECT_EQ(lines.parent(), &map.contentRT->gameObject());
    EXPECT_LT(lines.GetSiblingIndex(), map.buttons->GetSiblingIndex());
    EXPECT_NE(rig.Find("LevelMapScreen", "SafeArea/Map/Mask")->GetComponent<Platform::Mask>(), nullptr);
  }
  // Guards the loop above: if both screens gave nearly the same page width, the scaling would have
  // been checked only once.
  EXPECT_GT(widths[1], widths[0] * 1.2f);
}

// ---- the tutorial's scroll, on the virtual clock

TEST(LevelMapTutorialScroll, ScrollsDownAndBackThenStartsLevelOneAndIgnoresPlayMeanwhile) {
  RewardScreensRigOptions o;
  // A highlighter on every level but a key on level 2, for every reward map.
  const std::string table = RewardTable({0, 2}, 1);
  // The reward map is assigned when the category is first opened, so the same table goes under all
  // five keys to make the icons predictable.
  o.remoteValues = Json{{"prog_level_rewards", table}, {"prog_level_rewards_2", table}, {"prog_level_rewards_3", table},
                        {"prog_level_rewards_4", table}, {"prog_level_rewards_5", table}};
  MapRig rig(o);
  auto& tutorial = *rig.main().tutorialScreenManager;
  // The tutorial state has to be in place before the map opens, because the scripted scroll is
  // already expected to be running when the slide ends.
  tutorial.isTutorialActive = true;
  tutorial.stepNum = 6;
  const auto& def = rig.Category("animals", 1);
  ASSERT_TRUE(rig.Open(def, false));
  auto& map = rig.map();
  EXPECT_TRUE(map.CheckIfScrollAnimActive());
  // Seconds since the slide ended, on the virtual clock: the frame that ended it ran the
  // animations' first step.
  const double start = rig.harness().clock().UnixTime() - 1.0 / 60;
  // Times are absolute, counted from start, so calls must come in rising order; an earlier time
  // returns without moving on. A failed ASSERT in here leaves only this lambda, not the test.
  auto stepTo = [&](double seconds) {
    ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.harness().clock().UnixTime() - start >= seconds; }, 1000));
  };
  // The scale rests at 1 and rises above it while the ripple passes, so it tells whether a level's
  // turn has come.
  auto scaleOf = [&](int level) {
    return rig.button(level).RewardIcon(Core::Constants::ProgLevelRewardType::HIGHLIGHTER)->transform().localScale.x;
  };

  // A tap on level 1's play button while the page scrolls starts nothing.
  stepTo(0.05);
  // The tap itself must land. What is checked is that it has no effect a quarter of a second
  // later.
  ASSERT_TRUE(rig.TapObject(*rig.button(1).playButton));
  stepTo(0.3);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP);

  auto* view = rig.Find("LevelMapScreen", "SafeArea/Map/Mask/Scroll")->GetComponent<Platform::RectTransform>();
  // The farthest scroll offset is the part of the page that does not fit in the view. A larger y
  // moves the page up and brings lower levels into sight.
  const float end = map.contentRT->rect().height - view->rect().height;
  stepTo(2.1);  // at the far end, waiting
  EXPECT_NEAR(map.contentRT->anchoredPosition.y, end, 1.0f);
  // The script scrolls down for 2 s, waits 0.8 s and returns within 1 s, so the top is reached at
  // 3.8 s. This is 0.05 s earlier, and the key must still have its normal look.
  stepTo(3.75);  // nearly back up, no special yet
  EXPECT_GT(map.contentRT->anchoredPosition.y, 0.5f);
  EXPECT_TRUE(rig.button(2).keyNormal->activeSelf());

  // From 3.8 s the specials ripple down, level L after (L - 1) times 1.6 / 30 s.
  stepTo(3.85);
  EXPECT_FLOAT_EQ(map.contentRT->anchoredPosition.y, 0);
  EXPECT_TRUE(rig.button(2).keySpecial->activeSelf());
  EXPECT_FALSE(rig.button(2).keyNormal->activeSelf());
  EXPECT_FLOAT_EQ(scaleOf(3), 1);  // 0.107 s to wait
  // Level 3 starts at 3.8 + 2 * 1.6 / 30 = 3.907 s, between the check at 3.85 and this one.
  stepTo(3.95);
  EXPECT_GT(scaleOf(3), 1.01f);
  stepTo(5.32);  // level 30 waits 1.547 s
  EXPECT_FLOAT_EQ(scaleOf(30), 1);
  // Level 30 starts at 3.8 + 1.547 = 5.347 s, so the checks at 5.32 and 5.375 enclose it.
  stepTo(5.375);
  EXPECT_GT(scaleOf(30), 1.01f);
  // The tutorial step moves on only when the whole script has ended, not when the last level
  // starts its ripple.
  EXPECT_EQ(tutorial.stepNum, 6);
  EXPECT_TRUE(map.CheckIfScrollAnimActive());

  stepTo(5.43);  // 2 + 0.8 + 1 + 1.6 have passed
  EXPECT_FALSE(map.CheckIfScrollAnimActive());
  EXPECT_EQ(tutorial.stepNum, 7);
  // No tap is made here: the end of the script itself starts level 1.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().navScreenManager->screenState == ScreenState::GAME; }, 200));
  EXPECT_EQ(rig.main().gameScreenManager->categoryDef, &def);
  EXPECT_EQ(rig.main().gameScreenManager->progressionLevelNum, 1);
  // The key sparkled and the chests... there are none: one key sound.
  int sparkles = 0;
  for (const auto& clip : rig.harness().audio().PlayedClips()) sparkles += clip.find("keySparkle") != std::string::npos ? 1 : 0;
  EXPECT_EQ(sparkles, 1);
}

TEST(LevelMapTutorialScroll, LeavingTheMapClearsItWithTheBarFullAndThePageAtTheTop) {
  MapRig rig;
  auto& tutorial = *rig.main().tutorialScreenManager;
  tutorial.isTutorialActive = true;
  tutorial.stepNum = 6;
  // Level 8 means 7 completed, hence the bar at 7 / 30 after the clearing.
  const auto& def = rig.Category("animals", 8);
  ASSERT_TRUE(rig.Open(def, false));
  rig.StepSeconds(1);
  auto& map = rig.map();
  // The page must be away from the top at this point, or finding it at 0 after Clear() would prove
  // nothing.
  ASSERT_GT(map.contentRT->anchoredPosition.y, 10);
  map.Clear();
  EXPECT_NEAR(rig.BarFill(), 7 / 30.0f, 1e-4f);
  EXPECT_FALSE(map.CheckIfScrollAnimActive());
  EXPECT_FLOAT_EQ(map.contentRT->anchoredPosition.y, 0);
  EXPECT_EQ(tutorial.stepNum, 6);  // no level was started by the completed scroll
  for (int level = 1; level <= 30; ++level) {
    EXPECT_EQ(rig.ShownIcons(level), "") << level;
    EXPECT_EQ(rig.button(level).levelText->text, "") << level;
    EXPECT_FALSE(rig.button(level).bingoBadge->activeSelf()) << level;
  }
  // Longer than the full script of 5.4 s, so a step that survived the clearing would have had time
  // to start a level.
  rig.StepSeconds(6);
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP);
}

// ---- from the lobby

TEST(LevelMapFlow, LobbyCategoryProgressionChoiceThenPlayStartsTheCurrentLevel) {
  MapRig rig;
  auto& lobby = *rig.main().nuLobbyScreenManager;
  ASSERT_FALSE(lobby.categoryButtonList.empty());
  auto* tile = lobby.categoryButtonList.front();  // the top row, on screen
  const auto& def = rig.Category(tile->key, 3);
  // The level was stored directly, after the lobby had built its tiles, so they are refreshed
  // before the tap.
  lobby.UpdateCategoryButtonsState();
  ASSERT_TRUE(rig.TapObject(tile->gameObject()));
  auto& dialogs = *rig.main().dialogsScreenManager;
  ASSERT_TRUE(rig.harness().StepUntil([&] { return dialogs.pickGameModeDialog->isShowing; }, 200));
  ASSERT_TRUE(rig.harness().Tap("CanvasUI/DialogsScreen/SafeArea/PickGameModeDialog/ProgressionButton"));
  // Comparing with 0 is enough here, as this rig has not opened the map before.
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.map().inAnimDoneCount > 0; }, 300));
  EXPECT_EQ(rig.main().navScreenManager->screenState, ScreenState::LEVEL_MAP);
  EXPECT_EQ(rig.map().currentLevelNum, 3);
  ASSERT_EQ(rig.button(3).state(), LevelMapLevelButtonState::CURRENT);
  EXPECT_TRUE(rig.button(3).playButton->activeInHierarchy());
  // Counted just before the tap on play, so that the haptics of the lobby and dialog taps are left
  // out.
  const size_t hapticsBefore = rig.harness().haptics().played.size();
  ASSERT_TRUE(rig.TapObject(*rig.button(3).playButton));
  ASSERT_TRUE(rig.harness().StepUntil([&] { return rig.main().navScreenManager->screenState == ScreenState::GAME; }, 200));
  EXPECT_EQ(rig.main().gameScreenManager->categoryDef, &def);
  EXPECT_EQ(rig.main().gameScreenManager->progressionLevelNum, 3);
  // The screen state changes before the game becomes active, so this takes a second wait.
  EXPECT_TRUE(rig.harness().StepUntil([&] { return rig.main().gameScreenManager->isGameActive; }, 200));
  EXPECT_GT(rig.harness().haptics().played.size(), hapticsBefore);
}

// ---- pictures

TEST(LevelMapPictures, LevelOneMidLapSecondLapFinishedAndInfinity) {
  RewardScreensRigOptions o;
  // Every kind of reward near the top of the page.
  const std::string table = RewardTable({0, 1, 0, 2, 0, 3, 4, 0, 5, 0, 6, 7, 0, 1, 0, 2, 0, 3, 0, 5}, 0);
  // The assigned reward map is not known in advance, the second lap reads the reset keys, and
  // Infinity has a key of its own. With one table under all of them, every picture shows the same
  // rewards.
  for (const char* key : {"prog_level_rewards", "prog_level_rewards_2", "prog_level_rewards_3", "prog_level_rewards_4",
                          "prog_level_rewards_5", "prog_reset_level_rewards", "prog_reset_level_rewards_2",
                          "prog_reset_level_rewards_3", "prog_reset_level_rewards_4", "prog_reset_level_rewards_5",
                          "infinity_level_rewards"})
    o.remoteValues[key] = table;
  MapRig rig(o);
  struct Shot {
    std::string name;
    bool isInfinity;
    int stored;
  };
  // As stored levels, 40 is level 10 of the second lap and 61 is both laps done.
  const std::vector<Shot> shots = {{"level-1", false, 1}, {"mid-lap", false, 16}, {"second-lap", false, 40},
                                   {"finished", false, 61}, {"infinity", true, 12}};
  for (const char* lang : {"en", "es", "fr"}) {
    // The language comes first because the def, the record and the stored level are all looked up
    // under the current one.
    rig.retention().SetLangCode(lang);
    for (const Shot& shot : shots) {
      SCOPED_TRACE(shot.name + " " + lang);
      const Content::CategoryDef* def = &rig.Def("animals");
      if (shot.isInfinity) rig.retention().SetInfinityLevelNum(shot.stored);
      else def = &rig.Category("animals", shot.stored);
      ASSERT_TRUE(rig.Open(*def, shot.isInfinity));
      rig.StepSeconds(1);
      rig.Picture("level-map-" + shot.name + "-" + lang);
    }
    // The far end of the page, where the path ends at level 30.
    auto& map = rig.map();
    auto* view = rig.Find("LevelMapScreen", "SafeArea/Map/Mask/Scroll")->GetComponent<Platform::RectTransform>();
    // Infinity was the last shot opened, so this picture shows its map, scrolled by the height
    // that does not fit in the view.
    map.contentRT->SetAnchoredPosition({0, map.contentRT->rect().height - view->rect().height});
    rig.StepSeconds(0.2);
    rig.Picture(std::string("level-map-infinity-end-") + lang);
    map.contentRT->SetAnchoredPosition({0, 0});  // a map opened over the map keeps its page
  }
}

}  // namespace
}  // namespace Tessarine::Tests
