/*
 * Draws numbers from a seeded engine, or from a queue that a test fills beforehand. The scripted
 * source takes one entry per draw in order and throws when the entry's type or value does not suit
 * the call.
 */
#include "platform/system/Random.h"

#include <stdexcept>

namespace Tessarine::Platform {

SeededRandom::SeededRandom(uint64_t seed) : engine_(seed) {}

float SeededRandom::Value() {
  // 24 bits over [0, 2^24] inclusive, so both 0 and 1 can come out.
  std::uniform_int_distribution<uint32_t> dist(0, 1u << 24);
  // Whole numbers up to 2^24 are exact in a float, so the numerator is not rounded: 8388608 gives
  // 0.5 and 16777216 gives 1.
  return static_cast<float>(dist(engine_)) / static_cast<float>(1u << 24);
}

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
  ++drawCount_;
  // The draw is already counted here, so a draw that throws still shows in drawCount.
  if (script_.empty())
    throw std::logic_error("ScriptedRandom: no value left for Range(" + std::to_string(minInclusive) + ", " +
                           std::to_string(maxExclusive) + ")");
  auto next = script_.front();
  script_.pop_front();
  if (!std::holds_alternative<int>(next))
    throw std::logic_error("ScriptedRandom: a float was scripted where Range(" + std::to_string(minInclusive) + ", " +
                           std::to_string(maxExclusive) + ") was drawn");
  const int v = std::get<int>(next);
  const bool empty = maxExclusive <= minInclusive;
  // An empty range accepts its lower bound alone, the value SeededRandom returns: Range(5, 5)
  // needs a scripted 5, and uses up that entry.
  if (empty ? v != minInclusive : (v < minInclusive || v >= maxExclusive))
    throw std::logic_error("ScriptedRandom: " + std::to_string(v) + " is outside [" + std::to_string(minInclusive) +
                           ", " + std::to_string(maxExclusive) + ")");
  return v;
}

float ScriptedRandom::Value() {
  ++drawCount_;
  if (script_.empty()) throw std::logic_error("ScriptedRandom: no value left for Value()");
  auto next = script_.front();
  script_.pop_front();
  if (!std::holds_alternative<float>(next))
    throw std::logic_error("ScriptedRandom: an integer was scripted where Value() was drawn");
  const float v = std::get<float>(next);
  if (v < 0.0f || v > 1.0f) throw std::logic_error("ScriptedRandom: " + std::to_string(v) + " is outside [0, 1]");
  return v;
}

}  // namespace Tessarine::Platform
