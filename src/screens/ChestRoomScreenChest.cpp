/*
 * Runs one chest from its idle pulse to its revealed reward. A tap goes through OnClicked to the
 * manager, which decides whether opening is allowed and, if so, calls Open back with the drawn
 * reward. Init must come first, since it stores the manager and finds the parts.
 */
#include "screens/ChestRoomScreenChest.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SkeletonGraphic.h"
#include "screens/ChestRoomScreenManager.h"

namespace Tessarine::Screens::ChestRoomScreen {

void Chest::Init(ChestRoomScreenManager* chestRoomScreenManager_) {
  chestRoomScreenManager = chestRoomScreenManager_;
  if (auto* skeleton = gameObject().FindChild("Chest/SkeletonContainer/Skeleton")) {
    chestSG = skeleton->GetComponent<Platform::SkeletonGraphic>();
    chestButton = skeleton->GetComponent<Platform::Button>();
  }
  particlesRT = gameObject().FindChild("Particles");
  rewardRT = gameObject().FindChild("Reward");
  if (auto* o = gameObject().FindChild("Reward/Icon")) rewardIconImage = o->GetComponent<Platform::Image>();
  if (auto* o = gameObject().FindChild("Reward/Count")) rewardCountText = o->GetComponent<Platform::Text>();
  if (particlesRT) particlesRT->SetActive(false);
  if (rewardRT) rewardRT->SetActive(false);
  if (chestButton) chestButton->onClick.AddListener([this] { OnClicked(); });
  if (chestSG)
    animTweener = Platform::Scale(chestSG->transform(), 0.97f, 0.5f)
                      .SetEase(Platform::Ease::Linear)
                      .SetLoops(-1, Platform::LoopType::Yoyo);
}

// Opens nothing itself: while the manager refuses taps, the chest stays closed and keeps pulsing.
void Chest::OnClicked() {
  if (!isOpened) chestRoomScreenManager->OnChestClicked(*this);
}

void Chest::Open(Core::Constants::ChestRoomRewardType reward, int count) {
  isOpened = true;
  if (chestButton) {
    // Gone for good: the chest cannot be opened twice.
    chestButton->onClick.RemoveAllListeners();
    chestButton->interactable = false;
    chestButton = nullptr;
  }
  // The pulse must stop before the scale is reset, or its next step would overwrite the full size.
  animTweener.Kill();
  if (chestSG) {
    chestSG->transform().localScale = {1, 1, 1};
    chestSG->SetAnimation("animation");
  }
  if (particlesRT) particlesRT->SetActive(true);
  if (rewardIconImage) rewardIconImage->sprite = chestRoomScreenManager->GetRewardIconSprite(reward);
  if (rewardCountText) rewardCountText->text = std::to_string(count);
  if (rewardRT) {
    // Hidden at zero size first, the reward waits 0.6 s, then grows to 0.8 over 0.5 s, ending
    // about 1.1 s after the tap.
    rewardRT->transform().localScale = {0, 0, 1};
    rewardRT->SetActive(true);
    Platform::Scale(rewardRT->transform(), 0.8f, 0.5f).SetDelay(0.6f).SetEase(Platform::Ease::OutQuad);
  }
}

// The pulse loops endlessly, so it has to be ended along with the chest.
void Chest::OnDestroy() { animTweener.Kill(); }

}  // namespace Tessarine::Screens::ChestRoomScreen
