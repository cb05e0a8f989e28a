/*
 * Shows the result of a solved infinite puzzle and leads on to another puzzle or back to the
 * lobby. Set fills the icon, title, difficulty and both times, and keeps the category and
 * difficulty, which the hide method reuses to set up the next puzzle. The follow-up runs in the
 * callback given to HideDialog, and the lobby is also the way out when a next puzzle cannot be set
 * up.
 */
#include "dialogs/InfinitePuzzleWinDialog.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "dialogs/CategoryStatsDialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"

namespace Tessarine::DialogsScreen {

using Content::CategoryDef;
using Core::Constants::DialogType;
using Core::Constants::GameDifficulty;
using Core::Constants::InfinitePuzzleWinDialogOnHideAction;

const DialogDescriptor& InfinitePuzzleWinDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideInfinitePuzzleWinDialog;
  static const DialogDescriptor d{
      .className = "InfinitePuzzleWinDialog",
      .layout = "Templates/Dialogs/InfinitePuzzleWinDialog.json",
      .texts = {{"DifficultyLabelText", "misc-difficulty"},
                {"YourTimeLabelText", "dialog-infinitepuzzlewin-your-time"},
                {"BestTimeLabelText", "misc-best-time"},
                {"PlayAgainButton", "dialog-infinitepuzzlewin-play-again"},
                {"ReturnToLobbyButton", "misc-return-to-lobby"}},
      .buttons = {HideButton("PlayAgainButton", hide, InfinitePuzzleWinDialogOnHideAction::PLAY_AGAIN),
                  HideButton("ReturnToLobbyButton", hide, InfinitePuzzleWinDialogOnHideAction::RETURN_TO_LOBBY)},
      .carriesBingoBar = true,
  };
  return d;
}

// Uses the category statistics' formatter, so a time reads the same in both dialogs.
std::string InfinitePuzzleWinDialog::TimeText(int seconds) {
  return CategoryStatsDialogInfDiffStatsIndicator::BestTimeText(seconds);
}

void InfinitePuzzleWinDialog::Create() {
  Dialog::Create();
  if (auto* o = Element("Icon")) iconImage = o->GetComponent<Platform::Image>();
}

void InfinitePuzzleWinDialog::Set(const CategoryDef& categoryDef_, GameDifficulty difficulty_, int seconds) {
  categoryDef = &categoryDef_;
  difficulty = difficulty_;
  // The position is picked anew for each showing, since the bingo bar may or may not share the
  // screen this time.
  PickBingoBarShownPos();
  auto& m = manager();
  if (iconImage) iconImage->sprite = m.assetsManager ? m.assetsManager->GetCategoryIconSprite(categoryDef_.key) : nullptr;
  if (auto* t = TextOf("TitleText")) t->text = categoryDef_.title + "\n" + LangString("misc-complete");
  // A difficulty other than these three yields a null key, and the value text is then left empty
  // instead of looking up a missing string.
  const char* difficultyKey = difficulty_ == GameDifficulty::EASY     ? "misc-difficulty-easy"
                              : difficulty_ == GameDifficulty::MEDIUM ? "misc-difficulty-medium"
                              : difficulty_ == GameDifficulty::HARD   ? "misc-difficulty-hard"
                                                                      : nullptr;
  if (auto* t = TextOf("DifficultyValueText")) t->text = difficultyKey ? LangString(difficultyKey) : "";
  if (auto* t = TextOf("YourTimeValueText")) t->text = TimeText(seconds);
  // The best time is looked up by category, difficulty and current language, so times in different
  // languages do not compete. Without a retention manager it is 0, which is still passed through
  // TimeText.
  const int best = m.retentionManager ? m.retentionManager->GetInfiniteBestSeconds(
                                            categoryDef_.key, difficulty_, m.retentionManager->GetLangCode())
                                      : 0;
  if (auto* t = TextOf("BestTimeValueText")) t->text = TimeText(best);
}

// ---- its show and hide

void DialogsScreenManager::ShowInfinitePuzzleWinDialog(const CategoryDef& categoryDef, GameDifficulty difficulty,
                                                       int seconds) {
  const CategoryDef* def = &categoryDef;
  ShowDialog(*infinitePuzzleWinDialog,
             [this, def, difficulty, seconds] { infinitePuzzleWinDialog->Set(*def, difficulty, seconds); });
}

void DialogsScreenManager::HideInfinitePuzzleWinDialog(InfinitePuzzleWinDialogOnHideAction onHideAction) {
  if (!infinitePuzzleWinDialog) return;
  // Copied out before hiding so that the callback does not depend on what the dialog holds by
  // then.
  const CategoryDef* def = infinitePuzzleWinDialog->categoryDef;
  const GameDifficulty difficulty = infinitePuzzleWinDialog->difficulty;
  HideDialog(*infinitePuzzleWinDialog, [this, onHideAction, def, difficulty] {
    // A missing category or game screen takes the same path as the lobby button, which lets the
    // code below use both pointers without further checks.
    if (onHideAction == InfinitePuzzleWinDialogOnHideAction::RETURN_TO_LOBBY || !def || !gameScreenManager) {
      if (mainManager) mainManager->ToLobbyScreen();
      return;
    }
    // The free hints question is asked while the game screen still holds the solved puzzle, before
    // Clear; a yes only queues that dialog.
    if (gameScreenManager->CheckIfCanShowFreeHintsDialog())
      AddToPendingDialogList(DialogType::FREE_HINTS, {}, false, false);
    // The next puzzle of the same category and difficulty, on the same screen.
    gameScreenManager->Clear();
    // The old puzzle must be cleared before the new one is set, and the game is made active last,
    // once the new puzzle is in place.
    gameScreenManager->SetInfiniteGame(difficulty, *def, false);
    gameScreenManager->SetGameAsActive();
  });
}

}  // namespace Tessarine::DialogsScreen
