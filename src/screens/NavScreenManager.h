#pragma once
// The navigation overlay over every screen: the header strip at the top of the safe area with
// its logo, player card, counters, clock, exit and menu buttons, and the side menu; and the
// current screen state of the whole app, which decides what the header shows.
#include <map>
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::GameScreen {
class HeaderClock;
}
namespace Tessarine::Platform {
class RectTransform;
}

namespace Tessarine::Screens {

class HeaderInfoButton;
class HeaderPlayerCard;
class SideMenuManager;

class NavScreenManager : public Platform::Component {
 public:
  // The header's reference width in canvas units: the header is drawn at safe-area width over it.
  static constexpr float REFERENCE_WIDTH = 1600;
  // Ten quick taps on the player card, each at most this long after the one before, open the
  // keyboard for the access code of the ads' debugging tools.
  static constexpr double HIDDEN_TAP_SECONDS = 0.5;
  static constexpr int HIDDEN_TAP_COUNT = 10;

  // Keeps the managers, fits the safe area, measures the header, wires its buttons, resets the
  // hidden tool, sets the state to NONE and hides the overlay; called once at start.
  void Init(Core::MainManager* mainManager);
  // After start-up: the player card, the counters, the clock and the side menu.
  void InitElements();
  // Shows or hides the whole overlay.
  void SetVisible(bool isVisible);
  // Records the current screen and shows the header's parts for it.
  void SetScreenState(Core::Constants::ScreenState state);
  // Shows the local player on the card (after start-up, sign-in and sign-out).
  void UpdateHeaderPlayerCardPicAndXP();
  // Refreshes every counter, or one.
  void UpdateHeaderInfoButtonCountTexts();
  void UpdateHeaderInfoButtonCountText(Core::Constants::HeaderInfoButtonType type);
  // World positions of a counter's marker and of the menu button (rewards fly there).
  Platform::Vec2 GetHeaderInfoButtonPos(Core::Constants::HeaderInfoButtonType type) const;
  Platform::Vec2 GetMenuButtonPos() const;
  // The world y the screens lay themselves out below: the clock's bottom when a clock is due.
  float GetHeaderBottomYPos() const;
  // The header's local scale, and the clock's world position.
  Platform::Vec3 GetHeaderRTScale() const;
  Platform::Vec2 GetHeaderClockPos() const;
  // The safe area's width in interface units, as laid out now.
  float SafeAreaWidth() const;
  // The side menu: whether it is open, its entries rebuilt, its labels renewed.
  bool CheckIfSideMenuIsShown() const;
  void RebuildSideMenuButtons();
  void OnUpdateLanguage();

  // Taps on the header.
  void OnHeaderButtonClicked(Core::Constants::HeaderInfoButtonType type);
  void OnExitButtonClicked();
  void OnMenuButtonClicked();
  void OnHiddenButtonClicked();
  // The leave dialog of the current game (match, infinity or puzzle), carrying what to do once
  // the player confirms.
  void ShowLeaveGameDialog(Core::Constants::CustomExitGameAction action);
  // Places and shows the exit and menu buttons, and the counters.
  void SetNavButtonsVisible(bool isExit, bool isMenu);
  void SetHeaderInfoButtonsVisible(bool isDailyChallenge, bool isOthers);

  // Each frame: takes the access code once the keyboard closes.
  void Update() override;

  Core::MainManager* mainManager = nullptr;
  Core::Constants::ScreenState screenState = Core::Constants::ScreenState::NONE;
  GameScreen::HeaderClock* headerClock = nullptr;
  HeaderPlayerCard* headerPlayerCard = nullptr;
  std::map<Core::Constants::HeaderInfoButtonType, HeaderInfoButton*> headerInfoButtonDict;
  SideMenuManager* sideMenuManager = nullptr;
  Platform::GameObject* header = nullptr;
  Platform::GameObject* logo = nullptr;
  Platform::GameObject* exitButton = nullptr;
  Platform::GameObject* menuButton = nullptr;

  // Layout measures (canvas units, or world y for the positions).
  float safeAreaWidth = 0;
  float scale = 1;
  Platform::Vec3 scaleVector{1, 1, 1};
  float headerAnchoredYPos = 0;
  float headerRectHeight = 0;
  float headerScaledRectHeight = 0;
  float headerCenterYPos = 0;
  float headerBottomYPos = 0;
  float safeAreaEndYPos = 0;
  float headerBGHeightScreen = 0;
  // The header background's height in world units: from the top of the view to the header's
  // bottom edge.
  float headerBGHeightWorld = 2.0f;

  // The hidden tool, for this run only.
  int hbClickCount = 0;
  double lastClickedHBTime = 0;
  bool isKeyboardOpen = false;
  bool isHBPasswordDone = false;

 private:
  void MeasureLayout();
  // The guards shared by the exit and menu buttons: the side menu, a video or the tutorial.
  bool CheckIfNavButtonsHeld() const;
  void PlayClickAndVibrate();

  bool isWired_ = false;
};

}  // namespace Tessarine::Screens
