/*
 * Paces a computer opponent. Init takes the managers from the screen and draws a platform and XP;
 * FindWordAfterDelay then turns the mode and the words found so far into one wait, after which the
 * screen is told of a word. One call schedules one word, so the next word needs another call. The
 * end of the game and the component's destruction both stop the waits still running.
 */
#include "multiplayer/RobotPlayer.h"

#include <cmath>

#include "content/AssetsManager.h"
#include "core/MainManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/system/Random.h"
#include "retention/RetentionManager.h"

namespace Tessarine::Multiplayer {

namespace {

Platform::Random& RandomOf(Platform::Component& component) {
  // Shared by the robots whose scene offers no Random service.
  static Platform::SeededRandom fallback;
  auto* random = component.scene().Service<Platform::Random>();
  return random ? *random : fallback;
}

}  // namespace

void RobotPlayer::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  Core::MainManager* main = screen ? screen->mainManager : nullptr;
  assetsManager = main ? main->assetsManager : nullptr;
  retentionManager = main ? main->retentionManager : nullptr;
  mode = MultiplayerRobotMode::MEDIUM;
  if (assetsManager && retentionManager) playerName = assetsManager->GetLangString("misc-guest", retentionManager->GetLangCode());
  Platform::Random& random = RandomOf(*this);
  playerPlatform = random.Range(0, 2) == 0 ? "ANDROID" : "IOS";
  playerXP = random.Range(1, 101);
}

void RobotPlayer::SetMode(MultiplayerRobotMode mode_) { mode = mode_; }

// In MEDIUM, n of 2 keeps 7 to 10, n of 1 or 3 gives 7 to 15, and other counts give 20 to 30. A
// draw of 0.5 at n of 2 makes 8.5, which becomes 8.
int RobotPlayer::WordDelaySeconds(MultiplayerRobotMode mode, int n, double draw) {
  double low = 7, high = 10;
  if (mode == MultiplayerRobotMode::EASY) low = 12, high = 15;
  if (mode == MultiplayerRobotMode::HARD) low = 2, high = 5;
  if (n == 1 || n == 3) {
    high += 5;
  } else if (n != 2) {
    low += 13;
    high += 20;
  }
  // nearbyint under the default rounding mode sends halves to the even neighbour.
  return static_cast<int>(std::nearbyint(low + (high - low) * draw));
}

void RobotPlayer::FindWordAfterDelay() {
  if (!multiplayerScreenManager) return;
  const int n = multiplayerScreenManager->countOfUserFoundWords + multiplayerScreenManager->countOfOpponentFoundWords;
  WaitAndFindWord(WordDelaySeconds(mode, n, RandomOf(*this).Value()));
}

void RobotPlayer::WaitAndFindWord(int delaySeconds) {
  scheduledDelays.push_back(delaySeconds);
  StartRoutine([this, delaySeconds]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(static_cast<float>(delaySeconds));
    // Tested again, since the field may have been cleared during the wait.
    if (multiplayerScreenManager) multiplayerScreenManager->OnOpponentFoundWord(-1);
  });
}

void RobotPlayer::OnAllWordsFound() { StopAllRoutines(); }

void RobotPlayer::OnDestroy() { StopAllRoutines(); }

}  // namespace Tessarine::Multiplayer
