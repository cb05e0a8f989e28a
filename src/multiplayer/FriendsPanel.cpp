/*
 * Runs the friends page: an invite area with the player's ID above a scrolling list of recent
 * opponents. Init builds and scales the layout, and Set fills the list from the saved opponents,
 * using stats and pictures already cached. What is missing is fetched by two coroutines, which put
 * the results in the assets manager's cache and then look up the row by opponent id in
 * opponentTabDict. Set only adds elements, so Clear has to run before the list is filled again.
 */
#include "multiplayer/FriendsPanel.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/FriendsPanelOpponentTab.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/system/JsonRead.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"

namespace Tessarine::Multiplayer {

namespace {

using Platform::Json;

constexpr const char* LAYOUT_TEMPLATE = "Templates/Multiplayer/FriendsPanelLayout.json";
constexpr const char* ROW_TEMPLATE = "Templates/Multiplayer/FriendsPanelOpponentTab.json";
constexpr const char* SEPARATOR_TEMPLATE = "Templates/Multiplayer/FriendsPanelSeparator.json";
constexpr const char* TITLE_TEMPLATE = "Templates/Multiplayer/FriendsPanelTitle.json";
constexpr const char* NOTE_TEMPLATE = "Templates/Multiplayer/FriendsPanelNote.json";
// The width the page is laid out for, and the invite area's height at that width.
constexpr float DESIGN_WIDTH = 1600;
constexpr float INVITE_HEIGHT = 532;
// Where the no-opponents note sits in the list.
constexpr float NOTE_Y = -500;

Platform::RectTransform* RectOf(Platform::GameObject* o) { return o ? o->GetComponent<Platform::RectTransform>() : nullptr; }

// A missing object counts as height 0, so a template that failed to load takes up no room in the
// list.
float HeightOf(Platform::GameObject* o) {
  auto* rt = RectOf(o);
  return rt ? rt->rect().height : 0;
}

// Does nothing when the root, the path or the Text component is missing, so callers can pass null
// for a layout that did not load.
void SetTextAt(Platform::GameObject* root, const char* path, const std::string& text) {
  auto* o = root ? root->FindChild(path) : nullptr;
  if (auto* t = o ? o->GetComponent<Platform::Text>() : nullptr) t->text = text;
}

std::string StringOf(const Json& obj, const char* key) { return Platform::JsonRead(obj, key, ""); }

// A count from the service; 0 when absent or not a whole number an int holds.
int IntOf(const Json& obj, const char* key) { return Platform::JsonRead(obj, key, 0); }

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void FriendsPanel::Init(MultiplayerScreenManager* screen) {
  multiplayerScreenManager = screen;
  if (auto* main = screen ? screen->mainManager : nullptr) {
    assetsManager = main->assetsManager;
    retentionManager = main->retentionManager;
    webReqManager = main->webReqManager;
    audioManager = main->audioManager;
    vibrationManager = main->vibrationManager;
    navScreenManager = main->navScreenManager;
    dialogsScreenManager = main->dialogsScreenManager;
  }
  auto* builder = scene().Service<Platform::SceneBuilder>();
  Platform::GameObject* layout = gameObject().FindChild("Layout");
  std::string error;
  // A Layout child that is already there is used as it is, so calling Init again does not stack a
  // second page on the first.
  if (!layout && builder) layout = builder->Instantiate(LAYOUT_TEMPLATE, &gameObject(), error);
  if (!layout) Platform::Log::Error("friends page: " + error);
  invite_ = layout ? layout->FindChild("Invite") : nullptr;
  opponents_ = layout ? layout->FindChild("Opponents") : nullptr;
  auto* scrollObject = opponents_ ? opponents_->FindChild("Mask/Scroll") : nullptr;
  scroll_ = scrollObject ? scrollObject->GetComponent<Platform::ScrollRect>() : nullptr;
  auto* content = scrollObject ? scrollObject->FindChild("Content") : nullptr;
  content_ = RectOf(content);
  elements_ = content ? content->FindChild("Elements") : nullptr;
  // Has to come after invite_ is found, because the invite area's texts are written through it.
  OnUpdateLanguage();

  auto* panelRect = RectOf(&gameObject());
  // The page shrinks on narrow panels but never grows: a width of 1200 gives 0.75 and an invite
  // height of 399, while 2000 still gives 1 and 532.
  scale = std::clamp((panelRect ? panelRect->rect().width : DESIGN_WIDTH) / DESIGN_WIDTH, 0.0f, 1.0f);
  const float inviteHeight = std::ceil(INVITE_HEIGHT * scale);
  // Negative because y points up: a header 150 high puts the invite area at -150, right below it.
  const float inviteY = -(navScreenManager ? navScreenManager->headerScaledRectHeight : 0);
  if (auto* rt = RectOf(invite_)) {
    rt->SetSizeDelta({rt->sizeDelta.x, inviteHeight});
    rt->SetAnchoredPosition({rt->anchoredPosition.x, inviteY});
  }
  // The outer rectangles get real sizes, and just their inner Elements are scaled. Children
  // therefore keep the positions and sizes of the 1600-wide design.
  if (auto* inner = invite_ ? invite_->FindChild("Elements") : nullptr) inner->transform().localScale = {scale, scale, 1};
  if (auto* rt = RectOf(opponents_)) {
    // Stretched to the panel's bottom, its top edge right under the invite area.
    const float top = std::abs(inviteY) + inviteHeight;
    // With the header at 150 and the invite area at 399, top is 549: the list is 549 shorter than
    // the panel and starts 549 down.
    rt->SetSizeDelta({rt->sizeDelta.x, -top});
    rt->SetAnchoredPosition({rt->anchoredPosition.x, -top});
  }
  if (elements_) elements_->transform().localScale = {scale, scale, 1};

  auto* addFriend = invite_ ? invite_->FindChild("Elements/AddFriendButton") : nullptr;
  if (auto* button = addFriend ? addFriend->GetComponent<Platform::Button>() : nullptr) {
    // Drops listeners left from an earlier Init, which would otherwise make one click open the
    // dialog twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OnAddFriendButtonClicked(); });
  }
  opponentTabDict.clear();
  SetVisible(false);
}

void FriendsPanel::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

bool FriendsPanel::GetVisible() const { return gameObject().activeSelf(); }

void FriendsPanel::Set() {
  if (multiplayerScreenManager)
    SetTextAt(invite_, "Elements/IDText", Core::Helper::PrettifyUID(multiplayerScreenManager->userInviteID));
  // Without a retention manager the list is simply empty, and the page shows the no-opponents
  // note.
  const std::vector<Json> opponents = retentionManager ? retentionManager->GetRecentOpponentsArray() : std::vector<Json>();
  std::vector<std::string> emptyStatsOppIDList, emptyPicOppIDList;
  // The running top edge of the next element, in unscaled design units; it falls as the list grows
  // downwards.
  float y = 0;
  if (opponents.empty()) {
    Platform::GameObject* note = Add(NOTE_TEMPLATE, NOTE_Y);
    SetTextAt(note, "Text", LangString("screen-multiplayer-no-recent-opponents"));
    y = NOTE_Y - HeightOf(note);
  } else {
    Platform::GameObject* title = Add(TITLE_TEMPLATE, 0);
    SetTextAt(title, "Text", LangString("screen-multiplayer-recent-opponents"));
    y -= HeightOf(title);
  }
  for (const Json& entry : opponents) {
    if (!entry.is_object()) continue;
    const std::string id = StringOf(entry, "id");
    Platform::GameObject* row = Add(ROW_TEMPLATE, y);
    auto* tab = row ? row->GetComponent<FriendsPanelOpponentTab>() : nullptr;
    // Without a usable row the rest of the list is given up, since the same template would fail
    // for the other opponents too. A row object that was created is already in listed_, so Clear
    // still removes it.
    if (!tab) break;
    tab->Init(this, id, StringOf(entry, "name"));
    // If an id occurs twice, the later row takes the entry, and downloaded details reach that row.
    opponentTabDict[id] = tab;
    // A picture is requested only when none is cached and the saved entry has isPic as a real
    // boolean true. A missing or differently typed value means no picture.
    const auto isPic = entry.find("isPic");
    if (assetsManager && assetsManager->GetPlayerPicTexture(id))
      tab->ShowCachedPic();
    else if (isPic != entry.end() && isPic->is_boolean() && isPic->get<bool>())
      emptyPicOppIDList.push_back(id);
    int wins = 0, losses = 0, xp = 0;
    if (assetsManager && assetsManager->GetPlayerStats(id, wins, losses, xp))
      tab->SetStats(wins, losses, xp);
    else
      emptyStatsOppIDList.push_back(id);
    // For a row 200 high at y -120, the separator goes to -320; if that is 4 high, the next row
    // starts at -324.
    const float rowHeight = HeightOf(row);
    Platform::GameObject* line = Add(SEPARATOR_TEMPLATE, y - rowHeight);
    y -= rowHeight + HeightOf(line);
  }
  if (content_) {
    const float viewHeight = scroll_ ? HeightOf(&scroll_->gameObject()) : 0;
    // Elements is scaled but Content is not, so the height is converted here: y of -2000 at scale
    // 0.75 needs 1500. The view's height is the minimum, so a short list still fills the view.
    content_->SetSizeDelta({content_->sizeDelta.x, std::max(std::abs(y) * scale, viewHeight)});
  }
  (void)DownloadAndSetOppDetails(multiplayerScreenManager ? multiplayerScreenManager->userID : "",
                                 std::move(emptyStatsOppIDList), std::move(emptyPicOppIDList));
}

void FriendsPanel::Clear() {
  for (Platform::GameObject* o : listed_) scene().Destroy(o);
  listed_.clear();
  // Downloads may still be under way when the list is cleared. With the entries gone they find no
  // row for their id, instead of a pointer to a destroyed one.
  opponentTabDict.clear();
  // Stops the scroll first, so that movement left over from a swipe does not carry on after the
  // position is reset to the top.
  if (scroll_) scroll_->StopMovement();
  if (content_) {
    content_->SetAnchoredPosition({content_->anchoredPosition.x, 0});
    content_->SetSizeDelta({content_->sizeDelta.x, 0});
  }
}

void FriendsPanel::OnUpdateLanguage() {
  SetTextAt(invite_, "Elements/TextBubble/Text", LangString("screen-multiplayer-invite-your-friends-to-challenge"));
  SetTextAt(invite_, "Elements/AddFriendButton/LabelText", LangString("screen-multiplayer-add-friend"));
  SetTextAt(invite_, "Elements/YourIDText", LangString("screen-multiplayer-your-id") + ":");
  for (Platform::GameObject* o : listed_) {
    // Objects already marked for destruction can still be reached, so they are passed over.
    if (o->IsDestroyPending()) continue;
    if (o->GetComponent<FriendsPanelOpponentTab>()) SetTextAt(o, "PlayButton/LabelText", LangString("misc-play"));
  }
}

void FriendsPanel::OnAddFriendButtonClicked() {
  if (audioManager) audioManager->PlayClick();
  if (vibrationManager) vibrationManager->Vibrate();
  if (dialogsScreenManager) dialogsScreenManager->ShowAddFriendDialog();
}

void FriendsPanel::OnPlayButtonClicked(const std::string& oppID, const std::string& oppName) {
  if (audioManager) audioManager->PlayClick();
  if (vibrationManager) vibrationManager->Vibrate();
  // Copies: the call clears this panel, and the row that holds them with it.
  const std::string id = oppID, name = oppName;
  if (multiplayerScreenManager) multiplayerScreenManager->OnUserInitiateMatchInvite(id, name);
}

// Set starts this without awaiting it, so the lists are taken by value: Set's own are gone by the
// time the reply arrives.
Platform::Task<void> FriendsPanel::DownloadAndSetOppDetails(std::string playerID,
                                                            std::vector<std::string> emptyStatsOppIDList,
                                                            std::vector<std::string> emptyPicOppIDList) {
  // Joins both lists without duplicates, so one request covers them: stats missing for a and b,
  // pictures for b and c, gives a, b, c.
  std::vector<std::string> ids = emptyStatsOppIDList;
  for (const std::string& id : emptyPicOppIDList)
    if (!Contains(ids, id)) ids.push_back(id);
  if (ids.empty() || !webReqManager) co_return;
  std::optional<Json> reply;
  try {
    reply = co_await webReqManager->GetPlayerOppsDetailsAsync(playerID, ids);
  } catch (const std::exception& e) {
    // A reply that is not JSON is no reply: the rows keep ". . .".
    Platform::Log::Warn(std::string("the opponents' details were not read: ") + e.what());
  }
  if (reply && assetsManager) {
    const auto* settings = scene().Service<Platform::Settings>();
    std::vector<Json> downloads;
    for (const auto& [id, details] : reply->items()) {
      if (!details.is_object()) continue;
      // Goes to the cache whether or not a row is still shown, so a later Set can show the numbers
      // without asking again.
      assetsManager->SetPlayerStats(id, IntOf(details, "wins"), IntOf(details, "losses"), IntOf(details, "xp"));
      // An opponent asked for just because of missing stats gets no picture download.
      if (!Contains(emptyPicOppIDList, id)) continue;
      std::string picURL = StringOf(details, "picURL");
      // With no address in the reply, one is built from the id as a Facebook profile picture;
      // without settings it stays empty.
      if (IsBlank(picURL)) picURL = settings ? Core::Helper::BuildFBProfilePicURL(*settings, id) : "";
      downloads.push_back(Json{{"id", id}, {"picURL", picURL}});
    }
    // Not awaited, so the stats below do not have to wait for all the pictures to arrive.
    if (!downloads.empty()) (void)DownloadAndSetOppPics(std::move(downloads));
  }
  // Reads the stats back from the cache instead of the reply. An id the reply left out and the
  // cache does not hold keeps its row unchanged, and an id whose row has been cleared is skipped.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    const auto row = opponentTabDict.find(*it);
    int wins = 0, losses = 0, xp = 0;
    if (row != opponentTabDict.end() && assetsManager && assetsManager->GetPlayerStats(*it, wins, losses, xp))
      row->second->SetStats(wins, losses, xp);
  }
}

// Fetches the pictures one after another. A failure is logged and costs just that picture, as the
// texture starts out null for each opponent.
Platform::Task<void> FriendsPanel::DownloadAndSetOppPics(std::vector<Json> oppList) {
  for (const Json& opp : oppList) {
    const std::string id = StringOf(opp, "id");
    Platform::TexturePtr texture;
    try {
      if (webReqManager) texture = co_await webReqManager->DownloadPlayerPicAsync(id, StringOf(opp, "picURL"));
    } catch (const std::exception& e) {
      Platform::Log::Warn(std::string("an opponent's picture was not fetched: ") + e.what());
    }
    // Looked up after the wait, not before, because the list may have been cleared or refilled
    // while the picture was loading.
    const auto row = opponentTabDict.find(id);
    // The download cached the picture under the id.
    if (texture && row != opponentTabDict.end()) row->second->ShowCachedPic();
  }
}

std::string FriendsPanel::LangString(const std::string& key) const {
  // Falls back to the key itself, so a label shows something even when a manager is missing.
  if (!assetsManager || !retentionManager) return key;
  return assetsManager->GetLangString(key, retentionManager->GetLangCode());
}

Platform::GameObject* FriendsPanel::Add(const char* templateAddress, float y) {
  auto* builder = scene().Service<Platform::SceneBuilder>();
  std::string error;
  // The title keeps its template position; everything else goes at y.
  Platform::GameObject* o = builder && elements_ ? builder->Instantiate(templateAddress, elements_, error) : nullptr;
  if (!o) {
    Platform::Log::Error(std::string("friends page: ") + templateAddress + ": " + error);
    return nullptr;
  }
  // Each created element is recorded here, since this list is what Clear destroys.
  listed_.push_back(o);
  // Compares the pointers, not the text, so a caller has to pass TITLE_TEMPLATE itself for the
  // title to keep its place.
  if (auto* rt = RectOf(o); rt && templateAddress != TITLE_TEMPLATE) rt->SetAnchoredPosition({rt->anchoredPosition.x, y});
  return o;
}

}  // namespace Tessarine::Multiplayer
