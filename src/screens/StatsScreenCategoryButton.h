#pragma once
// One cell of the statistics screen's category grid: background, icon and title; a tap opens
// the category's statistics.
#include <string>

#include "platform/scene/Component.h"

namespace Tessarine::Content {
struct CategoryDef;
}

namespace Tessarine::Screens {

class StatsScreenManager;

namespace StatsScreen {

class CategoryButton : public Platform::Component {
 public:
  // Shows the category on the background of that colour key, its parts at the grid's scale.
  void Init(StatsScreenManager* statsScreenManager, const Content::CategoryDef* categoryDef, const std::string& bgKey,
            float childrenScale);
  // Grows in from nothing, in 0.3 to 0.5 s.
  void PlayOnEnterAnim(float delay);

  StatsScreenManager* statsScreenManager = nullptr;
  const Content::CategoryDef* categoryDef = nullptr;
  std::string bgKey;
};

}  // namespace StatsScreen
}  // namespace Tessarine::Screens
