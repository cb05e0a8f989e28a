/*
 * Turns the development options into a DevStart and then into the main manager's call that opens
 * the puzzle. TakeDevStartOptions checks only the form of the puzzle text; whether the category
 * exists is learnt in StartDevPuzzle, which can ask the main manager's content. The mode word
 * links the two: parser and starter compare the same strings, so a new mode has to be added to
 * both. With autoplay, StartDevPuzzle also leaves a component in the scene whose routine plays
 * word after word.
 */
#include "core/DevEntry.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/MainManager.h"
#include "gamescreen/Bank.h"
#include "gamescreen/BankItem.h"
#include "gamescreen/Board.h"
#include "gamescreen/BoardTile.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/system/Input.h"
#include "platform/system/Log.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Core {

using Constants::GameDifficulty;

namespace {

const std::vector<std::string>& Modes() {
  static const std::vector<std::string> modes = {"progression", "infinite", "infinity", "daily", "free-highlighters"};
  return modes;
}

// Empty pieces are kept, so the result has at least one element and p[0] can be read for any
// argument. "daily:" gives "daily" and "", two pieces, and is refused by the count check.
std::vector<std::string> SplitAtColons(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(':', start)) != std::string::npos; start = at + 1)
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

std::optional<DevStart> ParsePuzzleArgument(const std::string& argument, std::string& error) {
  const std::vector<std::string> p = SplitAtColons(argument);
  DevStart start;
  start.mode = p[0];
  const bool needsCategory = start.mode == "progression" || start.mode == "infinite" || start.mode == "infinity";
  // The count includes the mode word: "infinite:KEY:hard" has 3 pieces, "progression:KEY" 2 and
  // "daily" 1.
  const size_t expected = start.mode == "infinite" ? 3 : needsCategory ? 2 : 1;
  // The count is compared before p[1] is read; a mode that needs a category expects at least two
  // pieces, so the index is valid by then. An empty key, as in "infinity:", is refused here,
  // because StartDevPuzzle takes an empty key to mean that no category is wanted.
  if (std::find(Modes().begin(), Modes().end(), start.mode) == Modes().end() || p.size() != expected ||
      (needsCategory && p[1].empty())) {
    error = "--start-puzzle: expected progression:KEY, infinite:KEY:easy|medium|hard, infinity:KEY, daily or "
            "free-highlighters, not \"" + argument + "\"";
    return std::nullopt;
  }
  if (needsCategory) start.categoryKey = p[1];
  if (start.mode == "infinite") {
    const std::string& d = p[2];
    if (d == "easy") start.difficulty = GameDifficulty::EASY;
    else if (d == "medium") start.difficulty = GameDifficulty::MEDIUM;
    else if (d == "hard") start.difficulty = GameDifficulty::HARD;
    else {
      error = "--start-puzzle: the difficulty is easy, medium or hard, not \"" + d + "\"";
      return std::nullopt;
    }
  }
  return start;
}

}  // namespace

// The two options may come in either order, and other arguments stay in place and in order. When
// an error is returned, options read before it have already been removed from args. If
// --start-puzzle is given twice, the later puzzle wins.
std::optional<DevStart> TakeDevStartOptions(std::vector<std::string>& args, std::string& error) {
  std::optional<DevStart> start;
  bool isAutoplay = false;
  // The index moves on only past an argument that is kept. Erasing shifts the next argument into
  // position i, so stepping after an erase would skip it.
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--autoplay") {
      isAutoplay = true;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (args[i] == "--start-puzzle") {
      if (i + 1 >= args.size()) {
        error = "--start-puzzle needs a puzzle";
        return std::nullopt;
      }
      start = ParsePuzzleArgument(args[i + 1], error);
      if (!start) return std::nullopt;
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else {
      ++i;
    }
  }
  // Checked after the loop, since --autoplay may stand before --start-puzzle.
  if (isAutoplay && !start) {
    error = "--autoplay needs --start-puzzle";
    return std::nullopt;
  }
  if (start) start->isAutoplay = isAutoplay;
  return start;
}

std::string DevStartUsage() {
  return "  --start-puzzle P   go straight to a puzzle instead of the lobby: progression:KEY,\n"
         "                     infinite:KEY:easy|medium|hard, infinity:KEY, daily or free-highlighters\n"
         "  --autoplay         with --start-puzzle: drag across each word, one every 0.5 s\n";
}

bool StartDevPuzzle(MainManager& main, const DevStart& start) {
  auto* retention = main.retentionManager;
  const std::string langCode = retention ? retention->GetLangCode() : "en";
  const Content::CategoryDef* categoryDef = nullptr;
  if (!start.categoryKey.empty()) {
    // For daily and free-highlighters the key is empty and the lookup is skipped. For the other
    // modes categoryDef is not null past this block, which the navigation calls below rely on.
    categoryDef = main.assetsManager ? main.assetsManager->GetCategoryDef(start.categoryKey, langCode, true) : nullptr;
    if (!categoryDef) {
      Platform::Log::Error("--start-puzzle: no category \"" + start.categoryKey + "\" in \"" + langCode + "\"");
      return false;
    }
    // Level 0 marks a category without progress in this language. The record is written and saved
    // before navigation, so the game screen finds it there. Infinity is left out because its level
    // is kept apart from the categories and is handled below.
    if (retention && start.mode != "infinity" && retention->GetProgressionLevelNum(categoryDef->key, langCode) == 0) {
      retention->SetCategoryDefaults(categoryDef->key, langCode, false);
      retention->SaveLocalData();
      if (main.firebaseManager) main.firebaseManager->AnalyticsLogCustomEvent("category_unlocked", "category_name", categoryDef->key);
    }
  }
  if (start.mode == "progression") main.ToProgressionGameScreen(categoryDef, false, 0, false, false, false);
  if (start.mode == "infinity") {
    // A run not yet opened is opened as the Infinity dialog's unlock opens it, at level 1 (no
    // key is asked of a development start); level 0 is no level of a run.
    if (retention && retention->GetInfinityLevelNum() == 0) {
      retention->SetInfinityLevelNum(1);
      retention->SaveLocalData();
    }
    main.ToProgressionGameScreen(categoryDef, true, 0, false, false, false);
  }
  if (start.mode == "infinite") main.ToInfiniteGameScreen(categoryDef, start.difficulty, false);
  if (start.mode == "daily") main.ToDailyPuzzleGameScreen();
  if (start.mode == "free-highlighters") main.ToFreeHighlightersGameScreen();
  if (start.isAutoplay) {
    auto* player = main.scene().CreateObject("DevAutoplay")->AddComponent<DevAutoplay>();
    player->Play(&main);
  }
  return true;
}

// The pointer is stored before the routine starts, because the routine reads it first and ends at
// once when it is null.
void DevAutoplay::Play(MainManager* mainManager_) {
  mainManager = mainManager_;
  StartRoutine(DragEachWord());
}

Platform::Routine DevAutoplay::DragEachWord() {
  auto* screen = mainManager ? mainManager->gameScreenManager : nullptr;
  auto* input = scene().Service<Platform::Input>();
  if (!screen || !input) co_return;
  for (;;) {
    // The pause opens the round, so the "continue" below also comes back through it; with no word
    // left or no camera the routine tries again after half a second instead of spinning within one
    // frame.
    co_await Platform::WaitForSeconds(SECONDS_BETWEEN_WORDS);
    co_await Platform::WaitUntil([screen] { return screen->CheckIfPuzzleIsLive(); });
    const GameScreen::BankItem* next = nullptr;
    // Takes the first unfound item in bank order. Items with a negative start column are passed
    // over, as the column is used as an index into the tile map.
    for (const auto* item : screen->bank->itemList)
      if (!item->isFound && item->startCol >= 0) {
        next = item;
        break;
      }
    const auto* camera = Platform::Camera::main(scene());
    if (!next || !camera) continue;
    const auto* first = screen->board->tileMap.at(static_cast<size_t>(next->startRow)).at(static_cast<size_t>(next->startCol));
    const auto* last = screen->board->tileMap.at(static_cast<size_t>(next->endRow)).at(static_cast<size_t>(next->endCol));
    // The count goes up only when a drag is really made: drag 0 runs from start to end, drag 1
    // from end to start, and so on.
    if (dragCount++ % 2 == 1) std::swap(first, last);
    auto toScreen = [camera](Platform::Vec2 world) { return camera->WorldToScreenPoint(Platform::Vec3(world, 0)).xy(); };
    // Press, move and release each get a frame of their own, so code that reads the input once a
    // frame sees them one after another. The last wait lets the release be handled before the next
    // word is chosen.
    input->Press(0, toScreen(first->GetWorldPos()));
    co_await Platform::WaitForNextFrame();
    input->Move(0, toScreen(last->GetWorldPos()));
    co_await Platform::WaitForNextFrame();
    input->Release(0, toScreen(last->GetWorldPos()));
    co_await Platform::WaitForNextFrame();
  }
}

}  // namespace Tessarine::Core
