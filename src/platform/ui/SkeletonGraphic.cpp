/*
 * Plays one named clip at a time by advancing a time and showing the frame that falls on it.
 * SetAnimation, JumpToEnd and ClearTracks set the shared name, time and loop flag, Update moves
 * the time on, and DrawGraphic draws what CurrentSprite picks. The clip is looked up by name on
 * each use, so a name no longer in the list falls back to the plain sprite.
 */
#include "platform/ui/SkeletonGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/Clock.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

const SkeletonClip* SkeletonGraphic::Clip() const {
  if (current_.empty()) return nullptr;
  for (const auto& c : clips)
    if (c.name == current_) return &c;
  return nullptr;
}

bool SkeletonGraphic::SetAnimation(const std::string& name, bool loop) {
  if (std::none_of(clips.begin(), clips.end(), [&](const SkeletonClip& c) { return c.name == name; })) return false;
  current_ = name;
  time_ = 0;
  loop_ = loop;
  return true;
}

void SkeletonGraphic::JumpToEnd() {
  if (const SkeletonClip* c = Clip()) {
    time_ = c->duration;
    loop_ = false;
  }
}

void SkeletonGraphic::ClearTracks() {
  current_.clear();
  time_ = 0;
  loop_ = false;
}

bool SkeletonGraphic::IsComplete() const {
  const SkeletonClip* c = Clip();
  return c && !loop_ && time_ >= c->duration;
}

SpritePtr SkeletonGraphic::CurrentSprite() const {
  const SkeletonClip* c = Clip();
  if (!c || c->frames.empty()) return sprite;
  const size_t n = c->frames.size();
  if (c->duration <= 0 || time_ >= c->duration) return c->frames.back();
  // Four frames over 2 seconds at time 1.2 give 1.2 / 2 * 4 = 2.4, so index 2; the min below
  // guards against rounding up to n.
  const size_t i = static_cast<size_t>(time_ / c->duration * static_cast<float>(n));
  return c->frames[std::min(i, n - 1)];
}

void SkeletonGraphic::Update() {
  const SkeletonClip* c = Clip();
  const Clock* clock = scene().Service<Clock>();
  if (!c || !clock) return;
  time_ += clock->deltaTime() * timeScale;
  // A 2-second loop that reaches 2.1 goes on from 0.1, while a single play is held exactly at the
  // duration, which IsComplete tests for.
  if (time_ >= c->duration) time_ = loop_ && c->duration > 0 ? std::fmod(time_, c->duration) : c->duration;
}

void SkeletonGraphic::DrawGraphic(RenderContext& context) {
  const SpritePtr shown = CurrentSprite();
  if (!shown || !shown->texture) return;
  Rect r = rectTransform().rect();
  if (preserveAspect && shown->rect.height > 0 && r.height > 0) {
    const float aspect = shown->rect.width / shown->rect.height;
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) / 2;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) / 2;
      r.height = h;
    }
  }
  context.DrawSprite(*shown, transform().LocalToWorld(), r, DrawColor());
}

}  // namespace Tessarine::Platform
