/*
 * Draws one level of the map and plays its flourishes. Init finds the parts, Set records number,
 * state and reward and shows the matching parts, and the Play methods animate what Set left
 * visible, so they belong after it. The recorded state also decides whether a tap counts and
 * whether a delayed sound still plays. Clear undoes what the animations changed and returns the
 * fields to their defaults.
 */
#include "screens/LevelButton.h"

#include <array>
#include <utility>

#include "core/AudioManager.h"
#include "core/MainManager.h"
#include "platform/motion/Routine.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/UIParticleSystem.h"
#include "screens/LevelMapScreenManager.h"

namespace Tessarine::Screens {

using Core::Constants::LevelMapLevelButtonState;
using Core::Constants::ProgLevelRewardType;
namespace C = Core::Constants;

namespace {

// The part that shows each reward, in the order of the reward numbers.
constexpr std::array<std::pair<ProgLevelRewardType, const char*>, 8> REWARD_ICONS = {{
    {ProgLevelRewardType::NONE, "LockIcon"},
    {ProgLevelRewardType::HIGHLIGHTER, "Highlighter"},
    {ProgLevelRewardType::KEY, "Key"},
    {ProgLevelRewardType::PRESENT, "Present"},
    {ProgLevelRewardType::CHEST_ROOM, "ChestRoom"},
    {ProgLevelRewardType::CHEST_NORMAL, "ChestNormal"},
    {ProgLevelRewardType::CHEST_FANCY, "ChestFancy"},
    {ProgLevelRewardType::CHEST_INFINITY, "ChestInfinity"},
}};

constexpr float SPECIAL_SCALE = 1.6f;
// One way of the pulse; growing and shrinking back take 0.7 seconds together.
constexpr float SPECIAL_SCALE_SECONDS = 0.35f;
constexpr float KEY_SPARKLE_SECONDS = 2.5f;
constexpr float SUNRAY_TURN_SECONDS = 8;
constexpr float BADGE_ROCK_DEGREES = 6;
constexpr float BADGE_ROCK_SECONDS = 0.2f;

bool IsChest(ProgLevelRewardType reward) {
  return reward == ProgLevelRewardType::CHEST_ROOM || reward == ProgLevelRewardType::CHEST_NORMAL ||
         reward == ProgLevelRewardType::CHEST_FANCY || reward == ProgLevelRewardType::CHEST_INFINITY;
}

// Empty text counts as blank too, since the search then finds nothing.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Gives null when either the object or its component is absent, so callers test the result before
// use.
template <typename T>
T* PartOf(Platform::GameObject& root, const char* path) {
  auto* o = root.FindChild(path);
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace

void LevelButton::Init(LevelMapScreenManager* levelMapScreenManager_) {
  levelMapScreenManager = levelMapScreenManager_;
  completedBG = gameObject().FindChild("CompletedBG");
  currentBG = gameObject().FindChild("CurrentBG");
  lockedBG = gameObject().FindChild("LockedBG");
  levelText = PartOf<Platform::Text>(gameObject(), "LevelText");
  playButton = gameObject().FindChild("PlayButton");
  sunray = gameObject().FindChild("Sunray");
  keyNormal = gameObject().FindChild("Key/Normal");
  keySpecial = gameObject().FindChild("Key/Special");
  keySG = PartOf<Platform::SkeletonGraphic>(gameObject(), "Key/Special");
  keySparkle = PartOf<Platform::UIParticleSystem>(gameObject(), "Key/Special/Sparkle");
  bingoBadge = gameObject().FindChild("BingoBadge");
  bingoLetterText = PartOf<Platform::Text>(gameObject(), "BingoBadge/Letter");
  // Each call adds listeners without a guard, so Init is meant to run once per button.
  for (auto* o : {currentBG, playButton})
    if (auto* b = o ? o->GetComponent<Platform::Button>() : nullptr) b->onClick.AddListener([this] { OnClicked(); });
  HideAll();
}

Platform::GameObject* LevelButton::RewardIcon(ProgLevelRewardType reward) const {
  for (const auto& [type, name] : REWARD_ICONS)
    if (type == reward) return gameObject().FindChild(name);
  // A reward without an entry in the table falls back to the lock, so a locked level still shows
  // something.
  return gameObject().FindChild("LockIcon");
}

void LevelButton::HideAll() {
  for (auto* o : {completedBG, currentBG, lockedBG, playButton, sunray, bingoBadge})
    if (o) o->SetActive(false);
  // Goes through the whole table, lock icon included, because the icon shown last may belong to an
  // earlier reward.
  for (const auto& [type, name] : REWARD_ICONS)
    if (auto* o = gameObject().FindChild(name)) o->SetActive(false);
  if (levelText) {
    levelText->text = "";
    levelText->gameObject().SetActive(false);
  }
  if (bingoLetterText) bingoLetterText->text = "";
}

void LevelButton::Set(int levelNum, LevelMapLevelButtonState state, ProgLevelRewardType reward,
                      const std::string& bingoLetter) {
  levelNum_ = levelNum;
  state_ = state;
  reward_ = reward;
  // Everything is hidden first, so each case below only switches on its own parts and nothing
  // stays from the previous state.
  HideAll();
  auto showNumber = [&] {
    if (!levelText) return;
    levelText->text = std::to_string(levelNum);
    levelText->gameObject().SetActive(true);
  };
  switch (state) {
    case LevelMapLevelButtonState::COMPLETED:
      if (completedBG) completedBG->SetActive(true);
      showNumber();
      break;
    case LevelMapLevelButtonState::CURRENT:
      if (currentBG) currentBG->SetActive(true);
      if (playButton) playButton->SetActive(true);
      showNumber();
      break;
    case LevelMapLevelButtonState::LOCKED:
      if (lockedBG) lockedBG->SetActive(true);
      if (auto* icon = RewardIcon(reward)) icon->SetActive(true);
      // The badge needs a letter with visible content; a string of spaces leaves it hidden.
      if (!IsBlank(bingoLetter) && bingoBadge) {
        if (bingoLetterText) bingoLetterText->text = bingoLetter;
        bingoBadge->SetActive(true);
      }
      break;
  }
}

void LevelButton::Clear() {
  // Comes first so that a waiting PlaySpecialAnim routine can't start the key's clip or a sound
  // after the reset.
  StopAllRoutines();
  for (const auto& [type, name] : REWARD_ICONS)
    if (auto* o = gameObject().FindChild(name)) o->transform().localScale = {1, 1, 1};
  if (keySG) keySG->ClearTracks();
  if (keySparkle) keySparkle->Stop(true);
  // HideAll switches off the key as a whole but not its two variants, so the plain one is restored
  // here for the next use.
  if (keySpecial) keySpecial->SetActive(false);
  if (keyNormal) keyNormal->SetActive(true);
  for (auto* o : {sunray, bingoBadge})
    if (o) o->transform().localRotationZ = 0;
  HideAll();
  state_ = LevelMapLevelButtonState::LOCKED;
  reward_ = ProgLevelRewardType::NONE;
  levelNum_ = 0;
}

void LevelButton::PlaySunrayAnim() {
  if (!sunray) return;
  sunray->SetActive(true);
  // One turn takes 8 seconds, 45 degrees each second. Linear easing keeps the speed even across
  // the joins, and the loop count of -1 means it never ends by itself; the id is the handle for
  // stopping it.
  Platform::RotateBy(sunray->transform(), -360, SUNRAY_TURN_SECONDS)
      .SetEase(Platform::Ease::Linear)
      .SetLoops(-1, Platform::LoopType::Incremental)
      .SetId(C::TWEEN_ID_LEVEL_MAP_SCREEN);
}

void LevelButton::PlaySpecialAnim(float delay) {
  if (state_ != LevelMapLevelButtonState::LOCKED) return;
  const ProgLevelRewardType reward = reward_;
  if (reward == ProgLevelRewardType::KEY) {
    // The key changes to its special look at once; only its clip and sound wait for the delay.
    if (keyNormal) keyNormal->SetActive(false);
    if (keySpecial) keySpecial->SetActive(true);
    if (keySparkle) keySparkle->Play();
  } else if (reward == ProgLevelRewardType::HIGHLIGHTER || reward == ProgLevelRewardType::PRESENT || IsChest(reward)) {
    if (auto* icon = RewardIcon(reward))
      Platform::Scale(icon->transform(), SPECIAL_SCALE, SPECIAL_SCALE_SECONDS)
          .SetEase(Platform::Ease::Linear)
          .SetLoops(2, Platform::LoopType::Yoyo)
          .SetDelay(delay)
          .SetId(C::TWEEN_ID_LEVEL_MAP_SCREEN);
  } else {
    // A level without a reward leaves here, before any routine is started.
    return;
  }
  // The routine keeps its own copy of the reward. With a delay of 0.5 the sound and the key's clip
  // start at 0.5 seconds, and the sparkle stops at 3.0.
  StartRoutine([this, delay, reward]() -> Platform::Routine {
    co_await Platform::WaitForSeconds(delay);
    auto* audio = levelMapScreenManager && levelMapScreenManager->mainManager
                      ? levelMapScreenManager->mainManager->audioManager
                      : nullptr;
    // The state is read again after the wait, because Set may have changed the level meanwhile; a
    // level no longer locked stays silent.
    const bool isLocked = state_ == LevelMapLevelButtonState::LOCKED;
    if (audio && isLocked && reward == ProgLevelRewardType::KEY) audio->PlayKeySparkle();
    // The infinity chest pulses like the others but has no sound here.
    if (audio && isLocked && IsChest(reward) && reward != ProgLevelRewardType::CHEST_INFINITY) audio->PlayChestShine();
    if (reward != ProgLevelRewardType::KEY) co_return;
    if (keySG) keySG->SetAnimation("animation");
    co_await Platform::WaitForSeconds(KEY_SPARKLE_SECONDS);
    if (keySparkle) keySparkle->Stop();
  });
}

void LevelButton::PlayBingoBadgeAnim() {
  // Set shows the badge only on a locked level with a letter, so on other levels this does
  // nothing.
  if (!bingoBadge || !bingoBadge->activeSelf()) return;
  Platform::Transform& t = bingoBadge->transform();
  auto rock = [&](float degrees) {
    return Platform::LocalRotate(t, degrees, BADGE_ROCK_SECONDS).SetEase(Platform::Ease::OutQuad);
  };
  Platform::Sequence s = Platform::NewSequence(*this);
  // Three rounds through -6, 0, 6 and 0 degrees, then a half-size swing to -3 and back: 14 steps
  // of 0.2 seconds, 2.8 in all. The last step returns to 0, so the badge ends upright.
  for (int i = 0; i < 3; ++i)
    s.Append(rock(-BADGE_ROCK_DEGREES)).Append(rock(0)).Append(rock(BADGE_ROCK_DEGREES)).Append(rock(0));
  s.Append(rock(-BADGE_ROCK_DEGREES / 2)).Append(rock(0));
  s.SetId(C::TWEEN_ID_LEVEL_MAP_SCREEN);
}

void LevelButton::OnClicked() {
  // The background and the play button both lead here; the state test makes taps on completed or
  // locked levels do nothing.
  if (levelMapScreenManager && state_ == LevelMapLevelButtonState::CURRENT) levelMapScreenManager->OnPlayButtonClicked();
}

}  // namespace Tessarine::Screens
