#pragma once
// The robot opponent that takes a human's place when none turns up: it presents itself like a
// guest and finds the board's words one by one after random delays, by its mode and by how many
// words both sides have found.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager;

enum class MultiplayerRobotMode { EASY = 0, MEDIUM = 1, HARD = 2 };

class RobotPlayer : public Platform::Component {
 public:
  // Keeps the screen and its managers, starts at MEDIUM and draws its identity.
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  // The mode of the next game.
  void SetMode(MultiplayerRobotMode mode);
  // Schedules the robot's next word.
  void FindWordAfterDelay();
  // The timed step: waits, then finds a word on the screen.
  void WaitAndFindWord(int delaySeconds);
  // The game is over: the robot's word steps stop.
  void OnAllWordsFound();
  void OnDestroy() override;

  // The delay before the next word, in whole seconds: the mode's range widened by n (the words
  // both sides found so far), drawn at draw (0 to 1) and rounded to the nearest, halves to even.
  static int WordDelaySeconds(MultiplayerRobotMode mode, int n, double draw);

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  MultiplayerRobotMode mode = MultiplayerRobotMode::MEDIUM;
  std::string playerID = "x";
  std::string playerName;
  std::string playerPic = "guest";
  std::string playerPlatform;
  int playerXP = 0;
  // The delay of each scheduled word, in order (what a test reads of the robot's pace).
  std::vector<int> scheduledDelays;
};

}  // namespace Tessarine::Multiplayer
