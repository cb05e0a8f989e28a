/*
 * Runs one page of the lobby's banner strip from its row in the banner table, and the page dots
 * under the strip. Init finds the row and the page's parts and wires the buttons; from then on
 * UpdateElements reads the stored times from the retention manager and sets the countdown, the
 * button and, for rotation banners, the category. Init must come first, since the refresh uses the
 * manager and row it stores. The banner has no timer of its own, so isEnabled is as old as the
 * last refresh. Taps end in the lobby manager, which runs the action.
 */
#include "screens/NuLobbyBanner.h"

#include <algorithm>

#include "content/AssetsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/NuLobbyBannerTable.h"
#include "screens/NuLobbyScreenManager.h"

namespace Tessarine::Screens {
namespace NuLobby {

using Core::Constants::NuLobbyBannerType;

namespace {

constexpr int64_t DAY_SECONDS = 86400;
constexpr const char* TIME_COLOR_OPEN = " <color=#86D82A>";
constexpr const char* TIME_COLOR_CLOSE = "</color>";

// A page layout may leave a part out: a missing child gives nullptr, and the code that uses the
// part tests for that first.
template <typename T>
T* PartAt(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(Platform::Text* text, const std::string& value) {
  if (text) text->text = value;
}

// The search resumes behind the inserted text, so a replacement that contains the token is not
// expanded again. The token must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

}  // namespace

NuLobbyBannerType Banner::TypeOfName(const std::string& name) {
  // This type has no table row, so its name is matched by hand; SpecOf then gives nullptr and Init
  // hides the page.
  if (name == "ImmersiveAd") return NuLobbyBannerType::IMMERSIVE_AD;
  for (const BannerSpec& row : BannerTable())
    if (name == row.objectName) return row.type;
  return NuLobbyBannerType::NONE;
}

const BannerSpec* Banner::SpecOf(NuLobbyBannerType type) {
  for (const BannerSpec& row : BannerTable())
    if (row.type == type) return &row;
  return nullptr;
}

void Banner::Init(NuLobbyScreenManager* manager, NuLobbyBannerType bannerType) {
  nuLobbyScreenManager = manager;
  type = bannerType;
  spec = SpecOf(type);
  Platform::GameObject& root = gameObject();
  titleShadowText = PartAt<Platform::Text>(root, "TitleShadow");
  titleText = PartAt<Platform::Text>(root, "TitleText");
  subTextShadowText = PartAt<Platform::Text>(root, "SubTextShadow");
  subText = PartAt<Platform::Text>(root, "SubText");
  actionButton = PartAt<Platform::Button>(root, "ActionButton");
  actionButtonLabel = PartAt<Platform::Text>(root, "ActionButton/Label");
  bgButton = PartAt<Platform::Button>(root, "BG");
  icon = PartAt<Platform::Image>(root, "Icon");
  availableTimeGO = root.FindChild("AvailableTime");
  availableTimeText = PartAt<Platform::Text>(root, "AvailableTime/Text");
  adContainerGO = root.FindChild("AdContainer");
  hitBlockerGO = root.FindChild("HitBlocker");
  isAdAvailable = false;
  if (!spec) {
    // The native-ad page and unknown pages never show: the ad service answers no ad.
    isEnabled = false;
    SetVisible(false);
    return;
  }
  switch (spec->kind) {
    case BannerKind::PLAIN:
    case BannerKind::ROTATION: isEnabled = true; break;
    // Disabled until the first UpdateElements has read the stored time.
    case BannerKind::COOLDOWN:
    case BannerKind::VIDEO: isEnabled = false; break;
  }
  // Bingo is a plain banner with a condition of its own. It is settled here, because
  // UpdateElements does nothing for plain banners.
  if (type == NuLobbyBannerType::BINGO) {
    isEnabled = manager->bingoScreenManager && manager->bingoScreenManager->GetIsBingoEnabled();
    if (!isEnabled) SetVisible(false);
  }
  SetTexts();
  if (bgButton) bgButton->onClick.AddListener([this] { OnBackgroundButtonClicked(); });
  if (actionButton) {
    actionButton->onClick.AddListener([this] { OnActionButtonClicked(); });
    SetActionButtonIsInteractable(isEnabled);
  }
}

// Also runs on a language change. Dropping categoryDef makes the next UpdateRotation rebuild a
// rotation banner's texts from the stored key, without a new draw while the period still runs.
void Banner::SetTexts() {
  if (!spec) return;
  auto lang = [this](const char* key) { return key && *key ? nuLobbyScreenManager->LangString(key) : std::string(); };
  if (spec->titleKey) {
    SetText(titleText, lang(spec->titleKey));
    SetText(titleShadowText, lang(spec->titleKey));
  }
  if (spec->subKey) {
    SetText(subText, lang(spec->subKey));
    SetText(subTextShadowText, lang(spec->subKey));
  }
  SetText(actionButtonLabel, lang(spec->actionKey));
  // The category banners fill their texts at the next refresh.
  if (spec->kind == BannerKind::ROTATION) categoryDef = nullptr;
}

void Banner::UpdateElements() {
  if (!spec) return;
  if (spec->kind == BannerKind::COOLDOWN || spec->kind == BannerKind::VIDEO) UpdateCooldown();
  else if (spec->kind == BannerKind::ROTATION) UpdateRotation();
}

void Banner::UpdateCooldown() {
  Retention::RetentionManager& retention = *nuLobbyScreenManager->retentionManager;
  // A time already past counts as 0: -5 gives r = 0, which enables the banner and hides the
  // countdown, while 90 keeps it disabled with the countdown shown.
  const int64_t r = std::max<int64_t>(0, (retention.*spec->remainingSeconds)());
  SetText(availableTimeText, nuLobbyScreenManager->LangString("misc-available-in") + TIME_COLOR_OPEN +
                                 SecondsToTimeString(r) + TIME_COLOR_CLOSE);
  isEnabled = r == 0;
  // isEnabled leaves the video out of account, so that OnRAAvailabilityChanged can combine the two
  // conditions again between refreshes.
  SetActionButtonIsInteractable(isEnabled && (spec->kind != BannerKind::VIDEO || isAdAvailable));
  if (availableTimeGO) availableTimeGO->SetActive(!isEnabled);
}

void Banner::UpdateRotation() {
  Retention::RetentionManager& retention = *nuLobbyScreenManager->retentionManager;
  int64_t r = std::max<int64_t>(0, (retention.*spec->remainingSeconds)());
  if (r == 0) {
    categoryDef = nullptr;
    const std::string langCode = retention.GetLangCode();
    const Content::CategoryDef* drawn =
        nuLobbyScreenManager->assetsManager->GetRandomCategoryDef(langCode, true, false);
    // Nothing opened to draw from: the banner stays inert and draws again at the next refresh.
    if (!drawn) {
      SetText(availableTimeText, "");
      if (availableTimeGO) availableTimeGO->SetActive(false);
      return;
    }
    (retention.*spec->setTime)(nuLobbyScreenManager->RemoteMinutes(spec->remoteMinutesKey));
    (retention.*spec->setKey)(drawn->key);
    // The numbers must be set before ShowCategory reads them, and before the save, so that time,
    // key and numbers are stored together.
    if (spec->hasNumberPair) retention.SetBannerChallengeCategorySubTextNumsArray();
    retention.SaveLocalData();
    // r was 0 on the way in; reading it again shows the new period instead of zero.
    r = std::max<int64_t>(0, (retention.*spec->remainingSeconds)());
  }
  // Null after a new draw, after SetTexts or after a failed lookup. Otherwise the texts already
  // stand and only the countdown changes.
  if (!categoryDef) ShowCategory();
  SetText(availableTimeText, nuLobbyScreenManager->LangString("misc-resets-in") + TIME_COLOR_OPEN +
                                 SecondsToTimeString(r) + TIME_COLOR_CLOSE);
  // The layout keeps the countdown hidden until a banner has one to show.
  if (availableTimeGO) availableTimeGO->SetActive(true);
}

void Banner::ShowCategory() {
  Retention::RetentionManager& retention = *nuLobbyScreenManager->retentionManager;
  const std::string langCode = retention.GetLangCode();
  const std::string key = (retention.*spec->getKey)();
  // The key is looked up in the current language, so a language change can leave a stored key
  // without a category. Setting the time to 0 then sends the next UpdateRotation into its drawing
  // branch; the r its caller read earlier is still shown once.
  categoryDef = key.empty() ? nullptr : nuLobbyScreenManager->assetsManager->GetCategoryDef(key, langCode, true);
  if (!categoryDef) {
    // A stored key the content lacks: draw again at once.
    (retention.*spec->setTime)(0);
    return;
  }
  if (type == NuLobbyBannerType::CHALLENGE_CATEGORY) {
    SetText(titleText, categoryDef->title);
    const std::vector<int32_t> nums = retention.GetBannerChallengeCategorySubTextNumsArray();
    const std::string a = nums.size() > 0 ? std::to_string(nums[0]) : "";
    const std::string b = nums.size() > 1 ? std::to_string(nums[1]) : "";
    // The inner call puts in the first number and the outer call the second; a number the array
    // lacks becomes empty text.
    SetText(subText, ReplaceAll(ReplaceAll(nuLobbyScreenManager->LangString(spec->rotationSubKey), "<a>", a), "<b>", b));
  } else {
    SetText(subText, ReplaceAll(nuLobbyScreenManager->LangString(spec->rotationSubKey), "<category>", categoryDef->title));
  }
  if (icon) icon->sprite = nuLobbyScreenManager->assetsManager->GetCategoryIconSprite(categoryDef->key);
}

void Banner::SetActionButtonIsInteractable(bool isInteractable) {
  if (actionButton) actionButton->interactable = isInteractable;
}

void Banner::OnRAAvailabilityChanged(bool isAvailable) {
  isAdAvailable = isAvailable;
  // A video that becomes available during a cooldown leaves the button off; UpdateCooldown turns
  // it on once the time is up.
  if (spec && spec->kind == BannerKind::VIDEO) SetActionButtonIsInteractable(isAvailable && isEnabled);
}

std::string Banner::SecondsToTimeString(int64_t seconds) const {
  seconds = std::max<int64_t>(0, seconds);
  if (seconds > DAY_SECONDS) {
    // Rounds up: 86,401 s gives (86,401 + 86,399) / 86,400 = 2, and 172,800 s gives 2 as well. A
    // full day or less does not get here, so a count of 1 never appears.
    const int64_t days = (seconds + DAY_SECONDS - 1) / DAY_SECONDS;
    return std::to_string(days) + " " + nuLobbyScreenManager->LangString("misc-days");
  }
  // Whole hours, as the bingo countdown reads them: a full day reads 24:00:00.
  return BingoScreenManager::FormatResetTime(static_cast<int>(seconds));
}

void Banner::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void Banner::OnActionButtonClicked() { nuLobbyScreenManager->OnBannerActionButtonClicked(this); }

void Banner::OnBackgroundButtonClicked() {
  // A background tap obeys the action button's lock, and a banner without an action button ignores
  // it.
  if (actionButton && actionButton->interactable) nuLobbyScreenManager->OnBannerActionButtonClicked(this);
}

}  // namespace NuLobby

namespace NuLobbyScreen {

// Both sprites must be set before this call, as it paints hiddenSprite at once.
void BannerPageNode::Init(NuLobbyScreenManager* manager) {
  nuLobbyScreenManager_ = manager;
  image_ = gameObject().GetComponent<Platform::Image>();
  isCurrent = true;  // so that the first SetIsCurrent paints the hidden look
  SetIsCurrent(false);
}

void BannerPageNode::SetIsCurrent(bool isCurrent_) {
  if (isCurrent == isCurrent_) return;
  isCurrent = isCurrent_;
  if (image_) image_->sprite = isCurrent ? currentSprite : hiddenSprite;
}

}  // namespace NuLobbyScreen
}  // namespace Tessarine::Screens
