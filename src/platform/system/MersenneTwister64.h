#pragma once
// The 64-bit Mersenne Twister, output for output the standard library's std::mt19937_64 (the
// seeding, the twist and the tempering are fixed by the C++ standard), so that every seed still
// gives the draws it always gave. The library's twist branches on a random bit of every word and
// so mispredicts half of them; here that bit selects its constant by a mask. A grid set-up draws
// thousands of numbers, and that branch was a quarter of its time.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Tessarine::Platform {

class MersenneTwister64 {
 public:
  using result_type = uint64_t;
  static constexpr result_type min() { return 0; }
  static constexpr result_type max() { return ~result_type{0}; }
  static constexpr result_type default_seed = 5489u;

  explicit MersenneTwister64(result_type value = default_seed) { seed(value); }

  void seed(result_type value) {
    state_[0] = value;
    for (size_t i = 1; i < kN; ++i) state_[i] = kInitMultiplier * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    next_ = kN;
  }

  result_type operator()() {
    if (next_ >= kN) Twist();
    return tempered_[next_++];
  }

 private:
  static constexpr size_t kN = 312, kM = 156;
  static constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;
  static constexpr uint64_t kInitMultiplier = 6364136223846793005u;
  static constexpr uint64_t kUpper = ~uint64_t{0} << 31, kLower = ~kUpper;

  // The next word from this word's upper bit, the following word's lower 31 and the word m on.
  static uint64_t Mix(uint64_t word, uint64_t following, uint64_t far) {
    const uint64_t y = (word & kUpper) | (following & kLower);
    return far ^ (y >> 1) ^ ((uint64_t{0} - (y & 1)) & kMatrix);
  }

  void Twist() {
    size_t i = 0;
    for (; i < kN - kM; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + kM]);
    for (; i < kN - 1; ++i) state_[i] = Mix(state_[i], state_[i + 1], state_[i + kM - kN]);
    state_[kN - 1] = Mix(state_[kN - 1], state_[0], state_[kM - 1]);
    // Tempered all at once, a loop the compiler runs two words at a time, rather than one word
    // per draw.
    for (i = 0; i < kN; ++i) {
      uint64_t z = state_[i];
      z ^= (z >> 29) & 0x5555555555555555u;
      z ^= (z << 17) & 0x71D67FFFEDA60000u;
      z ^= (z << 37) & 0xFFF7EEE000000000u;
      tempered_[i] = z ^ (z >> 43);
    }
    next_ = 0;
  }

  std::array<uint64_t, kN> state_{};
  std::array<uint64_t, kN> tempered_{};  // the outputs of state_, drawn in turn
  size_t next_ = kN;
};

}  // namespace Tessarine::Platform
