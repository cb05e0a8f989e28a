/*
 * Shows a won level's reward, lets a video multiply it, and leads on to the next step. Set resets
 * the panel, decides the reward and shows either the open-chest button or the claim and multiply
 * buttons. An opened chest continues in OnChestOpened, and a claim in an animated follow-up that
 * depends on the level. HideProgWinRewardDialog copies the dialog's state before Clear wipes it,
 * then picks the destination. The animations share one sequence, animSeq, which is killed before
 * it is rebuilt, and isBusy guards the buttons while they run.
 */
#include "dialogs/ProgWinRewardDialog.h"

#include <algorithm>

#include "content/CategoryDef.h"
#include "core/Constants.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgRewardProgressBar.h"
#include "dialogs/ProgWinDialogLevelProgress.h"
#include "dialogs/ProgWinRewardDialogMultiplyParticles.h"
#include "dialogs/ProgWinRewardDialogReward.h"
#include "dialogs/ProgressionSteps.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "core/VibrationManager.h"
#include "retention/RetentionManager.h"
#include "screens/RewardsPopUpOverlayManager.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace Constants = Core::Constants;
using Constants::CurrencyType;
using Constants::ProgLevelRewardType;
using Constants::ProgWinRewardDialogOnHideAction;

namespace {

// Element paths as the layout names them. All twelve are also in Clear's list, which is what makes
// them start each showing hidden and at full size.
constexpr const char* SUB_TEXT = "SubText";
constexpr const char* MULTIPLY_BUTTON = "WatchAdMultiplyCurrencyButton";
constexpr const char* CLAIM_BUTTON = "ClaimButton";
constexpr const char* OPEN_CHEST_BUTTON = "OpenChestButton";
constexpr const char* EXIT_BUTTON = "ExitButtonContainer/ExitButton";
constexpr const char* NEXT_LEVEL_BUTTON = "NextLevelButton";
constexpr const char* EXIT_GAME_BUTTON = "ExitGameButton";
constexpr const char* EXTEND_TIME_BUTTON = "WatchAdExtendTimeButton";
constexpr const char* REWARD = "Reward";
constexpr const char* LEVEL_PROGRESS = "LevelProgress";
constexpr const char* HOURGLASS = "Hourglass";
constexpr const char* PROGRESS_BAR = "ProgRewardProgressBar";

// The multiply button's icons, by the reward type they stand for.
constexpr std::pair<ProgLevelRewardType, const char*> REWARD_ICONS[] = {
    {ProgLevelRewardType::CHEST_FANCY, "ChestFancy"},   {ProgLevelRewardType::CHEST_INFINITY, "ChestInfinity"},
    {ProgLevelRewardType::CHEST_NORMAL, "ChestNormal"}, {ProgLevelRewardType::CHEST_ROOM, "ChestRoom"},
    {ProgLevelRewardType::HIGHLIGHTER, "Highlighter"},  {ProgLevelRewardType::KEY, "Key"},
    {ProgLevelRewardType::PRESENT, "Present"},
};

// A range test on the enum's order: a value moved or inserted between CHEST_ROOM and
// CHEST_INFINITY would count as a chest too.
bool IsChest(ProgLevelRewardType type) {
  return type >= ProgLevelRewardType::CHEST_ROOM && type <= ProgLevelRewardType::CHEST_INFINITY;
}

ProgWinRewardDialog& Self(Dialog& dialog) { return static_cast<ProgWinRewardDialog&>(dialog); }

void Place(Platform::GameObject* o, Platform::Vec2 at) {
  if (auto* rt = o ? o->GetComponent<Platform::RectTransform>() : nullptr) rt->SetAnchoredPosition(at);
}

}  // namespace

// The open-chest button is absent from this table; Init binds it, and its handler does its own
// sliding and busy checks.
const DialogDescriptor& ProgWinRewardDialog::Descriptor() {
  const uint8_t guards = GUARD_SLIDING | GUARD_BUSY;
  static const DialogDescriptor d{
      .className = "ProgWinRewardDialog",
      .layout = "Templates/Dialogs/ProgWinRewardDialog.json",
      .texts = {{CLAIM_BUTTON, "misc-claim"},
                {NEXT_LEVEL_BUTTON, "dialog-progwin-next-stage"},
                {EXIT_GAME_BUTTON, "misc-exit"},
                {EXTEND_TIME_BUTTON, "misc-watch-video-ad"}},
      .buttons = {HideButton(EXIT_BUTTON, &DialogsScreenManager::HideProgWinRewardDialog,
                             ProgWinRewardDialogOnHideAction::NONE, guards),
                  {CLAIM_BUTTON, guards, [](Dialog& dialog) { Self(dialog).OnClaimButtonClicked(); }},
                  HideButton(NEXT_LEVEL_BUTTON, &DialogsScreenManager::HideProgWinRewardDialog,
                             ProgWinRewardDialogOnHideAction::NONE, guards),
                  HideButton(EXIT_GAME_BUTTON, &DialogsScreenManager::HideProgWinRewardDialog,
                             ProgWinRewardDialogOnHideAction::EXIT_GAME, guards)},
      .watchVideoButtons =
          {{.element = MULTIPLY_BUTTON,
            .onReward = [](Dialog& dialog) { Self(dialog).OnMultiplyVideoReceived(); },
            .placementOf =
                [](const Dialog& dialog) {
                  const auto& self = static_cast<const ProgWinRewardDialog&>(dialog);
                  // Built on demand because the descriptor is static while the factor changes by
                  // showing: a factor of 3 gives "3X_REWARD", a missing reward panel "1X_REWARD".
                  return std::to_string(self.reward ? self.reward->currencyMultiplier : 1) + "X_REWARD";
                },
            .onPress =
                [](Dialog& dialog) {
                  auto& self = Self(dialog);
                  if (auto* firebase = self.manager().firebaseManager)
                    firebase->AnalyticsLogCustomEvent("multiply_" + std::to_string(self.reward->currencyMultiplier) +
                                                      "x_clicked");
                },
            .onFailure = [](Dialog& dialog) { Self(dialog).OnMultiplyVideoFailed(); }},
           {.element = EXTEND_TIME_BUTTON,
            .placement = std::string(Constants::ADS_RWD_PLACEMENT_MORE_TIME_BEFORE),
            .onReward = [](Dialog& dialog) { Self(dialog).OnExtendTimeVideoReceived(); }}},
      .hasSunray = true,
      .carriesBingoBar = true,
  };
  return d;
}

// WORDS starts at factor 2, so 3 reads entry 1 and gives "Triple your reward?". Factors outside 2
// to 5 give an empty string, which also keeps the index in bounds.
std::string ProgWinRewardDialog::MultiplyString(int factor) {
  static constexpr const char* WORDS[] = {"Double", "Triple", "Quadruple", "Quintuple"};
  if (factor < 2 || factor > 5) return "";
  return std::string(WORDS[factor - 2]) + " your reward?";
}

void ProgWinRewardDialog::SetActive(const char* path, bool isActive) const {
  if (auto* o = Element(path)) o->SetActive(isActive);
}

void ProgWinRewardDialog::Create() {
  Dialog::Create();
  titleText = TextOf("TitleText");
  subText = TextOf(SUB_TEXT);
  if (auto* o = Element(REWARD)) reward = o->GetComponent<ProgWinRewardDialogReward>();
  if (auto* o = Element("MultiplyParticles")) multiplyParticles = o->GetComponent<ProgWinRewardDialogMultiplyParticles>();
  if (auto* o = Element(LEVEL_PROGRESS)) levelProgress = o->GetComponent<ProgWinDialogLevelProgress>();
  if (auto* o = Element(PROGRESS_BAR)) progRewardProgressBar = o->GetComponent<ProgRewardProgressBar>();
  if (progRewardProgressBar) progRewardProgressBar->Create();
}

void ProgWinRewardDialog::Init(DialogsScreenManager* manager) {
  Dialog::Init(manager);
  if (reward) reward->Init(this);
  if (multiplyParticles) multiplyParticles->Init();
  if (levelProgress) levelProgress->Init(this);
  // Follows the children's Init, because Clear calls into them as well, and leaves the panel in
  // the hidden state that Set builds on.
  Clear();
  if (auto* button = ButtonOf(OPEN_CHEST_BUTTON)) button->onClick.AddListener([this] { OnOpenChestButtonClicked(); });
}

void ProgWinRewardDialog::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_) {
  Clear();  // also after a closing that went round the hide operation
  // The language fan-out passes this dialog by; its texts follow the language at each showing.
  SetTexts();
  // Assigned after Clear, which resets the category, the mode and the level number.
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  // Clear leaves this flag alone, so a claim stays on record after the closing and a late video
  // result is still ignored; only a new showing lifts it.
  isClaimed = false;
  PickBingoBarShownPos();
  const WonLevel won = GetWonLevel(manager(), categoryDef, isInfinityGame);
  // Counts from 1, so level 5 reads entry 4 of levelRewards below. An out-of-range level skips
  // that lookup altogether.
  levelNum = won.levelNum;
  // A damaged level (reported by GetWonLevel) earns nothing rather than another level's reward.
  const ProgLevelRewardType type =
      won.isOutOfRange ? ProgLevelRewardType::NONE : Core::Helper::GetProgLevelRewardTypeFromNum(won.levelRewards[levelNum - 1]);
  if (reward) {
    // Comes before the factor and currency are read below, so that they belong to this showing's
    // reward and not to the cleared panel.
    reward->Set(type);
    reward->gameObject().SetActive(true);
  }
  if (titleText) titleText->text = StageTitle(*this, levelNum);
  const int factor = reward ? reward->currencyMultiplier : 1;
  // Logged for each showing, a factor of 1 included ("multiply_1x"), and before any chest is
  // opened.
  if (auto* firebase = manager().firebaseManager) firebase->AnalyticsLogCustomEvent("multiply_" + std::to_string(factor) + "x");
  SetSubTextToMultiplyString();

  if (auto* icons = Element(std::string(MULTIPLY_BUTTON) + "/RewardIcon")) {
    // Switches every icon on or off, so the one from an earlier showing goes away; type NONE has
    // no entry and leaves them all off.
    for (const auto& [iconType, name] : REWARD_ICONS)
      if (auto* icon = icons->FindChild(name)) icon->SetActive(iconType == type);
    for (const char* name : {"MultiplierText", "MultiplierTextShadow"})
      if (auto* o = icons->FindChild(name))
        if (auto* text = o->GetComponent<Platform::Text>()) text->text = "x" + std::to_string(factor);
    // A larger factor shows a larger, higher icon.
    const float t = static_cast<float>(std::clamp(factor - 2, 0, 3)) / 3.0f;
    // Factor 2, like a factor of 1, gives t = 0, so scale 1 and height 0; factor 3 gives t = 1/3,
    // about 1.13 and 3.3; factor 5 gives t = 1, so 1.4 and 10.
    icons->transform().localScale = Platform::Vec3(1 + 0.4f * t, 1 + 0.4f * t, 1);
    if (auto* rt = icons->GetComponent<Platform::RectTransform>())
      rt->SetAnchoredPosition(Platform::Vec2(rt->anchoredPosition.x, 10 * t));
  }
  if (auto* claim = Element(CLAIM_BUTTON)) {
    // Restores the lower place, since OnHideMultiplyCurrencyButton may have moved the button up to
    // -500 in an earlier showing.
    Place(claim, Platform::Vec2(0, -650));
    const CurrencyType currency = reward ? reward->currencyType : CurrencyType::NONE;
    for (const auto& [iconCurrency, name] : {std::pair{CurrencyType::HIGHLIGHTER, "Highlighter"},
                                             std::pair{CurrencyType::KEY, "Key"}, std::pair{CurrencyType::PRESENT, "Present"}})
      if (auto* icon = claim->FindChild(name)) icon->SetActive(iconCurrency == currency);
  }
  if (progRewardProgressBar) progRewardProgressBar->Set(won.levelRewards, levelNum);

  // A chest shows only its open button at first. The sub-text, claim and multiply buttons are
  // prepared above but stay hidden until OnChestOpened brings them in.
  if (IsChest(type)) {
    SetActive(OPEN_CHEST_BUTTON, true);
    if (auto* label = TextOf(std::string(OPEN_CHEST_BUTTON) + "/Label"))
      label->text = type == ProgLevelRewardType::CHEST_ROOM ? ENTER_CHEST_ROOM_TEXT : OPEN_CHEST_TEXT;
    return;
  }
  for (const char* path : {SUB_TEXT, MULTIPLY_BUTTON, CLAIM_BUTTON}) SetActive(path, true);
  // Has to follow the loop above, which would otherwise switch the multiply button back on.
  if (factor == 1) OnHideMultiplyCurrencyButton();
}

void ProgWinRewardDialog::Show() {
  // Readiness is read once per showing, before the slide; without an ads manager the watch buttons
  // are not interactable.
  SetWatchAdButtonIsInteractable(manager().adsManager && manager().adsManager->CheckIfRewardedAdReady());
  Dialog::Show();
}

bool ProgWinRewardDialog::CheckIfBingoButtonBarClickAllowed() const {
  return !isBusy && Dialog::CheckIfBingoButtonBarClickAllowed();
}

// The panel's position without its z, used as the starting point of the chest room pop-up; the
// origin when there is no panel.
Platform::Vec2 ProgWinRewardDialog::GetRewardPos() const {
  if (!reward) return {};
  const Platform::Vec3 at = reward->transform().position();
  return {at.x, at.y};
}

void ProgWinRewardDialog::SetSubTextToMultiplyString() {
  if (subText) subText->text = MultiplyString(reward ? reward->currencyMultiplier : 1);
  // The claim follow-up moves this text to -365 for the extra-time offer, so its place is reset
  // along with the words.
  Place(Element(SUB_TEXT), Platform::Vec2(0, -250));
}

// Turns the multiply question into a plain reward message and moves the claim button from -650 up
// to -500, towards the space the multiply button leaves. Serves both a factor of 1 and a video
// that has been watched.
void ProgWinRewardDialog::OnHideMultiplyCurrencyButton() {
  if (subText)
    subText->text = reward && reward->currencyType == CurrencyType::KEY ? KEY_RECEIVED_TEXT
                                                                         : LangString("dialog-progwinchestreward-here-reward");
  SetActive(MULTIPLY_BUTTON, false);
  Place(Element(CLAIM_BUTTON), Platform::Vec2(0, -500));
}

// Adds a step to animSeq that grows the given elements from nothing. Elements are looked up now
// but switched on only when the sequence gets there; paths that are not found are dropped.
void ProgWinRewardDialog::AppendPopIn(std::initializer_list<const char*> paths) {
  std::vector<Platform::Transform*> targets;
  for (const char* path : paths)
    if (auto* o = Element(path)) targets.push_back(&o->transform());
  // Scale goes to 0 before the element is switched on, so it does not flash at full size.
  animSeq.AppendCallback([targets] {
    for (auto* t : targets) {
      t->localScale = Platform::Vec3(0, 0, 1);
      t->gameObject().SetActive(true);
    }
  });
  // Only the first found element grows without a delay; the rest share one delay and grow
  // together, not one after another.
  for (size_t i = 0; i < targets.size(); ++i)
    animSeq.Join(Platform::Scale(*targets[i], 1.0f, GROW_SECONDS)
                     .SetEase(Platform::Ease::OutBack)
                     .SetDelay(i == 0 ? 0.0f : POP_IN_DELAY_SECONDS));
}

// Waits, shrinks the reward panel away and switches it off; Clear later restores its scale to 1.
// Without a panel only the wait is added.
void ProgWinRewardDialog::AppendPanelShrink() {
  animSeq.AppendInterval(PANEL_SHRINK_DELAY_SECONDS);
  if (!reward) return;
  animSeq.Append(Platform::Scale(reward->transform(), 0.0f, GROW_SECONDS).SetEase(Platform::Ease::InBack));
  animSeq.AppendCallback([this] { reward->gameObject().SetActive(false); });
}

// Grants the reward once and then chooses the follow-up. Infinity games and level 30 close by
// themselves, levels 5 to 29 offer extra time for a video, and levels 1 to 4 show the category's
// progress with the next and exit buttons. isClaimed is raised before the grant, so a repeated
// call returns at the top.
void ProgWinRewardDialog::OnClaimButtonClicked() {
  if (isClaimed || !reward) return;
  isClaimed = true;
  isBusy = true;
  for (const char* path : {SUB_TEXT, MULTIPLY_BUTTON, CLAIM_BUTTON}) SetActive(path, false);
  auto& m = manager();
  // Also stores the first-chest flag that Set raised.
  GrantCurrency(m, reward->currencyType, reward->currencyCount);
  if (auto* firebase = m.firebaseManager) {
    const ProgLevelRewardType type = reward->rewardType;
    const std::vector<Services::AnalyticsParam> amount = {
        {"reward_type", reward->GetCurrencyTypeString()},
        {"reward_amount", static_cast<int64_t>(reward->currencyCount)},
        {"multiplied", reward->GetIsMultipliedString()}};
    // Direct rewards log "reward_claimed"; normal, fancy and infinity chests log
    // "chest_reward_claimed" with the chest type in front. NONE and CHEST_ROOM log neither.
    if (type == ProgLevelRewardType::HIGHLIGHTER || type == ProgLevelRewardType::KEY || type == ProgLevelRewardType::PRESENT) {
      firebase->AnalyticsLogCustomEvent("reward_claimed", amount);
    } else if (IsChest(type) && type != ProgLevelRewardType::CHEST_ROOM) {
      std::vector<Services::AnalyticsParam> params = {{"chest_type", reward->GetChestTypeString()}};
      params.insert(params.end(), amount.begin(), amount.end());
      firebase->AnalyticsLogCustomEvent("chest_reward_claimed", params);
    }
  }
  // The panel's own icon is hidden as its transform and scale are handed to the overlay for the
  // flight to the header.
  reward->HideCurrencyIcon();
  const auto [icon, scale] = reward->GetCurrencyIconTransformAndScale();
  if (icon && m.rewardsPopUpOverlayManager)
    m.rewardsPopUpOverlayManager->CreatePopUpAndAnimateToHeaderInfoButton(icon->gameObject(), scale, reward->currencyType, 0);

  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  // There is no next-stage offer to show here. isBusy stays up through the wait, so the guarded
  // buttons cannot interfere with the closing.
  if (isInfinityGame || levelNum == 30) {
    animSeq.AppendInterval(SELF_CLOSE_SECONDS);
    animSeq.AppendCallback([this] {
      manager().HideProgWinRewardDialog(ProgWinRewardDialogOnHideAction::NONE);
      isBusy = false;
    });
    return;
  }
  AppendPanelShrink();
  // Level 30 has already returned above. The text changes inside a callback, after the panel has
  // shrunk, and the pop-in then brings it back.
  if (levelNum >= 5) {
    animSeq.AppendCallback([this] {
      Place(Element(SUB_TEXT), Platform::Vec2(0, -365));
      if (subText) subText->text = MORE_TIME_TEXT;
    });
    // This exit button closes with NONE, so turning down the video still starts the next stage,
    // with 0 extra seconds.
    AppendPopIn({HOURGLASS, SUB_TEXT, EXTEND_TIME_BUTTON, PROGRESS_BAR, EXIT_BUTTON});
  } else if (levelProgress) {
    // The scale is set to 0 before switching on, and the bar's fill is queued after the growth so
    // that it is seen from its start.
    animSeq.AppendCallback([this] {
      if (categoryDef) levelProgress->Set(categoryDef->key, levelNum);
      levelProgress->transform().localScale = Platform::Vec3(0, 0, 1);
      levelProgress->gameObject().SetActive(true);
    });
    animSeq.Append(Platform::Scale(levelProgress->transform(), 1.0f, GROW_SECONDS).SetEase(Platform::Ease::OutBack));
    animSeq.AppendCallback([this] { levelProgress->PlayProgressBarAnim(); });
    AppendPopIn({NEXT_LEVEL_BUTTON, EXIT_GAME_BUTTON, PROGRESS_BAR});
  }
  // Queued last, so the reward bar starts and the guarded buttons respond only once everything has
  // popped in.
  animSeq.AppendCallback([this] {
    if (progRewardProgressBar) progRewardProgressBar->PlayAnim();
    isBusy = false;
  });
}

// Refuses a press while sliding or busy, and a chest that is already open. isBusy then stays up
// through the opening and is released by the steps OnChestOpened sets up.
void ProgWinRewardDialog::OnOpenChestButtonClicked() {
  if (isTransitioning || isBusy || !reward || reward->isChestOpened) return;
  isBusy = true;
  if (vibrationManager) vibrationManager->Vibrate();
  SetActive(OPEN_CHEST_BUTTON, false);
  reward->OpenChest([this] { OnChestOpened(); });
}

// Continues once the chest is open. A chest room hands over to its own screen and closes this
// dialog; the other chests bring in the claim button, with the multiply button if the factor is
// above 1.
void ProgWinRewardDialog::OnChestOpened() {
  auto& m = manager();
  if (reward->rewardType == ProgLevelRewardType::CHEST_ROOM) {
    const Platform::Vec2 at = GetRewardPos();
    reward->gameObject().SetActive(false);
    const bool isDoubleRewards = m.gameScreenManager && m.gameScreenManager->isProgressionDoubleRewards;
    if (m.rewardsPopUpOverlayManager)
      m.rewardsPopUpOverlayManager->CreateChestRoomPopUpAndTransitionToChestRoom(
          at.x, at.y, isInfinityGame ? Constants::ChestRoomSource::INFINITY_ : Constants::ChestRoomSource::PROGRESSION,
          categoryDef, isDoubleRewards);
    // The dialog stays for the length of the wait and then closes with CHEST_ROOM, an action that
    // starts no next stage. Clear stops this routine if the dialog is cleared sooner.
    StartRoutine([this]() -> Platform::Routine {
      co_await Platform::WaitForSeconds(CHEST_ROOM_WAIT_SECONDS);
      isBusy = false;
      manager().HideProgWinRewardDialog(ProgWinRewardDialogOnHideAction::CHEST_ROOM);
    });
    return;
  }
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  // With nothing to multiply, the text and the claim button's place are changed before they pop
  // in, so neither jumps on screen.
  if (reward->currencyMultiplier == 1) {
    OnHideMultiplyCurrencyButton();
    AppendPopIn({SUB_TEXT, CLAIM_BUTTON});
  } else {
    AppendPopIn({SUB_TEXT, MULTIPLY_BUTTON, CLAIM_BUTTON});
  }
  animSeq.AppendCallback([this] { isBusy = false; });
}

void ProgWinRewardDialog::OnMultiplyVideoReceived() {
  // A video that ends after the dialog left, or after the claim, changes nothing.
  if (!gameObject().activeSelf() || isHiding || isClaimed || !reward || reward->isRewardMultiplied) return;
  // Keeps the claim blocked until the sequence ends: a claim grants currencyCount as it stands,
  // and the count is multiplied only after the 0.2 second pause.
  isBusy = true;
  auto& m = manager();
  if (m.gameScreenManager) m.gameScreenManager->OnWatchRewardedAd();
  // Sets the new words and the claim button's place first; both are then hidden and pop in again
  // after the multiplication.
  OnHideMultiplyCurrencyButton();
  SetActive(SUB_TEXT, false);
  SetActive(CLAIM_BUTTON, false);
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  animSeq.AppendInterval(0.2f);
  animSeq.AppendCallback([this] {
    if (multiplyParticles) multiplyParticles->SetIsEmit(true);
    reward->MultiplyReward();
    if (auto* firebase = manager().firebaseManager)
      firebase->AnalyticsLogCustomEvent(
          "reward_multiplied", {{"reward_type", reward->GetCurrencyTypeString()},
                                {"chest_type", reward->GetChestTypeString()},
                                {"reward_amount_after", static_cast<int64_t>(reward->currencyCount)},
                                {"multiply_amount", std::to_string(reward->currencyMultiplier) + "x"}});
  });
  auto& panel = reward->transform();
  // The panel dips to half size, overshoots to 1.2 and settles at 1 in 0.45 seconds. With the
  // pause before and the 0.8 seconds after, the particles run from 0.2 to 1.45 seconds.
  animSeq.Append(Platform::Scale(panel, 0.5f, 0.15f).SetEase(Platform::Ease::OutQuad));
  animSeq.Append(Platform::Scale(panel, 1.2f, 0.15f).SetEase(Platform::Ease::InQuad));
  animSeq.Append(Platform::Scale(panel, 1.0f, 0.15f).SetEase(Platform::Ease::OutQuad));
  animSeq.AppendInterval(0.8f);
  animSeq.AppendCallback([this] {
    if (multiplyParticles) multiplyParticles->SetIsEmit(false);
  });
  AppendPopIn({SUB_TEXT, CLAIM_BUTTON});
  animSeq.AppendCallback([this] { isBusy = false; });
}

// Puts back the question and the claim button so that the reward can still be claimed
// unmultiplied. Does nothing once the dialog is leaving or the reward is claimed.
void ProgWinRewardDialog::OnMultiplyVideoFailed() {
  if (!gameObject().activeSelf() || isHiding || isClaimed) return;
  SetSubTextToMultiplyString();
  SetActive(SUB_TEXT, true);
  SetActive(CLAIM_BUTTON, true);
}

// Adds no seconds itself: the hide operation turns EXTEND_TIME into the extra seconds and counts
// the extension. A video that ends after the dialog left is ignored.
void ProgWinRewardDialog::OnExtendTimeVideoReceived() {
  if (!gameObject().activeSelf() || isHiding) return;
  if (manager().gameScreenManager) manager().gameScreenManager->OnWatchRewardedAd();
  manager().HideProgWinRewardDialog(ProgWinRewardDialogOnHideAction::EXTEND_TIME);
}

// Returns the panel to its hidden start state, from Init, before each showing and after a hide.
// Routines and the sequence stop first, because their callbacks would switch on or rescale the
// elements reset below.
void ProgWinRewardDialog::Clear() {
  StopAllRoutines();
  animSeq.Kill();
  if (reward) reward->Clear();
  if (multiplyParticles) multiplyParticles->Clear();
  if (levelProgress) levelProgress->Clear();
  if (progRewardProgressBar) progRewardProgressBar->Clear();
  for (const char* path : {EXIT_BUTTON, REWARD, LEVEL_PROGRESS, PROGRESS_BAR, HOURGLASS, SUB_TEXT, MULTIPLY_BUTTON,
                           CLAIM_BUTTON, OPEN_CHEST_BUTTON, NEXT_LEVEL_BUTTON, EXIT_GAME_BUTTON, EXTEND_TIME_BUTTON}) {
    if (auto* o = Element(path)) {
      // An interrupted pop-in or the panel's shrink can leave a scale of 0, which would keep the
      // element invisible at the next showing.
      o->transform().localScale = Platform::Vec3(1, 1, 1);
      o->SetActive(false);
    }
  }
  if (auto* icons = Element(std::string(MULTIPLY_BUTTON) + "/RewardIcon")) icons->transform().localScale = Platform::Vec3(1, 1, 1);
  isInfinityGame = false;
  levelNum = 1;
  categoryDef = nullptr;
  isBusy = false;
}

// ---- its show and hide

void DialogsScreenManager::ShowProgWinRewardDialog(const Content::CategoryDef* categoryDef, bool isInfinityGame) {
  ShowDialog(*progWinRewardDialog, [this, categoryDef, isInfinityGame] { progWinRewardDialog->Set(categoryDef, isInfinityGame); });
}

// Closes the dialog and leads on by action, mode and level. The chest room takes over by itself,
// infinity games go to their next level or completion, an exit leaves the run, level 30 completes
// the category, and anything else starts the next stage.
void DialogsScreenManager::HideProgWinRewardDialog(ProgWinRewardDialogOnHideAction onHideAction) {
  auto* dialog = progWinRewardDialog;
  // Checked before the extension is counted and saved, so a refused hide changes nothing.
  if (!dialog || !dialog->IsHideable()) return;
  // The category, level and mode are copied now because Clear, the first step of the closing
  // callback, resets them on the dialog.
  ProgressionCapture capture;
  capture.categoryDef = dialog->categoryDef;
  capture.isDoubleRewards = gameScreenManager && gameScreenManager->isProgressionDoubleRewards;
  const int levelNum = dialog->levelNum;
  const bool isInfinityGame = dialog->isInfinityGame;
  int extraSeconds = 0;
  // Without a category or a retention manager nothing is counted and the next stage gets 0 extra
  // seconds, even after a watched video.
  if (onHideAction == ProgWinRewardDialogOnHideAction::EXTEND_TIME && capture.categoryDef && retentionManager) {
    extraSeconds = ProgWinRewardDialog::EXTRA_SECONDS;
    retentionManager->IncrementProgressionExtendTimeCount(capture.categoryDef->key, retentionManager->GetLangCode());
    retentionManager->SaveLocalData();
  }
  HideDialog(*dialog, [this, dialog, onHideAction, capture, levelNum, isInfinityGame, extraSeconds] {
    dialog->Clear();
    if (onHideAction == ProgWinRewardDialogOnHideAction::CHEST_ROOM) return;  // the chest room is on its way
    // Tested ahead of the exit and level 30 cases, so an infinity game's level 30 completes with
    // no category and the infinity flag set.
    if (isInfinityGame) {
      if (levelNum == 30)
        QueueCategoryComplete(*this, nullptr, true);
      else
        ToNextInfinityLevel(*this);
      return;
    }
    if (onHideAction == ProgWinRewardDialogOnHideAction::EXIT_GAME) return ExitToLobbyOrLevelMap(*this, capture);
    // Reached only outside infinity games. Level 29 falls through to the next stage, while level
    // 30 has none and completes the category.
    if (levelNum == 30) return QueueCategoryComplete(*this, capture.categoryDef, false);
    StartNextStage(*this, capture, extraSeconds);
  });
}

}  // namespace Tessarine::DialogsScreen
