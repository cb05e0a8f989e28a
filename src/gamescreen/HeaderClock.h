#pragma once
// The puzzle clock in the header: counts an INFINITE puzzle up and the timed modes down, draws
// the time left as two bars and a pie, warns in the last 15 seconds, flashes the time a
// continue adds and tells the game screen when the time is up.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace Tessarine::Platform

namespace Tessarine::GameScreen {

class HeaderClock : public Platform::Component {
 public:
  // The widths of the bars' backgrounds and outlines at the header's reference width.
  static constexpr float BAR_BACKGROUND_WIDTH = 630;
  static constexpr float BAR_OUTLINE_WIDTH = 620;
  // The time shown in the last seconds turns red and the warning loop plays.
  static constexpr int COUNTDOWN_WARNING_SECONDS = 15;

  // Keeps the root manager, finds its parts and hides the clock; called once at start.
  void Init(Core::MainManager* mainManager);
  // After start-up: sizes the bars to the safe area and forces the warning off.
  void InitElements();
  // Prepares the clock for a new puzzle: seconds -2 is the tutorial (frozen), -1 an INFINITE
  // puzzle with the time hidden; extraSeconds flash at the first running frame.
  void Set(int seconds, int extraSeconds);
  // Advances the clock by one running frame; reports the time-up to the game screen once.
  void UpdateTime();
  // Adds time to a countdown; the bars refill to the new time when it outgrows them.
  void ExtendTime(int secondsToAdd);
  // Switches the last-seconds warning; isChangeTextColor false keeps the colours (a pause).
  void SetIsCountdownActive(bool isActive, bool isChangeTextColor);
  // Shows the time and its icon, or the infinity icon instead.
  void SetIsTimeVisible(bool isVisible);
  // The game was left: nothing runs, nothing shows but an empty time.
  void Clear();
  // Whether the current puzzle's mode is timed (INFINITE, PROGRESSION, INFINITY and trials),
  // outside the tutorial.
  bool CheckIfGameModeNeedsClock() const;
  // The whole seconds the clock has been advanced in this puzzle.
  int GetElapsedSeconds() const;
  // The world position of the clock's centre.
  Platform::Vec2 GetPos() const;
  // The world y of the clock's bottom edge.
  float GetBottomYPos() const;
  // Shows or hides the clock.
  void SetVisible(bool isVisible);
  // "m:ss" from a minute on (hours are not shown), "ss" below.
  static std::string SecondsToTimeString(int seconds);
  // The time-span form every shown duration uses: "m:ss" whatever the length, hours not shown.
  static std::string SecondsToTimeSpanString(int seconds);

  Core::MainManager* mainManager = nullptr;
  int extraSeconds = 0;
  float initialSeconds = 0;
  float currentSeconds = 0;
  int displayedSeconds = 0;
  float elapsedSeconds = 0;
  bool isCountdownActive = false;
  bool isTutorial = false;
  float progBarLeftMaxWidth = 0;
  float progBarRightMaxWidth = 0;

  // Its parts, found by name under the clock.
  Platform::Image* centreBackground = nullptr;
  Platform::Image* iconFrame = nullptr;
  Platform::GameObject* iconFillRight = nullptr;
  Platform::GameObject* iconFillLeft = nullptr;
  Platform::Text* timeText = nullptr;
  Platform::GameObject* infinityIcon = nullptr;
  Platform::Text* extraTimeText = nullptr;
  Platform::Image* extraTimeBackground = nullptr;
  Platform::GameObject* barRight = nullptr;
  Platform::GameObject* barLeft = nullptr;

 private:
  void DrawBarsAndIcon();
  void RefreshDisplay();
  bool IsCountdownMode() const;
  void ForceCountdownOff();
  void PlayExtraTimeAnim(int seconds);
  void KillAnims();
  void SetBarColor(Platform::Color color);
};

}  // namespace Tessarine::GameScreen
