#pragma once
// Stands in for a skeletal animation in the UI: named clips, each a run of pictures over a
// duration, on one track. A clip plays once (or loops), can jump to its last frame and stop
// there, and the track can be cleared, which shows the setup pose (the plain sprite) again.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {

struct SkeletonClip {
  std::string name;
  float duration = 1;
  // Shown in turn over the duration (none: the setup pose throughout).
  std::vector<SpritePtr> frames;
};

class SkeletonGraphic : public Graphic {
 public:
  // The setup pose.
  SpritePtr sprite;
  std::vector<SkeletonClip> clips;
  float timeScale = 1;
  // Keeps the picture's aspect inside the rectangle.
  bool preserveAspect = true;

  // Starts a clip from its beginning; false (and nothing changes) when no clip has the name.
  bool SetAnimation(const std::string& name, bool loop = false);
  // Puts the running clip at its last frame and holds it there (complete).
  void JumpToEnd();
  // Stops the track and shows the setup pose.
  void ClearTracks();
  // The running clip's name (empty: none).
  const std::string& currentAnimation() const { return current_; }
  float trackTime() const { return time_; }
  // Whether the clip played once to its end (a looping clip never does).
  bool IsComplete() const;
  // The picture shown now.
  SpritePtr CurrentSprite() const;

  void Update() override;
  void DrawGraphic(RenderContext& context) override;

 private:
  const SkeletonClip* Clip() const;
  std::string current_;
  float time_ = 0;
  bool loop_ = false;
};

}  // namespace Tessarine::Platform
