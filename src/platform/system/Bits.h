#pragma once
// Counting and finding the set bits of a 64-bit word, for sets of cells held as bits. The
// baseline x86-64 the game is built for has no bit-count or bit-deposit instruction, and the
// compiler's own bit count is then a library call.
#include <cstdint>

namespace Tessarine::Platform {

// How many bits of x are set.
inline int BitCount(uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0F;
  return static_cast<int>((x * 0x0101010101010101) >> 56);
}

namespace BitsDetail {
int NthSetBitPortable(uint64_t bits, int n);
int NthSetBitByDeposit(uint64_t bits, int n);  // only where HasFastBitDeposit()
extern const bool kHasFastBitDeposit;
}  // namespace BitsDetail

// Whether this processor deposits bits in one quick instruction: those of the first AMD Zen
// generations run it as a long microcode sequence, slower than the portable way.
inline bool HasFastBitDeposit() { return BitsDetail::kHasFastBitDeposit; }

// The place (from 0) of the n-th set bit (from 0) of bits, which has more than n set bits.
inline int NthSetBit(uint64_t bits, int n) {
  return HasFastBitDeposit() ? BitsDetail::NthSetBitByDeposit(bits, n) : BitsDetail::NthSetBitPortable(bits, n);
}

}  // namespace Tessarine::Platform
