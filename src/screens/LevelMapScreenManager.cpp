/*
 * Lays out a winding page of level buttons once, then redraws it for a category or for the
 * Infinity run. Init has to come first because it finds the scene parts the other methods work on;
 * InitElements then needs the header's measured height, and Set turns the stored level into button
 * states and rewards. OnTransitionInAnimDone reads the level that Set left behind and starts the
 * entry animations. The tweens started directly here share one id, so Clear can finish them
 * together, and a flag stops the callbacks that fire meanwhile from starting a game.
 */
#include "screens/LevelMapScreenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/AssetsManager.h"
#include "content/CategoryDef.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/MainManager.h"
#include "core/SafeAreaFitter.h"
#include "core/VibrationManager.h"
#include "gamescreen/ReportError.h"
#include "gamescreen/TutorialScreenManager.h"
#include "platform/Engine.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/system/Log.h"
#include "platform/text/Text.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UILine.h"
#include "platform/ui/UITweens.h"
#include "retention/RetentionManager.h"
#include "screens/BingoScreenManager.h"
#include "screens/LevelButton.h"
#include "screens/NavScreenManager.h"
#include "services/FirebaseManager.h"

namespace Tessarine::Screens {

using Core::Constants::LevelMapLevelButtonState;
namespace C = Core::Constants;

namespace {

// The highest stored progression level (the second lap finished) and Infinity level (the run
// finished); a damaged or foreign save may hold anything.
constexpr int MAX_PROGRESSION_LEVEL = 2 * LevelMapScreenManager::LEVEL_COUNT + 1;
// One past the last level is a real value: 31 means all 30 Infinity levels are done, and Set then
// marks every button COMPLETED. The progression cap of 61 works the same way for the second lap.
constexpr int MAX_INFINITY_LEVEL = LevelMapScreenManager::LEVEL_COUNT + 1;

// Gives null both when the path leads nowhere and when the object there lacks the component, so a
// changed scene leaves a field null and the methods below test their parts before use.
template <typename T>
T* PartOf(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

// The index is not checked, so it must lie in 0 to LEVEL_COUNT - 1.
Platform::Vec2 LevelMapScreenManager::LevelPoint(int index, float contentWidth) {
  const float s = contentWidth / REFERENCE_WIDTH;
  const Platform::Vec2 p = LEVEL_POSITIONS[static_cast<size_t>(index)];
  // x is measured from the middle of the content, and y is negative going down. At a content width
  // of 800 the scale is 0.5, so level 1 at {276, 310} lands at x = 138 - 400 = -262 and y = -(310
  // + 100) * 0.5 = -205.
  return {s * p.x - contentWidth / 2, -(p.y + TOP_MARGIN) * s};
}

void LevelMapScreenManager::Init(Core::MainManager* mainManager_) {
  mainManager = mainManager_;
  if (auto* fitter = PartOf<Core::SafeAreaFitter>(gameObject(), "SafeArea")) fitter->Init();
  info = gameObject().FindChild("SafeArea/Info");
  iconImage = PartOf<Platform::Image>(gameObject(), "SafeArea/Info/Icon");
  titleText = PartOf<Platform::Text>(gameObject(), "SafeArea/Info/TitleText");
  progressBarMask = PartOf<Platform::Image>(gameObject(), "SafeArea/Info/ProgressBar/Mask");
  percText = PartOf<Platform::Text>(gameObject(), "SafeArea/Info/PercText");
  map = gameObject().FindChild("SafeArea/Map");
  scrollRect = PartOf<Platform::ScrollRect>(gameObject(), "SafeArea/Map/Mask/Scroll");
  contentRT = PartOf<Platform::RectTransform>(gameObject(), "SafeArea/Map/Mask/Scroll/Content");
  buttons = gameObject().FindChild("SafeArea/Map/Mask/Scroll/Content/Buttons");
  lines = PartOf<Platform::UILine>(gameObject(), "SafeArea/Map/Mask/Scroll/Content/Lines");
  SetVisible(false);
}

void LevelMapScreenManager::SetVisible(bool isVisible) { gameObject().SetActive(isVisible); }

void LevelMapScreenManager::InitElements() {
  if (!levelButtonList.empty()) return;  // built once
  auto* safeArea = gameObject().FindChild("SafeArea");
  auto* areaRT = safeArea ? safeArea->GetComponent<Platform::RectTransform>() : nullptr;
  auto* infoRT = info ? info->GetComponent<Platform::RectTransform>() : nullptr;
  auto* mapRT = map ? map->GetComponent<Platform::RectTransform>() : nullptr;
  if (!areaRT || !infoRT || !mapRT || !contentRT || !buttons) {
    Platform::Log::Error("level map: a part of the screen is missing");
    return;
  }
  // The info panel hangs below the header at the header's scale; the map takes the rest.
  const auto* nav = mainManager ? mainManager->navScreenManager : nullptr;
  const float header = nav ? nav->headerScaledRectHeight : 0;
  const Platform::Vec3 headerScale = nav ? nav->scaleVector : Platform::Vec3{1, 1, 1};
  // Laid out here so that the panel's height can be read below, and again after the map is resized
  // so that the content width read next fits the final layout.
  areaRT->ApplyLayout();
  info->transform().localScale = headerScale;
  infoRT->SetAnchoredPosition({infoRT->anchoredPosition.x, -header});
  // The panel's height is unscaled while the header's is already scaled: a header of 200, a panel
  // of 300 and a scale of 0.5 give a top of 350.
  const float top = header + infoRT->rect().height * headerScale.y;
  // Losing top in height and moving down by half of it lowers the upper edge by top and keeps the
  // lower edge in place, given vertical stretch and a centred pivot.
  mapRT->SetSizeDelta({mapRT->sizeDelta.x, -top});
  mapRT->SetAnchoredPosition({mapRT->anchoredPosition.x, -top / 2});
  areaRT->ApplyLayout();

  const float w = contentRT->rect().width;
  const float s = w / REFERENCE_WIDTH;
  auto* engine = scene().Service<Platform::Engine>();
  std::vector<Platform::Vec2> points(LEVEL_COUNT);
  // Runs from level 30 down to level 1, so level 1 is the last object created under the parent.
  // Inserting at the front of the list turns the order round again, which leaves level 1 at index
  // 0.
  for (int i = LEVEL_COUNT - 1; i >= 0 && engine; --i) {
    std::string error;
    Platform::GameObject* object = engine->sceneBuilder().Instantiate(LEVEL_BUTTON_TEMPLATE, buttons, error);
    auto* button = object ? object->GetComponent<LevelButton>() : nullptr;
    if (!button) {
      Platform::Log::Error("level button: " + error);
      // A partial list is not kept, because Set pairs list positions with level numbers and a gap
      // would shift them.
      levelButtonList.clear();
      return;
    }
    button->Init(this);
    points[static_cast<size_t>(i)] = LevelPoint(i, w);
    if (auto* rt = object->GetComponent<Platform::RectTransform>()) rt->SetAnchoredPosition(points[static_cast<size_t>(i)]);
    object->transform().localScale = {s, s, 1};
    levelButtonList.insert(levelButtonList.begin(), button);
  }
  if (lines) {
    lines->SetPoints(points);
    lines->width *= s;  // the template gives it on the reference page
  }
  // Level 30 is the lowest point, so it fixes the page height: at a content width of 800 that is
  // 0.5 * 380 + 0.5 * (4712 + 100) = 2596.
  contentRT->SetSizeDelta({contentRT->sizeDelta.x, s * BOTTOM_MARGIN + std::fabs(points.back().y)});
}

// The old mode picks its table from isInfinityGame and isResetMode and ignores the key, so Set
// must settle both fields before calling. Without the Firebase manager the array stays all zeros.
std::array<int, LevelMapScreenManager::LEVEL_COUNT> LevelMapScreenManager::RewardArray(bool isOldMode,
                                                                                      const std::string& remoteKey) {
  std::array<int, LEVEL_COUNT> out{};
  if (isOldMode) {
    const auto old = Core::Helper::GetOldLevelRewardArray(isInfinityGame, isResetMode);
    std::copy(old.begin(), old.end(), out.begin());
  } else if (auto* firebase = mainManager->firebaseManager) {
    const auto remote = firebase->RemoteConfigGetLevelRewards(remoteKey);
    // The target is fixed at 30 entries, so the source must not hold more; a shorter one leaves
    // zeros at the end.
    std::copy(remote.begin(), remote.end(), out.begin());
  }
  return out;
}

void LevelMapScreenManager::Set(const Content::CategoryDef* categoryDef_, bool isInfinityGame_,
                                bool isFromBingoScreen_) {
  categoryDef = categoryDef_;
  isInfinityGame = isInfinityGame_;
  isFromBingoScreen = isFromBingoScreen_;
  // The defaults are written before the check below, so a call that stops there leaves level 1 of
  // the first lap and no category, or no managers, to work with.
  isResetMode = false;
  currentLevelNum = 1;
  if (!categoryDef || !mainManager || !mainManager->retentionManager) return;
  auto& retention = *mainManager->retentionManager;
  auto* firebase = mainManager->firebaseManager;
  const std::string lang = retention.GetLangCode();
  const std::string& key = categoryDef->key;
  if (iconImage && mainManager->assetsManager) iconImage->sprite = mainManager->assetsManager->GetCategoryIconSprite(key);
  const bool isOldMode = firebase && firebase->RemoteConfigGetIsOldLevelRewardsMode();

  std::array<int, LEVEL_COUNT> rewards{};
  std::string title;
  if (isInfinityGame) {
    if (mainManager->assetsManager)
      title = Platform::Utf8::ToUpperInvariant(mainManager->assetsManager->GetLangString("misc-infinity", lang));
    currentLevelNum = std::clamp(retention.GetInfinityLevelNum(), 1, MAX_INFINITY_LEVEL);
    rewards = RewardArray(isOldMode, std::string(C::FRBS_RMTCFG_KEY_LEVEL_REWARDS_INFINITY));
  } else {
    title = categoryDef->title;
    int level = retention.GetProgressionLevelNum(key, lang);
    int mapID = 1;
    if (level == 0) {
      // Every way here unlocks the category first; drawing level 1 keeps the screen usable
      // without writing a record the player never earned.
      GameScreen::ReportError(firebase, "level map: category without progress record - categoryKey: " + key);
      level = 1;
    } else {
      mapID = retention.GetProgressionRewardMapID(key, lang);
      // An id of 0 means no reward map has been chosen for this category and language yet. The
      // choice is saved at once and read back, so later visits show the same rewards.
      if (mapID == 0) {
        retention.SetProgressionRewardMapID(key, lang);
        retention.SaveLocalData();
        mapID = retention.GetProgressionRewardMapID(key, lang);
      }
    }
    // Clamped before the laps are split: a stored 47 becomes level 17 of the second lap, and 61
    // becomes 31, which is past the last button and so shows the whole lap as done.
    level = std::clamp(level, 1, MAX_PROGRESSION_LEVEL);
    if (level > LEVEL_COUNT) {
      isResetMode = true;
      level -= LEVEL_COUNT;
    }
    currentLevelNum = level;
    rewards = RewardArray(isOldMode, Core::Helper::GetCategoryRewardMapKey(mapID, isResetMode));
  }
  if (titleText) titleText->text = title;
  // The bar and the percentage start empty here and get their real values in
  // OnTransitionInAnimDone, once the page has slid in.
  if (progressBarMask) progressBarMask->fillAmount = 0;
  if (percText) percText->text = "0%";

  auto* bingo = mainManager->bingoScreenManager;
  const bool isBingoEnabled = bingo && bingo->GetIsBingoEnabled();
  const std::map<int, std::string> letters =
      isBingoEnabled ? bingo->GetCategoryProgLevelLettersDict(key) : std::map<int, std::string>{};
  // Bounded by the list and not by LEVEL_COUNT, so a map whose buttons could not be built is
  // simply skipped. A level without a letter gets an empty string.
  for (int level = static_cast<int>(levelButtonList.size()); level >= 1; --level) {
    const auto reward = Core::Helper::GetProgLevelRewardTypeFromNum(rewards[static_cast<size_t>(level - 1)]);
    const auto letter = letters.find(level);
    const LevelMapLevelButtonState state = level < currentLevelNum    ? LevelMapLevelButtonState::COMPLETED
                                           : level == currentLevelNum ? LevelMapLevelButtonState::CURRENT
                                                                      : LevelMapLevelButtonState::LOCKED;
    levelButtonList[static_cast<size_t>(level - 1)]->Set(level, state, reward,
                                                         letter != letters.end() ? letter->second : std::string());
  }
}

void LevelMapScreenManager::OnTransitionInAnimDone() {
  ++inAnimDoneCount;
  // The current level is not finished yet, so level 17 counts as 16 done: the bar goes to 0.533
  // and the text to 1600 / 30 = 53%, rounded down.
  const int completed = currentLevelNum - 1;
  if (progressBarMask && completed > 0)
    Platform::FillAmount(*progressBarMask, static_cast<float>(completed) / LEVEL_COUNT, BAR_FILL_SECONDS)
        .SetId(C::TWEEN_ID_LEVEL_MAP_SCREEN);
  if (percText) percText->text = std::to_string(completed * 100 / LEVEL_COUNT) + "%";
  for (LevelButton* button : levelButtonList)
    if (button->state() == LevelMapLevelButtonState::LOCKED && button->reward() != C::ProgLevelRewardType::NONE)
      button->PlaySunrayAnim();
  const auto* tutorial = mainManager ? mainManager->tutorialScreenManager : nullptr;
  // In the tutorial the bingo badges wait for the scripted scroll, which plays them itself after
  // the page is back at the top.
  if (tutorial && tutorial->isTutorialActive) {
    PlayTutorialScroll();
  } else if (isFromBingoScreen) {
    for (LevelButton* button : levelButtonList) button->PlayBingoBadgeAnim();
  }
}

void LevelMapScreenManager::PlayTutorialScroll() {
  if (!scrollRect || !contentRT) return;
  scrollRect->StopMovement();
  // The disabled view is also the flag that CheckIfScrollAnimActive reads, so it blocks the play
  // button until the sequence turns it on again.
  scrollRect->enabled = false;
  auto* viewRT = PartOf<Platform::RectTransform>(gameObject(), "SafeArea/Map/Mask/Scroll");
  // The distance that brings the page's end to the view's lower edge, or 0 when the whole page
  // fits.
  const float end = std::max(0.0f, contentRT->rect().height - (viewRT ? viewRT->rect().height : 0));
  // The four timed steps add up to 2 + 0.8 + 1 + 1.6 = 5.4 s. The last wait covers the ripple, as
  // 30 buttons at 0.0533 s apart take 1.6 s.
  Platform::NewSequence(*this)
      .Append(Platform::AnchorPosY(*contentRT, end, TUTORIAL_SCROLL_DOWN_SECONDS).SetEase(Platform::Ease::InOutQuad))
      .AppendInterval(TUTORIAL_SCROLL_PAUSE_SECONDS)
      .Append(Platform::AnchorPosY(*contentRT, 0, TUTORIAL_SCROLL_UP_SECONDS).SetEase(Platform::Ease::InOutQuad))
      .AppendCallback([this] {
        if (isClearing) return;
        for (LevelButton* button : levelButtonList) button->PlayBingoBadgeAnim();
        // The specials ripple down the levels over the last wait.
        float delay = 0;
        for (LevelButton* button : levelButtonList) {
          button->PlaySpecialAnim(delay);
          delay += TUTORIAL_SPECIAL_STEP_SECONDS;
        }
      })
      .AppendInterval(TUTORIAL_SPECIALS_SECONDS)
      .AppendCallback([this] {
        if (scrollRect) scrollRect->enabled = true;
        // Completed by Clear when the map is left: no level starts then.
        if (isClearing) return;
        auto* tutorial = mainManager->tutorialScreenManager;
        if (!tutorial || !tutorial->isTutorialActive) return;
        tutorial->NextStep();
        mainManager->ToProgressionGameScreen(categoryDef, false, 0, false, false, false);
      })
      .SetId(C::TWEEN_ID_LEVEL_MAP_SCREEN);
}

// The tweens are finished before the buttons are cleared and the page returns to the top, so no
// tween moves the page afterwards.
void LevelMapScreenManager::Clear() {
  ++clearCount;
  if (auto* tweens = scene().Service<Platform::TweenManager>()) {
    // Killing with completion runs the remaining callbacks inside this call; the flag makes them
    // skip the badge animations and the jump into level 1.
    isClearing = true;
    tweens->Kill(C::TWEEN_ID_LEVEL_MAP_SCREEN, true);
    isClearing = false;
  }
  for (LevelButton* button : levelButtonList) button->Clear();
  if (scrollRect) {
    scrollRect->enabled = true;
    scrollRect->StopMovement();
  }
  if (contentRT) contentRT->SetAnchoredPosition({contentRT->anchoredPosition.x, 0});
}

bool LevelMapScreenManager::CheckIfScrollAnimActive() const { return scrollRect && !scrollRect->enabled; }

// A press that is refused gives no sound or vibration, since the check comes first.
void LevelMapScreenManager::OnPlayButtonClicked() {
  if (CheckIfScrollAnimActive() || !categoryDef || !mainManager) return;
  if (mainManager->audioManager) mainManager->audioManager->PlayClick();
  if (mainManager->vibrationManager) mainManager->vibrationManager->Vibrate();
  mainManager->ToProgressionGameScreen(categoryDef, isInfinityGame, 0, false, false, isFromBingoScreen);
}

}  // namespace Tessarine::Screens
