/*
 * Leads the player through the licence page and then the privacy page, using one handler for both
 * buttons. Init looks up the two frames, fits the safe area and picks the colours and page suffix
 * that Show later passes to the web view. Show switches the frames, raises the root canvas and
 * works out the web view's margins from the current layout. Accepting the second page restores the
 * canvas order, hides the screen and reports to the main manager. currentTermsPage and isShowing
 * decide what a press does.
 */
#include "core/TermsScreenManager.h"

#include <cmath>

#include "core/DarkModeInfo.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/WebViewManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/AssetStore.h"
#include "platform/system/Settings.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tessarine::Core {

namespace {

constexpr Platform::Color DARK_BACKGROUND = Platform::Color::FromBytes(0x18, 0x19, 0x1A);
constexpr Platform::Color DARK_TITLE = Platform::Color::FromBytes(228, 230, 234);
constexpr Platform::Color DARK_SUBTEXT = Platform::Color::FromBytes(177, 179, 183);

// A missing root, child or component all come back as null, so callers can chain lookups and test
// just the result.
template <typename T>
T* ComponentAt(Platform::GameObject* root, const char* path) {
  Platform::GameObject* o = root ? root->FindChild(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

void Colour(Platform::Graphic* graphic, Platform::Color color) {
  if (graphic) graphic->color = color;
}

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

// With height 2000, anchors 0.95 and 0.02, header 100, footer 120 and scale 1.5, the top is (100 +
// 100) * 1.5 = 300 and the bottom (40 + 120) * 1.5 = 240.
TermsMargins TermsMargins::Compute(float height, float safeAreaTopAnchor, float safeAreaBottomAnchor,
                                   float headerHeight, float footerHeight, float scaleFactor) {
  // Canvas units throughout, turned into pixels at the end.
  return {RoundHalfToEven(((1 - safeAreaTopAnchor) * height + headerHeight) * scaleFactor),
          RoundHalfToEven((safeAreaBottomAnchor * height + footerHeight) * scaleFactor)};
}

void TermsScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  webViewManager = mainManager ? mainManager->webViewManager : nullptr;
  Platform::GameObject* root = &gameObject();
  safeArea = ComponentAt<Platform::RectTransform>(root, "SafeArea");
  // The fitter sets the anchors that Show reads for the margins, so it has to run before the first
  // page is shown.
  if (auto* fitter = ComponentAt<Core::SafeAreaFitter>(root, "SafeArea")) fitter->Init();
  termsTransform = root->FindChild("SafeArea/Terms");
  termsHeaderRT = ComponentAt<Platform::RectTransform>(termsTransform, "Header");
  termsFooterRT = ComponentAt<Platform::RectTransform>(termsTransform, "Footer");
  termsAcceptButton = ComponentAt<Platform::Button>(termsTransform, "Footer/AcceptButton");
  privacyTransform = root->FindChild("SafeArea/Privacy");
  privacyHeaderRT = ComponentAt<Platform::RectTransform>(privacyTransform, "Header");
  privacyFooterRT = ComponentAt<Platform::RectTransform>(privacyTransform, "Footer");
  privacyContinueButton = ComponentAt<Platform::Button>(privacyTransform, "Footer/ContinueButton");
  // Init must run only once: a second listener on the same button would take a single press
  // through the licence and the privacy page together.
  for (Platform::Button* button : {termsAcceptButton, privacyContinueButton})
    if (button) button->onClick.AddListener([this] { OnAcceptButtonClicked(); });
  backgroundColor = Platform::Color::White();
  pageSuffix.clear();
  const auto* settings = scene().Service<Platform::Settings>();
  if (settings && DarkModeInfo(*settings).IsDarkMode()) {
    backgroundColor = DARK_BACKGROUND;
    pageSuffix = "?dark";
    for (Platform::GameObject* frame : {termsTransform, privacyTransform}) {
      Colour(ComponentAt<Platform::Image>(frame, "Header"), DARK_BACKGROUND);
      Colour(ComponentAt<Platform::Image>(frame, "Footer"), DARK_BACKGROUND);
      Colour(ComponentAt<Platform::Text>(frame, "Header/TitleText"), DARK_TITLE);
    }
    Colour(ComponentAt<Platform::Text>(termsTransform, "Footer/FooterText"), DARK_TITLE);
    Colour(ComponentAt<Platform::Text>(privacyTransform, "Header/SubText"), DARK_SUBTEXT);
  }
  isShowing = false;
  gameObject().SetActive(false);
}

std::string TermsScreenManager::PageAddress(const std::string& page) const {
  const auto* settings = scene().Service<Platform::Settings>();
  const std::string origin = settings ? settings->GetString("web.pagesOrigin") : std::string();
  // The two parts are joined without a separator, so the setting has to end with its own slash.
  if (!origin.empty()) return origin + page;
  const auto* assets = scene().Service<Platform::AssetStore>();
  // A file address needs an absolute path, and generic_string below writes it with forward
  // slashes.
  const std::filesystem::path root = assets ? std::filesystem::absolute(assets->root()) : std::filesystem::path("assets");
  return "file://" + (root / "Pages" / page).generic_string();
}

void TermsScreenManager::Show(Constants::TermsPage termsPage) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  // Show runs once for each page. The flag keeps the second run from saving the raised order as
  // the one to restore.
  if (auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>(); canvas && !isCanvasRaised_) {
    canvas = canvas->rootCanvas();
    canvasSortingOrder_ = canvas->sortingOrder;
    canvas->sortingOrder = CONSENT_SORTING_ORDER;
    isCanvasRaised_ = true;
  }
  isShowing = true;
  currentTermsPage = termsPage;
  const bool isLicense = termsPage == Constants::TermsPage::LICENSE;
  if (termsTransform) termsTransform->SetActive(isLicense);
  if (privacyTransform) privacyTransform->SetActive(!isLicense);
  const std::string address = PageAddress(isLicense ? LICENSE_PAGE : PRIVACY_PAGE) + pageSuffix;

  auto* own = gameObject().GetComponent<Platform::RectTransform>();
  // The frames have just been switched, so the layout is brought up to date before any height is
  // read from it.
  if (own) own->ApplyLayout();
  const float height = own ? own->rect().height : 0;
  Platform::RectTransform* header = isLicense ? termsHeaderRT : privacyHeaderRT;
  Platform::RectTransform* footer = isLicense ? termsFooterRT : privacyFooterRT;
  auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>();
  // Missing parts count as no inset: anchors 1 and 0, heights 0 and scale 1 leave margins of zero.
  const TermsMargins margins =
      TermsMargins::Compute(height, safeArea ? safeArea->anchorMax.y : 1, safeArea ? safeArea->anchorMin.y : 0,
                            header ? header->rect().height : 0, footer ? footer->rect().height : 0,
                            canvas ? canvas->scaleFactor() : 1);
  if (webViewManager)
    webViewManager->LoadPage(address, SIDE_MARGIN, SIDE_MARGIN, margins.top, margins.bottom, backgroundColor, "");
}

void TermsScreenManager::OnAcceptButtonClicked() {
  // Ignores a press after the consent has ended, so the main manager isn't told twice.
  if (!isShowing) return;
  // Removes the accepted page before the next one loads or the screen closes.
  if (webViewManager) webViewManager->Clear();
  if (currentTermsPage == Constants::TermsPage::LICENSE)
    Show(Constants::TermsPage::PRIVACY);
  else
    OnConsentCheckDone();
}

void TermsScreenManager::OnConsentCheckDone() {
  isShowing = false;
  if (auto* canvas = gameObject().GetComponentInParent<Platform::Canvas>(); canvas && isCanvasRaised_)
    canvas->rootCanvas()->sortingOrder = canvasSortingOrder_;
  isCanvasRaised_ = false;
  gameObject().SetActive(false);
  // Comes last, so start-up goes on with the screen already hidden and the canvas order restored.
  if (mainManager) mainManager->OnConsentCheckDone();
}

}  // namespace Tessarine::Core
