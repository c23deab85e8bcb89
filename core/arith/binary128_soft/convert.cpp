#include "core/arith/binary128_soft/convert.h"

#include "core/arith/binary128_soft/round_pack.h"

namespace qf {
namespace soft {

namespace {

constexpr std::int32_t double_bias = 1023;

double double_from_bits(std::uint64_t d) {
  double x;
  std::memcpy(&x, &d, sizeof x);
  return x;
}

}  // namespace

u128 from_double_general(std::uint64_t d) {
  const std::uint64_t sign = d >> 63, e = (d >> 52) & 0x7ff, frac = d & 0xfffffffffffffu;
  if (e == 0x7ff) {
    if (frac == 0) return infinity_bits(sign);
    return infinity_bits(sign) | (u128(frac) << (fraction_bits - 52)) | quiet_bit();
  }
  if (frac == 0) return zero_bits(sign);
  // Subnormal double, frac 2^-1074: normal in binary128.
  const int msb = 63 - __builtin_clzll(frac);
  unpacked u;
  u.sig = u128(frac) << static_cast<unsigned>(fraction_bits - msb);
  u.e = exponent_bias - 1074 + msb;
  u.sign = sign;
  return pack_unpacked(u);
}

u128 from_int64(std::int64_t n) {
  if (n == 0) return zero_bits(0);
  const std::uint64_t sign = n < 0;
  const std::uint64_t mag = sign ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  const int msb = 63 - __builtin_clzll(mag);
  unpacked u;
  u.sig = u128(mag) << static_cast<unsigned>(fraction_bits - msb);
  u.e = exponent_bias + msb;
  u.sign = sign;
  return pack_unpacked(u);
}

double to_double(u128 x) {
  const std::uint64_t sign = sign_of(x) << 63;
  const std::int32_t e = biased_exponent(x);
  if (e == exponent_max) {
    const std::uint64_t inf = sign | (std::uint64_t{0x7ff} << 52);
    if ((x & fraction_mask()) == 0) return double_from_bits(inf);
    const std::uint64_t payload = lo64((x & fraction_mask()) >> (fraction_bits - 52));
    return double_from_bits(inf | payload | (std::uint64_t{1} << 51));
  }
  if (is_zero(x)) return double_from_bits(sign);
  const unpacked u = unpack_finite(x);
  const std::int32_t E = u.e - exponent_bias + double_bias;
  if (E >= 0x7ff) return double_from_bits(sign | (std::uint64_t{0x7ff} << 52));
  // The 113-bit significand loses 60 bits to the 53 of a double; a
  // subnormal result loses more, down to exponent 1.
  if (E >= 1) {
    // A carry out of the 53 bits raises the exponent, up to infinity.
    const std::uint64_t m = lo64(round_shift(u.sig, 60));
    return double_from_bits(sign | ((static_cast<std::uint64_t>(E - 1) << 52) + m));
  }
  const std::int32_t s = 60 + (1 - E);
  if (s > fraction_bits + 1) return double_from_bits(sign);  // below half the smallest subnormal
  return double_from_bits(sign | lo64(round_shift(u.sig, static_cast<unsigned>(s))));
}

}  // namespace soft
}  // namespace qf
