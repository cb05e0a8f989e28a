#pragma once
// Facebook login and app events.
//
// For now: the SDK's start; the login comes later.
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class FBMetaManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // Starts the Facebook SDK; once it reports its start, app events are activated and
  // isFBMetaInitialized becomes true.
  void InitFBMeta();

  Core::MainManager* mainManager = nullptr;
  bool isFBMetaInitialized = false;
};

}  // namespace Tessarine::Multiplayer
