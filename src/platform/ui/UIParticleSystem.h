#pragma once
// Particles inside the UI, drawn by the canvas in tree order: an emitter that plays for a
// duration (once or looping), emitting at a steady rate and in bursts at given times; each
// particle flies from the object's centre in a direction within a spread, under gravity, and
// fades from the start colour to the end colour over its life. Stop ends the emission and
// lets the living particles finish (or clears them at once).
#include <optional>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/system/Random.h"
#include "platform/render/Sprite.h"

namespace Tessarine::Platform {

class UIParticleSystem : public Graphic {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 10;
  };

  UIParticleSystem() { raycastTarget = false; }

  // The particle's picture (nullptr: a square of colour).
  SpritePtr sprite;
  // Seconds of one cycle; a looping emitter starts a new cycle at the end of each.
  float duration = 1;
  bool loop = true;
  // Starts playing by itself before its first frame.
  bool playOnAwake = true;
  // Particles per second while emitting.
  float rateOverTime = 10;
  std::vector<Burst> bursts;
  int maxParticles = 200;
  float startLifetime = 1;
  // Speed in UI units per second, drawn between the two.
  float startSpeedMin = 100;
  float startSpeedMax = 200;
  // Size in UI units at birth and at death.
  float startSize = 20;
  float endSize = 20;
  // The start colour is the graphic's colour, or one of these drawn for each particle; this is
  // the colour at death (a particle of a drawn colour keeps it and fades to this one's alpha).
  Color endColor{1, 1, 1, 0};
  std::vector<Color> startColors;
  // Degrees per second each particle turns, drawn between the two (0 and 0: upright).
  float spinMin = 0;
  float spinMax = 0;
  // Degrees: the middle of the directions (90 is up) and the whole spread around it.
  float direction = 90;
  float spread = 360;
  Vec2 gravity;

  // Starts a new cycle of emission (from its beginning).
  void Play();
  // Ends the emission; with clear the living particles go too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Advances by dt seconds (Update does it with the scene's scaled frame time).
  void Simulate(float dt);

  void Start() override;
  void Update() override;
  void DrawGraphic(RenderContext& context) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float angle = 0, spin = 0;
    std::optional<Color> color;  // drawn from startColors
  };
  void Emit(int count);
  Random& Rng();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool told_ = false;  // played or stopped by code before the first frame
  float time_ = 0;
  float pending_ = 0;  // the share of a particle owed to the rate
  SeededRandom ownRandom_{1};
};

}  // namespace Tessarine::Platform
