#pragma once
// The game's one uniform random source. Range(a, b) draws a whole number in [a, b) (a when
// b <= a); Value() draws a float in [0, 1], both ends included.
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <variant>

#include "platform/system/MersenneTwister64.h"

namespace Tessarine::Platform {

class Random {
 public:
  virtual ~Random() = default;
  virtual int Range(int minInclusive, int maxExclusive) = 0;
  virtual float Value() = 0;
  // A float in [min, max], both ends included.
  float Range(float min, float max) { return min + (max - min) * Value(); }
};

class SeededRandom final : public Random {
 public:
  explicit SeededRandom(uint64_t seed = std::random_device{}());
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // Defined here so that a caller holding a SeededRandom gets it inlined.
  int Range(int minInclusive, int maxExclusive) override {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
  }
  float Value() override;
  using Random::Range;

 private:
  MersenneTwister64 engine_;
};

// A test double that returns a given sequence and checks each draw's range: an integer outside
// [a, b) or a float draw where an integer was scripted is a test failure (thrown).
class ScriptedRandom final : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom& Int(int value) { script_.emplace_back(value); return *this; }
  ScriptedRandom& Float(float value) { script_.emplace_back(value); return *this; }
  int Range(int minInclusive, int maxExclusive) override;
  float Value() override;
  using Random::Range;
  size_t Remaining() const { return script_.size(); }
  int drawCount() const { return drawCount_; }

 private:
  std::deque<std::variant<int, float>> script_;
  int drawCount_ = 0;
};

}  // namespace Tessarine::Platform
