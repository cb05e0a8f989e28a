// The level-reward bar of the level-win dialogs: from the last reward level to the next.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "DialogsRig.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialog.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace Tessarine::Tests {
namespace {

// Levels count from 1 and slots from 0, so a reward on level 5 lands in slot 4. Levels left out
// stay 0, which means no reward. The subscript is unchecked, so keep levels within 1 to 30.
std::array<int, 30> Table(const std::map<int, int>& rewards) {
  std::array<int, 30> t{};
  for (const auto& [level, type] : rewards) t[static_cast<size_t>(level - 1)] = type;
  return t;
}

// The names of the icons shown.
std::vector<std::string> Icons(const DialogsScreen::ProgRewardProgressBar& bar) {
  std::vector<std::string> out;
  for (auto* icon : bar.icons)
    if (icon && icon->activeSelf()) out.push_back(icon->name);
  return out;
}

TEST(ProgRewardProgressBar, FillsFromBeforeTheWonLevelToAfterItTowardsTheNextReward) {
  struct Case {
    const char* name;
    std::map<int, int> rewards;
    int won;
    float start, end;
    std::vector<std::string> icons;
  };
  // With rewards on 5 and 10, winning 7 moves the bar from (6 - 5) / 5 = 0.2 to (7 - 5) / 5 = 0.4.
  // Before a first reward on 4 the span starts at 0, so level 1 gives 0 to 1/4.
  const std::vector<Case> cases = {
      {"7 won between rewards on 5 and 10", {{5, 2}, {10, 1}}, 7, 0.2f, 0.4f, {"Highlighter"}},
      {"a reward level won", {{5, 2}, {10, 3}}, 5, 0, 0, {"Present"}},
      {"no reward after the won level", {{30, 2}}, 30, 0, 0, {}},
      {"level 1 won before a first reward on 4", {{4, 5}}, 1, 0, 0.25f, {"ChestNormal"}},
      {"an entry above 7 shows no icon", {{5, 2}, {10, 9}}, 7, 0.2f, 0.4f, {}},
  };
  DialogsRig rig;
  // One bar serves every row, so Set must also undo the icons and fill of the row before.
  auto& bar = *rig.dialogs().progWinDialog->progRewardProgressBar;
  for (const auto& c : cases) {
    bar.Set(Table(c.rewards), c.won);
    EXPECT_NEAR(bar.startProgressPerc, c.start, 1e-5) << c.name;
    EXPECT_NEAR(bar.endProgressPerc, c.end, 1e-5) << c.name;
    EXPECT_NEAR(bar.progressBarMaskImage->fillAmount, c.start, 1e-5) << c.name;
    EXPECT_EQ(Icons(bar), c.icons) << c.name;
    bar.PlayAnim();
    // A full bar would take 2 s, so 2.1 s outlasts any span.
    rig.StepSeconds(2.1);
    EXPECT_NEAR(bar.progressBarMaskImage->fillAmount, c.end > 0 ? c.end : c.start, 1e-4) << c.name;
  }
}

TEST(ProgRewardProgressBar, FillTakesTwiceItsSpanInSecondsAndClearStopsItWhereItIs) {
  DialogsRig rig;
  auto& bar = *rig.dialogs().progWinDialog->progRewardProgressBar;
  bar.Set(Table({{5, 2}, {10, 1}}), 7);
  bar.PlayAnim();
  rig.StepSeconds(0.2);
  const float mid = bar.progressBarMaskImage->fillAmount;
  EXPECT_NEAR(mid, 0.3f, 0.02f);  // halfway through 0.4 s
  bar.Clear();
  // Longer than the 0.2 s left, so a fill still running would have reached 0.4.
  rig.StepSeconds(1);
  EXPECT_FLOAT_EQ(bar.progressBarMaskImage->fillAmount, mid);
}

}  // namespace
}  // namespace Tessarine::Tests
