/*
 * Leads from a category to its infinite or progression mode and keeps its favourite toggle.
 * Showing the dialog fills it through Set; a mode button then hides it, and the hide callback
 * chooses the next step from the stored progression level and its reset flag. That step is the
 * difficulty dialog, the reset dialog or the level map. The favourite button works apart from this
 * path and leaves the dialog open.
 */
#include "dialogs/PickGameModeDialog.h"

#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Core::Constants::DialogType;
using Core::Constants::PickGameModeDialogOnHideAction;

const DialogDescriptor& PickGameModeDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HidePickGameModeDialog;
  static const DialogDescriptor d{
      .className = "PickGameModeDialog",
      .layout = "Templates/Dialogs/PickGameModeDialog.json",
      .texts = {{"SubText", "dialog-pickgamemode-pick-mode"},
                {"InfiniteDescText", "dialog-pickgamemode-infinite-desc"},
                {"ProgressionDescText", "dialog-pickgamemode-progression-desc"},
                {"InfiniteButton", "misc-play"},
                {"ProgressionButton", "misc-play"}},
      .buttons = {HideButton("ExitButton", hide, PickGameModeDialogOnHideAction::NONE),
                  HideButton("InfiniteButton", hide, PickGameModeDialogOnHideAction::INFINITE),
                  HideButton("ProgressionButton", hide, PickGameModeDialogOnHideAction::PROGRESSION),
                  {"FavoriteButton", GUARD_SLIDING,
                   [](Dialog& dialog) { static_cast<PickGameModeDialog&>(dialog).OnFavoriteButtonClicked(); }}},
  };
  return d;
}

void PickGameModeDialog::Create() {
  Dialog::Create();
  titleText = TextOf("TitleText");
  if (auto* o = Element("FavoriteButton")) favoriteButtonImage = o->GetComponent<Platform::Image>();
  bingoNote = Element("BingoNote");
  if (auto* o = Element("BingoNote/Icon/Letter")) bingoNoteLetterText = o->GetComponent<Platform::Text>();
}

void PickGameModeDialog::Set(const Content::CategoryDef& categoryDef_, const std::string& bingoLetter) {
  categoryDef = &categoryDef_;
  if (titleText) titleText->text = categoryDef_.title;
  isFromBingoScreen = !bingoLetter.empty();
  // The letter is written just for a bingo showing; otherwise the note is switched off below,
  // which hides a letter left from an earlier showing.
  if (isFromBingoScreen && bingoNoteLetterText) bingoNoteLetterText->text = bingoLetter;
  if (bingoNote) bingoNote->SetActive(isFromBingoScreen);
  // The resting position is set on each showing, so a 200 from a bingo visit falls back to 0 on
  // the next ordinary one.
  shownPos = Platform::Vec2(0, isFromBingoScreen ? BINGO_SHOWN_Y : 0);
  UpdateIsFavorite();
}

void PickGameModeDialog::UpdateIsFavorite() {
  auto* retention = manager().retentionManager;
  isFavorite = retention && categoryDef && retention->GetCategoryIsFavorite(categoryDef->key, retention->GetLangCode());
  if (favoriteButtonImage) favoriteButtonImage->sprite = isFavorite ? favoriteOnSprite : favoriteOffSprite;
}

void PickGameModeDialog::OnFavoriteButtonClicked() {
  auto& m = manager();
  if (!m.retentionManager || !categoryDef) return;
  // The new value is the opposite of the state last read. UpdateIsFavorite must follow the store,
  // since it reads the state back and refreshes both the field and the sprite.
  m.retentionManager->SetCategoryIsFavorite(categoryDef->key, !isFavorite, m.retentionManager->GetLangCode());
  m.retentionManager->SaveLocalData();
  UpdateIsFavorite();
  if (m.nuLobbyScreenManager) {
    m.nuLobbyScreenManager->UpdateCategoryButtonsState();
    m.nuLobbyScreenManager->UpdateFilterButtonsCountText();
  }
  // By now the field holds the new state, so the event is logged when a favourite is added and not
  // when it is removed.
  if (isFavorite && m.firebaseManager)
    m.firebaseManager->AnalyticsLogCustomEvent("category_favorited", "category_name", categoryDef->key);
}

// ---- its show and hide

void DialogsScreenManager::ShowPickGameModeDialog(const Content::CategoryDef& categoryDef,
                                                  const std::string& bingoLetter) {
  // The callback keeps a pointer to the category, not a copy, so the definition has to outlive the
  // showing; the letter is copied.
  const Content::CategoryDef* def = &categoryDef;
  ShowDialog(*pickGameModeDialog, [this, def, bingoLetter] { pickGameModeDialog->Set(*def, bingoLetter); });
}

void DialogsScreenManager::HidePickGameModeDialog(PickGameModeDialogOnHideAction onHideAction) {
  if (!pickGameModeDialog) return;
  // Both values are taken before the hide starts, so the callback works with this showing's
  // category even if Set has run again by then.
  const Content::CategoryDef* def = pickGameModeDialog->categoryDef;
  const bool isFromBingoScreen = pickGameModeDialog->isFromBingoScreen;
  HideDialog(*pickGameModeDialog, [this, onHideAction, def, isFromBingoScreen] {
    if (!def || onHideAction == PickGameModeDialogOnHideAction::NONE) return;
    if (onHideAction == PickGameModeDialogOnHideAction::INFINITE) {
      AddToPendingDialogList(DialogType::INFINITE_CHOOSE_DIFFICULTY, {def, isFromBingoScreen}, true, false);
      return;
    }
    const std::string langCode = retentionManager ? retentionManager->GetLangCode() : "en";
    const int level = retentionManager ? retentionManager->GetProgressionLevelNum(def->key, langCode) : 1;
    const bool isReset = retentionManager && retentionManager->GetProgressionIsReset(def->key, langCode);
    // Level 61 means the second run is done. Level 31 has two meanings that the flag tells apart:
    // without it the first run has just been finished, with it the second run is at its first
    // stage and goes on to the map. The reset is offered free at 31 and not at 61.
    if (level == 61 || (level == 31 && !isReset)) {
      AddToPendingDialogList(DialogType::PROG_RESET, {def, level == 31}, true, false);
      return;
    }
    // The lap flag follows the level.
    if (retentionManager && isReset != (level >= 32) && level != 31) {
      retentionManager->SetProgressionIsReset(def->key, level >= 32, langCode);
      retentionManager->SaveLocalData();
    }
    RunAfterPendingCheck([this, def, isFromBingoScreen] {
      if (mainManager) mainManager->ToLevelMapScreen(def, false, isFromBingoScreen);
    });
  });
}

}  // namespace Tessarine::DialogsScreen
