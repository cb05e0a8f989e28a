// The lobby's banner strip, its page dots, the feature row, their actions and the native-ad
// slots.
#include <algorithm>
#include <climits>
#include <cmath>

#include "content/AssetsManager.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/VibrationManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "multiplayer/MultiplayerScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NuLobbyBanner.h"
#include "screens/NuLobbyBannerTable.h"
#include "screens/NuLobbyFeatureButton.h"
#include "screens/NuLobbyScreenManager.h"
#include "services/AchievementsManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::NuLobbyBannerType;
using Core::Constants::NuLobbyFeatureButtonType;
using NuLobby::Banner;
using NuLobby::BannerKind;
using NuLobby::FeatureButton;
using NuLobbyScreen::BannerPageNode;

namespace {

// The strip's pages start this far in, so that page 0 is centred in the strip.
constexpr float BANNER_MARGIN = (1600 - Core::Constants::NULOBBY_BANNER_WIDTH) / 2;

}  // namespace

// Children are read in scene order, and that order becomes the page order, since
// UpdateBannerPageNodes lays the pages out by walking bannerArray. Each child's name decides its
// type. The array therefore has to be filled before the rebuild near the end, or the strip would
// be sized for no pages.
void NuLobbyScreenManager::InitBannersAndFeatureButtons() {
  Platform::GameObject& root = gameObject();
  if (auto* o = root.FindChild("SafeArea/Banners/ScrollMask/Scroll")) {
    bannersScrollRect = o->GetComponent<Platform::ScrollRect>();
    if (bannersScrollRect) {
      bannersScrollRect->onBeginDrag.AddListener([this] { OnBannersScrollBeginDrag(); });
      // The false marks a release by the player, so the handler uses the strip's real velocity.
      // UpdateBanners passes true for its own steps.
      bannersScrollRect->onEndDrag.AddListener([this] { OnBannersScrollEndDrag(false); });
    }
  }
  if (auto* o = root.FindChild("SafeArea/Banners/ScrollMask/Scroll/Content"))
    bannersContentRT = o->GetComponent<Platform::RectTransform>();
  if (auto* o = root.FindChild("SafeArea/Banners/PageNodes")) bannerPageNodesRT = o->GetComponent<Platform::RectTransform>();
  bannerArray.clear();
  if (bannersContentRT)
    for (Platform::GameObject* child : bannersContentRT->gameObject().children())
      if (auto* banner = child->GetComponent<Banner>()) {
        banner->Init(this, Banner::TypeOfName(child->name));
        if (banner->type == NuLobbyBannerType::IMMERSIVE_AD) bannerImmersiveAd = banner;
        bannerArray.push_back(banner);
      }
  categoryImmersiveAd = root.FindChild("SafeArea/Categories/Mask/Scroll/Content/ImmersiveAd");
  if (categoryImmersiveAd) categoryImmersiveAd->SetActive(false);
  if (auto* engine = scene().Service<Platform::Engine>()) {
    // The order matters: OfferImmersiveAds reads index 0 for the strip's slot and index 1 for the
    // category slot. Without the engine nothing is assigned here, and its size check then ends the
    // offer.
    immersiveAdIdsArray = {
        Core::Helper::GetImmersiveAdID(engine->application(), engine->settings(), Core::Constants::ImmersiveAdType::LOBBY_BANNER),
        Core::Helper::GetImmersiveAdID(engine->application(), engine->settings(), Core::Constants::ImmersiveAdType::LOBBY_CATEGORY)};
  }
  // A last refresh time of 0 lets the first UpdateBanners call refresh the elements as soon as
  // Now() itself has reached the interval.
  bannersLastUpdateTime = 0;
  isDraggingBanner = false;
  SetBannersLastAutoScrollTimeToNow();
  UpdateBannerPageNodes(true);

  featureButtonArray.clear();
  if (featuresRT)
    for (Platform::GameObject* child : featuresRT->gameObject().children())
      if (auto* button = child->GetComponent<FeatureButton>()) {
        button->Init(this, FeatureButton::TypeOfName(child->name));
        featureButtonArray.push_back(button);
      }
}

// Two independent timers run here: one redraws the active banners, the other moves the strip one
// page on.
void NuLobbyScreenManager::UpdateBanners() {
  const double now = Now();
  if (now - bannersLastUpdateTime >= BANNER_REFRESH_INTERVAL) {
    for (auto it = bannerArray.rbegin(); it != bannerArray.rend(); ++it)
      if ((*it)->gameObject().activeSelf()) (*it)->UpdateElements();
    bannersLastUpdateTime = now;
  }
  if (now - bannersLastAutoScrollTime >= BANNER_AUTO_SCROLL_INTERVAL) {
    const bool isDialogShowing = mainManager->dialogsScreenManager && mainManager->dialogsScreenManager->isShowing;
    const bool isVideoShowing = adsManager && adsManager->isShowingRewardedAd;
    // While a drag, a dialog or a rewarded video holds the strip, the step is dropped and not
    // postponed. The timer below restarts all the same, so another full interval passes before the
    // next try.
    if (!isDraggingBanner && !isDialogShowing && !isVideoShowing) {
      // An automatic step is played as a drag that begins and ends at once, so it shares the
      // snapping, the clamping and the dots with a real one.
      OnBannersScrollBeginDrag();
      // The end of the drag adds 1, so -1 here wraps the last page round to the first. With three
      // pages the maximum is 2: page 2 becomes -1, then 0. Page 1 is left alone and becomes 2.
      if (bannersCurrentIndex == bannersMaxIndex) bannersCurrentIndex = -1;
      OnBannersScrollEndDrag(true);
    }
    bannersLastAutoScrollTime = now;
  }
}

void NuLobbyScreenManager::OnBannersScrollBeginDrag() {
  isDraggingBanner = true;
  // A snap still running would go on moving the content against the finger. It has to stop before
  // the page is measured, so that the index matches where the strip really stands.
  if (bannersScrollAnim.IsActive()) bannersScrollAnim.Kill();
  bannersCurrentIndex = CalculateBannerCurrentIndex();
}

// A fast release moves one page from where the drag began, however far the finger went; a slow one
// settles on the page nearest to the strip's position.
void NuLobbyScreenManager::OnBannersScrollEndDrag(bool isAutoScroll) {
  // An automatic step takes a speed exactly at the threshold. The comparison below includes
  // equality, so it counts as a swipe to the next page.
  float v = -BANNER_SNAP_VELOCITY;
  if (!isAutoScroll) v = bannersScrollRect ? bannersScrollRect->velocity.x : 0;
  // The velocity is read before this call, and the strip's own motion ends here so that it does
  // not compete with the snap.
  if (bannersScrollRect) bannersScrollRect->StopMovement();
  int target = CalculateBannerCurrentIndex();
  // Content moving left has a negative velocity and leads to the next page. A drag begun on page 2
  // and released fast to the left targets page 3, even if the strip is still nearer to page 2.
  if (std::fabs(v) >= BANNER_SNAP_VELOCITY) target = bannersCurrentIndex + (v < 0 ? 1 : -1);
  // With no page shown the maximum is -1: the strip stays on page 0.
  bannersCurrentIndex = std::clamp(target, 0, std::max(0, bannersMaxIndex));
  const float targetX = GetBannersContentRTTargetXPos();
  // If the strip already stands exactly on its page, no tween is started.
  if (bannersContentRT && bannersContentRT->anchoredPosition.x != targetX)
    bannersScrollAnim = Platform::AnchorPosX(*bannersContentRT, targetX, BANNER_SNAP_DURATION)
                            .SetEase(Platform::Ease::OutQuad)
                            .SetId(Core::Constants::TWEEN_ID_LOBBY_SCREEN);
  isDraggingBanner = false;
  // Auto-scroll waits a full interval from the release, so the page the player has just chosen is
  // not taken away at once.
  SetBannersLastAutoScrollTimeToNow();
  UpdateBannerPageNodes(false);
}

int NuLobbyScreenManager::CalculateBannerCurrentIndex() const {
  // The content moves left as the pages advance, so x is negative on later pages: at -2.3 pitches
  // the rounding gives -2 and the result is page 2. Nothing is clamped here, so a strip pulled
  // past its ends can give -1 or a page beyond the last. OnBannersScrollEndDrag brings the index
  // back into range.
  const float x = bannersContentRT ? bannersContentRT->anchoredPosition.x : 0;
  // nearbyint rounds halves to the even page.
  return static_cast<int>(-std::nearbyint(x / BANNER_PITCH));
}

// A rebuild is needed when the set of active banners changes: it places the pages, sizes the
// content and makes the dots anew. Without it, just the highlighted dot is updated.
void NuLobbyScreenManager::UpdateBannerPageNodes(bool isRebuild) {
  if (isRebuild) {
    for (BannerPageNode* node : bannerPageNodesList) scene().Destroy(&node->gameObject());
    bannerPageNodesList.clear();
    // The shown pages lie side by side, one pitch apart.
    int count = 0;
    for (Banner* banner : bannerArray) {
      // Hidden banners take no page and leave no hole. Page indexes therefore count active banners
      // and must not be used as indexes into bannerArray: if the second of three is hidden, page 1
      // is the third.
      if (!banner->gameObject().activeSelf()) continue;
      if (auto* rt = banner->gameObject().GetComponent<Platform::RectTransform>())
        rt->SetAnchoredPosition({BANNER_MARGIN + static_cast<float>(count) * BANNER_PITCH, rt->anchoredPosition.y});
      ++count;
    }
    // An empty strip keeps the width of one page. Three pages give three pitches plus both
    // margins, less one content gap.
    if (bannersContentRT)
      bannersContentRT->SetSizeDelta(
          {std::max(1.0f, static_cast<float>(count)) * BANNER_PITCH + BANNER_MARGIN * 2 - Core::Constants::NULOBBY_BANNER_CONTENT_GAP,
           bannersContentRT->sizeDelta.y});
    auto* engine = scene().Service<Platform::Engine>();
    for (int i = 0; i < count && engine && bannerPageNodesRT; ++i) {
      std::string error;
      Platform::GameObject* o =
          engine->sceneBuilder().Instantiate(BANNER_PAGE_NODE_TEMPLATE, &bannerPageNodesRT->gameObject(), error);
      auto* node = o ? o->GetComponent<BannerPageNode>() : nullptr;
      if (!node) {
        Platform::Log::Error("lobby page dot: " + error);
        // One failure ends the loop, so a broken template is logged once and not once for each
        // page. Paging still works with fewer dots, because the maximum index comes from count and
        // not from the dots.
        break;
      }
      node->Init(this);
      bannerPageNodesList.push_back(node);
    }
    // Three pages give 2 and none gives -1. The wrap in UpdateBanners and the clamp at the end of
    // a drag both rest on this value.
    bannersMaxIndex = count - 1;
  }
  for (size_t i = 0; i < bannerPageNodesList.size(); ++i)
    bannerPageNodesList[i]->SetIsCurrent(static_cast<int>(i) == bannersCurrentIndex);
}

void NuLobbyScreenManager::SetBannersLastAutoScrollTimeToNow() { bannersLastAutoScrollTime = Now(); }

// The inverse of CalculateBannerCurrentIndex: page 2 stands at minus two pitches.
float NuLobbyScreenManager::GetBannersContentRTTargetXPos() const {
  return -static_cast<float>(bannersCurrentIndex) * BANNER_PITCH;
}

void NuLobbyScreenManager::UpdateFeatureButtonsState() {
  for (FeatureButton* button : featureButtonArray) button->UpdateState();
}

int NuLobbyScreenManager::RemoteMinutes(std::string_view key) const {
  return firebaseManager->RemoteConfigGetNumber(key);
}

// Hidden banners are told too, unlike in the timed refresh, which passes them over.
void NuLobbyScreenManager::OnRAAvailabilityChanged(bool isAvailable) {
  for (Banner* banner : bannerArray) banner->OnRAAvailabilityChanged(isAvailable);
}

// Undoes the hiding done by ClearBanners. The pages are rebuilt in full because the set of active
// banners may differ from the last showing.
void NuLobbyScreenManager::ShowBannerPages() {
  if (bannersContentRT) bannersContentRT->gameObject().SetActive(true);
  if (bannerPageNodesRT) bannerPageNodesRT->gameObject().SetActive(true);
  UpdateBannerPageNodes(true);
  OfferImmersiveAds();
}

void NuLobbyScreenManager::ClearBanners() {
  bannersCurrentIndex = 0;
  // The snap has to end before the content is put back to x = 0, or it would pull the strip away
  // again. The index is already 0, so the dots updated at the end agree with the position.
  if (bannersScrollAnim.IsActive()) bannersScrollAnim.Kill();
  if (bannersContentRT) {
    bannersContentRT->SetAnchoredPosition({0, bannersContentRT->anchoredPosition.y});
    bannersContentRT->gameObject().SetActive(false);
  }
  if (bannerPageNodesRT) bannerPageNodesRT->gameObject().SetActive(false);
  UpdateBannerPageNodes(false);
}

void NuLobbyScreenManager::OnUpdateLanguageBanners() {
  for (Banner* banner : bannerArray) banner->OnUpdateLanguage();
  for (FeatureButton* button : featureButtonArray) button->SetTitleText();
  // The category banners draw again, in the new language, at the next refresh.
  retentionManager->SetBannerChallengeCategoryResetTime(0);
  retentionManager->SetBannerDoubleRewardsResetTime(0);
}

void NuLobbyScreenManager::OfferImmersiveAds() {
  // The ad service answers no ad: both slots stay hidden.
  if (!adsManager || immersiveAdIdsArray.size() < 2) return;
  // The id is kept only if the service reports that the ad is shown. When both slots get one, the
  // category id remains, as it is written last.
  if (bannerImmersiveAd && bannerImmersiveAd->adContainerGO &&
      adsManager->ShowImmersiveAd(immersiveAdIdsArray[0], bannerImmersiveAd->adContainerGO, IMMERSIVE_AD_BANNER_SCALE))
    lastShownImmersiveAdID = immersiveAdIdsArray[0];
  if (categoryImmersiveAd && isAllCategoryButtonsActive &&
      adsManager->ShowImmersiveAd(immersiveAdIdsArray[1], categoryImmersiveAd, IMMERSIVE_AD_CATEGORY_SCALE))
    lastShownImmersiveAdID = immersiveAdIdsArray[1];
}

void NuLobbyScreenManager::OnBannerActionButtonClicked(Banner* banner) {
  if (!banner || !banner->spec) return;
  // A click restarts the auto-scroll wait, just as a drag does.
  SetBannersLastAutoScrollTimeToNow();
  mainManager->audioManager->PlayClick();
  mainManager->vibrationManager->Vibrate();
  const NuLobby::BannerSpec& spec = *banner->spec;
  switch (spec.type) {
    case NuLobbyBannerType::QUICK_MATCH:
      // A shown alert ends the click here, before the start is logged or the screen changes.
      if (mainManager->multiplayerScreenManager && mainManager->multiplayerScreenManager->ShowAlertIfPlayerDetailsNotReady())
        return;
      firebaseManager->AnalyticsLogCustomEvent("quickmatch_banner_started");
      mainManager->ToMultiplayerQuickMatchScreen("");
      return;
    case NuLobbyBannerType::BINGO: mainManager->ShowBingoScreen(false, false); return;
    case NuLobbyBannerType::FREE_HIGHLIGHTERS:
      (retentionManager->*spec.setTime)(RemoteMinutes(spec.remoteMinutesKey));
      retentionManager->SaveLocalData();
      mainManager->ToFreeHighlightersGameScreen();
      return;
    case NuLobbyBannerType::CHALLENGE_CATEGORY:
    case NuLobbyBannerType::DOUBLE_REWARDS: {
      // Nothing drawn yet: the banner stays inert until a refresh draws a category.
      const Content::CategoryDef* def = banner->categoryDef;
      if (!def) return;
      // The stored level and reset flag must be put right before the game screen opens on this
      // category.
      PrepareCategoryReplay(def->key);
      if (spec.type == NuLobbyBannerType::DOUBLE_REWARDS) {
        firebaseManager->AnalyticsLogCustomEvent("double_rewards_category_started");
        // This call and the challenge one below differ in the fourth argument alone, which is true
        // for double rewards.
        mainManager->ToProgressionGameScreen(def, false, 0, true, false, false);
      } else {
        firebaseManager->AnalyticsLogCustomEvent("challenge_banner_started", "category_name", def->key);
        mainManager->ToProgressionGameScreen(def, false, 0, false, false, false);
      }
      return;
    }
    default: break;
  }
  if (spec.kind != BannerKind::VIDEO || !adsManager) return;
  // The click has already sounded by now. With no video ready, or one on screen, nothing more
  // happens.
  if (!adsManager->CheckIfRewardedAdReady() || adsManager->isShowingRewardedAd) return;
  // Only the reward acts: a failed or early-closed video leaves everything as it was.
  adsManager->ShowRewardedAd(
      std::string(spec.placement),
      [this, type = spec.type] { OnBannerVideoRewarded(type); }, nullptr, nullptr);
}

// The callback carries just the banner's type, and its spec is looked up again here. A type
// without a reward action changes nothing, not even its time.
void NuLobbyScreenManager::OnBannerVideoRewarded(NuLobbyBannerType type) {
  const NuLobby::BannerSpec* spec = Banner::SpecOf(type);
  if (!spec || !spec->onReward) return;
  (retentionManager->*spec->setTime)(RemoteMinutes(spec->remoteMinutesKey));
  // The time is already set when the reward action runs.
  spec->onReward(*this);
}

// Brings a started category's level and reset flag into step before it is played again. Level 61
// goes back to 31 with the flag set, 45 without the flag keeps its level and gains it, and 12 with
// the flag loses it. Level 45 with the flag, or 12 without it, is left as it is.
void NuLobbyScreenManager::PrepareCategoryReplay(const std::string& key) {
  const std::string langCode = retentionManager->GetLangCode();
  const int level = retentionManager->GetProgressionLevelNum(key, langCode);
  // Level 0 has no progress to adjust. Play-now sets the defaults for such a category itself.
  if (level == 0) return;
  const bool isReset = retentionManager->GetProgressionIsReset(key, langCode);
  bool newReset = isReset;
  // This test must come before the one for 32 and above, which would otherwise catch an unflagged
  // 61 and leave the level there.
  if (level == 61 || (level == 31 && !isReset)) {
    retentionManager->SetProgressionLevelNum(key, 31, langCode, false);
    newReset = true;
  } else if (level >= 32 && !isReset) {
    newReset = true;
  } else if (level <= 30 && isReset) {
    newReset = false;
  } else {
    // Nothing changed, so both the local and the cloud save are skipped.
    return;
  }
  retentionManager->SetProgressionIsReset(key, newReset, langCode);
  retentionManager->SaveLocalData();
  (void)retentionManager->SaveCloudDataAsync();
}

void NuLobbyScreenManager::OnFeatureButtonClicked(NuLobbyFeatureButtonType type) {
  mainManager->audioManager->PlayClick();
  mainManager->vibrationManager->Vibrate();
  auto* dialogs = mainManager->dialogsScreenManager;
  switch (type) {
    case NuLobbyFeatureButtonType::BINGO: mainManager->ShowBingoScreen(false, false); break;
    case NuLobbyFeatureButtonType::DAILY_PUZZLE:
      // The click sounds even when the puzzle cannot be played; the screen then stays as it is.
      if (retentionManager->CheckIfCanPlayDailyPuzzle()) mainManager->ToDailyPuzzleGameScreen();
      break;
    case NuLobbyFeatureButtonType::INFINITY_:
      if (dialogs) dialogs->ShowInfinityDialog();
      break;
    case NuLobbyFeatureButtonType::MULTIPLAYER:
      if (dialogs) dialogs->ShowMultiplayerDialog();
      break;
    case NuLobbyFeatureButtonType::PLAY_NOW: {
      const std::string langCode = retentionManager->GetLangCode();
      // The sign-in category is drawn for a player signed in to the game's account, whatever
      // the state of the games service.
      const Content::CategoryDef* def =
          assetsManager->GetRandomCategoryDef(langCode, false, retentionManager->CheckIfAuthPropsSet());
      if (!def) return;
      // A level above 0 means the category was started before, so its progress is adjusted and not
      // overwritten with defaults.
      if (retentionManager->GetProgressionLevelNum(def->key, langCode) > 0) {
        PrepareCategoryReplay(def->key);
      } else {
        retentionManager->SetCategoryDefaults(def->key, langCode, false);
        retentionManager->SaveLocalData();
        (void)retentionManager->SaveCloudDataAsync();
        // Reached just on the first start of this category, since a started one takes the branch
        // above.
        if (def->key == "social" && mainManager->achievementsManager)
          mainManager->achievementsManager->OnUnlockSocialCategory();
      }
      firebaseManager->AnalyticsLogCustomEvent("play_now_started");
      // Play-now passes true as the fifth argument, where the banner calls pass false.
      mainManager->ToProgressionGameScreen(def, false, 0, false, true, false);
      break;
    }
    case NuLobbyFeatureButtonType::NONE: break;
  }
}

}  // namespace Tessarine::Screens
