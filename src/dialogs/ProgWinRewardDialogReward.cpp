/*
 * Chooses, shows and adjusts the reward of one won level, without adding anything to a balance.
 * Init finds the scene elements once, then each showing starts from Clear, and Set fills the type,
 * currency, count and multiplier that the later methods read. MultiplyReward and OpenChest change
 * that state at most once each until Clear resets their flags. Opening ends in a callback, run
 * either by a routine that waits for the chest's clip or by a tween sequence, and Clear stops
 * both. Scene elements are looked up by path, and nearly every use checks for null first, so a
 * missing element is skipped.
 */
#include "dialogs/ProgWinRewardDialogReward.h"

#include <algorithm>
#include <climits>

#include "dialogs/DialogsScreenManager.h"
#include "dialogs/ProgWinRewardDialog.h"
#include "gamescreen/GameScreenManager.h"
#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/UIParticleSystem.h"
#include "retention/RetentionManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::DialogsScreen {

namespace {

namespace C = Core::Constants;
using C::CurrencyType;
using C::ProgLevelRewardType;

constexpr const char* CLIP = "animation";

void Show(Platform::RectTransform* rt, bool isShown) {
  if (rt) rt->gameObject().SetActive(isShown);
}

// A range test: the four chest types must stay next to each other in the enum, with CHEST_ROOM
// first and CHEST_INFINITY last. A chest type added outside that range would be treated as a plain
// icon here.
bool IsChest(ProgLevelRewardType type) {
  return type >= ProgLevelRewardType::CHEST_ROOM && type <= ProgLevelRewardType::CHEST_INFINITY;
}

}  // namespace

void ProgWinRewardDialogReward::Init(ProgWinRewardDialog* dialog) {
  progWinRewardDialog = dialog;
  // The reporter reads the manager when a message arrives, so progWinRewardDialog must be set
  // before it can run. Each message goes to the log, and also to Crashlytics when Firebase is
  // present.
  decision_ = ProgWinRewardDecision([this](const std::string& message) {
    Platform::Log::Error(message);
    if (auto* firebase = progWinRewardDialog->manager().firebaseManager) firebase->CrashlyticsLogException(message);
  });
  auto& root = gameObject();
  chestRT = root.GetComponentAt<Platform::RectTransform>("Chest");
  chestFancy = root.GetComponentAt<Platform::SkeletonGraphic>("Chest/ChestFancy");
  chestInfinity = root.GetComponentAt<Platform::SkeletonGraphic>("Chest/ChestInfinity");
  chestNormal = root.GetComponentAt<Platform::SkeletonGraphic>("Chest/ChestNormal");
  chestRoom = root.GetComponentAt<Platform::SkeletonGraphic>("Chest/ChestRoom");
  chestParticles = root.GetComponentAt<Platform::UIParticleSystem>("Chest/Particles");
  chestRewardImage = root.GetComponentAt<Platform::Image>("Chest/Reward");
  chestCountBoxRT = root.GetComponentAt<Platform::RectTransform>("Chest/CountBox");
  chestCountBoxText = root.GetComponentAt<Platform::Text>("Chest/CountBox/Text");
  highlighterRT = root.GetComponentAt<Platform::RectTransform>("Highlighter");
  keyRT = root.GetComponentAt<Platform::RectTransform>("Key");
  presentRT = root.GetComponentAt<Platform::RectTransform>("Present");
  countBoxRT = root.GetComponentAt<Platform::RectTransform>("CountBox");
  countBoxText = root.GetComponentAt<Platform::Text>("CountBox/Text");
  // Each call of Init adds another listener to these buttons, so it belongs to setup and not to a
  // showing. The tap goes to the dialog, which has to call OpenChest itself.
  for (auto* chest : {chestFancy, chestInfinity, chestNormal, chestRoom})
    if (auto* button = chest ? chest->gameObject().GetComponent<Platform::Button>() : nullptr)
      button->onClick.AddListener([this] { progWinRewardDialog->OnOpenChestButtonClicked(); });
  // Runs last because it works on the pointers found above.
  Clear();
}

void ProgWinRewardDialogReward::Clear() {
  // Ends the wait of a chest-room chest, while the Kill below ends the reward's growing in. Both
  // touch elements that are hidden further down.
  StopAllRoutines();
  animSeq.Kill();
  for (auto* chest : {chestFancy, chestInfinity, chestNormal, chestRoom}) {
    if (!chest) continue;
    chest->ClearTracks();
    chest->gameObject().SetActive(false);
  }
  if (chestParticles) {
    chestParticles->Stop(true);
    chestParticles->gameObject().SetActive(false);
  }
  if (chestRewardImage) {
    // OpenChest sets this scale and the count box's to 0 and grows them back, so a showing cut
    // short could leave them too small to see.
    chestRewardImage->transform().localScale = Platform::Vec3(1, 1, 1);
    chestRewardImage->gameObject().SetActive(false);
  }
  if (chestCountBoxRT) chestCountBoxRT->transform().localScale = Platform::Vec3(1, 1, 1);
  for (auto* rt : {chestRT, chestCountBoxRT, countBoxRT, highlighterRT, keyRT, presentRT}) Show(rt, false);
  rewardType = ProgLevelRewardType::NONE;
  currencyType = CurrencyType::NONE;
  currencyCount = 0;
  currencyMultiplier = 1;
  isChestOpened = false;
  isRewardMultiplied = false;
}

// Prefers the generator offered by the scene, so draws here share its sequence; the component's
// own one serves only when the scene has none.
Platform::Random& ProgWinRewardDialogReward::Rng() {
  if (auto* shared = scene().Service<Platform::Random>()) return *shared;
  return ownRandom_;
}

Platform::SkeletonGraphic* ProgWinRewardDialogReward::Chest() const {
  switch (rewardType) {
    case ProgLevelRewardType::CHEST_ROOM: return chestRoom;
    case ProgLevelRewardType::CHEST_NORMAL: return chestNormal;
    case ProgLevelRewardType::CHEST_FANCY: return chestFancy;
    case ProgLevelRewardType::CHEST_INFINITY: return chestInfinity;
    default: return nullptr;
  }
}

// Does not hide earlier elements or reset isChestOpened and isRewardMultiplied, so Clear must come
// before it when the panel is used again.
void ProgWinRewardDialogReward::Set(ProgLevelRewardType rewardType_) {
  rewardType = rewardType_;
  auto& m = progWinRewardDialog->manager();
  auto* firebase = m.firebaseManager;
  auto* retention = m.retentionManager;
  // The config is read anew for each reward and kept, since GetCurrencyMultiplier draws from it
  // later. Without Firebase every key reads as an empty string.
  config_ = decision_.ReadConfig([firebase](std::string_view key) {
    return firebase ? firebase->RemoteConfigGetStringValue(key) : std::string();
  });
  // Without a retention manager the decision gets the default flags, and its changed flags are not
  // stored.
  FirstChestFlags flags;
  if (retention)
    flags = {retention->GetIsFirstNormalChestRewardDone(), retention->GetIsFirstFancyChestRewardDone(),
             retention->GetIsFirstInfinityChestRewardDone()};
  const bool isDoubleRewards = m.gameScreenManager && m.gameScreenManager->isProgressionDoubleRewards;
  const RewardDecision d = ProgWinRewardDecision::Decide(rewardType, isDoubleRewards, flags, config_, Rng());
  currencyType = d.currencyType;
  currencyCount = d.currencyCount;
  currencyMultiplier = d.currencyMultiplier;
  // The flag of a first chest is set now; the claim's save stores it.
  if (retention && d.firstChestFlags != flags) {
    retention->SetIsFirstNormalChestRewardDone(d.firstChestFlags.normal);
    retention->SetIsFirstFancyChestRewardDone(d.firstChestFlags.fancy);
    retention->SetIsFirstInfinityChestRewardDone(d.firstChestFlags.infinity);
  }

  if (IsChest(rewardType)) {
    Show(chestRT, true);
    if (auto* chest = Chest()) chest->gameObject().SetActive(true);
    // The sprite is chosen now, but the image stays hidden until OpenChest. For NONE the previous
    // sprite remains, which does not show because OpenChest leaves the image hidden then.
    if (chestRewardImage) {
      if (currencyType == CurrencyType::HIGHLIGHTER) chestRewardImage->sprite = chestRewardHighlighterSprite;
      if (currencyType == CurrencyType::PRESENT) chestRewardImage->sprite = chestRewardPresentSprite;
      if (currencyType == CurrencyType::KEY) chestRewardImage->sprite = chestRewardKeySprite;
    }
  } else if (rewardType == ProgLevelRewardType::HIGHLIGHTER || rewardType == ProgLevelRewardType::PRESENT) {
    const bool isHighlighter = rewardType == ProgLevelRewardType::HIGHLIGHTER;
    Show(isHighlighter ? highlighterRT : presentRT, true);
    if (countBoxRT) {
      // Both icons share one count box, so it is moved for each showing: x is 5 for the
      // highlighter and 135 for the present.
      countBoxRT->SetAnchoredPosition(Platform::Vec2(isHighlighter ? 5 : 135, -175));
      Show(countBoxRT, true);
    }
  } else if (rewardType == ProgLevelRewardType::KEY) {
    // A key shows no count box; its count is still written to the hidden text below.
    Show(keyRT, true);
  }
  UpdateCountText();
}

// Each call is a new draw and leaves currencyMultiplier alone, so a caller that wants the result
// applied must store it before MultiplyReward.
int ProgWinRewardDialogReward::GetCurrencyMultiplier() {
  return ProgWinRewardDecision::DrawMultiplier(config_.multiplierShares, Rng());
}

void ProgWinRewardDialogReward::UpdateCountText() {
  Platform::Text* text = IsChest(rewardType) ? chestCountBoxText : countBoxText;
  if (text) text->text = std::to_string(currencyCount);
}

void ProgWinRewardDialogReward::MultiplyReward() {
  if (isRewardMultiplied) return;
  // Held at the largest int, as every balance is.
  const int factor = std::max(currencyMultiplier, 1);
  // The test divides first because the product itself could overflow. With factor 2 the limit is
  // 1073741823: that count gives 2147483646, and one more gives INT_MAX.
  currencyCount = currencyCount > INT_MAX / factor ? INT_MAX : currencyCount * factor;
  UpdateCountText();
  isRewardMultiplied = true;
}

void ProgWinRewardDialogReward::OpenChest(std::function<void()> onCompleteCallback) {
  // A second call returns before its callback is stored, so only the first caller is told of the
  // end.
  if (isChestOpened) return;
  isChestOpened = true;
  if (auto* firebase = progWinRewardDialog->manager().firebaseManager)
    firebase->AnalyticsLogCustomEvent(GetChestTypeString() + "_chest_opened");
  onOpenChestCompleteCallback = std::move(onCompleteCallback);
  auto runCallbackOnce = [this] {
    // Moved out and emptied before the call, so the callback may itself change the stored one, and
    // a repeated run does nothing.
    auto callback = std::move(onOpenChestCompleteCallback);
    onOpenChestCompleteCallback = nullptr;
    if (callback) callback();
  };
  Platform::SkeletonGraphic* chest = Chest();
  if (!chest) return;  // not a chest: the callback is kept and never runs
  chest->SetAnimation(CLIP, false);
  if (chestParticles) {
    chestParticles->gameObject().SetActive(true);
    chestParticles->Play();
  }
  // This chest shows no found reward or count, so the end of its clip is the only thing to wait
  // for.
  if (rewardType == ProgLevelRewardType::CHEST_ROOM) {
    StartRoutine([chest, runCallbackOnce]() -> Platform::Routine {
      co_await Platform::WaitUntil([chest] { return chest->IsComplete(); });
      runCallbackOnce();
    });
    return;
  }
  // An empty chest shows only its count box, at 0.
  if (chestRewardImage && currencyType != CurrencyType::NONE) {
    chestRewardImage->transform().localScale = Platform::Vec3(0, 0, 1);
    chestRewardImage->gameObject().SetActive(true);
  }
  if (chestCountBoxRT) {
    chestCountBoxRT->transform().localScale = Platform::Vec3(0, 0, 1);
    Show(chestCountBoxRT, true);
  }
  animSeq.Kill();
  animSeq = Platform::NewSequence(*this);
  // The steps run one after another: 0.6 s pause, 0.5 s for the reward and 0.5 s for the count
  // box, so the callback comes after 1.6 s when both exist. An empty chest keeps the same timing,
  // as its hidden image still takes its step.
  animSeq.AppendInterval(CHEST_REWARD_DELAY_SECONDS);
  if (chestRewardImage)
    animSeq.Append(Platform::Scale(chestRewardImage->transform(), 1.0f, CHEST_REWARD_GROW_SECONDS).SetEase(Platform::Ease::OutBack));
  if (chestCountBoxRT)
    animSeq.Append(Platform::Scale(chestCountBoxRT->transform(), 1.0f, CHEST_REWARD_GROW_SECONDS).SetEase(Platform::Ease::OutBack));
  animSeq.AppendCallback(runCallbackOnce);
}

std::string ProgWinRewardDialogReward::GetChestTypeString() const {
  switch (rewardType) {
    case ProgLevelRewardType::CHEST_ROOM: return "room";
    case ProgLevelRewardType::CHEST_NORMAL: return "normal";
    case ProgLevelRewardType::CHEST_FANCY: return "fancy";
    case ProgLevelRewardType::CHEST_INFINITY: return "infinity";
    default: return "none";
  }
}

std::string ProgWinRewardDialogReward::GetCurrencyTypeString() const {
  switch (currencyType) {
    case CurrencyType::HIGHLIGHTER: return "highlighter";
    case CurrencyType::KEY: return "key";
    case CurrencyType::PRESENT: return "present";
    default: return "";
  }
}

std::string ProgWinRewardDialogReward::GetIsMultipliedString() const { return isRewardMultiplied ? "yes" : "no"; }

std::pair<Platform::Transform*, float> ProgWinRewardDialogReward::GetCurrencyIconTransformAndScale() const {
  if (IsChest(rewardType)) {
    // An empty chest has nothing to send.
    if (currencyType == CurrencyType::NONE || !chestRewardImage) return {nullptr, 1.0f};
    // The scale comes from the chest panel, the image's parent, while the plain icons below give
    // their own.
    return {&chestRewardImage->transform(), chestRT ? chestRT->transform().localScale.x : 1.0f};
  }
  Platform::RectTransform* icon = nullptr;
  if (currencyType == CurrencyType::HIGHLIGHTER) icon = highlighterRT;
  if (currencyType == CurrencyType::KEY) icon = keyRT;
  if (currencyType == CurrencyType::PRESENT) icon = presentRT;
  if (!icon) return {nullptr, 1.0f};
  return {&icon->transform(), icon->transform().localScale.x};
}

// Only the pictures go: the count boxes, currencyType and currencyCount stay as they are.
void ProgWinRewardDialogReward::HideCurrencyIcon() {
  if (chestRewardImage) chestRewardImage->gameObject().SetActive(false);
  for (auto* rt : {highlighterRT, keyRT, presentRT}) Show(rt, false);
}

}  // namespace Tessarine::DialogsScreen
