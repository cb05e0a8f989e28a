#pragma once
// HTTP client of the cloud-save and player-details services.
#include <string>

#include "platform/motion/Task.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class WebReqManager : public Platform::Component {
 public:
  // Keeps the root manager; called once at start.
  void Init(Core::MainManager* mainManager);
  // A player's picture from its address, kept in the picture cache; none when it cannot be had.
  // For now no picture is downloaded.
  Platform::Task<Platform::TexturePtr> DownloadPlayerPicAsync(const std::string& id, const std::string& picURL);

  Core::MainManager* mainManager = nullptr;
};

}  // namespace Tessarine::Multiplayer
