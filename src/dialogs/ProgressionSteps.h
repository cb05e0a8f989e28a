#pragma once
// The steps the progression result dialogs share: the won level within its run with its reward
// table, the stage title, what a hide captures for its follow-up, and the follow-ups that
// start the next stage or leave.
#include <array>
#include <string>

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

}  // namespace Tessarine::DialogsScreen
