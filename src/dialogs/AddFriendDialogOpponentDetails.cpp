#include "dialogs/AddFriendDialogOpponentDetails.h"

#include "content/AssetsManager.h"
#include "core/Helper.h"
#include "dialogs/AddFriendDialog.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Tessarine::DialogsScreen {

namespace {

Platform::Text* TextAt(const Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<Platform::Text>() : nullptr;
}

}  // namespace

void AddFriendDialogOpponentDetails::Init(AddFriendDialog* dialog, const std::string& id, const std::string& authP,
                                          const std::string& name, const std::string& picURL, const std::string& uid) {
  addFriendDialog = dialog;
  if (auto* t = TextAt(gameObject(), "InviteButton/LabelText"))
    t->text = dialog ? dialog->Lang("dialog-addfriend-send-invite") : std::string();
  if (auto* t = TextAt(gameObject(), "Name")) {
    // Another player's name is shown as typed, never read as colour markup.
    t->richText = false;
    t->text = name;
  }
  if (auto* t = TextAt(gameObject(), "UID")) {
    t->richText = false;
    t->text = Core::Helper::PrettifyUID(uid);
  }
  oppID = id;
  oppAuthP = authP;
  oppName = name;
  oppPicURL = picURL;
  if (auto* invite = gameObject().FindChild("InviteButton"))
    if (auto* button = invite->GetComponent<Platform::Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { OnInviteButtonClicked(); });
    }
  (void)SetPic();
}

Platform::Task<void> AddFriendDialogOpponentDetails::SetPic() {
  if (oppAuthP == "a" || !addFriendDialog) co_return;
  DialogsScreenManager& m = addFriendDialog->manager();
  auto* pic = gameObject().FindChild("Pic/Mask/Image");
  auto* image = pic ? pic->GetComponent<Platform::Image>() : nullptr;
  if (!image) co_return;
  if (Platform::TexturePtr cached = m.assetsManager ? m.assetsManager->GetPlayerPicTexture(oppID) : nullptr) {
    image->sprite = Platform::Sprite::Create(cached);
    co_return;
  }
  std::string address = oppPicURL;
  const auto* settings = scene().Service<Platform::Settings>();
  if (address.empty() && (oppAuthP.empty() || oppAuthP == "fb") && settings)
    address = Core::Helper::BuildFBProfilePicURL(*settings, oppID);
  if (address.empty() || !m.webReqManager) co_return;
  Platform::TexturePtr texture;
  try {
    texture = co_await m.webReqManager->DownloadPlayerPicAsync(oppID, address);
  } catch (const std::exception& e) {
    Platform::Log::Warn(std::string("the friend's picture was not fetched: ") + e.what());
  }
  // This coroutine ends with the card, so a picture that comes back finds it still there.
  if (texture) image->sprite = Platform::Sprite::Create(texture);
}

void AddFriendDialogOpponentDetails::OnInviteButtonClicked() {
  if (addFriendDialog && !addFriendDialog->isTransitioning) addFriendDialog->OnInviteButtonClicked(oppID, oppName);
}

}  // namespace Tessarine::DialogsScreen
