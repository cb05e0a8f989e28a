#pragma once
// The consent service (the consent form of Google's User Messaging Platform): the consent
// information update, the form when one is required, whether ad requests are allowed and
// whether the GDPR applies to this device. The desktop stand-in answers from its settings.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/AnswerGate.h"

namespace Tessarine::Platform {

class Preferences;

// An error of the consent service, or nothing on success.
using ConsentError = std::optional<std::string>;

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  // Refreshes what the service knows of the player's consent; answers on the main thread.
  virtual void RequestInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(ConsentError)> onDone) = 0;
  // Shows the consent form when one is required; answers when it is done (at once when none is).
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(ConsentError)> onDone) = 0;
  virtual bool CanRequestAds() const = 0;
  // Whether the GDPR applies here; may throw when the service cannot tell.
  virtual bool IsGdprApplicable() const = 0;
  // Whether the player must be offered a way back to the privacy options.
  virtual bool IsPrivacyOptionsRequired() const = 0;
  // Shows the privacy-options form; answers when it is dismissed.
  virtual void ShowPrivacyOptionsForm(std::function<void(ConsentError)> onDone) = 0;
};

struct LocalConsentSettings {
  bool gdprApplies = false;           // "consent.gdprApplies"
  bool canRequestAds = true;          // "consent.canRequestAds"
  std::string updateError;            // "consent.updateError" (empty: the update succeeds)
  std::string formError;              // "consent.formError"
  std::string purposeConsents;        // "consent.purposeConsents": stored once the form is done
  bool privacyOptionsRequired = false;  // "consent.privacyOptionsRequired"
  std::string privacyOptionsError;      // "consent.privacyOptionsError"
};

class LocalConsentService final : public ConsentService {
 public:
  // The form, required under the GDPR while no choice is stored, writes the IAB purpose-consent
  // string into the preference store, as the SDK does.
  LocalConsentService(LocalConsentSettings settings, Preferences* preferences)
      : settings(std::move(settings)), preferences_(preferences) {}
  void RequestInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(ConsentError)> onDone) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(ConsentError)> onDone) override;
  bool CanRequestAds() const override { return updated_ && settings.canRequestAds; }
  bool IsGdprApplicable() const override;
  bool IsPrivacyOptionsRequired() const override { return settings.privacyOptionsRequired; }
  void ShowPrivacyOptionsForm(std::function<void(ConsentError)> onDone) override;

  LocalConsentSettings settings;
  AnswerGate answers;
  // A GDPR query that throws, as a broken SDK would.
  bool failGdprQuery = false;
  int updateCount = 0;
  int formShownCount = 0;
  int privacyOptionsShownCount = 0;

 private:
  Preferences* preferences_;
  bool updated_ = false;
};

}  // namespace Tessarine::Platform
