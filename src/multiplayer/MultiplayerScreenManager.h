#pragma once
// The multiplayer screen, its match protocol and the local player's multiplayer identity.
//
// For now: the identity of a guest and the screen's visibility; the player-details service,
// the panels and the matches come later.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/motion/Task.h"

namespace Tessarine::Core {
class MainManager;
}

namespace Tessarine::Multiplayer {

class MultiplayerScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Builds the screen's elements after start-up.
  void InitElements();
  // Re-reads the screen's texts after a language change.
  void OnUpdateLanguage();
  // Shows or hides the multiplayer screen.
  void SetVisible(bool isVisible);
  // Closes the match, with the game screen it was played on, and empties the screen.
  void Clear();
  // Prepares the screen on its play-with-friends panel.
  void SetPlayFriends();
  // Prepares the screen to join or start a quick match (an empty room id: a new match).
  void SetQuickMatch(const std::string& roomID);
  // Whether the screen shows its friends panel.
  bool CheckIfOnFriendsPanel() const { return panel == "play-friends"; }

  // (Re)builds the local player's identity; offline it ends at once with the identity not ready.
  Platform::Task<void> InitPlayerDetailsAsync();
  // Tells the player when multiplayer is not ready, and answers whether it was not.
  bool ShowAlertIfPlayerDetailsNotReady();

  // The local player found the bank word at wordIndex (its place in the record's words): the
  // player's found-word count and experience grow by one. Sending it to the other player
  // comes with the match.
  void OnUserFoundWord(int wordIndex);
  // Every word of the round is found, by either side. Until the match is built it is only counted.
  void OnAllWordsFound() { ++allWordsFoundCount; }

  Core::MainManager* mainManager = nullptr;
  bool isPlayerDetailsReady = false;
  std::string userID;
  std::string userInviteID;
  std::string userName;
  std::string userPic = "guest";
  int userXP = 0;
  int userFoundWordsCount = 0;
  std::vector<int> userFoundWordIndexes;  // the finds to relay, in order
  std::string userPlatform = "ANDROID";
  // The panel asked for last: "play-friends", or "quick-match:" and the room id.
  std::string panel;
  int clearCount = 0;
  int allWordsFoundCount = 0;
};

}  // namespace Tessarine::Multiplayer
