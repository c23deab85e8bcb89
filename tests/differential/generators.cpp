#include "generators.h"

#include <cstring>

namespace qf_diff {

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

u128 one() { return 1; }
u128 low_mask(int bits) { return bits >= 128 ? ~static_cast<u128>(0) : (one() << bits) - 1; }
int bit_length(u128 v) {
  int n = 0;
  while (v) {
    v >>= 1;
    ++n;
  }
  return n;
}

// A random odd integer of exactly `bits` bits.
u128 odd_integer(rng& r, int bits) {
  u128 v = r.bits128() & low_mask(bits);
  return v | (one() << (bits - 1)) | 1;
}

// A random 113-bit significand (leading bit set).
u128 significand(rng& r) { return (one() << 112) | fraction_pattern(r); }

unsigned random_sign(rng& r) { return static_cast<unsigned>(r.next() & 1); }

// The 256-bit product of two 128-bit integers as (hi, lo).
void mul_wide(u128 a, u128 b, u128& hi, u128& lo) {
  const u128 m = ~static_cast<std::uint64_t>(0);
  const u128 a0 = a & m, a1 = a >> 64, b0 = b & m, b1 = b >> 64;
  const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const u128 mid = (p00 >> 64) + (p01 & m) + (p10 & m);
  lo = (mid << 64) | (p00 & m);
  hi = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
}

// The inverse of an odd integer modulo 2^128 (Newton's iteration doubles
// the correct low bits each step, starting from 3).
u128 inverse_odd(u128 y) {
  u128 inv = y;
  for (int i = 0; i < 7; ++i) inv *= 2 - y * inv;
  return inv;
}

int moderate_exponent(rng& r) { return static_cast<int>(r.between(bias - 60, bias + 60)); }

// An exponent anywhere, with the edges of the range over-represented.
int wide_exponent(rng& r) {
  switch (r.below(6)) {
    case 0: return static_cast<int>(r.between(1, 140));
    case 1: return static_cast<int>(r.between(max_exponent - 140, max_exponent));
    case 2: return static_cast<int>(r.between(1, max_exponent));
    default: return static_cast<int>(r.between(bias - 400, bias + 400));
  }
}

raw128 with_sign(raw128 x, unsigned sign) {
  x.hi = (x.hi & ~(std::uint64_t{1} << 63)) | (static_cast<std::uint64_t>(sign) << 63);
  return x;
}

raw128 random_nan(rng& r) {
  u128 frac = r.bits128() & fraction_mask();
  if (r.chance(50)) frac |= one() << 111;  // quiet
  if (frac == 0) frac = 1;                 // signalling needs a payload
  if (r.chance(30)) frac &= (one() << 111) | 0xff;
  if (frac == 0) frac = one() << 111;
  return encode(random_sign(r), max_exponent + 1, frac);
}

// The operands in the other order, with the given chance.
pair128 swapped_sometimes(rng& r, pair128 p, unsigned percent) {
  return r.chance(percent) ? pair128{p.y, p.x} : p;
}

}  // namespace

rng::rng(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

std::uint64_t rng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  std::uint64_t x = a;
  std::uint64_t h = splitmix(x);
  x ^= b * 0x9e3779b97f4a7c15u;
  h ^= splitmix(x);
  x ^= c * 0xc2b2ae3d27d4eb4fu;
  return h ^ splitmix(x);
}

raw128 encode(unsigned sign, int biased_exponent, u128 fraction) {
  const u128 v = (static_cast<u128>(sign & 1) << 127) |
                 (static_cast<u128>(biased_exponent & 0x7fff) << 112) | (fraction & fraction_mask());
  return to_raw(v);
}

int exponent_of(raw128 x) { return static_cast<int>((x.hi >> 48) & 0x7fff); }

bool is_nan(raw128 x) { return exponent_of(x) == 0x7fff && (to_u128(x) & fraction_mask()) != 0; }

raw128 negate(raw128 x) {
  x.hi ^= std::uint64_t{1} << 63;
  return x;
}

bool exact_value(unsigned sign, u128 integer, int power, raw128& out) {
  if (integer == 0) {
    out = encode(sign, 0, 0);
    return true;
  }
  const int len = bit_length(integer);
  if (len > 113) return false;
  // value = integer 2^power = (integer 2^(113 - len)) 2^(e - bias - 112)
  const int e = power + len - 1 + bias;
  if (e > max_exponent) return false;
  if (e >= 1) {
    out = encode(sign, e, (integer << (113 - len)) & fraction_mask());
    return true;
  }
  // Subnormal: fraction = integer 2^(power + 16494).
  const int shift = power + bias + 111;
  if (shift < 0) return false;
  out = encode(sign, 0, integer << shift);
  return true;
}

u128 fraction_pattern(rng& r) {
  const u128 m = fraction_mask();
  switch (r.below(10)) {
    case 0: {  // trailing zeros: few significant bits
      const int z = static_cast<int>(r.below(113));
      return z >= 112 ? 0 : ((r.bits128() & m) >> z) << z;
    }
    case 1: {  // leading zeros: just above a power of two
      const int k = static_cast<int>(r.below(113));
      return r.bits128() & low_mask(k);
    }
    case 2: {  // just below the next power of two
      const int k = static_cast<int>(r.below(113));
      return m ^ (r.bits128() & low_mask(k));
    }
    case 3: {  // runs of ones and zeros
      u128 v = 0;
      int pos = 0;
      bool bit = r.chance(50);
      while (pos < 112) {
        const int len = static_cast<int>(r.between(1, 40));
        if (bit) v |= low_mask(len) << pos;
        pos += len;
        bit = !bit;
      }
      return v & m;
    }
    case 4: {  // a few isolated bits
      u128 v = 0;
      const int n = static_cast<int>(r.between(1, 3));
      for (int i = 0; i < n; ++i) v |= one() << r.below(112);
      return v;
    }
    default: return r.bits128() & m;
  }
}

raw128 normal_value(rng& r, int lo_exponent, int hi_exponent) {
  if (lo_exponent < 1) lo_exponent = 1;
  if (hi_exponent > max_exponent) hi_exponent = max_exponent;
  return encode(random_sign(r), static_cast<int>(r.between(lo_exponent, hi_exponent)),
                fraction_pattern(r));
}

raw128 subnormal_value(rng& r) {
  u128 f = fraction_pattern(r);
  if (r.chance(30)) f &= low_mask(static_cast<int>(r.between(1, 20)));
  if (f == 0) f = 1;
  return encode(random_sign(r), 0, f);
}

raw128 special_value(rng& r) {
  const unsigned s = random_sign(r);
  switch (r.below(10)) {
    case 0: case 1: return encode(s, 0, 0);                            // zeros
    case 2: return encode(s, max_exponent + 1, 0);                     // infinities
    case 3: case 4: return random_nan(r);
    case 5: return encode(s, max_exponent, fraction_mask());           // largest finite
    case 6: return encode(s, 1, 0);                                    // smallest normal
    case 7: return encode(s, 0, 1);                                    // smallest subnormal
    case 8: return encode(s, 0, fraction_mask());                      // largest subnormal
    default: return encode(s, bias, 0);                                // one
  }
}

raw128 any_value(rng& r) {
  const unsigned k = static_cast<unsigned>(r.below(100));
  if (k < 12) return special_value(r);
  if (k < 22) return subnormal_value(r);
  const int e = wide_exponent(r);
  return encode(random_sign(r), e, fraction_pattern(r));
}

raw128 kernel_element(rng& r) {
  const unsigned k = static_cast<unsigned>(r.below(100));
  if (k < 6) return encode(random_sign(r), 0, 0);
  if (k < 8) return special_value(r);
  if (k < 10) return subnormal_value(r);
  if (k < 13) return normal_value(r, 1, 60);
  if (k < 16) return normal_value(r, max_exponent - 60, max_exponent);
  return encode(random_sign(r), static_cast<int>(r.between(bias - 8, bias + 8)),
                fraction_pattern(r));
}

raw128 zero_heavy_element(rng& r) {
  return r.chance(50) ? encode(random_sign(r), 0, 0) : kernel_element(r);
}

void zero_blocks(rng& r, qfcmp::block128& Y, std::ptrdiff_t K, std::ptrdiff_t c) {
  for (std::ptrdiff_t j = 0; j < c; ++j) {
    const auto set_zero = [&](std::ptrdiff_t k) { Y.set(k + j * K, encode(random_sign(r), 0, 0)); };
    const unsigned kind = static_cast<unsigned>(r.below(8));
    if (kind < 2) {  // wholly zero, or zero but for one element
      const std::ptrdiff_t keep = kind == 0 ? -1 : static_cast<std::ptrdiff_t>(r.below(K));
      for (std::ptrdiff_t k = 0; k < K; ++k)
        if (k != keep) set_zero(k);
      continue;
    }
    const std::ptrdiff_t size = std::ptrdiff_t{1} << r.below(4);  // 1, 2, 4 or 8
    for (std::ptrdiff_t k0 = 0; k0 < K; k0 += size)
      if (r.chance(40))
        for (std::ptrdiff_t k = k0; k < k0 + size && k < K; ++k) set_zero(k);
  }
}

void infinities_next_to_zeros(rng& r, qfcmp::block128& X, std::ptrdiff_t rows, std::ptrdiff_t K,
                              const qfcmp::block128& Y, std::ptrdiff_t c) {
  for (std::ptrdiff_t k = 0; k < K; ++k) {
    bool zero_factor = false;
    for (std::ptrdiff_t j = 0; j < c; ++j) zero_factor |= exponent_of(Y.get(k + j * K)) == 0 &&
                                                           (to_u128(Y.get(k + j * K)) << 1) == 0;
    if (!zero_factor || !r.chance(15)) continue;
    const u128 fraction = r.chance(70) ? 0 : (fraction_mask() & r.bits128()) | 1;
    X.set(static_cast<std::ptrdiff_t>(r.below(rows)) + k * rows,
          encode(random_sign(r), max_exponent + 1, fraction));
  }
}

double any_double(rng& r) {
  std::uint64_t d = r.next();
  switch (r.below(8)) {
    case 0: d &= 0x800fffffffffffffu; break;                                    // subnormal or zero
    case 1: d = (d & 0x800fffffffffffffu) | 0x7ff0000000000000u; break;         // infinity or NaN
    case 2: d &= 0x8000000000000000u | (r.chance(50) ? 0 : 1); break;           // zeros, smallest
    case 3: d = (d & 0x8000000000000000u) | (r.chance(50) ? 0x7fefffffffffffffu : 0x0010000000000000u); break;
    case 4: d = (d & 0x800fffffffffffffu) | (static_cast<std::uint64_t>(r.between(1, 2046)) << 52); break;
    default: break;  // any bits
  }
  double x;
  std::memcpy(&x, &d, sizeof x);
  return x;
}

std::int64_t any_int64(rng& r) {
  switch (r.below(6)) {
    case 0: {
      static const std::int64_t edges[] = {0, 1, -1, INT64_MAX, INT64_MIN, INT64_MIN + 1,
                                           INT32_MAX, INT32_MIN, 2, -2};
      return edges[r.below(sizeof edges / sizeof edges[0])];
    }
    case 1: return static_cast<std::int64_t>(std::uint64_t{1} << r.below(64)) * (r.chance(50) ? 1 : -1);
    case 2: return static_cast<std::int32_t>(r.next());
    default: {
      const int bits = static_cast<int>(r.between(1, 64));
      const std::uint64_t v = bits == 64 ? r.next() : r.next() & ((std::uint64_t{1} << bits) - 1);
      return static_cast<std::int64_t>(v);
    }
  }
}

raw128 to_double_operand(rng& r) {
  // Exponents where a double result is normal, near its overflow, subnormal,
  // or far below; the fraction's bits at and below the rounding position of
  // the result set on or next to a tie.
  int e;
  switch (r.below(8)) {
    case 0: e = static_cast<int>(r.between(bias + 1020, bias + 1026)); break;
    case 1: e = static_cast<int>(r.between(bias - 1022 - 56, bias - 1020)); break;
    case 2: e = static_cast<int>(r.between(bias - 1080, bias - 1072)); break;
    case 3: return any_value(r);
    default: e = static_cast<int>(r.between(bias - 1022, bias + 1023)); break;
  }
  // Bits below the double's last kept bit: 60 for a normal result, more for
  // a subnormal one.
  const int dropped = e >= bias - 1022 ? 60 : 60 + (bias - 1022 - e);
  u128 f = fraction_pattern(r);
  if (dropped <= 112 && r.chance(70)) {
    const u128 half = one() << (dropped - 1);
    const u128 below = low_mask(dropped);
    switch (r.below(5)) {
      case 0: f = (f & ~below) | half; break;                 // tie
      case 1: f = (f & ~below) | half | 1; break;             // just above, sticky in the last bit
      case 2: f = (f & ~below) | (half - 1); break;           // just below
      case 3: f = fraction_mask(); break;                     // rounds up to a power of two
      default: f = (f & ~below); break;                       // exact
    }
  }
  return encode(random_sign(r), e, f);
}

bool sum_tie_partner(rng& r, raw128 x, raw128& y) {
  const int ex = exponent_of(x);
  if (ex < 1 || ex > max_exponent) return false;
  const unsigned same = r.chance(50) ? 0 : 1;  // 0: same sign, 1: opposite
  const unsigned sign = static_cast<unsigned>(x.hi >> 63) ^ same;
  const int s = static_cast<int>(r.between(1, 116));  // exponent gap
  const int ey = ex - s;
  if (r.chance(20)) {
    // Around a power of two: x all ones (a sum may round up to 2^n) or a
    // power of two (a difference may round down into the next binade).
    const u128 xf = r.chance(50) ? fraction_mask() : 0;
    x = encode(static_cast<unsigned>(x.hi >> 63), ex, xf);
  }
  if (ey < 1) return false;
  // y's significand has its bits below position `pos` on or next to half a
  // unit of x's last place (a carry or a one-bit normalisation moves the
  // rounding position by one, so pos varies around the gap).
  int pos = s - 1 + static_cast<int>(r.between(-1, 1));
  if (pos < 0) pos = 0;
  if (pos > 111) pos = 111;
  u128 sig = significand(r);
  const u128 below = low_mask(pos + 1);
  const u128 half = one() << pos;
  switch (r.below(4)) {
    case 0: sig = (sig & ~below) | half; break;
    case 1: sig = (sig & ~below) | half | 1; break;
    case 2: sig = (sig & ~below) | (half - 1); break;
    default: sig = (sig & ~below) | (half - 1) | (pos > 0 ? one() << (pos - 1) : 0); break;
  }
  y = encode(sign, ey, sig & fraction_mask());
  return true;
}

pair128 add_operands(rng& r) {
  pair128 p;
  switch (r.below(12)) {
    case 0: p.x = any_value(r); p.y = any_value(r); break;
    case 1: case 2: {  // exponent gaps from 0 to beyond the significand
      p.x = normal_value(r, 1, max_exponent);
      int gap;
      switch (r.below(4)) {
        case 0: gap = static_cast<int>(r.between(0, 3)); break;
        case 1: gap = static_cast<int>(r.between(110, 118)); break;
        case 2: gap = static_cast<int>(r.between(119, 300)); break;
        default: gap = static_cast<int>(r.between(0, 120)); break;
      }
      const int ey = exponent_of(p.x) + (r.chance(50) ? gap : -gap);
      p.y = (ey >= 1 && ey <= max_exponent) ? encode(random_sign(r), ey, fraction_pattern(r))
                                            : subnormal_value(r);
      break;
    }
    case 3: {  // exact and near cancellation
      p.x = r.chance(80) ? normal_value(r, 1, max_exponent) : subnormal_value(r);
      p.y = negate(p.x);
      if (r.chance(70)) {
        u128 v = to_u128(p.y);
        const u128 k = r.chance(50) ? static_cast<u128>(r.below(1000)) : (r.bits128() & low_mask(static_cast<int>(r.between(1, 112))));
        v = r.chance(50) ? v + k : v - k;
        raw128 q = to_raw(v);
        if (exponent_of(q) <= max_exponent && ((q.hi ^ p.y.hi) >> 63) == 0) p.y = q;
      }
      break;
    }
    case 4: case 5: case 6: {  // sums on and next to ties, around powers of two
      p.x = normal_value(r, 120, max_exponent);
      if (!sum_tie_partner(r, p.x, p.y)) p.y = any_value(r);
      break;
    }
    case 7: {  // near overflow
      p.x = normal_value(r, max_exponent - 2, max_exponent);
      p.y = normal_value(r, max_exponent - 3, max_exponent);
      if (r.chance(80)) p.y = with_sign(p.y, static_cast<unsigned>(p.x.hi >> 63));
      break;
    }
    case 8: {  // near and below the smallest normal
      p.x = r.chance(50) ? subnormal_value(r) : normal_value(r, 1, 3);
      p.y = r.chance(50) ? subnormal_value(r) : normal_value(r, 1, 3);
      break;
    }
    case 9: p.x = special_value(r); p.y = r.chance(50) ? special_value(r) : any_value(r); break;
    case 10: {  // equal exponents
      p.x = normal_value(r, 1, max_exponent);
      p.y = encode(random_sign(r), exponent_of(p.x), fraction_pattern(r));
      break;
    }
    default: p.x = normal_value(r, bias - 4, bias + 4); p.y = normal_value(r, bias - 4, bias + 4); break;
  }
  return swapped_sometimes(r, p, 50);
}

pair128 mul_operands(rng& r) {
  pair128 p;
  switch (r.below(10)) {
    case 0: p.x = any_value(r); p.y = any_value(r); break;
    case 1: case 2: {  // product exponent near overflow, near and below the normal range
      p.x = normal_value(r, 1, max_exponent);
      int target;
      switch (r.below(4)) {
        case 0: target = static_cast<int>(r.between(max_exponent - 2, max_exponent + 2)); break;
        case 1: target = static_cast<int>(r.between(-2, 3)); break;
        case 2: target = static_cast<int>(r.between(-116, -1)); break;
        default: target = static_cast<int>(r.between(-300, -117)); break;
      }
      const int ey = target + bias - exponent_of(p.x);
      p.y = (ey >= 1 && ey <= max_exponent) ? encode(random_sign(r), ey, fraction_pattern(r))
                                            : any_value(r);
      break;
    }
    case 3: case 4: case 5: {
      // The low 112 (or 113) bits of the significand product set to a tie,
      // next to one, or with the sticky part only in the lowest bit: y odd,
      // x = target / y modulo 2^k.
      const u128 ys = significand(r) | 1;
      static const int patterns = 7;
      const int k = r.chance(50) ? 112 : 113;
      const u128 half = one() << (k - 1);
      u128 target;
      switch (r.below(patterns)) {
        case 0: target = half; break;
        case 1: target = half + 1; break;
        case 2: target = half - 1; break;
        case 3: target = half + (one() << r.below(k - 1)); break;
        case 4: target = 1; break;
        case 5: target = low_mask(k); break;
        default: target = r.bits128() & low_mask(static_cast<int>(r.between(1, 20))); break;
      }
      u128 xs = (target * inverse_odd(ys)) & low_mask(k);
      if (k == 112 || (xs >> 112) == 0) xs = (one() << 112) | (xs & fraction_mask());
      int ex = moderate_exponent(r), ey = moderate_exponent(r);
      if (r.chance(15)) {  // the same product in the subnormal range
        ex = static_cast<int>(r.between(1, 200));
        ey = static_cast<int>(r.between(bias - 320, bias - 80)) - ex + 1;
        if (ey < 1) ey = 1;
      }
      p.x = encode(random_sign(r), ex, xs & fraction_mask());
      p.y = encode(random_sign(r), ey, ys & fraction_mask());
      break;
    }
    case 6: {  // (2^113 - 2b)(2^112 + b) = 2^225 - 2b^2: rounds up to a power of two or just below
      const u128 b = static_cast<u128>(r.below(std::uint64_t{1} << 57)) + 1;
      p.x = encode(random_sign(r), moderate_exponent(r), ((one() << 113) - 2 * b) & fraction_mask());
      p.y = encode(random_sign(r), moderate_exponent(r), b);
      break;
    }
    case 7: {  // ties at the rounding position of a subnormal product
      const u128 a = odd_integer(r, static_cast<int>(r.between(1, 56)));
      const u128 b = odd_integer(r, static_cast<int>(r.between(1, 56)));
      const int pw = static_cast<int>(r.between(-16400, -40));
      const int qw = -16495 - pw + static_cast<int>(r.between(-2, 2));
      if (!exact_value(random_sign(r), a, pw, p.x) || !exact_value(random_sign(r), b, qw, p.y)) {
        p.x = subnormal_value(r);
        p.y = normal_value(r, bias - 10, bias + 120);
      }
      break;
    }
    case 8: p.x = subnormal_value(r); p.y = r.chance(50) ? normal_value(r, bias, max_exponent) : any_value(r); break;
    default: p.x = special_value(r); p.y = any_value(r); break;
  }
  return swapped_sometimes(r, p, 50);
}

pair128 div_operands(rng& r) {
  pair128 p;
  switch (r.below(9)) {
    case 0: p.x = any_value(r); p.y = any_value(r); break;
    case 1: {  // quotient exponent near overflow and underflow
      p.y = normal_value(r, 1, max_exponent);
      int target;
      switch (r.below(3)) {
        case 0: target = static_cast<int>(r.between(max_exponent - 2, max_exponent + 2)); break;
        case 1: target = static_cast<int>(r.between(-116, 3)); break;
        default: target = static_cast<int>(r.between(-300, -117)); break;
      }
      const int ex = target - bias + exponent_of(p.y);
      p.x = (ex >= 1 && ex <= max_exponent) ? encode(random_sign(r), ex, fraction_pattern(r))
                                            : any_value(r);
      break;
    }
    case 2: {  // exact quotients (and one unit off)
      const int ka = static_cast<int>(r.between(1, 100));
      const u128 a = odd_integer(r, ka), b = odd_integer(r, static_cast<int>(r.between(1, 113 - ka)));
      u128 prod = a * b;
      if (r.chance(30)) prod += r.chance(50) ? 1 : -1;
      const int pw = static_cast<int>(r.between(-200, 200)), qw = static_cast<int>(r.between(-200, 200));
      if (!exact_value(random_sign(r), prod, pw, p.x) || !exact_value(random_sign(r), b, qw, p.y)) {
        p.x = any_value(r);
        p.y = any_value(r);
      }
      break;
    }
    case 3: case 4: {
      // Quotients a hair off a tie: q has 114 bits ending in 1, x is q y cut
      // to 113 bits (truncated or rounded up), so x / y is just off q.
      const u128 q = (one() << 113) | (r.bits128() & low_mask(113)) | 1;
      const u128 ys = significand(r);
      u128 hi, lo;
      mul_wide(q, ys, hi, lo);  // below 2^227
      const int len = hi ? 128 + bit_length(hi) : bit_length(lo);
      const int drop = len - 113;
      u128 xs = drop >= 128 ? hi >> (drop - 128) : ((hi << (128 - drop)) | (lo >> drop));
      if (r.chance(50)) xs += 1;
      if ((xs >> 113) != 0) xs >>= 1;
      p.x = encode(random_sign(r), moderate_exponent(r), xs & fraction_mask());
      p.y = encode(random_sign(r), moderate_exponent(r), ys & fraction_mask());
      break;
    }
    case 5: {  // ties of a subnormal quotient: odd a 2^p over a power of two
      const u128 a = odd_integer(r, static_cast<int>(r.between(1, 113)));
      const int pw = static_cast<int>(r.between(-16400, 10));
      const int qw = pw + 16495 + static_cast<int>(r.between(-2, 2));
      if (!exact_value(random_sign(r), a, pw, p.x) || !exact_value(random_sign(r), 1, qw, p.y)) {
        p.x = subnormal_value(r);
        p.y = normal_value(r, bias, bias + 100);
      }
      break;
    }
    case 6: {  // x = y, and one unit apart
      p.x = r.chance(80) ? normal_value(r, 1, max_exponent) : subnormal_value(r);
      p.y = p.x;
      if (r.chance(60)) p.y = to_raw(to_u128(p.y) + (r.chance(50) ? 1 : -1));
      break;
    }
    case 7: p.x = subnormal_value(r); p.y = r.chance(50) ? subnormal_value(r) : any_value(r); break;
    default: p.x = special_value(r); p.y = any_value(r); break;
  }
  return swapped_sometimes(r, p, 20);
}

pair128 compare_operands(rng& r) {
  pair128 p = add_operands(r);
  switch (r.below(4)) {
    case 0: p.y = p.x; break;
    case 1: p.y = negate(p.x); break;
    default: break;
  }
  return p;
}

}  // namespace qf_diff
