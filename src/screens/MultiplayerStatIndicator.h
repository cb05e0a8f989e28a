#pragma once
// One ring of the statistics screen's multiplayer record (wins, losses or win ratio): two
// half-rings that fill as a counter runs up to the value.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Text;
}

namespace Tessarine::Screens {

class StatsScreenManager;

class MultiplayerStatIndicator : public Platform::Component {
 public:
  // The ring's colour, the value's suffix and the label's language key of a type.
  struct Style {
    const char* color;
    const char* suffix;
    const char* labelKey;
  };
  static Style StyleOf(Core::Constants::MultiplayerStatsIndicatorType type);
  // The win ratio in whole percent, rounded down; 0 without games.
  static int WinRatio(int wins, int losses);

  // Finds its parts and takes its type's colours.
  void Init(StatsScreenManager* statsScreenManager, Core::Constants::MultiplayerStatsIndicatorType type);
  // An empty ring, "0" with the suffix, and the label in the player's language.
  void Set();
  // Fills the ring and counts up to the value in 2 s; nothing for a value of 0 or less.
  void PlayAnim(int endValue);

  StatsScreenManager* statsScreenManager = nullptr;
  Core::Constants::MultiplayerStatsIndicatorType type = Core::Constants::MultiplayerStatsIndicatorType::WINS;
  Platform::GameObject* ringRight = nullptr;
  Platform::GameObject* ringLeft = nullptr;
  Platform::Text* valueText = nullptr;
  Platform::Text* labelText = nullptr;
  std::string valueSuffix;
};

}  // namespace Tessarine::Screens
