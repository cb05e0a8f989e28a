/*
 * Update passes the clock's frame time to Simulate, which moves and ages the particles, removes
 * the dead and then emits new ones. Play and Stop only switch the emission, while DrawGraphic
 * derives size and colour from each particle's age. Positions are offsets from the centre of the
 * object's rect, so living particles move with the object.
 */
#include "platform/ui/UIParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/Clock.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Tessarine::Platform {

void UIParticleSystem::Start() {
  if (playOnAwake && !told_) Play();
}

Random& UIParticleSystem::Rng() {
  if (Random* r = scene().Service<Random>()) return *r;
  return ownRandom_;
}

// Bursts at time 0 fire here because Simulate counts only times strictly after the previous one.
// Living particles are kept.
void UIParticleSystem::Play() {
  told_ = true;
  emitting_ = true;
  time_ = 0;
  pending_ = 0;
  for (const Burst& b : bursts)
    if (b.time <= 0) Emit(b.count);
}

void UIParticleSystem::Stop(bool clear) {
  told_ = true;
  emitting_ = false;
  if (clear) particles_.clear();
}

void UIParticleSystem::Emit(int count) {
  Random& rng = Rng();
  // Particles beyond maxParticles are dropped, not owed to a later frame.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float degrees = direction + rng.Range(-spread / 2, spread / 2);
    const float radians = degrees * 3.14159265358979323846f / 180.0f;
    const float speed = rng.Range(startSpeedMin, startSpeedMax);
    // The lifetime is kept above zero because DrawGraphic divides by it.
    Particle p{{}, {std::cos(radians) * speed, std::sin(radians) * speed}, 0, std::max(startLifetime, 1e-3f)};
    if (spinMin != 0 || spinMax != 0) {
      p.angle = rng.Range(0.0f, 360.0f);
      p.spin = rng.Range(spinMin, spinMax);
    }
    if (!startColors.empty())
      p.color = startColors[static_cast<size_t>(rng.Range(0, static_cast<int>(startColors.size())))];
    particles_.push_back(p);
  }
}

void UIParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.angle += p.spin * dt;
  }
  // The dead go before the emission, which frees their room under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!emitting_) return;
  const float before = time_;
  time_ += dt;
  // The fraction is carried over: at rate 10 and dt 0.25, the first step owes 2.5 and emits 2, the
  // next owes 3 and emits 3.
  pending_ += rateOverTime * dt;
  const int steady = static_cast<int>(pending_);
  pending_ -= static_cast<float>(steady);
  Emit(steady);
  for (const Burst& b : bursts)
    if (b.time > before && b.time <= time_) Emit(b.count);
  if (time_ >= duration) {
    if (loop && duration > 0) {
      // The overshoot starts the next cycle: with duration 1, 0.75 + 0.5 wraps to 0.25, and bursts
      // at 0 to 0.25 fire at once, since the next step looks only beyond 0.25.
      time_ = std::fmod(time_, duration);
      for (const Burst& b : bursts)
        if (b.time <= time_) Emit(b.count);
    } else {
      emitting_ = false;
    }
  }
}

void UIParticleSystem::Update() {
  if (const Clock* clock = scene().Service<Clock>()) Simulate(clock->deltaTime());
}

void UIParticleSystem::DrawGraphic(RenderContext& context) {
  if (particles_.empty()) return;
  const Mat3 m = transform().LocalToWorld();
  const Color start = DrawColor();
  const Vec2 centre = rectTransform().rect().Center();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = Lerp(startSize, endSize, t);
    const Color from = p.color ? *p.color * tint : start;
    const Color c = p.color ? Lerp(from, from.WithAlpha(endColor.a * tint.a), t) : Lerp(start, endColor * tint, t);
    // Each particle is drawn about its own centre, turned by its angle.
    const Mat3 at = m * Mat3::TRS(centre + p.position, p.angle, {1, 1});
    const Rect r{-size / 2, -size / 2, size, size};
    if (sprite) context.DrawSprite(*sprite, at, r, c);
    else context.DrawQuad(nullptr, {}, at, r, c);
  }
}

}  // namespace Tessarine::Platform
