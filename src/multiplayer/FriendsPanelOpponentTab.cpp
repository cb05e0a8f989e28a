/*
 * Fills a recent opponent's row and turns a tap on its play button into an invitation. Init must
 * run first: it stores the panel, id and name that the click handler later hands back to the
 * panel, and looks up the badges used by SetStats and ShowCachedPic. Child objects are found by
 * name, and one that is absent is skipped rather than treated as an error.
 */
#include "multiplayer/FriendsPanelOpponentTab.h"

#include "content/AssetsManager.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/PlayerCardBadges.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"

namespace Tessarine::Multiplayer {

namespace {

Platform::Text* TextAt(const Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void FriendsPanelOpponentTab::Init(FriendsPanel* panel, const std::string& id, const std::string& name) {
  friendsPanel = panel;
  oppID = id;
  oppName = name;
  const Platform::GameObject& row = gameObject();
  if (auto* t = TextAt(row, "NameText")) {
    // Another player's name is shown as typed, never read as colour markup.
    t->richText = false;
    t->text = name;
  }
  if (auto* t = TextAt(row, "PlayButton/LabelText"))
    t->text = panel ? panel->LangString("misc-play") : std::string("misc-play");
  if (auto* t = TextAt(row, "WinLossText")) t->text = ". . .";
  auto* card = row.FindChild("Card");
  badges = card ? card->GetComponent<PlayerCardBadges>() : nullptr;
  if (badges) {
    // The page fetches the pictures itself, one at a time: the card only shows cached ones.
    badges->InitBadges(panel ? panel->assetsManager : nullptr, nullptr);
    badges->SetXPBadge(-1);
  }
  if (auto* play = row.FindChild("PlayButton"))
    if (auto* button = play->GetComponent<Platform::Button>()) {
      // Old listeners go first, so that a second Init can't make one tap invite twice.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { OnPlayButtonClicked(); });
    }
}

void FriendsPanelOpponentTab::SetStats(int winCount, int lossCount, int xp) {
  if (auto* t = TextAt(gameObject(), "WinLossText")) t->text = std::to_string(winCount) + " - " + std::to_string(lossCount);
  // A negative xp leaves the badge as it was while the record is still rewritten: SetStats(3, 1,
  // -1) shows "3 - 1" and touches no badge.
  if (xp >= 0 && badges) badges->SetXPBadge(xp);
}

void FriendsPanelOpponentTab::ShowCachedPic() {
  if (badges) badges->SetPic(oppID, "");
}

void FriendsPanelOpponentTab::OnPlayButtonClicked() {
  if (friendsPanel) friendsPanel->OnPlayButtonClicked(oppID, oppName);
}

}  // namespace Tessarine::Multiplayer
