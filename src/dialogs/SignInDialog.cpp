/*
 * Builds the sign-in dialog from one static table and moves it between idle and busy. A provider
 * button sets isBusy and calls StartLogin, which passes the request to AuthManager and swaps the
 * buttons for pulsing dots. The busy state ends only with the next Show, which resets the flag and
 * brings the buttons back, so Show has to run before the dialog can be used again. Hide stops the
 * dots before the base class closes the dialog.
 */
#include "dialogs/SignInDialog.h"

#include "core/Constants.h"
#include "dialogs/BusyDots.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/AuthManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::DialogsScreen {

namespace {

constexpr const char* BUSY_DOT_TEMPLATE = "Templates/Dialogs/BusyDot.json";
constexpr const char* PROVIDER_BUTTONS[] = {"FacebookButton", "GoogleButton", "AppleButton"};
// How far the two providers move down on Android, where Apple is not offered.
constexpr float ANDROID_FACEBOOK_SHIFT = 60;
constexpr float ANDROID_GOOGLE_SHIFT = 100;

// The cast is unchecked, so these handlers may only be run with a SignInDialog; the table below
// belongs to that class alone.
SignInDialog& Self(Dialog& dialog) { return static_cast<SignInDialog&>(dialog); }

// A provider button: the dialog turns busy and the sign-in starts.
DialogButton Provider(const char* element, const char* authP) {
  // The handler keeps the bare pointer, which is fine for the string literals passed here since
  // they live as long as the program. The flag is set before the sign-in starts, so it already
  // holds if the provider fails within the call.
  return {element, GUARD_SLIDING | GUARD_BUSY, [authP](Dialog& dialog) {
            Self(dialog).isBusy = true;
            Self(dialog).StartLogin(authP);
          }};
}

DialogButton Page(const char* element, const char* settingKey) {
  return {element, GUARD_SLIDING | GUARD_BUSY, [settingKey](Dialog& dialog) { Self(dialog).OpenPage(settingKey); }};
}

bool IsIPhone(const Platform::Component& from) {
  const auto* app = from.scene().Service<Platform::Application>();
  return app && app->IsIOS();
}

}  // namespace

const DialogDescriptor& SignInDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "SignInDialog",
      .layout = "Templates/Dialogs/SignInDialog.json",
      .texts = {{"TitleText", "misc-sign-in"},
                {"SubText", "dialog-signin-subtext"},
                {"PrivacyButton", "dialog-signin-privacy"},
                {"LicenseButton", "dialog-signin-license"}},
      .buttons = {{"ExitButton", GUARD_SLIDING | GUARD_BUSY,
                   [](Dialog& dialog) {
                     // Busy from the tap on, so no other guarded button acts while the dialog
                     // closes; Show clears it.
                     Self(dialog).isBusy = true;
                     dialog.manager().HideSignInDialog();
                   }},
                  Provider("FacebookButton", "fb"), Provider("GoogleButton", "g"),
                  // Apple sign-in is not built: nothing would end a busy state, so the dialog stays idle.
                  {"AppleButton", GUARD_SLIDING | GUARD_BUSY,
                   [](Dialog& dialog) {
                     if (auto* auth = dialog.manager().authManager) auth->AppleStartLogin();
                   }},
                  Page("PrivacyButton", "support.privacyPage"), Page("LicenseButton", "support.licensePage")},
  };
  return d;
}

// The Android shifts are taken from the current position and add up, so this must run once per
// built layout. A button missing from the layout is skipped.
void SignInDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  isBusy = false;
  const auto* app = scene().Service<Platform::Application>();
  if (!app || !app->IsAndroid()) return;
  auto shiftDown = [this](const char* element, float by) {
    auto* o = Element(element);
    auto* rt = o ? o->GetComponent<Platform::RectTransform>() : nullptr;
    if (rt) rt->SetAnchoredPosition(rt->anchoredPosition - Platform::Vec2(0, by));
  };
  shiftDown("FacebookButton", ANDROID_FACEBOOK_SHIFT);
  shiftDown("GoogleButton", ANDROID_GOOGLE_SHIFT);
  if (auto* apple = Element("AppleButton")) apple->SetActive(false);
}

void SignInDialog::Show() {
  isBusy = false;
  // Brings back the buttons that StartLogin hid. The std::string makes the comparison one of text;
  // two bare char pointers would be compared by address.
  for (const char* element : PROVIDER_BUTTONS)
    if (auto* o = Element(element)) o->SetActive(element != std::string("AppleButton") || IsIPhone(*this));
  Dialog::Show();
}

void SignInDialog::Hide() {
  // Uses the same tween id that StartLogin gave the dots, which is how the running pulse is found.
  if (auto* dots = Element("BusyDots")) StopBusyDots(*dots, Core::Constants::TWEEN_ID_SIGN_IN_DIALOG_BUSY_DOTS);
  Dialog::Hide();
}

// Any name but "fb" and "g" starts no provider. The isHiding test must stay ahead of the dots:
// Hide has already stopped them by then, and dots started afterwards would miss that stop.
void SignInDialog::StartLogin(const std::string& authP) {
  auto* auth = manager().authManager;
  if (auth && authP == "fb") auth->FacebookStartLogin();
  if (auth && authP == "g") auth->GoogleStartLogin();
  // A provider that failed at once has closed the dialog already.
  if (isHiding) return;
  for (const char* element : PROVIDER_BUTTONS)
    if (auto* o = Element(element)) o->SetActive(false);
  if (auto* dots = Element("BusyDots"))
    StartBusyDots(*dots, BUSY_DOT_TEMPLATE, Core::Constants::TWEEN_ID_SIGN_IN_DIALOG_BUSY_DOTS);
}

// The argument is a settings key, not an address. A missing Settings service reads as an empty
// page and ends in the same warning as an unset key.
void SignInDialog::OpenPage(const std::string& settingKey) {
  auto* opener = scene().Service<Platform::UrlOpener>();
  const auto* settings = scene().Service<Platform::Settings>();
  const std::string page = settings ? settings->GetString(settingKey) : "";
  if (!opener || page.empty()) {
    Platform::Log::Warn("the page is not set (" + settingKey + "); nothing opens");
    return;
  }
  opener->Open(page);
}

// ---- its show and hide

void DialogsScreenManager::ShowSignInDialog() {
  ShowDialog(*signInDialog);
}

void DialogsScreenManager::HideSignInDialog() {
  if (!signInDialog) return;
  HideDialog(*signInDialog, {});
}

}  // namespace Tessarine::DialogsScreen
