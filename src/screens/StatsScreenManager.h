#pragma once
// The statistics screen: the player's multiplayer record as three rings with a share button,
// and a grid of every released category, each opening its statistics.
#include <map>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}
namespace Tessarine::Content {
struct CategoryDef;
}
namespace Tessarine::Platform {
class RectTransform;
class GridLayoutGroup;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class MultiplayerStatIndicator;
namespace StatsScreen {
class CategoryButton;
}

class StatsScreenManager : public Platform::Component {
 public:
  static constexpr float MAX_CELL_SIZE = 328;
  static constexpr int COLUMN_COUNT = 4;
  static constexpr const char* CELL_TEMPLATE = "Templates/StatsCategoryButton.json";

  // The grid's cell size for a grid width, margins and spacing in canvas units: four columns,
  // at most 328 each.
  static float CellSize(float gridWidth, float leftMargin, float rightMargin, float spacing);
  // A margin scaled with the cells, halves rounded to even.
  static float ScaledMargin(float margin, float childrenScale);

  // Keeps the root manager, finds the indicators and the cell backgrounds and hides the
  // screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // After start-up: texts, layout and the share button.
  void InitElements();
  // Shows or hides the screen.
  void SetVisible(bool isVisible);
  // The screen is swapped in: empty rings.
  void Set();
  // The screen has slid into place: the grid (built at the first visit) and the rings.
  void OnTransitionInAnimDone();
  // Brings the screen's animations to their end and hides the grid, scrolled to the top.
  void PrepareForTransitionInAnim();
  void Clear();
  // Texts again in the new language; the cells are built anew at the next visit.
  void OnUpdateLanguage();
  // A cell: the category's statistics.
  void OnCategoryButtonClicked(const Content::CategoryDef& categoryDef);
  // Shares the player's invitation with the store address.
  void OnShareButtonClicked();

  Core::MainManager* mainManager = nullptr;
  MultiplayerStatIndicator* winsIndicator = nullptr;
  MultiplayerStatIndicator* lossesIndicator = nullptr;
  MultiplayerStatIndicator* winRatioIndicator = nullptr;
  std::vector<StatsScreen::CategoryButton*> categoryButtonList;
  bool isCategoryButtonListBuilt = false;
  // The cells' backgrounds by colour key (red, purple, orange, blue, green, fbblue), from the scene.
  std::map<std::string, Platform::SpritePtr> categoryButtonBGSpriteDict;
  float cellButtonChildrenScale = 1;
  float categoriesPanelHeight = 0;
  Platform::GridLayoutGroup* grid = nullptr;
  Platform::RectTransform* gridContent = nullptr;

 private:
  void SetTexts();
  void BuildCategoryButtons();
  void PlayCategoryEnterAnims();
  void DestroyCategoryButtons();
  void StopAnims();
};

}  // namespace Tessarine::Screens
