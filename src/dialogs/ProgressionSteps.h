#pragma once
// The steps the progression result dialogs share: the won level within its run with its reward
// table, the stage title, what a hide captures for its follow-up, and the follow-ups that
// start the next stage or leave.
#include <array>
#include <functional>
#include <string>

#include "core/Constants.h"

namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Platform {
class Text;
}

namespace Tessarine::DialogsScreen {

class Dialog;
class DialogsScreenManager;
class ProgRewardProgressBar;

// The level just won: 1 to 30 within its run, the run, and the run's 30 level rewards.
struct WonLevel {
  int levelNum = 1;
  bool isResetMode = false;
  std::array<int, 30> levelRewards{};
  // The stored level was outside 1 to 30 (reported, levelNum clamped): it earns no reward.
  bool isOutOfRange = false;
};

// The won level of a category from its stored next level (the old built-in table, or the
// remote one of its reward map and run); of the Infinity run when isInfinityGame. A level
// outside 1 to 30 (a damaged save) is reported and clamped.
WonLevel GetWonLevel(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, bool isInfinityGame);

// "Stage {n}" and "Complete" on two lines, in the player's language.
std::string StageTitle(const Dialog& dialog, int levelNum);

// The won stage on a level-win dialog: its title and the reward bar from the stored progress.
WonLevel SetWonStage(Dialog& dialog, const Content::CategoryDef& categoryDef, Platform::Text* titleText,
                     ProgRewardProgressBar* rewardBar);

// What a hide keeps for its follow-up: the category and the double-rewards flag of the game
// screen, or of the chest room's progression visit when the chest room is the screen.
struct ProgressionCapture {
  const Content::CategoryDef* categoryDef = nullptr;
  bool isDoubleRewards = false;
  bool isFromChestRoom = false;
  // The player's language, and the category's stored level in it (0 without a category).
  std::string langCode = "en";
  int storedLevelNum = 0;
};
// The dialogs that only the game screen opens pass isChestRoomConsidered false.
ProgressionCapture CaptureProgression(const DialogsScreenManager& manager, bool isChestRoomConsidered = true);

// The next stage: in place on the game screen, or by the slide from the chest room. A capture
// without a category reports and goes to the lobby.
void StartNextStage(DialogsScreenManager& manager, const ProgressionCapture& capture, int extraSeconds);
// The same stage again, in place on the game screen.
void RestartStageInPlace(DialogsScreenManager& manager, const ProgressionCapture& capture);
// Leaves to the level map (from the chest room, or a stage without double rewards), else to
// the lobby.
void ExitToLobbyOrLevelMap(DialogsScreenManager& manager, const ProgressionCapture& capture);

// ---- after a level-end reward

// Adds count to the balance of a currency, held at the largest int (NONE adds nothing), then
// saves locally and starts the cloud save.
void GrantCurrency(DialogsScreenManager& manager, Core::Constants::CurrencyType currency, int count);
// The Infinity run's next level: the level map of a random word category (the lobby, reported,
// when the language has none).
void ToNextInfinityLevel(DialogsScreenManager& manager);
// Queues the category-complete dialog first: the category's title, or "INFINITY" for the run.
void QueueCategoryComplete(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, bool isInfinityGame);
// What follows the earlier mode's chest and the key: the Infinity run goes on (or completes
// after level 30); a progression run queues first the category-complete dialog after level 30,
// else the level-win dialog, with extra time above level 4.
void LeadOnAfterLevelReward(DialogsScreenManager& manager, const Content::CategoryDef* categoryDef, int levelNum,
                            bool isInfinityGame);
// Slides the dialog out; after the fade, first (when given), then LeadOnAfterLevelReward.
void HideAndLeadOnAfterLevelReward(DialogsScreenManager& manager, Dialog& dialog, const Content::CategoryDef* categoryDef,
                                   int levelNum, bool isInfinityGame, std::function<void()> first = {});

}  // namespace Tessarine::DialogsScreen
