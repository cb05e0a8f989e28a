#pragma once
// One counter of the header (daily challenges, highlighters, keys, presents): its count label
// and the marker that rewards fly to; a tap goes to the header.
#include <string_view>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Text;
}

namespace Tessarine::Screens {

class NavScreenManager;

class HeaderInfoButton : public Platform::Component {
 public:
  // The counter a child of the counter row stands for, by its object's name.
  static Core::Constants::HeaderInfoButtonType TypeOfName(std::string_view name);

  // Finds its label and marker, fills the label and sends its taps to the header.
  void Init(NavScreenManager* navScreenManager, Core::Constants::HeaderInfoButtonType type);
  // Shows the current count.
  void UpdateText();

  NavScreenManager* navScreenManager = nullptr;
  Core::Constants::HeaderInfoButtonType type = Core::Constants::HeaderInfoButtonType::NONE;
  Platform::Text* text = nullptr;
  Platform::GameObject* posTransform = nullptr;

 private:
  bool isWired = false;
};

}  // namespace Tessarine::Screens
