/*
 * Gives the player a prepared support mail, the data request and privacy pages, and the ad privacy
 * options. Facts gathers what is known about app, device and player in one SupportFacts, and the
 * static builders turn it into the mail's text or the page's query from that argument alone. The
 * address and pages come from Settings, and an empty one means that its button opens nothing.
 * Repeated taps on the icon in the lobby can also queue the promotional dialog as a test.
 */
#include "dialogs/HelpDialog.h"

#include <ctime>
#include <string>

#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Application.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/Log.h"
#include "platform/system/MailComposer.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemServices.h"
#include "platform/motion/Clock.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "services/AdjustManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;

namespace {

// Fills empty values in the data request's query; the mail writes "none" instead.
constexpr const char* NOT_AVAILABLE = "NOT_AVAILABLE";

// The cast is unchecked, so handlers built on it belong only in this dialog's own descriptor.
HelpDialog& Self(Dialog& dialog) { return static_cast<HelpDialog&>(dialog); }

// Turns a member function into a button handler; unless told otherwise the button is blocked
// during the slide and vibrates.
DialogButton Press(const char* element, void (HelpDialog::*action)(), uint8_t guards = GUARD_SLIDING,
                   bool vibrates = true) {
  return {element, guards, [action](Dialog& dialog) { (Self(dialog).*action)(); }, vibrates};
}

void CloseHelp(Dialog& dialog) { dialog.manager().HideHelpDialog(); }

// Returns an empty string without a Settings service, which callers treat like an address that was
// not configured.
std::string Setting(const Platform::Component& from, const std::string& key) {
  const auto* settings = from.scene().Service<Platform::Settings>();
  return settings ? settings->GetString(key) : "";
}

}  // namespace

const DialogDescriptor& HelpDialog::Descriptor() {
  static const DialogDescriptor d{
      .className = "HelpDialog",
      .layout = "Templates/Dialogs/HelpDialog.json",
      .buttons = {{"ExitButton", GUARD_SLIDING, CloseHelp},
                  {"NoThanksButton", GUARD_SLIDING, CloseHelp},
                  Press("SendEmailButton", &HelpDialog::OnSendEmailButtonClicked),
                  Press("DataRequestButton", &HelpDialog::OnDataRequestButtonClicked),
                  Press("PrivacyPolicyButton", &HelpDialog::OnPrivacyPolicyButtonClicked),
                  Press("IconButton", &HelpDialog::OnIconButtonClicked, GUARD_SLIDING, false),
                  // At any time, without a buzz.
                  {"ConsentButton", 0,
                   [](Dialog& dialog) {
                     if (auto* ads = dialog.manager().adsManager) ads->ShowPrivacyOptionsForm();
                   },
                   false}},
  };
  return d;
}

std::string HelpDialog::SupportMailSubject(const SupportFacts& f) {
  return "Tessarine - " + f.platformName + " - Support (v" + f.appVersion + ")";
}

// The offset is fixed text because gmtime_r converts to UTC. 0 gives "01/01/1970 00:00:00 +00:00",
// 26 characters, which fit the buffer with room to spare.
std::string HelpDialog::FormatUtc(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S +00:00", &utc);
  return text;
}

std::string HelpDialog::SupportMailBody(const SupportFacts& f) {
  std::string gameID = "none";
  // For user "42" with the prefix "g" this gives "g-42", without a prefix "42". An empty user ID
  // gives "none" even when there is a prefix.
  if (!f.userID.empty()) gameID = f.authP.empty() ? f.userID : f.authP + "-" + f.userID;
  // Remains "undefined" for a manager type other than the two tested below.
  std::string adsType = "undefined";
  if (f.adManagerType == Constants::AdManagerType::APP_LOVIN_MAX) adsType = "ALM";
  if (f.adManagerType == Constants::AdManagerType::GOOGLE_MOBILE_ADS) adsType = "GMA";
  std::string body = "App: Tessarine (v" + f.appVersion + ")\nOS: " + f.operatingSystem + "\nModel: " + f.deviceModel + "\n";
  body += "GameID: " + gameID + "\n";
  body += "AdID: " + (f.advertisingID.empty() ? std::string("none") : f.advertisingID) + "\n";
  body += "AdsType: " + adsType + "\n";
  // An empty token drops the whole line, unlike the IDs above, which print "none".
  if (!f.pushToken.empty()) body += "FCMToken: " + f.pushToken + "\n";
  body += "SysMem: " + std::to_string(f.systemMemoryMB) + "mb\nGrphMem: " + std::to_string(f.graphicsMemoryMB) + "mb\n";
  body += "Time (UTC): " + FormatUtc(f.unixSeconds) + "\n\n";
  return body;
}

std::string HelpDialog::DataRequestQuery(const SupportFacts& f) {
  auto orNotAvailable = [](const std::string& value) { return value.empty() ? std::string(NOT_AVAILABLE) : value; };
  std::string os = f.platformName;
  // Changes only the letters a to z, whatever the locale: "iOS" becomes "IOS".
  for (char& c : os) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // Here a prefix is kept even without a user ID: "g" alone gives "g-NOT_AVAILABLE", and with both
  // empty the value is just "NOT_AVAILABLE".
  const std::string account = f.authP.empty() ? orNotAvailable(f.userID) : f.authP + "-" + orNotAvailable(f.userID);
  // The values come from outside the game: each is encoded so that none changes the query.
  using Platform::PercentEncode;
  // The string starts with the first name and has no "?", so the configured page address must
  // already end with whatever introduces a query.
  return "kochavaid=" + PercentEncode(orNotAvailable(f.attributionDeviceID)) +
         "&idfa=" + PercentEncode(orNotAvailable(f.advertisingID)) + "&package=" + PercentEncode(f.appIdentifier) +
         "&os=" + PercentEncode(os) + "&fbid=" + PercentEncode(account);
}

void HelpDialog::Init(DialogsScreenManager* m) {
  Dialog::Init(m);
  ibClickCount = 0;
  lastClickedIBTime = 0;
  // Adds SHOWN_Y to the height that shownPos has after the base Init, which therefore has to run
  // first.
  shownPos = Platform::Vec2(shownPos.x, shownPos.y + SHOWN_Y);
}

void HelpDialog::Show() {
  // Asked again at each show, because the requirement can change between two openings. Without an
  // ads manager the button is hidden.
  if (auto* consent = Element("ConsentButton"))
    consent->SetActive(manager().adsManager && manager().adsManager->CheckIfPrivacyOptionsRequired());
  Dialog::Show();
}

SupportFacts HelpDialog::Facts() const {
  auto& m = manager();
  // Each manager or service is optional: when one is absent its fields keep their defaults, and
  // the builders substitute their own words for the empty IDs.
  SupportFacts f;
  if (const auto* app = scene().Service<Platform::Application>()) {
    f.appVersion = app->version;
    f.appIdentifier = app->identifier;
    f.platformName = Core::Helper::GetPlatformName(*app);
  }
  const Platform::DeviceInfo device = Platform::ReadDeviceInfo();
  f.operatingSystem = device.operatingSystem;
  f.deviceModel = device.deviceModel;
  f.systemMemoryMB = device.systemMemoryMB;
  f.graphicsMemoryMB = device.graphicsMemoryMB;
  if (m.retentionManager) {
    f.userID = m.retentionManager->GetUserID();
    f.authP = m.retentionManager->GetAuthP();
  }
  if (m.adjustManager) {
    f.advertisingID = m.adjustManager->advertisingID;
    f.attributionDeviceID = m.adjustManager->adjustDeviceID;
  }
  if (m.firebaseManager) f.pushToken = m.firebaseManager->fcmRegistrationToken;
  if (m.adsManager) f.adManagerType = m.adsManager->adManagerType;
  if (const auto* clock = scene().Service<Platform::Clock>()) f.unixSeconds = Core::Helper::GetUnixTimeSeconds(*clock);
  return f;
}

void HelpDialog::OnSendEmailButtonClicked() {
  auto* opener = scene().Service<Platform::UrlOpener>();
  const std::string address = Setting(*this, "support.email");
  if (!opener || address.empty()) {
    Platform::Log::Warn("the support address is not set (support.email); no mail is composed");
    return;
  }
  // Collected at the press and not when the dialog opens, so a push token or advertising ID that
  // arrived in the meantime is included.
  const SupportFacts f = Facts();
  Platform::ComposeMail(*opener, address, SupportMailSubject(f), SupportMailBody(f));
}

void HelpDialog::OnDataRequestButtonClicked() {
  auto* opener = scene().Service<Platform::UrlOpener>();
  const std::string page = Setting(*this, "support.dataRequestPage");
  if (opener && !page.empty()) opener->Open(page + DataRequestQuery(Facts()));
}

void HelpDialog::OnPrivacyPolicyButtonClicked() {
  auto* opener = scene().Service<Platform::UrlOpener>();
  const std::string page = Setting(*this, "support.privacyPage");
  if (opener && !page.empty()) opener->Open(page);
}

void HelpDialog::OnIconButtonClicked() {
  auto& m = manager();
  // Taps outside the lobby are ignored and leave the running count as it is.
  if (!m.navScreenManager || m.navScreenManager->screenState != Constants::ScreenState::LOBBY) return;
  // Real time: the taps of a person, whatever the game's clock does.
  const double t = m.mainManager ? m.mainManager->RealtimeSinceStartup() : 0;
  // The gap is measured from the previous tap, not the first. A pause longer than
  // ICON_TAP_GAP_SECONDS makes this tap number 1 of a new series; a pause of exactly that length
  // still continues the old one.
  ibClickCount = t - lastClickedIBTime > ICON_TAP_GAP_SECONDS ? 1 : ibClickCount + 1;
  lastClickedIBTime = t;
  if (ibClickCount < ICON_TAPS_FOR_TEST) return;
  // Cleared so that the next test needs the full number of taps again.
  ibClickCount = 0;
  // The test dialog is queued only if the manager allows it, and before the hide begins. The help
  // dialog closes in either case.
  if (m.SetAndCheckIfCanShowTestDynAudDialog())
    m.AddToPendingDialogList(Constants::DialogType::DYNAUD, {}, false, false);
  m.HideHelpDialog();
}

// ---- its show and hide

void DialogsScreenManager::ShowHelpDialog() {
  ShowDialog(*helpDialog);
}

void DialogsScreenManager::HideHelpDialog() {
  // The empty callback means that nothing follows once the dialog is hidden.
  if (helpDialog) HideDialog(*helpDialog, {});
}

}  // namespace Tessarine::DialogsScreen
