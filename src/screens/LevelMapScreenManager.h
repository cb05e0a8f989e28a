#pragma once
// The level map: the 30 levels of one lap of a category's progression, or of the Infinity run,
// as buttons along a winding path on a tall scrolling page, with the lap's progress bar above.
// During the first-run tutorial it plays a scripted scroll and starts level 1 by itself.
#include <array>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Platform {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class UILine;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class LevelButton;

class LevelMapScreenManager : public Platform::Component {
 public:
  static constexpr const char* LEVEL_BUTTON_TEMPLATE = "Templates/LevelButton.json";
  static constexpr int LEVEL_COUNT = 30;
  // The page the button table is drawn on: its width, and the room above level 1 and below
  // level 30, in the table's units.
  static constexpr float REFERENCE_WIDTH = 1600;
  static constexpr float TOP_MARGIN = 100;
  static constexpr float BOTTOM_MARGIN = 380;
  // The buttons' points on the page, level 1 first, y measured downwards from the top.
  static constexpr std::array<Platform::Vec2, LEVEL_COUNT> LEVEL_POSITIONS = {{
      {276, 310},   {790, 198},   {1320, 364},  {1026, 780},  {614, 642},   {258, 982},   {714, 1124},  {1334, 1072},
      {1366, 1522}, {918, 1470},  {606, 1754},  {244, 1526},  {280, 2080},  {734, 2232},  {1082, 1926}, {1338, 2350},
      {922, 2648},  {362, 2648},  {246, 3096},  {670, 3026},  {1292, 3008}, {968, 3356},  {1322, 3562}, {1032, 3846},
      {640, 3704},  {256, 3514},  {302, 3992},  {734, 4224},  {1210, 4316}, {766, 4712},
  }};
  // The tutorial's scripted scroll: down to the end, a pause, back up, then the specials play.
  static constexpr float TUTORIAL_SCROLL_DOWN_SECONDS = 2;
  static constexpr float TUTORIAL_SCROLL_PAUSE_SECONDS = 0.8f;
  static constexpr float TUTORIAL_SCROLL_UP_SECONDS = 1;
  static constexpr float TUTORIAL_SPECIALS_SECONDS = 1.6f;
  static constexpr float TUTORIAL_SPECIAL_STEP_SECONDS = 0.053333335f;
  static constexpr float BAR_FILL_SECONDS = 0.5f;

  // Keeps the root manager, fits the safe area, finds the screen's parts and hides it; called
  // once at start.
  void Init(Core::MainManager* mainManager);
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // Builds the map once the header is measured: the info panel under the header, the 30
  // buttons at their points, the path through them and the page's height.
  void InitElements();
  // Fills the map for a category's progression, or for the Infinity run.
  void Set(const Content::CategoryDef* categoryDef, bool isInfinityGame, bool isFromBingoScreen);
  // Starts the entry animations once the slide has ended.
  void OnTransitionInAnimDone();
  // The tutorial's scripted scroll, with the rewards' specials, ending in level 1.
  void PlayTutorialScroll();
  // Resets the screen once it is left.
  void Clear();
  // True while the tutorial's scroll runs (the scroll view is disabled only then).
  bool CheckIfScrollAnimActive() const;
  // Starts the current level.
  void OnPlayButtonClicked();

  // The point of a level's button in the content for a content width (level 1 is index 0).
  static Platform::Vec2 LevelPoint(int index, float contentWidth);

  Core::MainManager* mainManager = nullptr;
  std::vector<LevelButton*> levelButtonList;
  const Content::CategoryDef* categoryDef = nullptr;
  int currentLevelNum = 1;
  bool isInfinityGame = false;
  bool isFromBingoScreen = false;
  // Whether the rewards are the second lap's.
  bool isResetMode = false;
  int clearCount = 0;
  int inAnimDoneCount = 0;

  Platform::GameObject* info = nullptr;
  Platform::Image* iconImage = nullptr;
  Platform::Text* titleText = nullptr;
  Platform::Image* progressBarMask = nullptr;
  Platform::Text* percText = nullptr;
  Platform::GameObject* map = nullptr;
  Platform::ScrollRect* scrollRect = nullptr;
  Platform::RectTransform* contentRT = nullptr;
  Platform::GameObject* buttons = nullptr;
  Platform::UILine* lines = nullptr;

 private:
  // The 30 reward numbers of the map being drawn.
  std::array<int, LEVEL_COUNT> RewardArray(bool isOldMode, const std::string& remoteKey);

  bool isClearing = false;
};

}  // namespace Tessarine::Screens
