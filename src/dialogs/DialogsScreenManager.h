#pragma once
// One dialog at a time and the queue of pending dialogs.
#include "platform/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::DialogsScreen {

class DialogsScreenManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::DialogsScreen
