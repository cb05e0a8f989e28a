#include "platform/system/Bits.h"

#include <array>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace Tessarine::Platform::BitsDetail {

namespace {

bool DetectFastBitDeposit() {
#if defined(__x86_64__)
  if (!__builtin_cpu_supports("bmi2")) return false;
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(0, &eax, &ebx, &ecx, &edx)) return false;
  constexpr unsigned kAuthentic = 0x68747541;  // "Auth", the start of AMD's vendor name
  if (ebx != kAuthentic) return true;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  const unsigned base = (eax >> 8) & 0xF;
  const unsigned family = base + (base == 0xF ? (eax >> 20) & 0xFF : 0);
  return family >= 0x19;  // Zen 3 on
#else
  return false;
#endif
}

}  // namespace

const bool kHasFastBitDeposit = DetectFastBitDeposit();

#if defined(__x86_64__)
__attribute__((target("bmi2"))) int NthSetBitByDeposit(uint64_t bits, int n) {
  return __builtin_ctzll(_pdep_u64(uint64_t{1} << n, bits));
}
#else
int NthSetBitByDeposit(uint64_t bits, int n) { return NthSetBitPortable(bits, n); }
#endif

// Without a branch on n: the byte is found by comparing n with every byte's running count in one
// register, and the bit within it by table.
int NthSetBitPortable(uint64_t bits, int n) {
  // [byte][k]: the place of the byte's k-th set bit.
  static constexpr auto kPlaces = [] {
    std::array<std::array<uint8_t, 8>, 256> places{};
    for (int b = 0; b < 256; ++b)
      for (int bit = 0, k = 0; bit < 8; ++bit)
        if (b & (1 << bit)) places[static_cast<size_t>(b)][static_cast<size_t>(k++)] = static_cast<uint8_t>(bit);
    return places;
  }();
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  uint64_t counts = bits - ((bits >> 1) & 0x5555555555555555);
  counts = (counts & 0x3333333333333333) + ((counts >> 2) & 0x3333333333333333);
  counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0F;  // set bits in each byte
  const uint64_t through = counts * kOnes;                  // byte i: set bits in bytes 0..i
  // A byte's high bit stays set where n >= its running count: the bytes wholly before the bit.
  const uint64_t passed = ((static_cast<uint64_t>(n) * kOnes | kHighs) - through) & kHighs;
  const int byte = static_cast<int>(((passed >> 7) * kOnes) >> 56);
  const int shift = 8 * byte;
  const int rank = n - static_cast<int>(((through << 8) >> shift) & 0xFF);
  return shift + kPlaces[(bits >> shift) & 0xFF][static_cast<size_t>(rank)];
}

}  // namespace Tessarine::Platform::BitsDetail
