// A saved state of the input's bytes, loaded as a start loads it and then driven through the
// flows that read its records: a progression puzzle won by drags with Play Games signed in (the
// achievements' counters, the challenges' counts, the level), the lobby entry that shows the
// challenges completed, the daily challenge dialog and the bingo screen. After each input no
// balance, count or level may be below zero.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/GameStart.h"
#include "core/ScreenTransitionManager.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/GameScreenManager.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "support/TestFiles.h"

using namespace Tessarine;
using Core::Constants::ScreenState;
using Fuzz::GameStart;

namespace {

constexpr const char* CATEGORY = "animals";

// One game for the run, signed in to Play Games: each input is loaded into it as a start loads
// the state file.
GameStart& TheGame() {
  static GameStart& game = Fuzz::StartedGame("stored", {{"playGames.signInSucceeds", true}});
  return game;
}

// Whatever dialog is up or queued goes, and the lobby shows again after the slides.
void BackToLobby(GameStart& game) {
  Core::MainManager& main = game.main();
  game.PutAwayDialogs();
  if (main.navScreenManager->screenState != ScreenState::LOBBY) main.ToLobbyScreen();
  game.StepUntil(
      [&] {
        return main.navScreenManager->screenState == ScreenState::LOBBY &&
               !main.screenTransitionManager->IsTransitioning();
      },
      5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GameStart& game = TheGame();
  Core::MainManager& main = game.main();
  Retention::RetentionManager& retention = *main.retentionManager;
  DialogsScreen::DialogsScreenManager& dialogs = *main.dialogsScreenManager;
  BackToLobby(game);

  // The start-up load of a state file holding the input.
  const std::filesystem::path folder = game.engine().settings().GetString("app.dataFolder");
  std::error_code ec;
  std::filesystem::remove_all(folder / "sdata", ec);
  std::filesystem::create_directories(folder / "sdata");
  Tests::WriteFile(folder / "sdata" / "state.json", std::string(reinterpret_cast<const char*>(data), size));
  const Platform::Task<void> load = retention.InitLocalAndCloudDataAsync();
  if (!game.StepUntil([&] { return load.IsDone(); }, 5)) GameStart::Fail("the load never ended");

  // A progression puzzle won: every word dragged, then the win's dialogs.
  const std::string lang = retention.GetLangCode();
  if (const Content::CategoryDef* def = main.assetsManager->GetCategoryDef(CATEGORY, lang, true)) {
    main.ToProgressionGameScreen(def, false, 0, false, false, false);
    GameScreen::GameScreenManager& screen = *main.gameScreenManager;
    if (game.StepUntil([&] { return screen.isGameActive && screen.bank && screen.board; }, 5)) {
      const auto at = [&](int row, int col) {
        return screen.board->tileMap.at(static_cast<size_t>(row)).at(static_cast<size_t>(col))->GetWorldPos();
      };
      for (GameScreen::BankItem* item : std::vector<GameScreen::BankItem*>(screen.bank->itemList)) {
        if (!screen.isGameActive) break;
        game.Drag(at(item->startRow, item->startCol), at(item->endRow, item->endCol), 3);
      }
      game.StepSeconds(0.5);
    }
  }
  // The lobby's entry (the challenges completed), then the daily challenges and the bingo card.
  BackToLobby(game);
  game.StepSeconds(0.3);
  BackToLobby(game);
  dialogs.ShowDailyChallengeDialog();
  game.StepSeconds(0.3);
  BackToLobby(game);
  main.ShowBingoScreen(false, false);
  game.StepSeconds(0.3);
  main.HideBingoScreen();
  game.StepSeconds(0.2);

  GameStart::Check(
      retention.GetHighlighterCount() >= 0 && retention.GetKeyCount() >= 0 && retention.GetPresentCount() >= 0,
      "a balance below zero");
  GameStart::Check(retention.GetXPCount() >= 0 && retention.GetSolvedSPPuzzlesCount() >= 0, "a count below zero");
  GameStart::Check(retention.GetProgressionLevelNum(CATEGORY, lang) >= 0 && retention.GetInfinityLevelNum() >= 0,
                   "a level below zero");
  return 0;
}
