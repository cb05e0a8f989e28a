#pragma once
// The stand-in for an ad network's full-screen video: a dark layer over everything but the
// alerts, which keeps every touch from the game beneath, with the network and placement, a
// countdown to the reward and a close button. The countdown reaching zero earns the reward
// while the video is still up; the close button ends it at any moment.
#include <functional>
#include <string>

#include "platform/scene/Ref.h"
#include "platform/services/AdNetwork.h"

namespace Tessarine::Platform {

class GameObject;
class Scene;
class Text;

class LocalVideoOverlay final : public LocalVideoPlayer {
 public:
  static constexpr const char* kRootName = "StandInVideo";

  explicit LocalVideoOverlay(Scene& scene) : scene_(scene) {}
  ~LocalVideoOverlay() override;

  void Play(const std::string& network, const std::string& placement, double seconds,
            std::function<void()> onRewardEarned, std::function<void()> onClosed) override;
  // Counts the video down; once a frame.
  void Tick();
  bool isPlaying() const { return root_.Get() != nullptr; }
  // The close button of the video on screen, or nothing.
  GameObject* closeButton() const;
  // What the close button does.
  void Close();

 private:
  void ShowCountdown();

  Scene& scene_;
  Ref<GameObject> root_;
  Ref<Text> countdown_;
  double secondsLeft_ = 0;
  bool isRewardEarned_ = false;
  std::function<void()> onRewardEarned_;
  std::function<void()> onClosed_;
};

}  // namespace Tessarine::Platform
