#include "multiplayer/FriendsPanelOpponentTab.h"

#include "content/AssetsManager.h"
#include "multiplayer/FriendsPanel.h"
#include "multiplayer/PlayerBadge.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tessarine::Multiplayer {

namespace {

Platform::Text* TextAt(const Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void ApplyXPBadge(Platform::GameObject& badge, int xp) {
  const XPBadgeLook look = XPBadgeFor(xp);
  badge.SetActive(look.isVisible);
  if (!look.isVisible) return;
  if (auto* disc = badge.GetComponent<Platform::Image>()) disc->color = look.color;
  if (auto* level = TextAt(badge, "LevelText")) level->text = std::to_string(look.level);
  if (auto* ring = badge.FindChild("RightRing")) ring->transform().localRotationZ = look.rightRingZ;
  if (auto* ring = badge.FindChild("LeftRing")) ring->transform().localRotationZ = look.leftRingZ;
}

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
  if (auto* play = row.FindChild("PlayButton"))
    if (auto* button = play->GetComponent<Platform::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { OnPlayButtonClicked(); });
    }
}

void FriendsPanelOpponentTab::SetStats(int winCount, int lossCount, int xp) {
  if (auto* t = TextAt(gameObject(), "WinLossText")) t->text = std::to_string(winCount) + " - " + std::to_string(lossCount);
  if (xp < 0) return;
  if (auto* badge = gameObject().FindChild("Card/XPBadge")) ApplyXPBadge(*badge, xp);
}

void FriendsPanelOpponentTab::SetPic(const Platform::TexturePtr& texture) {
  auto* pic = gameObject().FindChild("Card/PicMask/Pic");
  auto* image = pic ? pic->GetComponent<Platform::Image>() : nullptr;
  if (image && texture) image->sprite = Platform::Sprite::Create(texture);
}

void FriendsPanelOpponentTab::OnPlayButtonClicked() {
  if (friendsPanel) friendsPanel->OnPlayButtonClicked(oppID, oppName);
}

}  // namespace Tessarine::Multiplayer
