/*
 * Confirms leaving a puzzle and sends the player where the request or the game mode leads.
 * HideExitPuzzleDialog notes the state of the game first, and its callback then runs the side-menu
 * action or, if there is none, ExitByMode. ExitByMode logs an event for two of the modes and
 * chooses between the lobby and the level map. A side-menu exit therefore does not log these
 * events.
 */
#include "dialogs/ExitPuzzleDialog.h"

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ExitGameSteps.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

using Content::CategoryDef;
using Core::Constants::CustomExitGameAction;
using Core::Constants::ExitPuzzleDialogOnHideAction;
using Core::Constants::GameMode;

const DialogDescriptor& ExitPuzzleDialog::Descriptor() {
  constexpr auto hide = &DialogsScreenManager::HideExitPuzzleDialog;
  static const DialogDescriptor d{
      .className = "ExitPuzzleDialog",
      .layout = "Templates/Dialogs/ExitPuzzleDialog.json",
      .texts = {{"TitleText", "dialog-exitpuzzle-title"},
                {"SubText", "dialog-exitpuzzle-subtext"},
                {"KeepPlayingButton", "misc-keep-playing"},
                {"ExitPuzzleButton", "misc-exit-puzzle"}},
      .buttons = {HideButton("ExitButton", hide, ExitPuzzleDialogOnHideAction::NONE),
                  HideButton("KeepPlayingButton", hide, ExitPuzzleDialogOnHideAction::NONE),
                  HideButton("ExitPuzzleButton", hide, ExitPuzzleDialogOnHideAction::EXIT)},
  };
  return d;
}

void ExitPuzzleDialog::Create() {
  Dialog::Create();
  // May stay null when the layout lacks the icon; Set then leaves the picture out.
  if (auto* o = Element("IconBG/Icon")) iconImage = o->GetComponent<Platform::Image>();
}

void ExitPuzzleDialog::Set(const Content::CategoryDef& categoryDef, CustomExitGameAction action) {
  auto* assets = manager().assetsManager;
  // Without an assets manager the sprite is cleared, so the icon of an earlier puzzle does not
  // remain.
  if (iconImage) iconImage->sprite = assets ? assets->GetCategoryIconSprite(categoryDef.key) : nullptr;
  customExitGameAction = action;
}

// ---- its show and hide

void DialogsScreenManager::ShowExitPuzzleDialog(const CategoryDef& categoryDef, CustomExitGameAction action) {
  // The callback holds a pointer and not a copy, so the category must stay alive until ShowDialog
  // has run it.
  const CategoryDef* def = &categoryDef;
  ShowDialog(*exitPuzzleDialog, [this, def, action] { exitPuzzleDialog->Set(*def, action); });
}

namespace {

// The header's exit, by the mode of the game left.
void ExitByMode(DialogsScreenManager& m, GameMode mode, const CategoryDef* def, Core::Constants::GameDifficulty difficulty,
                bool isDoubleRewards) {
  auto* main = m.mainManager;
  auto* firebase = m.firebaseManager;
  auto* retention = m.retentionManager;
  // Without a category the events carry an empty name instead of being dropped.
  const std::string key = def ? def->key : "";
  switch (mode) {
    case GameMode::INFINITE:
      if (firebase)
        firebase->AnalyticsLogCustomEvent(
            "exit_infinite_puzzle",
            {{"puzzle_category", key}, {"puzzle_infinity_difficulty", Core::Helper::GetDifficultyString(difficulty)}});
      if (main) main->ToLobbyScreen();
      return;
    case GameMode::PROGRESSION: {
      // Progress is looked up by category and language together, so both queries below need the
      // same code.
      const std::string lang = retention ? retention->GetLangCode() : "en";
      // A reset category is logged as "HARD", any other as "NORMAL". Without retention data or a
      // category the event reports puzzle_number 0 and "NORMAL".
      const bool isReset = retention && def && retention->GetProgressionIsReset(key, lang);
      const int64_t levelNum = retention && def ? retention->GetProgressionLevelNum(key, lang) : 0;
      if (firebase)
        firebase->AnalyticsLogCustomEvent("exit_progression_puzzle",
                                          {{"puzzle_number", levelNum},
                                           {"puzzle_category", key},
                                           {"puzzle_difficulty", std::string(isReset ? "HARD" : "NORMAL")}});
      if (!main) return;
      // The level map needs a category to show, so without one the exit goes to the lobby, as it
      // does for a game with double rewards.
      if (isDoubleRewards || !def) main->ToLobbyScreen();
      else main->ToLevelMapScreen(def, false, false);
      return;
    }
    // These modes go to the lobby without an event.
    case GameMode::DAILY_PUZZLE:
    case GameMode::FREE_HIGHLIGHTERS:
    case GameMode::TEMP_PROGRESSION_UNLOCK:  // a trial is started from the lobby, and its run goes back there
      if (main) main->ToLobbyScreen();
      return;
    default:
      return;  // the dialog is not opened in the other modes
  }
}

}  // namespace

void DialogsScreenManager::HideExitPuzzleDialog(ExitPuzzleDialogOnHideAction onHideAction) {
  if (!exitPuzzleDialog) return;
  // Mode, category, difficulty and reward flag are read before the hide, so the callback describes
  // the game being left even if the manager changes meanwhile. Without a gameScreenManager the
  // defaults apply: INFINITE, no category and EASY, which logs an infinite exit with an empty
  // category and goes to the lobby.
  const GameMode mode = gameScreenManager ? gameScreenManager->mode : GameMode::INFINITE;
  const CategoryDef* def = gameScreenManager ? gameScreenManager->categoryDef : nullptr;
  const auto difficulty = gameScreenManager ? gameScreenManager->difficulty : Core::Constants::GameDifficulty::EASY;
  const bool isDoubleRewards = gameScreenManager && gameScreenManager->isProgressionDoubleRewards;
  const CustomExitGameAction action = exitPuzzleDialog->customExitGameAction;
  HideDialog(*exitPuzzleDialog, [this, onHideAction, mode, def, difficulty, isDoubleRewards, action] {
    // Keeping on playing ends here: no event, no change of screen.
    if (onHideAction == ExitPuzzleDialogOnHideAction::NONE) return;
    // ExitByMode runs only when no side-menu action was carried out, so a single exit never
    // changes the screen by both routes.
    if (!RunCustomExitGameAction(*this, action)) ExitByMode(*this, mode, def, difficulty, isDoubleRewards);
  });
}

}  // namespace Tessarine::DialogsScreen
