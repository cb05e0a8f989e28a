/*
 * Works out how many highlighters a won level earns, shows them on the claim button and pays them
 * out on one claim. Set fills the fields for a single showing, the claim grants from those fields,
 * and the hide hands the same level and run to the shared follow-up step. Set has to run before
 * each showing, since it also clears the flag that blocks a second claim.
 */
#include "dialogs/ProgWinRewardOldDialog.h"

#include "core/Constants.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgressionSteps.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;

const DialogDescriptor& ProgWinRewardOldDialog::Descriptor() {
  // One static descriptor serves the class, so the click handler captures nothing and gets its
  // dialog as an argument.
  static const DialogDescriptor d{
      .className = "ProgWinRewardOldDialog",
      .layout = "Templates/Dialogs/ProgWinRewardOldDialog.json",
      .buttons = {{"ClaimButton", GUARD_SLIDING | GUARD_VIDEO_PLAYING,
                   [](Dialog& dialog) { static_cast<ProgWinRewardOldDialog&>(dialog).OnClaimButtonClicked(); }}},
      .hasSunray = true,
  };
  return d;
}

void ProgWinRewardOldDialog::Init(DialogsScreenManager* manager) {
  Dialog::Init(manager);
  if (auto* o = Element("Chest/SkeletonGraphic"))
    if (auto* chest = o->GetComponent<Platform::SkeletonGraphic>(); chest && chest->SetAnimation("animation")) {
      // With the time scale at 0 the clip does not advance, so the jump alone decides the pose.
      chest->timeScale = 0;
      chest->JumpToEnd();
    }
}

void ProgWinRewardOldDialog::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_) {
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  isClaimed = false;
  const WonLevel won = GetWonLevel(manager(), categoryDef, isInfinityGame);
  levelNum = won.levelNum;
  const Constants::LevelCountDict& table = isInfinityGame  ? Constants::INFINITY_REWARD_CHEST_DICT
                                           : won.isResetMode ? Constants::PROG_RESET_REWARD_CHEST_DICT
                                                             : Constants::PROG_REWARD_CHEST_DICT;
  // A table count of 2 with double rewards becomes 4, then 12. An out-of-range level stays at 0
  // through both steps.
  rewardCount = won.isOutOfRange ? 0 : table.CountOf(levelNum);
  if (manager().gameScreenManager && manager().gameScreenManager->isProgressionDoubleRewards) rewardCount *= 2;
  rewardCount *= 3;
  if (auto* title = TextOf("TitleText")) title->text = StageTitle(*this, levelNum);
  if (auto* sub = TextOf("SubText")) sub->text = LangString("dialog-progwinchestreward-here-reward");
  if (auto* label = TextOf("ClaimButton/Label")) label->text = LangString("misc-claim") + " " + std::to_string(rewardCount);
}

void ProgWinRewardOldDialog::OnClaimButtonClicked() {
  if (isClaimed) return;
  // Set before the grant, so another click before the next Set pays nothing.
  isClaimed = true;
  GrantCurrency(manager(), Constants::CurrencyType::HIGHLIGHTER, rewardCount);
  manager().HideProgWinRewardOldDialog();
}

// ---- its show and hide

void DialogsScreenManager::ShowProgWinRewardOldDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame) {
  ShowDialog(*progWinRewardOldDialog,
             [this, categoryDef, isInfinityGame] { progWinRewardOldDialog->Set(categoryDef, isInfinityGame); });
}

void DialogsScreenManager::HideProgWinRewardOldDialog() {
  auto* d = progWinRewardOldDialog;
  if (!d) return;
  // The level and run are passed by value, so the follow-up does not read the dialog's fields
  // again.
  HideAndLeadOnAfterLevelReward(*this, *d, d->categoryDef, d->levelNum, d->isInfinityGame,
                                [this, isInfinityGame = d->isInfinityGame] {
    // No icon flies here; the header's count only catches up.
    if (!isInfinityGame && navScreenManager)
      navScreenManager->UpdateHeaderInfoButtonCountText(Constants::HeaderInfoButtonType::HIGHLIGHTER);
  });
}

}  // namespace Tessarine::DialogsScreen
