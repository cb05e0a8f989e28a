/*
 * Turns taps and keyboard text into a friend lookup and then, if the player wishes, a match
 * invitation. A tap on a box opens the on-screen keyboard, and Update then copies its text into
 * the target box, moving on as boxes fill. When the keyboard is gone, Update starts
 * OnTouchKeyboardHide, which joins the boxes, awaits the server's reply and puts a card or a note
 * in the holder. The invite button stores the friend in oppID and oppName, which
 * HideAddFriendDialog copies before the hide clears them. lookupNumber_ ties these steps together:
 * a reply counts only if the number is unchanged since its lookup began.
 */
#include "dialogs/AddFriendDialog.h"

#include <optional>

#include "core/Constants.h"
#include "core/Helper.h"
#include "dialogs/AddFriendDialogInputPod.h"
#include "dialogs/AddFriendDialogOpponentDetails.h"
#include "dialogs/BusyDots.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "multiplayer/WebReqManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/system/Log.h"
#include "platform/system/ScreenKeyboard.h"
#include "platform/system/SystemServices.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/RectTransform.h"
#include "platform/system/JsonRead.h"

namespace Tessarine::DialogsScreen {

namespace {

using Action = Core::Constants::AddFriendDialogOnHideAction;
using Platform::Json;

constexpr const char* BUSY_DOT_TEMPLATE = "Templates/Dialogs/BusyDot.json";
constexpr const char* CARD_TEMPLATE = "Templates/Dialogs/AddFriendDialogOpponentDetails.json";
constexpr const char* NOTE_TEMPLATE = "Templates/Dialogs/AddFriendDialogNotFound.json";
constexpr size_t BOX_LENGTH = 3;
// Three boxes of BOX_LENGTH. Both lengths count code points, not bytes.
constexpr size_t UID_LENGTH = 9;

// The cast is unchecked; it holds because the descriptor that uses it belongs to this class.
AddFriendDialog& Self(Dialog& dialog) { return static_cast<AddFriendDialog&>(dialog); }

std::string StringOf(const Json& obj, const char* key) { return Platform::JsonRead(obj, key, ""); }

}  // namespace

// Built once, on the first call. The exit button passes NONE, so closing that way starts no
// invitation.
const DialogDescriptor& AddFriendDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "AddFriendDialog",
      .layout = "Templates/Dialogs/AddFriendDialog.json",
      .texts = {{"TitleText", "dialog-addfriend-title"},
                {"SubText1", "dialog-addfriend-subtext1"},
                {"SubText2", "dialog-addfriend-subtext2"},
                {"SendIDButton", "dialog-addfriend-send-id"}},
      .buttons = {HideButton("ExitButton", &DialogsScreenManager::HideAddFriendDialog, Action::NONE),
                  {"SendIDButton", GUARD_SLIDING, [](Dialog& dialog) { Self(dialog).OnSendIDButtonClicked(); }}},
  };
  return d;
}

void AddFriendDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  // Without this, a second Init would append the same boxes again.
  inputPodList.clear();
  for (int i = 0; i < 3; ++i) {
    auto* o = Element("InputPod" + std::to_string(i + 1));
    auto* pod = o ? o->GetComponent<AddFriendDialogInputPod>() : nullptr;
    if (!pod) {
      Platform::Log::Error("the add-friend dialog has no InputPod" + std::to_string(i + 1));
      continue;
    }
    // Update adds one to this index to find the next box in inputPodList, so the list has to stay
    // in index order.
    pod->Init(this, i);
    inputPodList.push_back(pod);
  }
}

void AddFriendDialog::Set() {
  auto* screen = manager().multiplayerScreenManager;
  if (auto* t = TextOf("SubText3")) t->text = Core::Helper::PrettifyUID(screen ? screen->userInviteID : "");
}

void AddFriendDialog::Show() {
  Dialog::Show();
  ClearOpponentElements();
  for (auto* pod : inputPodList) pod->SetIsSelected(true);
}

void AddFriendDialog::Hide() {
  Dialog::Hide();
  // Makes a lookup still in flight end without touching the hidden dialog.
  ++lookupNumber_;
  if (keyboard) keyboard->Close();
  // With no keyboard set, Update returns early, so closing the dialog does not start a lookup as
  // closing the keyboard does.
  keyboard = nullptr;
  targetInputPod = nullptr;
  ClearOpponentElements();
  ClearInputPodsText();
}

void AddFriendDialog::OnSendIDButtonClicked() {
  auto* sheet = scene().Service<Platform::ShareSheet>();
  auto* screen = manager().multiplayerScreenManager;
  if (!sheet) return;
  // The text is English whatever the language, as it reaches people of any language.
  const std::string text = "My Tessarine multiplayer ID is " +
                           Core::Helper::PrettifyUID(screen ? screen->userInviteID : "") + ". Challenge me to a match!";
  sheet->Share(text, LangString("misc-come-play-zqv"), StorePageURL());
}

void AddFriendDialog::OnInputPodClicked(AddFriendDialogInputPod& inputPod) {
  // Taps during a transition are dropped.
  if (isTransitioning) return;
  targetInputPod = &inputPod;
  UpdateInputPodIsSelected();
  keyboard = scene().Service<Platform::ScreenKeyboard>();
  // The default layout, one line, no autocorrection, nothing secret, no placeholder, and the
  // keyboard's own input line hidden.
  if (keyboard) keyboard->Open(inputPod.GetText(), Platform::ScreenKeyboardOptions{});
}

// Polls the keyboard. Typing C after "AB" in the first box gives three characters, so "ABC" is
// stored and typing moves to the second box. A full third box closes the keyboard instead, and the
// lookup starts from the branch below once it is no longer visible.
void AddFriendDialog::Update() {
  Dialog::Update();
  if (!keyboard) return;
  if (!keyboard->visible()) {
    // Both pointers are cleared before the boxes are redrawn, so that all show as selected, and so
    // that the next Update does not start a second lookup.
    targetInputPod = nullptr;
    keyboard = nullptr;
    UpdateInputPodIsSelected();
    (void)OnTouchKeyboardHide();
    return;
  }
  if (!targetInputPod) return;
  std::string typed = keyboard->text();
  // Case is ignored because the box holds upper case: "abc" typed over "ABC" is no change.
  if (Platform::Utf8::ToUpperInvariant(typed) == Platform::Utf8::ToUpperInvariant(targetInputPod->GetText())) return;
  // By code point: a letter of two or more bytes is one character and is never cut.
  std::u32string codePoints = Platform::Utf8::ToCodePoints(typed);
  const size_t length = codePoints.size();
  // Typing into a full box starts it over with the newest character: "ABCD" becomes "D". The
  // length was taken before the cut, so it is still 4 here and typing stays in this box.
  if (length > BOX_LENGTH) codePoints = codePoints.substr(codePoints.size() - 1);
  typed = Platform::Utf8::ToUpperInvariant(Platform::Utf8::FromCodePoints(codePoints));
  targetInputPod->SetText(typed);
  keyboard->SetText(typed);
  ++lookupNumber_;  // the boxes changed: a reply on its way is for another id
  if (length != BOX_LENGTH) return;
  const size_t next = static_cast<size_t>(targetInputPod->index) + 1;
  if (next >= inputPodList.size()) {
    keyboard->Close();
    return;
  }
  targetInputPod = inputPodList[next];
  UpdateInputPodIsSelected();
  // The keyboard now holds the next box's own text, so the following Update sees no change until
  // the player types.
  keyboard->SetText(targetInputPod->GetText());
}

Platform::Task<void> AddFriendDialog::OnTouchKeyboardHide() {
  // Cleared before the length check, so an incomplete id also removes the earlier result.
  ClearOpponentElements();
  std::string uid;
  for (auto* pod : inputPodList) uid += pod->GetText();
  auto& m = manager();
  const std::string ownID = m.multiplayerScreenManager ? m.multiplayerScreenManager->userInviteID : "";
  Platform::GameObject* holder = Element("OpponentElements");
  // Before any way out: a reply still in flight answers boxes that now read something else.
  const int lookup = ++lookupNumber_;
  // An incomplete id or the player's own ends here without a note.
  if (Platform::Utf8::ToCodePoints(uid).size() != UID_LENGTH || uid == ownID || !holder || !m.webReqManager) co_return;
  StartBusyDots(*holder, BUSY_DOT_TEMPLATE, Core::Constants::TWEEN_ID_ADD_FRIEND_DIALOG_BUSY_DOTS);
  std::optional<Json> reply;
  try {
    reply = co_await m.webReqManager->GetPlayerDetailsFromUIDAsync(uid);
  } catch (const std::exception& e) {
    // A reply that is not JSON finds nobody, like no reply.
    Platform::Log::Warn(std::string("the friend lookup's reply was not read: ") + e.what());
  }
  // Hidden, or a newer lookup started: this reply is no longer wanted.
  if (lookup != lookupNumber_) co_return;
  // Removes the dots from the holder before the card or the note goes into the same place.
  ClearOpponentElements();
  if (!isShowing) co_return;
  auto* builder = scene().Service<Platform::SceneBuilder>();
  if (!builder) co_return;
  std::string error;
  // No reply, an unreadable one and one without an "id" all lead to the not-found note.
  if (reply && reply->contains("id")) {
    Platform::GameObject* o = builder->Instantiate(CARD_TEMPLATE, holder, error);
    if (auto* card = o ? o->GetComponent<AddFriendDialogOpponentDetails>() : nullptr)
      card->Init(this, StringOf(*reply, "id"), StringOf(*reply, "authP"), StringOf(*reply, "fullName"),
                 StringOf(*reply, "picURL"), uid);
  } else if (Platform::GameObject* o = builder->Instantiate(NOTE_TEMPLATE, holder, error)) {
    if (auto* t = o->GetComponent<Platform::Text>()) t->text = LangString("dialog-addfriend-not-found");
  }
  if (!error.empty()) Platform::Log::Error("add-friend dialog: " + error);
}

// The fields have to be set before the hide is requested, as HideAddFriendDialog reads the friend
// from them.
void AddFriendDialog::OnInviteButtonClicked(const std::string& id, const std::string& name) {
  oppID = id;
  oppName = name;
  manager().HideAddFriendDialog(Action::INVITE_OPPONENT);
}

void AddFriendDialog::UpdateInputPodIsSelected() {
  // Without a target the first test is true for each box, so all are drawn as selected.
  for (auto* pod : inputPodList) pod->SetIsSelected(!targetInputPod || pod == targetInputPod);
}

void AddFriendDialog::ClearOpponentElements() {
  if (auto* holder = Element("OpponentElements"))
    StopBusyDots(*holder, Core::Constants::TWEEN_ID_ADD_FRIEND_DIALOG_BUSY_DOTS);
  // The friend goes together with the card, so no id outlives the result it came from.
  oppID.clear();
  oppName.clear();
}

void AddFriendDialog::ClearInputPodsText() {
  for (auto* pod : inputPodList) pod->ClearText();
}

// ---- its show and hide

void DialogsScreenManager::ShowAddFriendDialog() {
  ShowDialog(*addFriendDialog, [this] { addFriendDialog->Set(); });
}

void DialogsScreenManager::HideAddFriendDialog(Action onHideAction) {
  if (!addFriendDialog) return;
  // Taken before the hide, which empties them.
  const std::string id = addFriendDialog->oppID, name = addFriendDialog->oppName;
  // The callback holds its own copies of the id and name, and invites only for INVITE_OPPONENT;
  // any other action just closes the dialog.
  HideDialog(*addFriendDialog, [this, onHideAction, id, name] {
    if (onHideAction == Action::INVITE_OPPONENT && multiplayerScreenManager)
      multiplayerScreenManager->OnUserInitiateMatchInvite(id, name);
  });
}

}  // namespace Tessarine::DialogsScreen
