#include <gtest/gtest.h>

#include <cstdint>

#include "platform/system/Bits.h"
#include "platform/system/MersenneTwister64.h"

using namespace Tessarine::Platform;

namespace {

// The place of the n-th set bit, one bit at a time.
int NthSetBitByLooking(uint64_t bits, int n) {
  for (int place = 0; place < 64; ++place)
    if ((bits >> place) & 1)
      if (n-- == 0) return place;
  return -1;
}

// Words with their bits in every byte, at the edges, and none but one; then random ones.
std::vector<uint64_t> Words() {
  std::vector<uint64_t> words = {1, uint64_t{1} << 63, ~uint64_t{0}, 0x8000000000000001, 0x00FF00FF00FF00FF,
                                 0xF0F0F0F0F0F0F0F0, 0x0000000100000000, 0x5555555555555555};
  MersenneTwister64 engine(11);
  for (int i = 0; i < 2000; ++i) words.push_back(engine() & engine());  // sparser, as a crowded grid's
  for (int i = 0; i < 2000; ++i) words.push_back(engine());
  return words;
}

TEST(Bits, CountAndNthSetBitAgreeWithLookingBitByBit) {
  for (const uint64_t bits : Words()) {
    int count = 0;
    for (int place = 0; place < 64; ++place) count += static_cast<int>((bits >> place) & 1);
    ASSERT_EQ(BitCount(bits), count) << std::hex << bits;
    for (int n = 0; n < count; ++n) {
      const int expected = NthSetBitByLooking(bits, n);
      ASSERT_EQ(NthSetBit(bits, n), expected) << std::hex << bits << " n " << std::dec << n;
      ASSERT_EQ(BitsDetail::NthSetBitPortable(bits, n), expected) << std::hex << bits << " n " << std::dec << n;
      if (HasFastBitDeposit()) {
        ASSERT_EQ(BitsDetail::NthSetBitByDeposit(bits, n), expected) << std::hex << bits << " n " << std::dec << n;
      }
    }
  }
  EXPECT_EQ(BitCount(0), 0);
}

}  // namespace
