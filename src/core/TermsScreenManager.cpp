#include "core/TermsScreenManager.h"

#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "platform/scene/GameObject.h"

namespace Tessarine::Core {

void TermsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (auto* safeArea = gameObject().FindChild("SafeArea"))
    if (auto* fitter = safeArea->GetComponent<Core::SafeAreaFitter>()) fitter->Init();
  isShowing = false;
  gameObject().SetActive(false);
}

void TermsScreenManager::Show(Constants::TermsPage termsPage) {
  gameObject().SetActive(true);
  isShowing = true;
  currentTermsPage = termsPage;
  const bool isLicense = termsPage == Constants::TermsPage::LICENSE;
  if (auto* terms = gameObject().FindChild("SafeArea/Terms")) terms->SetActive(isLicense);
  if (auto* privacy = gameObject().FindChild("SafeArea/Privacy")) privacy->SetActive(!isLicense);
}

void TermsScreenManager::OnAcceptButtonClicked() {
  if (!isShowing) return;
  if (currentTermsPage == Constants::TermsPage::LICENSE)
    Show(Constants::TermsPage::PRIVACY);
  else
    OnConsentCheckDone();
}

void TermsScreenManager::OnConsentCheckDone() {
  isShowing = false;
  gameObject().SetActive(false);
  if (mainManager) mainManager->OnConsentCheckDone();
}

}  // namespace Tessarine::Core
