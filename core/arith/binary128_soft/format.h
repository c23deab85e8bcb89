// The binary128 encoding and the two intermediate forms the arithmetic uses.
//
// Encoding, as one u128 (bit 127 first): sign (1), biased exponent (15),
// fraction (112). Biased exponent 0 holds zeros and subnormals, 32767
// infinities and NaNs; bias 16383.
//
// `unpacked`: a finite nonzero value sign, e, sig with sig in [2^112, 2^113)
// and value sig 2^(e - 16383 - 112). A normal operand has e in [1, 32766];
// a subnormal one is normalised here, so its e is below 1. A rounded result
// that carried keeps sig = 2^113 until it is packed or added (mul_core
// takes only sig below 2^113).
//
// `working`: an unrounded result sign, e, w with w's leading bit at 127,
// value w 2^(e - 16383 - 127) up to the lowest bit: bits 15..127 are the
// 113 significand bits, bits 0..14 the guard bits, with every bit lost
// further down ORed into bit 0 (so bit 0 is nonzero exactly when something
// below the guard bits was). w == 0 means the result is exactly zero.
#ifndef QF_CORE_BINARY128_SOFT_FORMAT_H
#define QF_CORE_BINARY128_SOFT_FORMAT_H

#include <cstdint>

#include "core/arith/binary128_soft/u128.h"

namespace qf {
namespace soft {

constexpr std::int32_t exponent_bias = 16383;
constexpr std::int32_t exponent_max = 32767;  // infinities and NaNs
constexpr int fraction_bits = 112;
constexpr int guard_bits = 15;

inline u128 sign_bit() { return u128(1) << 127; }
inline u128 fraction_mask() { return (u128(1) << fraction_bits) - 1; }
inline u128 quiet_bit() { return u128(1) << (fraction_bits - 1); }
inline u128 infinity_bits(std::uint64_t sign) {
  return make_u128((sign << 63) | (std::uint64_t{0x7fff} << 48), 0);
}
inline u128 zero_bits(std::uint64_t sign) { return make_u128(sign << 63, 0); }

inline std::uint64_t sign_of(u128 x) { return hi64(x) >> 63; }
inline std::int32_t biased_exponent(u128 x) {
  return static_cast<std::int32_t>((hi64(x) >> 48) & 0x7fff);
}
inline u128 magnitude(u128 x) { return x & ~sign_bit(); }
inline bool is_nan(u128 x) { return magnitude(x) > infinity_bits(0); }
inline bool is_zero(u128 x) { return magnitude(x) == 0; }

struct unpacked {
  u128 sig;
  std::int32_t e;
  std::uint64_t sign;
};

struct working {
  u128 w;
  std::int32_t e;
  std::uint64_t sign;
};

// True when the biased exponent is that of a normal number.
inline bool normal_exponent(std::int32_t e) {
  return static_cast<std::uint32_t>(e - 1) < static_cast<std::uint32_t>(exponent_max - 1);
}

// Unpacks x; true when x is normal (otherwise u is meaningless).
inline bool unpack_normal(u128 x, unpacked& u) {
  const std::uint64_t hi = hi64(x);
  u.sign = hi >> 63;
  u.e = static_cast<std::int32_t>((hi >> 48) & 0x7fff);
  u.sig = make_u128((hi & 0xffffffffffffu) | (std::uint64_t{1} << 48), lo64(x));
  return normal_exponent(u.e);
}

// Unpacks a finite nonzero x, normalising a subnormal one.
inline unpacked unpack_finite(u128 x) {
  unpacked u;
  u.sign = sign_of(x);
  u.e = biased_exponent(x);
  u.sig = x & fraction_mask();
  if (u.e == 0) {
    const int shift = clz128(u.sig) - (127 - fraction_bits);
    u.sig = u.sig << static_cast<unsigned>(shift);
    u.e = 1 - shift;
  } else {
    u.sig = u.sig | (u128(1) << fraction_bits);
  }
  return u;
}

// The encoding of a rounded unpacked value whose e is in [1, 32766] (sig
// 2^113 encodes as 2^112 at e + 1).
inline u128 pack_unpacked(const unpacked& u) {
  return (u128(u.sign) << 127) | ((u128(static_cast<std::uint32_t>(u.e - 1)) << fraction_bits) + u.sig);
}

}  // namespace soft
}  // namespace qf

#endif
