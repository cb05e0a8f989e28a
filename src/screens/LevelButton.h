#pragma once
// One level of the level map: completed, current with its play button, or locked with the
// reward it carries and, when bingo is on, the bingo letter that finishing it earns.
#include <string>

#include "core/Constants.h"
#include "platform/scene/Component.h"

namespace Tessarine::Platform {
class Button;
class GameObject;
class SkeletonGraphic;
class Text;
class UIParticleSystem;
}  // namespace Tessarine::Platform

namespace Tessarine::Screens {

class LevelMapScreenManager;

class LevelButton : public Platform::Component {
 public:
  // Finds its parts, wires the current level's background and play button, hides every part.
  void Init(LevelMapScreenManager* levelMapScreenManager);
  // Shows the level in its state; a locked level shows its reward and the bingo letter, if any.
  void Set(int levelNum, Core::Constants::LevelMapLevelButtonState state, Core::Constants::ProgLevelRewardType reward,
           const std::string& bingoLetter);
  // Back to blank: routines stopped, icons at their size, the key plain, every part hidden.
  void Clear();
  // The endless turn of the sunray behind a locked reward.
  void PlaySunrayAnim();
  // The reward's own flourish after a delay: an icon's pulse, or the key's clip and sparkle.
  void PlaySpecialAnim(float delay);
  // Rocks the bingo badge, when it is shown.
  void PlayBingoBadgeAnim();
  // The tap on the current level's background or its play button.
  void OnClicked();

  Core::Constants::ProgLevelRewardType reward() const { return reward_; }
  Core::Constants::LevelMapLevelButtonState state() const { return state_; }
  int levelNum() const { return levelNum_; }
  // The object that shows a reward (the lock icon for NONE).
  Platform::GameObject* RewardIcon(Core::Constants::ProgLevelRewardType reward) const;

  LevelMapScreenManager* levelMapScreenManager = nullptr;
  Platform::GameObject* completedBG = nullptr;
  Platform::GameObject* currentBG = nullptr;
  Platform::GameObject* lockedBG = nullptr;
  Platform::Text* levelText = nullptr;
  Platform::GameObject* playButton = nullptr;
  Platform::GameObject* sunray = nullptr;
  Platform::GameObject* keyNormal = nullptr;
  Platform::GameObject* keySpecial = nullptr;
  Platform::SkeletonGraphic* keySG = nullptr;
  Platform::UIParticleSystem* keySparkle = nullptr;
  Platform::GameObject* bingoBadge = nullptr;
  Platform::Text* bingoLetterText = nullptr;

 private:
  // Every part hidden and the text empty.
  void HideAll();

  Core::Constants::LevelMapLevelButtonState state_ = Core::Constants::LevelMapLevelButtonState::LOCKED;
  Core::Constants::ProgLevelRewardType reward_ = Core::Constants::ProgLevelRewardType::NONE;
  int levelNum_ = 0;
};

}  // namespace Tessarine::Screens
