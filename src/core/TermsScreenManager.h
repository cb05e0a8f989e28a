#pragma once
// The licence and privacy pages of a first run, each accepted with the button of its frame.
//
// For now the pages are the frames alone: the web view that shows the page text comes later.
#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Core {

class MainManager;

class TermsScreenManager : public Platform::Component {
 public:
  // Keeps the root manager and hides the terms screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows the terms screen on that page.
  void Show(Constants::TermsPage termsPage);
  // The frame's button: the licence page leads to the privacy page, that one ends the consent.
  void OnAcceptButtonClicked();
  // Hides the terms screen and lets start-up go on.
  void OnConsentCheckDone();

  Core::MainManager* mainManager = nullptr;
  Constants::TermsPage currentTermsPage = Constants::TermsPage::LICENSE;
  bool isShowing = false;
};

}  // namespace Tessarine::Core
