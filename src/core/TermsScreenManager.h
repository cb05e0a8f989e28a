#pragma once
// The licence and privacy pages of a first run, each in the web view between the header and
// the footer of its frame, and accepted with the frame's button. In dark mode the frames and
// the pages take their dark look.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace Tessarine::Platform {
class Button;
class GameObject;
class RectTransform;
}  // namespace Tessarine::Platform

namespace Tessarine::Core {

class MainManager;
class WebViewManager;

// The web view's margins in pixels for a frame: H the screen's height and the header and footer
// heights in canvas units, the safe area's anchors, f the canvas scale; halves go to even.
struct TermsMargins {
  int top = 0, bottom = 0;
  static TermsMargins Compute(float height, float safeAreaTopAnchor, float safeAreaBottomAnchor, float headerHeight,
                              float footerHeight, float scaleFactor);
};

class TermsScreenManager : public Platform::Component {
 public:
  static constexpr int SIDE_MARGIN = 5;
  static constexpr const char* LICENSE_PAGE = "license.html";
  static constexpr const char* PRIVACY_PAGE = "privacy.html";
  // While the pages show, the interface draws above the splash and the web view's background.
  static constexpr int CONSENT_SORTING_ORDER = 1200;

  // Keeps the root manager and its web view, wires both buttons, takes the dark look when the
  // device is in dark mode and hides the terms screen; called once at start.
  void Init(Core::MainManager* mainManager);
  // Shows the terms screen on that page, its text in the web view.
  void Show(Constants::TermsPage termsPage);
  // The frame's button: the licence page leads to the privacy page, that one ends the consent.
  void OnAcceptButtonClicked();
  // Hides the terms screen and lets start-up go on.
  void OnConsentCheckDone();
  // The address of a page: under the setting "web.pagesOrigin", or the packaged page when it
  // is empty.
  std::string PageAddress(const std::string& page) const;

  Core::MainManager* mainManager = nullptr;
  WebViewManager* webViewManager = nullptr;
  Platform::RectTransform* safeArea = nullptr;
  Platform::GameObject* termsTransform = nullptr;
  Platform::RectTransform* termsHeaderRT = nullptr;
  Platform::RectTransform* termsFooterRT = nullptr;
  Platform::Button* termsAcceptButton = nullptr;
  Platform::GameObject* privacyTransform = nullptr;
  Platform::RectTransform* privacyHeaderRT = nullptr;
  Platform::RectTransform* privacyFooterRT = nullptr;
  Platform::Button* privacyContinueButton = nullptr;
  Constants::TermsPage currentTermsPage = Constants::TermsPage::LICENSE;
  Platform::Color backgroundColor = Platform::Color::White();
  std::string pageSuffix;
  bool isShowing = false;

 private:
  int canvasSortingOrder_ = 0;
  bool isCanvasRaised_ = false;
};

}  // namespace Tessarine::Core
