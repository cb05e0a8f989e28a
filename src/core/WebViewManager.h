#pragma once
// The web view of the licence and privacy pages.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Core {

class WebViewManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Core
