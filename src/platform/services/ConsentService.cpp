/*
 * Answers consent requests from the settings through the answer gate: a request only queues its
 * answer, and the settings are read when the gate delivers it. One successful update must be
 * delivered before CanRequestAds can be true.
 */
#include "platform/services/ConsentService.h"

#include <stdexcept>

#include "platform/system/Preferences.h"

namespace Tessarine::Platform {

void LocalConsentService::RequestInfoUpdate(bool, std::function<void(ConsentError)> onDone) {
  ++updateCount;
  answers.Post([this, onDone = std::move(onDone)] {
    if (!settings.updateError.empty()) {
      onDone(settings.updateError);
      return;
    }
    // A later failed update does not clear this, so one success is enough for CanRequestAds.
    updated_ = true;
    onDone(std::nullopt);
  });
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(std::function<void(ConsentError)> onDone) {
  answers.Post([this, onDone = std::move(onDone)] {
    if (!settings.formError.empty()) {
      onDone(settings.formError);
      return;
    }
    // The form is required once: under the GDPR, while no choice is stored.
    const bool isChoiceStored = preferences_ && preferences_->HasKey("IABTCF_PurposeConsents");
    // Without a preference store, or with empty purposeConsents, no choice gets stored, so the
    // next call counts the form as shown again.
    if (settings.gdprApplies && !isChoiceStored) {
      ++formShownCount;
      if (preferences_ && !settings.purposeConsents.empty())
        preferences_->SetString("IABTCF_PurposeConsents", settings.purposeConsents);
    }
    // Also reached when no form was required, which counts as success.
    onDone(std::nullopt);
  });
}

void LocalConsentService::ShowPrivacyOptionsForm(std::function<void(ConsentError)> onDone) {
  ++privacyOptionsShownCount;
  answers.Post([this, onDone = std::move(onDone)] {
    if (!settings.privacyOptionsError.empty())
      onDone(settings.privacyOptionsError);
    else
      onDone(std::nullopt);
  });
}

bool LocalConsentService::IsGdprApplicable() const {
  if (failGdprQuery) throw std::runtime_error("the consent service could not tell whether the GDPR applies");
  return settings.gdprApplies;
}

}  // namespace Tessarine::Platform
