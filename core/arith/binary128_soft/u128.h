// 128-bit unsigned integers for the binary128 arithmetic: two 64-bit limbs.
//
// The arithmetic is written once, on this struct. Its operators use
// unsigned __int128 where the compiler has it (every 64-bit GCC target:
// variable shifts and the 64 x 64 -> 128 multiplication are then single
// instructions or short branch-free sequences; on x86-64 the 128 x 128
// product and one add are inline assembly of baseline instructions, where
// the compiler's own code spills) and plain 64-bit limb formulas elsewhere
// (32-bit x86, where the multiplication is four 32 x 32 -> 64 products).
// Defining QF_SOFT_PORTABLE_U128 selects the limb formulas on a 64-bit
// target too, which is how the differential harness checks them against the
// other form.
//
// Shifts take counts 0..127.
#ifndef QF_CORE_BINARY128_SOFT_U128_H
#define QF_CORE_BINARY128_SOFT_U128_H

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(QF_SOFT_PORTABLE_U128)
#define QF_SOFT_NATIVE_U128 1
#endif

// A chain of steps compiled as one piece: every step inlined into it,
// whatever else the translation unit holds, so that GCC's inlining growth
// limits never turn a step into a call inside the chain.
#if defined(__GNUC__)
#define QF_SOFT_CHAIN inline __attribute__((flatten))
#else
#define QF_SOFT_CHAIN inline
#endif
// A step of the loops of sums of products, inlined wherever it is used:
// the loops keep their sums in registers only while every step is inline,
// and GCC's size estimates alone do not keep them so once a translation
// unit holds a few kernels.
#if defined(__GNUC__)
#define QF_SOFT_STEP inline __attribute__((always_inline))
#else
#define QF_SOFT_STEP inline
#endif

namespace qf {
namespace soft {

struct u128 {
  std::uint64_t lo, hi;
  constexpr u128(std::uint64_t v = 0) : lo(v), hi(0) {}  // NOLINT: implicit on purpose
  constexpr u128(std::uint64_t h, std::uint64_t l) : lo(l), hi(h) {}
};

inline u128 make_u128(std::uint64_t hi, std::uint64_t lo) { return u128(hi, lo); }
inline std::uint64_t hi64(u128 x) { return x.hi; }
inline std::uint64_t lo64(u128 x) { return x.lo; }

// Adds and subtracts on the limbs compile to add/adc and sub/sbb.
inline u128 operator+(u128 a, u128 b) {
  const std::uint64_t lo = a.lo + b.lo;
  return u128(a.hi + b.hi + (lo < a.lo), lo);
}
inline u128 operator-(u128 a, u128 b) {
  return u128(a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo);
}

// Limb formulas for shifts by 0..127; with a constant count they fold to a
// few instructions.
inline u128 shl_limbs(u128 a, unsigned n) {
  if (n >= 64) return u128(a.lo << (n - 64), 0);
  if (n == 0) return a;
  return u128((a.hi << n) | (a.lo >> (64 - n)), a.lo << n);
}
inline u128 shr_limbs(u128 a, unsigned n) {
  if (n >= 64) return u128(0, a.hi >> (n - 64));
  if (n == 0) return a;
  return u128(a.hi >> n, (a.lo >> n) | (a.hi << (64 - n)));
}

#if defined(QF_SOFT_NATIVE_U128)

// Shifts through unsigned __int128 compile to shld/shrd with a select.
inline unsigned __int128 native(u128 a) {
  return (static_cast<unsigned __int128>(a.hi) << 64) | a.lo;
}
inline u128 from_native(unsigned __int128 v) {
  return u128(static_cast<std::uint64_t>(v >> 64), static_cast<std::uint64_t>(v));
}
inline u128 operator<<(u128 a, unsigned n) {
  return __builtin_constant_p(n) ? shl_limbs(a, n) : from_native(native(a) << n);
}
inline u128 operator>>(u128 a, unsigned n) {
  return __builtin_constant_p(n) ? shr_limbs(a, n) : from_native(native(a) >> n);
}
#if defined(__x86_64__) && defined(__GNUC__)
// a + b for a 64-bit b: add and adc.
inline u128 add_small(u128 a, std::uint64_t b) {
  asm("addq %[b], %[lo]\n\tadcq $0, %[hi]" : [lo] "+r"(a.lo), [hi] "+r"(a.hi) : [b] "rm"(b) : "cc");
  return a;
}
#else
inline u128 add_small(u128 a, std::uint64_t b) { return a + u128(b); }
#endif

// Shifts by 0..63: a single shld/shrd pair. (The empty asm hides what the
// compiler knows of n, so that it keeps the mask and with it the knowledge
// that no select for shifts of 64 or more is needed.)
inline u128 shl_small(u128 a, unsigned n) {
  asm("" : "+r"(n));
  return from_native(native(a) << (n & 63));
}
inline u128 shr_small(u128 a, unsigned n) {
  asm("" : "+r"(n));
  return from_native(native(a) >> (n & 63));
}
inline u128 mul_64x64(std::uint64_t a, std::uint64_t b) {
  return from_native(static_cast<unsigned __int128>(a) * b);
}

#else

inline u128 operator<<(u128 a, unsigned n) { return shl_limbs(a, n); }
inline u128 operator>>(u128 a, unsigned n) { return shr_limbs(a, n); }
inline u128 add_small(u128 a, std::uint64_t b) { return a + u128(b); }
inline u128 shl_small(u128 a, unsigned n) { return a << n; }
inline u128 shr_small(u128 a, unsigned n) { return a >> n; }
// Four 32 x 32 -> 64 products.
inline u128 mul_64x64(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t mid = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return u128(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xffffffffu));
}

#endif

inline u128 operator-(u128 a) { return u128(0) - a; }
inline u128 operator&(u128 a, u128 b) { return u128(a.hi & b.hi, a.lo & b.lo); }
inline u128 operator|(u128 a, u128 b) { return u128(a.hi | b.hi, a.lo | b.lo); }
inline u128 operator^(u128 a, u128 b) { return u128(a.hi ^ b.hi, a.lo ^ b.lo); }
inline u128 operator~(u128 a) { return u128(~a.hi, ~a.lo); }
inline bool operator==(u128 a, u128 b) { return ((a.hi ^ b.hi) | (a.lo ^ b.lo)) == 0; }
inline bool operator!=(u128 a, u128 b) { return !(a == b); }
inline bool operator<(u128 a, u128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
inline bool operator>(u128 a, u128 b) { return b < a; }
inline bool operator<=(u128 a, u128 b) { return !(b < a); }
inline bool operator>=(u128 a, u128 b) { return !(a < b); }

// Number of leading zero bits; x != 0.
inline int clz128(u128 x) {
  return x.hi != 0 ? __builtin_clzll(x.hi) : 64 + __builtin_clzll(x.lo);
}

// Number of trailing zero bits; x != 0.
inline int ctz128(u128 x) {
  return x.lo != 0 ? __builtin_ctzll(x.lo) : 64 + __builtin_ctzll(x.hi);
}

// x >> n with every bit shifted out ORed into bit 0, for any n >= 0. Keeping
// the lost bits as one "sticky" bit below the rounding position lets a later
// rounding to nearest see exactly whether the discarded part was zero.
inline u128 shift_right_sticky(u128 x, std::uint32_t n) {
  if (n >= 128) return u128(x != 0);
  const u128 lost = x & ((u128(1) << n) - 1);
  return (x >> n) | u128(lost != 0);
}

// The same for 0 < x < 2^127: a shift by 127 then already leaves only the
// sticky bit, and bits are lost exactly when n passes the trailing zeros.
inline u128 shift_right_sticky_nonzero(u128 x, std::uint32_t n) {
  const u128 q = x >> (n < 127 ? n : 127);
  return q | u128(n > static_cast<std::uint32_t>(ctz128(x)));
}

// The 256-bit product a b as (hi, lo).
struct u256 {
  u128 hi, lo;
};
inline u256 mul_128x128(u128 a, u128 b) {
#if defined(QF_SOFT_NATIVE_U128) && defined(__x86_64__) && defined(__GNUC__)
  // Baseline x86-64: four mul and one carry chain, in registers (what the
  // compiler makes of the same on unsigned __int128 spills half of it).
  std::uint64_t h0, h1, m, l;
  asm("movq %[a0], %%rax\n\t"
      "mulq %[b0]\n\t"
      "movq %%rax, %[l]\n\t"
      "movq %%rdx, %[m]\n\t"
      "movq %[a0], %%rax\n\t"
      "mulq %[b1]\n\t"
      "addq %%rax, %[m]\n\t"
      "movq %%rdx, %[h0]\n\t"
      "adcq $0, %[h0]\n\t"
      "xorl %k[h1], %k[h1]\n\t"
      "movq %[a1], %%rax\n\t"
      "mulq %[b0]\n\t"
      "addq %%rax, %[m]\n\t"
      "adcq %%rdx, %[h0]\n\t"
      "adcq $0, %[h1]\n\t"
      "movq %[a1], %%rax\n\t"
      "mulq %[b1]\n\t"
      "addq %%rax, %[h0]\n\t"
      "adcq %%rdx, %[h1]"
      : [h0] "=&r"(h0), [h1] "=&r"(h1), [m] "=&r"(m), [l] "=&r"(l)
      : [a0] "rm"(a.lo), [a1] "rm"(a.hi), [b0] "rm"(b.lo), [b1] "rm"(b.hi)
      : "rax", "rdx", "cc");
  u256 r;
  r.hi = u128(h1, h0);
  r.lo = u128(m, l);
  return r;
#elif defined(QF_SOFT_NATIVE_U128)
  // The carry chains on unsigned __int128 compile to add/adc.
  using n128 = unsigned __int128;
  const n128 p00 = static_cast<n128>(a.lo) * b.lo, p01 = static_cast<n128>(a.lo) * b.hi,
             p10 = static_cast<n128>(a.hi) * b.lo, p11 = static_cast<n128>(a.hi) * b.hi;
  const n128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
  u256 r;
  r.lo = u128(static_cast<std::uint64_t>(mid), static_cast<std::uint64_t>(p00));
  r.hi = from_native(p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64));
  return r;
#else
  const u128 p00 = mul_64x64(a.lo, b.lo), p01 = mul_64x64(a.lo, b.hi),
             p10 = mul_64x64(a.hi, b.lo), p11 = mul_64x64(a.hi, b.hi);
  const u128 mid = u128(p00.hi) + u128(p01.lo) + u128(p10.lo);
  u256 r;
  r.lo = u128(mid.lo, p00.lo);
  r.hi = p11 + u128(p01.hi) + u128(p10.hi) + u128(mid.hi);
  return r;
#endif
}

}  // namespace soft
}  // namespace qf

#endif
