// Operand generators for the differential harness.
//
// Random values alone almost never land on the cases where binary128
// arithmetic goes wrong, so most generators build operands whose exact
// result sits on or next to a rounding boundary, cancels, or crosses an edge
// of the exponent range. Values are binary128 encodings (qfcmp::raw128),
// built here with unsigned __int128 arithmetic independent of both
// facilities.
#ifndef QF_TESTS_DIFFERENTIAL_GENERATORS_H
#define QF_TESTS_DIFFERENTIAL_GENERATORS_H

#include <cstdint>

#include "tests/compare/facility_table.h"

namespace qf_diff {

using qfcmp::raw128;
using u128 = unsigned __int128;

constexpr int bias = 16383;
constexpr int max_exponent = 32766;  // largest biased exponent of a finite value

// xoshiro256**, seeded through splitmix64.
class rng {
 public:
  explicit rng(std::uint64_t seed);
  std::uint64_t next();
  std::uint64_t below(std::uint64_t n) { return n ? next() % n : 0; }
  std::int64_t between(std::int64_t lo, std::int64_t hi) {  // inclusive
    return lo + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(hi - lo) + 1));
  }
  bool chance(unsigned percent) { return below(100) < percent; }
  u128 bits128() { return (static_cast<u128>(next()) << 64) | next(); }

 private:
  std::uint64_t s_[4];
};

std::uint64_t mix_seed(std::uint64_t a, std::uint64_t b, std::uint64_t c);

inline raw128 to_raw(u128 v) { return raw128{static_cast<std::uint64_t>(v), static_cast<std::uint64_t>(v >> 64)}; }
inline u128 to_u128(raw128 r) { return (static_cast<u128>(r.hi) << 64) | r.lo; }
inline u128 fraction_mask() { return (static_cast<u128>(1) << 112) - 1; }
raw128 encode(unsigned sign, int biased_exponent, u128 fraction);
int exponent_of(raw128 x);
bool is_nan(raw128 x);
raw128 negate(raw128 x);
// integer * 2^power exactly (integer < 2^113), normal or subnormal; false if
// not representable.
bool exact_value(unsigned sign, u128 integer, int power, raw128& out);

// Single values.
u128 fraction_pattern(rng& r);
raw128 normal_value(rng& r, int lo_exponent, int hi_exponent);
raw128 subnormal_value(rng& r);
raw128 special_value(rng& r);   // zeros, infinities, NaNs, extremes
raw128 any_value(rng& r);       // a mix of all kinds
raw128 kernel_element(rng& r);  // mostly moderate normals, some of every other kind
double any_double(rng& r);
std::int64_t any_int64(rng& r);
raw128 to_double_operand(rng& r);  // around the rounding positions of double

// Operands of the zero shortcuts of the kernels.
// A zero of either sign about half the time, otherwise kernel_element.
raw128 zero_heavy_element(rng& r);
// In a column-major K x c matrix Y, some aligned runs of 8, 4, 2 or 1 rows of
// a column (the blocks of the matrix product, wherever they fall in a
// panel) set to zeros of random signs, and some columns zero but for one
// element (a unit vector) or wholly zero.
void zero_blocks(rng& r, qfcmp::block128& Y, std::ptrdiff_t K, std::ptrdiff_t c);
// In X (rows x K), an infinity or a NaN at a random row of some columns k
// whose factors Y(k, j) are zero for some j: a zero block next to them must
// not be left out.
void infinities_next_to_zeros(rng& r, qfcmp::block128& X, std::ptrdiff_t rows, std::ptrdiff_t K,
                              const qfcmp::block128& Y, std::ptrdiff_t c);

// Operand pairs.
struct pair128 {
  raw128 x, y;
};
pair128 add_operands(rng& r);
pair128 mul_operands(rng& r);
pair128 div_operands(rng& r);
pair128 compare_operands(rng& r);
// y with x + y on or next to a rounding tie, or rounding up to a power of
// two; false when x leaves no room for one.
bool sum_tie_partner(rng& r, raw128 x, raw128& y);

}  // namespace qf_diff

#endif
