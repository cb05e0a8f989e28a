/*
 * Offers highlighters in exchange for a rewarded video. Init must come first, because the later
 * steps reach the ads, remote config and retention managers through toastsScreenManager. Set then
 * fixes the text and the reward count, and Show matches the button's colour to whether a video is
 * ready. A tap on the video button only starts the video; the grant, the saves and the hiding
 * happen in the reward callback.
 */
#include "screens/HighlighterToast.h"

#include <string>

#include "core/Constants.h"
#include "core/MainManager.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "screens/NavScreenManager.h"
#include "screens/ToastsScreenManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

namespace Constants = Core::Constants;

void HighlighterToast::Awake() {
  Toast::Awake();
  if (auto* o = gameObject().FindChild("Message")) messageText = o->GetComponent<Platform::Text>();
  if (auto* o = gameObject().FindChild("WatchAdButton")) {
    watchAdButton = o->GetComponent<Platform::Button>();
    watchAdButtonImage = o->GetComponent<Platform::Image>();
  }
  exitButton = gameObject().FindChild("ExitButton");
  closeButton = gameObject().FindChild("CloseButton");
}

void HighlighterToast::Init(ToastsScreenManager* toastsScreenManager_) {
  // Found again here: the scene builds an object's children after its components.
  Awake();
  // Listeners add up, so without this flag a second Init would make one tap run its handler twice.
  if (!isWired) {
    isWired = true;
    for (auto* o : {exitButton, closeButton})
      if (auto* button = o ? o->GetComponent<Platform::Button>() : nullptr)
        button->onClick.AddListener([this] { OnExitButtonClicked(); });
    if (watchAdButton) watchAdButton->onClick.AddListener([this] { OnWatchAdButtonClicked(); });
  }
  Toast::Init(toastsScreenManager_);
}

void HighlighterToast::Set() {
  auto* firebase = toastsScreenManager->mainManager->firebaseManager;
  if (messageText && firebase)
    messageText->text = firebase->RemoteConfigGetStringValue(Constants::FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_TEXT);
  // Without the service, rewardCount keeps its last value, 3 at first, and the label below reads
  // "+3".
  if (firebase)
    rewardCount = firebase->RemoteConfigGetNumber(Constants::FRBS_RMTCFG_KEY_HIGHLIGHTER_TOAST_REWARD);
  if (watchAdButton) {
    watchAdButton->gameObject().SetActive(true);
    if (auto* o = watchAdButton->gameObject().FindChild("Label"))
      if (auto* label = o->GetComponent<Platform::Text>()) label->text = "+" + std::to_string(rewardCount);
  }
  if (closeButton) closeButton->SetActive(false);
}

void HighlighterToast::Show() {
  SetWatchAdButtonIsInteractable(toastsScreenManager->mainManager->adsManager->CheckIfRewardedAdReady());
  Toast::Show();
}

void HighlighterToast::SetWatchAdButtonIsInteractable(bool isInteractable) {
  // The flag starts true, so a first Show with a video ready leaves the image's own colour
  // untouched. Only the colour changes here: a grey button still receives taps.
  if (isWatchAdButtonInteractable == isInteractable) return;
  isWatchAdButtonInteractable = isInteractable;
  if (watchAdButtonImage) watchAdButtonImage->color = isInteractable ? USABLE_COLOR : UNUSABLE_COLOR;
}

void HighlighterToast::OnExitButtonClicked() {
  if (isTransitioning || toastsScreenManager->mainManager->adsManager->isShowingRewardedAd) return;
  toastsScreenManager->HideHighlighterToast();
}

void HighlighterToast::OnWatchAdButtonClicked() {
  auto* ads = toastsScreenManager->mainManager->adsManager;
  // Readiness is asked again because it may have changed since Show coloured the button.
  if (isTransitioning || ads->isShowingRewardedAd || !ads->CheckIfRewardedAdReady()) return;
  ads->ShowRewardedAd(REWARD_PLACEMENT, [this] { OnReward(); }, {}, {});
}

void HighlighterToast::OnReward() {
  Core::MainManager& main = *toastsScreenManager->mainManager;
  main.gameScreenManager->OnWatchRewardedAd();
  // The grant precedes both saves and the header refresh, so they work from the new count. The
  // cloud save's result is dropped, and the toast hides without waiting for it.
  main.retentionManager->GrantCurrency(Constants::CurrencyType::HIGHLIGHTER, rewardCount);
  main.retentionManager->SaveLocalData();
  (void)main.retentionManager->SaveCloudDataAsync();
  main.navScreenManager->UpdateHeaderInfoButtonCountText(Constants::HeaderInfoButtonType::HIGHLIGHTER);
  toastsScreenManager->HideHighlighterToast();
}

}  // namespace Tessarine::Screens
