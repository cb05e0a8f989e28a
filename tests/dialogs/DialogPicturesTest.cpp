// A picture of each dialog in every language, over a lobby relabelled in that language, for a
// person to look at: the dialogs whose own tests picture one state in one language.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogsRig.h"
#include "screens/DailyChallengeManager.h"

namespace Tessarine::Tests {
namespace {

using Core::Constants::GameDifficulty;

TEST(DialogPictures, EachDialogInEveryLanguage) {
  // The earlier level rewards, so that the earlier reward dialog has its table.
  DialogsRigOptions options;
  options.remoteValues = {{"enable_new_level_rewards", 0}};
  DialogsRig rig(options);
  auto& m = rig.dialogs();
  struct Shot {
    const char* name;
    std::function<void(const Content::CategoryDef&)> show;
  };
  const std::vector<Shot> shots = {
      {"critical-update", [&](const auto&) { m.ShowCriticalUpdateDialog(); }},
      {"free-hints", [&](const auto&) { m.ShowFreeHintsDialog(); }},
      {"earn-key", [&](const auto&) { m.ShowEarnKeyDialog(2, false); }},
      {"earn-key-first", [&](const auto&) { m.ShowEarnKeyDialog(1, true); }},
      {"earn-highlighter-double", [&](const auto&) { m.ShowEarnHighlighterDialog(3, true); }},
      {"help", [&](const auto&) { m.ShowHelpDialog(); }},
      {"infinity", [&](const auto&) { m.ShowInfinityDialog(); }},
      {"infinity-lose", [&](const auto&) { m.ShowInfinityLoseDialog(); }},
      {"out-of-highlights", [&](const auto&) { m.ShowOutOfHighlightsDialog(); }},
      {"infinite-win", [&](const auto& def) { m.ShowInfinitePuzzleWinDialog(def, GameDifficulty::MEDIUM, 40); }},
      {"prog-complete", [&](const auto& def) { m.ShowProgCompleteDialog(def.title); }},
      {"prog-reset-free", [&](const auto& def) { m.ShowProgResetDialog(def, true); }},
      {"rate-app", [&](const auto& def) { m.ShowRateAppDialog(def); }},
      {"category-hidden", [&](const auto& def) { m.ShowCategoryHiddenDialog(def, 90); }},
      {"challenge-description", [&](const auto&) { m.ShowChallengeDescriptionDialog("complete_hard"); }},
      {"challenge-reset", [&](const auto&) { m.ShowChallengeResetDialog(); }},
      {"challenge-complete",
       [&](const auto&) { m.ShowChallengeCompleteDialog(rig.retention().GetChallengeArray().at(0)); }},
      {"daily-challenge", [&](const auto&) { m.ShowDailyChallengeDialog(); }},
      {"prog-win-reward-old", [&](const auto& def) { m.ShowProgWinRewardOldDialog(&def, false); }},
  };
  for (const std::string lang : {"en", "es", "fr"}) {
    SCOPED_TRACE(lang);
    ChangeLanguage(rig.main(), lang);
    // Today's challenges, drawn in this language, already revealed.
    rig.main().dailyChallengeManager->SetNewChallenges(false);
    rig.retention().SetIsPendingChallengeSlotAnim(false);
    const auto& def = rig.Category(8);  // level 7 won: a reward of the earlier table
    rig.StepSeconds(0.5);
    for (const Shot& s : shots) {
      SCOPED_TRACE(s.name);
      s.show(def);
      ASSERT_NE(m.currentDialog, nullptr);
      ASSERT_TRUE(rig.StepUntilShown(*m.currentDialog));
      rig.StepSeconds(0.6);  // the reveals that follow the slide
      rig.Picture(std::string(s.name) + "-" + lang);
      m.HideDialog(*m.currentDialog, {});
      ASSERT_TRUE(rig.StepUntilClosed());
    }
  }
}

}  // namespace
}  // namespace Tessarine::Tests
