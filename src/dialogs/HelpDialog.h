#pragma once
// The support corner: a support mail with the app's, the device's and the player's facts, the
// data-request and privacy pages, the consent form where it is required, and ten quick taps on
// the icon in the lobby that show the test promotion. Its texts come with its layout.
#include <cstdint>
#include <string>

#include "core/Constants.h"
#include "dialogs/Dialog.h"

namespace Tessarine::DialogsScreen {

// What the mail and the data-request page tell.
struct SupportFacts {
  std::string appVersion;
  std::string appIdentifier;
  std::string platformName;  // "Android", "iOS" or ""
  std::string operatingSystem;
  std::string deviceModel;
  int systemMemoryMB = 0;
  int graphicsMemoryMB = 0;
  std::string userID;
  std::string authP;
  std::string advertisingID;
  std::string attributionDeviceID;
  std::string pushToken;
  Core::Constants::AdManagerType adManagerType = Core::Constants::AdManagerType::APP_LOVIN_MAX;
  int64_t unixSeconds = 0;
};

class HelpDialog : public Dialog {
 public:
  // The dialog rests this far above the centre.
  static constexpr float SHOWN_Y = 120;
  // Icon taps closer than this count as one run.
  static constexpr double ICON_TAP_GAP_SECONDS = 0.5;
  static constexpr int ICON_TAPS_FOR_TEST = 10;

  static const DialogDescriptor& Descriptor();
  const DialogDescriptor& descriptor() const override { return Descriptor(); }

  static std::string SupportMailSubject(const SupportFacts& facts);
  static std::string SupportMailBody(const SupportFacts& facts);
  // The page's query, each value percent-encoded.
  static std::string DataRequestQuery(const SupportFacts& facts);
  // "MM/dd/yyyy HH:mm:ss +00:00".
  static std::string FormatUtc(int64_t unixSeconds);

  void Init(DialogsScreenManager* manager) override;
  // The consent button shows where the consent service requires it.
  void Show() override;
  // The facts of now.
  SupportFacts Facts() const;
  void OnSendEmailButtonClicked();
  void OnDataRequestButtonClicked();
  void OnPrivacyPolicyButtonClicked();
  void OnIconButtonClicked();

  int ibClickCount = 0;
  double lastClickedIBTime = 0;
};

}  // namespace Tessarine::DialogsScreen
