#pragma once
// A signed-in player ("u1", invite id OWNID0001) whose game talks to the loopback services, with
// short ways to the friends page, its rows, the add-friend dialog and the pictures of both.
#include <gtest/gtest.h>

#include <filesystem>
#include <source_location>
#include <string>
#include <vector>

#include "content/AssetsManager.h"
#include "dialogs/AddFriendDialog.h"
#include "dialogs/AddFriendDialogOpponentDetails.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/FriendsPanelOpponentTab.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/GameObject.h"
#include "platform/system/ScreenKeyboard.h"
#include "platform/system/Input.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "support/CloudGame.h"
#include "support/TestFiles.h"

namespace Tessarine::Tests {

inline constexpr const char* OWN_INVITE_ID = "OWNID0001";
inline constexpr const char* FRIENDS_PANEL = "CanvasUI/MultiplayerScreen/SafeArea/FriendsPanel";
inline constexpr const char* ADD_FRIEND_DIALOG = "CanvasUI/DialogsScreen/SafeArea/AddFriendDialog";

using Opponents = std::vector<Platform::Json>;

// A recent opponent as the save keeps them.
inline Platform::Json Opponent(const std::string& id, const std::string& name, bool isPic) {
  return Platform::Json{{"id", id}, {"name", name}, {"isPic", isPic}};
}

// Types text one code point a frame, as keys are pressed.
inline void TypeKeys(Testing::Harness& harness, const std::string& utf8) {
  for (char32_t c : Platform::Utf8::ToCodePoints(utf8)) {
    harness.input().TypeText(Platform::Utf8::FromCodePoints(std::u32string(1, c)));
    harness.Step(2);
  }
}

// The friend card the add-friend dialog shows now, or null.
inline DialogsScreen::AddFriendDialogOpponentDetails* ShownFriendCard(const DialogsScreen::AddFriendDialog& dialog) {
  for (auto* o : dialog.Element("OpponentElements")->children())
    if (auto* card = o->GetComponent<DialogsScreen::AddFriendDialogOpponentDetails>(); card && !o->IsDestroyPending())
      return card;
  return nullptr;
}

// A picture the stand-in can serve: a real PNG of the game's art.
inline std::string PictureBytes() { return ReadFile(std::filesystem::path(TESSARINE_SOURCE_ASSETS) / "Art/CategoryIcons/90s.png"); }

class FriendsGame {
 public:
  explicit FriendsGame(Opponents recentOpponents = {}, const std::string& lang = "en") {
    server().SetPlayerRecord("u1", {{"id", "u1"}, {"UID", OWN_INVITE_ID}, {"fullName", "Ada"}, {"authP", "g"}});
    Platform::Json state = SignedInState(1767000000);
    state["recentOpponentsArray"] = recentOpponents;
    state["langCode"] = lang;
    EXPECT_TRUE(cloud.StartToLobby(state));
    EXPECT_TRUE(Until([&] { return mp().userInviteID == OWN_INVITE_ID; }));
    // Facebook pictures come from the stand-in too.
    game().engine().settings().Set("facebook.graphBaseUrl", cloud.standIn().server().origin() + "/graph");
    EndTutorial(game().main());
  }

  CloudGame cloud;
  GameHarness& game() { return cloud.game(); }
  Testing::Harness& harness() { return game().harness(); }
  DevServer::StandInServices& server() { return cloud.server(); }
  Multiplayer::MultiplayerScreenManager& mp() { return *game().main().multiplayerScreenManager; }
  Multiplayer::FriendsPanel& panel() { return *mp().friendsPanel; }
  Content::AssetsManager& assets() { return *game().main().assetsManager; }
  DialogsScreen::DialogsScreenManager& dialogs() { return *game().main().dialogsScreenManager; }
  DialogsScreen::AddFriendDialog& addFriend() { return *dialogs().addFriendDialog; }
  Platform::ScreenKeyboard& keyboard() { return harness().keyboard(); }

  testing::AssertionResult Until(const std::function<bool()>& condition,
                                 Where where = Where::current()) {
    return StepUntilReal([&] { harness().Step(); }, condition, where);
  }
  // Half a second of frames and every request answered, with nothing else expected.
  void Settle(Where where = Where::current()) { EXPECT_TRUE(cloud.Settle(0.5, where)); }
  // The lobby's play-with-friends entry, as the multiplayer dialog leads there.
  void OpenFriendsPanel() {
    game().main().ToMultiplayerPlayFriendsScreen();
    EXPECT_TRUE(Until([&] { return panel().GetVisible(); }));
    harness().StepSeconds(0.6);
  }
  std::vector<DevServer::RecordedRequest> RequestsTo(const std::string& path) { return cloud.RequestsTo(path); }
  // The ids asked for by each "/getUserOppsDetails".
  std::vector<std::string> OppsDetailsAsked() {
    std::vector<std::string> out;
    for (const auto& r : RequestsTo("/getUserOppsDetails"))
      out.push_back(Platform::Json::parse(r.body).value("oppIDs", std::string("?")));
    return out;
  }
  // The GETs of pictures, in order.
  std::vector<std::string> PicturesAsked() {
    std::vector<std::string> out;
    for (const auto& r : server().requests())
      if (r.method == "GET") out.push_back(r.target.substr(0, r.target.find('?')));
    return out;
  }
  // A small texture of one colour, as a cached picture.
  Platform::TexturePtr Texture(uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return harness().engine().textures().FromRgba(rgba.data(), 4, 4);
  }

  Multiplayer::FriendsPanelOpponentTab* Row(const std::string& id) {
    auto it = panel().opponentTabDict.find(id);
    return it == panel().opponentTabDict.end() ? nullptr : it->second;
  }
  static std::string TextOf(const Platform::GameObject* root, const std::string& path) {
    auto* o = root ? root->FindChild(path) : nullptr;
    auto* t = o ? o->GetComponent<Platform::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  std::string RowText(const std::string& id, const std::string& path) {
    auto* row = Row(id);
    return TextOf(row ? &row->gameObject() : nullptr, path);
  }
  // The XP badge of a row, or null while it is hidden.
  Platform::GameObject* Badge(const std::string& id) {
    auto* row = Row(id);
    auto* badge = row && row->badges ? row->badges->xpBadge : nullptr;
    return badge && badge->activeSelf() ? badge : nullptr;
  }

  void Picture(const std::string& name) {
    harness().StepSeconds(0.1);
    EXPECT_TRUE(harness().Screenshot(PictureFile(name + ".png")));
  }
};

}  // namespace Tessarine::Tests
