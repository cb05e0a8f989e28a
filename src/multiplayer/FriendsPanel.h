#pragma once
// The play-with-friends page of the multiplayer screen: the player's own invite id, the button
// that opens the add-friend dialog, and the recent opponents, each with their record, XP badge,
// picture and a play button that invites them. Cached statistics and pictures are used at once;
// what is missing is asked for in one request, and pictures are fetched one at a time.
#include <map>
#include <string>
#include <vector>

#include "platform/motion/Task.h"
#include "platform/scene/Component.h"
#include "platform/system/Json.h"

namespace Tessarine::Platform {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace Tessarine::Platform
namespace Tessarine::Content {
class AssetsManager;
}
namespace Tessarine::Retention {
class RetentionManager;
}
namespace Tessarine::Core {
class AudioManager;
class VibrationManager;
}  // namespace Tessarine::Core
namespace Tessarine::Screens {
class NavScreenManager;
}
namespace Tessarine::DialogsScreen {
class DialogsScreenManager;
}

namespace Tessarine::Multiplayer {

class FriendsPanelOpponentTab;
class MultiplayerScreenManager;
class WebReqManager;

class FriendsPanel : public Platform::Component {
 public:
  // Builds the page under the header, scaled to its width, and hides it.
  void Init(MultiplayerScreenManager* multiplayerScreenManager);
  void SetVisible(bool isVisible);
  bool GetVisible() const;
  // Fills the page (own invite id, recent opponents) and fetches what the caches lack.
  void Set();
  // Removes every row, title and note, and puts the list back at its top.
  void Clear();
  // Rewrites the fixed texts.
  void OnUpdateLanguage();
  // Opens the add-friend dialog.
  void OnAddFriendButtonClicked();
  // Invites a recent opponent.
  void OnPlayButtonClicked(const std::string& oppID, const std::string& oppName);
  // Fetches the missing statistics and picture addresses in one request.
  Platform::Task<void> DownloadAndSetOppDetails(std::string playerID, std::vector<std::string> emptyStatsOppIDList,
                                                std::vector<std::string> emptyPicOppIDList);
  // Downloads the pictures ({"id", "picURL"}) one after another.
  Platform::Task<void> DownloadAndSetOppPics(std::vector<Platform::Json> oppList);
  // A language string in the player's language.
  std::string LangString(const std::string& key) const;

  MultiplayerScreenManager* multiplayerScreenManager = nullptr;
  Content::AssetsManager* assetsManager = nullptr;
  Retention::RetentionManager* retentionManager = nullptr;
  WebReqManager* webReqManager = nullptr;
  Core::AudioManager* audioManager = nullptr;
  Core::VibrationManager* vibrationManager = nullptr;
  Screens::NavScreenManager* navScreenManager = nullptr;
  DialogsScreen::DialogsScreenManager* dialogsScreenManager = nullptr;
  // The page's width over 1600, at most 1.
  float scale = 1;
  // The row shown for each opponent id.
  std::map<std::string, FriendsPanelOpponentTab*> opponentTabDict;

 private:
  Platform::GameObject* Add(const char* templateAddress, float y);

  Platform::GameObject* invite_ = nullptr;
  Platform::GameObject* opponents_ = nullptr;
  Platform::ScrollRect* scroll_ = nullptr;
  Platform::RectTransform* content_ = nullptr;
  Platform::GameObject* elements_ = nullptr;
  // The rows, separators, title and note now in the list.
  std::vector<Platform::GameObject*> listed_;
};

}  // namespace Tessarine::Multiplayer
