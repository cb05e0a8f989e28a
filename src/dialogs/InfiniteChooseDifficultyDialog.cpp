/*
 * Offers one category at three difficulties and starts an infinite game with the one picked.
 * Showing hands the category to the dialog, which keeps it along with the bingo flag; hiding reads
 * both back and carries them through the fade-out to the main manager. Leaving by the exit button
 * ends after the fade-out with no change of screen.
 */
#include "dialogs/InfiniteChooseDifficultyDialog.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"

namespace Tessarine::DialogsScreen {

using Content::CategoryDef;
using Core::Constants::GameDifficulty;
using Core::Constants::InfiniteChooseDifficultyDialogOnHideAction;

const DialogDescriptor& InfiniteChooseDifficultyDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideInfiniteChooseDifficultyDialog;
  static const DialogDescriptor d{
      .className = "InfiniteChooseDifficultyDialog",
      .layout = "Templates/Dialogs/InfiniteChooseDifficultyDialog.json",
      .texts = {{"SubText", "dialog-infinitechoosedifficulty-subtext"},
                {"EasyButton", "misc-difficulty-easy"},
                {"MediumButton", "misc-difficulty-medium"},
                {"HardButton", "misc-difficulty-hard"}},
      .buttons = {HideButton("ExitButton", hide, InfiniteChooseDifficultyDialogOnHideAction::NONE),
                  HideButton("EasyButton", hide, InfiniteChooseDifficultyDialogOnHideAction::EASY),
                  HideButton("MediumButton", hide, InfiniteChooseDifficultyDialogOnHideAction::MEDIUM),
                  HideButton("HardButton", hide, InfiniteChooseDifficultyDialogOnHideAction::HARD)},
  };
  return d;
}

void InfiniteChooseDifficultyDialog::Create() {
  Dialog::Create();
  // The icon stays null when the layout lacks the element or its image, and Set then skips it.
  if (auto* o = Element("Icon")) iconImage = o->GetComponent<Platform::Image>();
  titleText = TextOf("TitleText");
}

void InfiniteChooseDifficultyDialog::Set(const CategoryDef& categoryDef_, bool isFromBingoScreen_) {
  // Only the address is kept, so the category definition must outlive the dialog's use of it, up
  // to the start of the game.
  categoryDef = &categoryDef_;
  isFromBingoScreen = isFromBingoScreen_;
  auto* assets = manager().assetsManager;
  if (iconImage) iconImage->sprite = assets ? assets->GetCategoryIconSprite(categoryDef_.key) : nullptr;
  if (titleText) titleText->text = categoryDef_.title;
}

// ---- its show and hide

void DialogsScreenManager::ShowInfiniteChooseDifficultyDialog(const CategoryDef& categoryDef, bool isFromBingoScreen) {
  const CategoryDef* def = &categoryDef;
  // Captures the definition's address instead of copying it, because Set stores that same address
  // for the later hide.
  ShowDialog(*infiniteChooseDifficultyDialog,
             [this, def, isFromBingoScreen] { infiniteChooseDifficultyDialog->Set(*def, isFromBingoScreen); });
}

void DialogsScreenManager::HideInfiniteChooseDifficultyDialog(InfiniteChooseDifficultyDialogOnHideAction onHideAction) {
  if (!infiniteChooseDifficultyDialog) return;
  // Both values are read before hiding starts, so the callbacks work with this showing's choice
  // even if Set runs again in the meantime.
  const CategoryDef* def = infiniteChooseDifficultyDialog->categoryDef;
  const bool isFromBingoScreen = infiniteChooseDifficultyDialog->isFromBingoScreen;
  HideDialog(*infiniteChooseDifficultyDialog, [this, onHideAction, def, isFromBingoScreen] {
    if (onHideAction == InfiniteChooseDifficultyDialogOnHideAction::NONE || !def) return;
    // HARD is the remaining case: NONE has already returned above, so a new action added to the
    // enum would start a hard game unless it is handled here.
    const auto difficulty = onHideAction == InfiniteChooseDifficultyDialogOnHideAction::EASY     ? GameDifficulty::EASY
                            : onHideAction == InfiniteChooseDifficultyDialogOnHideAction::MEDIUM ? GameDifficulty::MEDIUM
                                                                                                 : GameDifficulty::HARD;
    // After the pending check that ends the fade-out.
    RunAfterPendingCheck([this, def, difficulty, isFromBingoScreen] {
      if (mainManager) mainManager->ToInfiniteGameScreen(def, difficulty, isFromBingoScreen);
    });
  });
}

}  // namespace Tessarine::DialogsScreen
