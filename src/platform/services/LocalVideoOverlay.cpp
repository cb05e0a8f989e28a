#include "platform/services/LocalVideoOverlay.h"

#include <cmath>
#include <utility>

#include "platform/motion/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalOverlayParts.h"
#include "platform/text/Text.h"

namespace Tessarine::Platform {

LocalVideoOverlay::~LocalVideoOverlay() {
  if (GameObject* root = root_.Get()) scene_.Destroy(root);
}

void LocalVideoOverlay::Play(const std::string& network, const std::string& placement, double seconds,
                             std::function<void()> onRewardEarned, std::function<void()> onClosed) {
  // A second Play replaces the video on screen; the callbacks of the earlier one are overwritten
  // without being called.
  if (GameObject* old = root_.Get()) scene_.Destroy(old);
  onRewardEarned_ = std::move(onRewardEarned);
  onClosed_ = std::move(onClosed);
  secondsLeft_ = seconds;
  isRewardEarned_ = false;

  GameObject* panel = CreateOverlayBackdrop(scene_, kRootName);
  AddOverlayText(scene_, panel, "Title", "Stand-in video", 96, 260);
  AddOverlayText(scene_, panel, "Network", network, 60, 120);
  if (!placement.empty()) AddOverlayText(scene_, panel, "Placement", placement, 60, 20);
  countdown_ = AddOverlayText(scene_, panel, "Countdown", "", 72, -160);
  AddOverlayCloseButton(scene_, panel, [this] { Close(); });
  GameObject* root = panel->parent();
  root_ = root;
  ShowCountdown();
  // A length of zero or less earns the reward before Play returns. This has to follow the setting
  // of root_, since Tick ignores a video that is not playing.
  if (secondsLeft_ <= 0) Tick();
}

GameObject* LocalVideoOverlay::closeButton() const {
  GameObject* root = root_.Get();
  return root ? root->FindChild("Backdrop/CloseButton") : nullptr;
}

void LocalVideoOverlay::ShowCountdown() {
  // Rounding up makes 4.2 seconds left read "5 s", so "0 s" never appears while time remains.
  if (Text* t = countdown_.Get())
    t->text = (isRewardEarned_ ? "Reward earned: close the video"
                               : "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft_))) + " s");
}

void LocalVideoOverlay::Tick() {
  if (!isPlaying() || isRewardEarned_) return;
  if (const auto* clock = scene_.Service<Clock>()) secondsLeft_ -= clock->unscaledDeltaTime();
  if (secondsLeft_ <= 0) {
    isRewardEarned_ = true;
    // The member is emptied before the call, so a callback that starts another video keeps the
    // callbacks it has just set.
    if (auto earned = std::exchange(onRewardEarned_, nullptr)) earned();
  }
  ShowCountdown();
}

void LocalVideoOverlay::Close() {
  GameObject* root = root_.Get();
  if (!root) return;
  scene_.Destroy(root);
  root_ = nullptr;
  // Closing early drops the unearned reward. All state is cleared before the closing callback
  // runs, so that callback may call Play again.
  onRewardEarned_ = nullptr;
  if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

}  // namespace Tessarine::Platform
