#pragma once
// Colours of drawn pixels: what a translucent cover over a pixel looks like, and a check that
// a drawn pixel is that colour.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Math.h"

namespace Tessarine::Tests {

// The colour beneath seen through a cover of the colour at its own alpha.
inline Platform::Color SeenThrough(Platform::Color beneath, Platform::Color cover) {
  const float a = cover.a;
  return {beneath.r * (1 - a) + cover.r * a, beneath.g * (1 - a) + cover.g * a, beneath.b * (1 - a) + cover.b * a};
}

// Each channel within a few steps of eight bits (the rounding of two blends).
inline ::testing::AssertionResult IsColour(Platform::Color pixel, Platform::Color expected) {
  constexpr float tolerance = 4 / 255.0f;
  if (std::abs(pixel.r - expected.r) <= tolerance && std::abs(pixel.g - expected.g) <= tolerance &&
      std::abs(pixel.b - expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the pixel (" << pixel.r * 255 << ", " << pixel.g * 255 << ", " << pixel.b * 255
                                       << ") is not (" << expected.r * 255 << ", " << expected.g * 255 << ", "
                                       << expected.b * 255 << ")";
}

}  // namespace Tessarine::Tests
