// The suites: one per operation and kernel, each drawing its operands from
// the generators and comparing every result bit for bit.
#include <cstdio>
#include <cstring>
#include <vector>

#include "harness.h"

namespace qf_diff {

namespace {

using qfcmp::block128;

// The text starts with a space before each operand, and hex gives 32 digits per value, so a report
// line can be split back into exact encodings. Callers build it before the comparison, for
// matching results too.
std::string args(const char* op, std::initializer_list<raw128> v) {
  std::string s = op;
  for (const raw128& x : v) s += " " + hex(x);
  return s;
}

// One binary operation on the pairs of one generator.
struct binary_operation {
  // op is a pointer to a data member of facility that itself holds a function pointer. One
  // binary_operation can therefore pick the same entry out of both the candidate and the
  // reference.
  const char* name;
  pair128 (*operands)(rng&);
  raw128 (*qfcmp::facility::*op)(raw128, raw128);
};

void binary_suite(context& ctx, rng& r, std::int64_t cases, const binary_operation& b) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const pair128 p = b.operands(r);
    // b.op is applied to each facility in turn with the same pair, so a difference can come only
    // from the two implementations and not from the draw.
    ctx.same(args(b.name, {p.x, p.y}), (ctx.candidate.*b.op)(p.x, p.y), (ctx.reference.*b.op)(p.x, p.y));
  }
  ctx.operand_sets += cases;
}

const binary_operation add_operation{"add", add_operands, &qfcmp::facility::add};
// sub takes its pairs from add_operands as they are, without negating y first.
const binary_operation sub_operation{"sub", add_operands, &qfcmp::facility::sub};
const binary_operation mul_operation{"mul", mul_operands, &qfcmp::facility::mul};
const binary_operation div_operation{"div", div_operands, &qfcmp::facility::div};
void add_suite(context& ctx, rng& r, std::int64_t cases) { binary_suite(ctx, r, cases, add_operation); }
void sub_suite(context& ctx, rng& r, std::int64_t cases) { binary_suite(ctx, r, cases, sub_operation); }
void mul_suite(context& ctx, rng& r, std::int64_t cases) { binary_suite(ctx, r, cases, mul_operation); }
void div_suite(context& ctx, rng& r, std::int64_t cases) { binary_suite(ctx, r, cases, div_operation); }

void compare_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const pair128 p = compare_operands(r);
    ctx.same(args("greater", {p.x, p.y}), ctx.candidate.greater(p.x, p.y),
             ctx.reference.greater(p.x, p.y));
    ctx.same(args("less", {p.x, p.y}), ctx.candidate.less(p.x, p.y), ctx.reference.less(p.x, p.y));
  }
  // Two results are compared per pair, so each case counts twice. This must agree with the 2 in
  // the compare row of all_suites, from which the number of cases is worked out.
  ctx.operand_sets += 2 * cases;
}

void sign_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const raw128 x = any_value(r);
    ctx.same(args("neg", {x}), ctx.candidate.neg(x), ctx.reference.neg(x));
    ctx.same(args("abs", {x}), ctx.candidate.abs(x), ctx.reference.abs(x));
  }
  ctx.operand_sets += 2 * cases;
}

void from_double_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const double d = any_double(r);
    ctx.same("from_double " + hex(d), ctx.candidate.from_double(d), ctx.reference.from_double(d));
  }
  ctx.operand_sets += cases;
}

void from_integer_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const std::int64_t n = any_int64(r);
    // The narrowing keeps the low 32 bits, so one draw serves both conversions: n = 2^32 + 5 gives
    // k = 5, and n = 2^31 gives k = -2^31.
    const std::int32_t k = static_cast<std::int32_t>(n);
    ctx.same("from_int64 " + std::to_string(n), ctx.candidate.from_int64(n),
             ctx.reference.from_int64(n));
    ctx.same("from_int32 " + std::to_string(k), ctx.candidate.from_int32(k),
             ctx.reference.from_int32(k));
  }
  ctx.operand_sets += 2 * cases;
}

void to_double_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const raw128 x = to_double_operand(r);
    // This picks the double overload of same, which compares bytes. A zero of the wrong sign is a
    // mismatch even though the two zeros compare equal as doubles.
    ctx.same(args("to_double", {x}), ctx.candidate.to_double(x), ctx.reference.to_double(x));
  }
  ctx.operand_sets += cases;
}

// An addend for the product p: unrelated, cancelling it exactly or nearly,
// or putting the sum on or next to a tie.
raw128 addend_for(rng& r, raw128 p) {
  raw128 t;
  // Out of six equal shares, one cancels p exactly, one misses by a single step, two aim at a tie,
  // and two are unrelated to p.
  switch (r.below(6)) {
    case 0: return negate(p);
    case 1: {
      t = negate(p);
      // Adding 1 to or subtracting 1 from the encoding moves to the neighbouring magnitude, with
      // any carry running into the exponent. For p = 1, t becomes -(1 + 2^-112) or -(1 - 2^-113),
      // so p + t leaves -2^-112 or 2^-113. The exponent test keeps zeros, subnormals, infinities
      // and NaNs out: a step down from the encoding of zero would borrow through all the bits, and
      // a step up from infinity would make a NaN.
      if (exponent_of(t) >= 1 && exponent_of(t) <= max_exponent) t = to_raw(to_u128(t) + (r.chance(50) ? 1 : -1));
      return t;
    }
    // sum_tie_partner returns false when p leaves no room for a tie. In that case t is not read
    // and an arbitrary value takes its place.
    case 2: case 3: return sum_tie_partner(r, p, t) ? t : any_value(r);
    case 4: return kernel_element(r);
    default: return any_value(r);
  }
}

pair128 factors(rng& r) {
  if (r.chance(60)) return mul_operands(r);
  // Braces fix the order of the two draws from left to right, which keeps the operands of a given
  // seed reproducible. Arguments of an ordinary call would have no such order.
  return pair128{kernel_element(r), kernel_element(r)};
}

void add_product_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const pair128 f = factors(r);
    // The addend is aimed at the product as the reference rounds it. Taking it from the reference
    // also means that a wrong candidate result cannot change which operands are tested.
    const raw128 t = addend_for(r, ctx.reference.mul(f.x, f.y));
    ctx.same(args("add_product", {t, f.x, f.y}), ctx.candidate.add_product(t, f.x, f.y),
             ctx.reference.add_product(t, f.x, f.y));
    // The same three values go in again with the addend last, so both argument orders are checked
    // on the same relation between product and addend.
    ctx.same(args("product_add", {f.x, f.y, t}), ctx.candidate.product_add(f.x, f.y, t),
             ctx.reference.product_add(f.x, f.y, t));
  }
  ctx.operand_sets += 2 * cases;
}

// The biased exponent equals the bias and the fraction is zero, which encodes 1.0.
const raw128 one_value = encode(0, bias, 0);

// A second product c d for the first product p: unrelated, cancelling, or
// (with d = 1) on or next to a tie with it.
pair128 second_product(rng& r, raw128 a, raw128 b, raw128 p) {
  // Case 0 flips the sign of a, so c d is exactly -(a b). Case 1 multiplies by one, so the chosen
  // addend reaches the addition unchanged. Case 2 repeats a b, so the sum is 2p, which needs no
  // rounding but can overflow. The other two cases out of five are independent factors.
  switch (r.below(5)) {
    case 0: return pair128{negate(a), b};
    case 1: return pair128{addend_for(r, p), one_value};
    case 2: return pair128{a, b};
    default: return factors(r);
  }
}

void sum_of_products_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const pair128 ab = factors(r);
    const pair128 cd = second_product(r, ab.x, ab.y, ctx.reference.mul(ab.x, ab.y));
    ctx.same(args("sum_of_products", {ab.x, ab.y, cd.x, cd.y}),
             ctx.candidate.sum_of_products(ab.x, ab.y, cd.x, cd.y),
             ctx.reference.sum_of_products(ab.x, ab.y, cd.x, cd.y));
  }
  ctx.operand_sets += cases;
}

// Operands of (((a x) + (b y)) + t) + (r g) with the same relations at each
// addition.
struct chain_operands {
  // The fields stand in the order in which four_terms takes its arguments.
  raw128 a, x, b, y, t, r, g;
};
chain_operands chain(const qfcmp::facility& ref, rng& r) {
  chain_operands c;
  const pair128 ax = factors(r);
  c.a = ax.x;
  c.x = ax.y;
  const pair128 by = second_product(r, c.a, c.x, ref.mul(c.a, c.x));
  c.b = by.x;
  c.y = by.y;
  // s1 and s2 are the running sums, rounded by the reference after each step. Each later operand
  // is aimed at the sum that it will be added to, so the sums have to be computed in this order,
  // between the draws.
  const raw128 s1 = ref.add(ref.mul(c.a, c.x), ref.mul(c.b, c.y));
  c.t = addend_for(r, s1);
  const raw128 s2 = ref.add(s1, c.t);
  // Half the time r is aimed at s2 and g is one, so that r g is r itself; otherwise r and g are
  // drawn without regard to s2.
  const pair128 rg = r.chance(50) ? pair128{addend_for(r, s2), one_value} : factors(r);
  c.r = rg.x;
  c.g = rg.y;
  return c;
}

void four_terms_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t i = 0; i < cases; ++i) {
    const chain_operands c = chain(ctx.reference, r);
    ctx.same(args("four_terms", {c.a, c.x, c.b, c.y, c.t, c.r, c.g}),
             ctx.candidate.four_terms(c.a, c.x, c.b, c.y, c.t, c.r, c.g),
             ctx.reference.four_terms(c.a, c.x, c.b, c.y, c.t, c.r, c.g));
  }
  ctx.operand_sets += cases;
}

// ---- kernels ---------------------------------------------------------------

double kernel_double(rng& r) {
  if (r.chance(20)) return any_double(r);
  // The mask keeps the sign and the 52 fraction bits, and a biased exponent from 1015 to 1031 is
  // put in. Magnitudes then run from 2^-8 to just below 2^9, close enough for the terms of a sum
  // to overlap.
  std::uint64_t d = (r.next() & 0x800fffffffffffffu) |
                    (static_cast<std::uint64_t>(r.between(1023 - 8, 1023 + 8)) << 52);
  // Clears the lowest 0 to 51 fraction bits, which leaves short significands whose products need
  // fewer bits. A draw of 4 clears the mask 0xf; a draw of 0 clears nothing.
  if (r.chance(30)) d &= ~((std::uint64_t{1} << r.below(52)) - 1);
  double x;
  std::memcpy(&x, &d, sizeof x);
  return x;
}

block128 kernel_block(rng& r, std::ptrdiff_t n) {
  block128 b(n);
  for (std::ptrdiff_t i = 0; i < n; ++i) b.set(i, kernel_element(r));
  return b;
}

std::string shape(const char* op, std::ptrdiff_t r, std::ptrdiff_t K, std::ptrdiff_t c,
                  std::ptrdiff_t i) {
  char s[96];
  // %td is the conversion for ptrdiff_t. An overlong text would be cut at the end of the buffer.
  std::snprintf(s, sizeof s, "%s %tdx%tdx%td element %td", op, r, K, c, i);
  return s;
}

void compare_blocks(context& ctx, const std::string& what, const block128& got,
                    const block128& expected, const std::string& operands) {
  // Applies the NaN rule of context::same to each element. The loop runs over got.size(), so
  // expected must be at least that long.
  for (std::ptrdiff_t i = 0; i < got.size(); ++i)
    if (got.get(i) != expected.get(i) &&
        (nan_bits_compared || !(is_nan(got.get(i)) && is_nan(expected.get(i))))) {
      ctx.report(what + " element " + std::to_string(i) + operands + " -> " + hex(got.get(i)) +
                 ", expected " + hex(expected.get(i)));
      // The mismatch count of a kernel suite is therefore a number of failed calls, not of wrong
      // elements.
      return;  // one report per kernel call
    }
}

std::string dump(const block128& b) {
  std::string s;
  // At most 64 elements are listed, which keeps a report line bounded. A 140 x 15 block has 2100
  // elements, so its dump shows just the start.
  for (std::ptrdiff_t i = 0; i < b.size() && i < 64; ++i) s += " " + hex(b.get(i));
  return s;
}

// X of r x K in which some column is the negation of the one before and the
// matching rows of Y equal, so that sums cancel exactly.
void cancelling_columns(rng& r, block128& X, std::ptrdiff_t rows, std::ptrdiff_t K, block128* Y,
                        std::ptrdiff_t c) {
  // Both blocks are stored by columns: with 2 rows and K = 3, column 1 of X starts at index 2, and
  // row 1 of Y in column 1 is at index 4. Working upwards lets changes chain: if columns 1 and 2
  // are both picked, column 2 negates the new column 1 and so equals column 0.
  for (std::ptrdiff_t k = 1; k < K; ++k) {
    if (!r.chance(25)) continue;
    for (std::ptrdiff_t i = 0; i < rows; ++i) X.set(i + k * rows, negate(X.get(i + (k - 1) * rows)));
    // Copying row k - 1 of Y to row k makes the two neighbouring products equal and opposite for
    // all c result columns. With a null Y just X is changed.
    if (Y)
      for (std::ptrdiff_t j = 0; j < c; ++j) Y->set(k + j * K, Y->get(k - 1 + j * K));
  }
}

// Rows of X: mostly a few, sometimes enough for several row panels of the
// matrix product and a partial one.
std::ptrdiff_t kernel_rows(rng& r) { return r.chance(2) ? r.between(60, 140) : r.between(1, 9); }

void matmul_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    // The sizing figures in all_suites follow from these ranges: rows average 0.98 * 5 + 0.02 *
    // 100 = 6.9, K averages 8 and c averages 0.3 * 1 + 0.7 * 5 = 3.8. Changing a range means
    // changing the 7 * 8 * 4 there.
    const std::ptrdiff_t rows = kernel_rows(r), K = r.between(1, 15),
                         c = r.chance(30) ? 1 : r.between(1, 9);
    block128 X = kernel_block(r, rows * K), Y = kernel_block(r, K * c);
    cancelling_columns(r, X, rows, K, &Y, c);
    block128 T1(rows * c), T2(rows * c);
    ctx.candidate.matmul(X.data(), rows, K, Y.data(), c, T1.data());
    ctx.reference.matmul(X.data(), rows, K, Y.data(), c, T2.data());
    compare_blocks(ctx, shape("matmul", rows, K, c, 0), T1, T2, " X" + dump(X) + " Y" + dump(Y));
    ctx.operand_sets += rows * K * c;
  }
}

void matmul_double_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    const std::ptrdiff_t rows = kernel_rows(r), K = r.between(1, 15), c = r.between(1, 9);
    // D serves either as a rows x K matrix or as a c x K one, so it is sized for the larger. With
    // rows = 2, c = 9 and K = 5 it holds 45 doubles, of which the first form needs 10.
    std::vector<double> D(static_cast<std::size_t>(K * (rows > c ? rows : c)));
    for (double& d : D) d = kernel_double(r);
    block128 T1(rows * c), T2(rows * c);
    if (r.chance(50)) {  // X of doubles
      const block128 Y = kernel_block(r, K * c);
      ctx.candidate.matmul_double_x(D.data(), rows, K, Y.data(), c, T1.data());
      ctx.reference.matmul_double_x(D.data(), rows, K, Y.data(), c, T2.data());
      compare_blocks(ctx, shape("matmul_double_x", rows, K, c, 0), T1, T2, " Y" + dump(Y));
    } else {  // Y the transpose of a c x K matrix of doubles
      const block128 X = kernel_block(r, rows * K);
      ctx.candidate.matmul_double_yt(X.data(), rows, K, D.data(), c, T1.data());
      ctx.reference.matmul_double_yt(X.data(), rows, K, D.data(), c, T2.data());
      compare_blocks(ctx, shape("matmul_double_yt", rows, K, c, 0), T1, T2, " X" + dump(X));
    }
    ctx.operand_sets += rows * K * c;
  }
}

void dot_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    // Length 0 is included, so the result for an empty sum is compared too.
    const std::ptrdiff_t len = r.between(0, 40);
    block128 x = kernel_block(r, len), y = kernel_block(r, len);
    // Repeats y and negates x from the element before, so that the two products cancel inside the
    // running sum.
    for (std::ptrdiff_t i = 1; i < len; ++i)
      if (r.chance(20)) {
        x.set(i, negate(x.get(i - 1)));
        y.set(i, y.get(i - 1));
      }
    ctx.same("dot n=" + std::to_string(len) + " x" + dump(x) + " y" + dump(y),
             ctx.candidate.dot(x.data(), y.data(), len), ctx.reference.dot(x.data(), y.data(), len));
    // An empty dot still compares one result, so it counts as one operand set.
    ctx.operand_sets += len > 0 ? len : 1;
  }
}

// The three elementwise chains of both facilities on one operand set, each
// result compared; label_suffix tells the suites apart.
void compare_chains(context& ctx, const std::string& label_suffix, raw128 a, raw128 b,
                    const block128& X, const block128& Y, const block128& T, const block128& R,
                    const block128& G, std::ptrdiff_t len, const std::string& operands) {
  block128 o1(len), o2(len);
  ctx.candidate.scaled_add(o1.data(), a, X.data(), T.data(), len);
  ctx.reference.scaled_add(o2.data(), a, X.data(), T.data(), len);
  compare_blocks(ctx, "scaled_add" + label_suffix, o1, o2, operands);
  ctx.candidate.two_products(o1.data(), a, X.data(), R.data(), G.data(), len);
  ctx.reference.two_products(o2.data(), a, X.data(), R.data(), G.data(), len);
  compare_blocks(ctx, "two_products" + label_suffix, o1, o2, operands);
  ctx.candidate.four_terms_loop(o1.data(), a, X.data(), b, Y.data(), T.data(), R.data(),
                                G.data(), len);
  ctx.reference.four_terms_loop(o2.data(), a, X.data(), b, Y.data(), T.data(), R.data(),
                                G.data(), len);
  compare_blocks(ctx, "four_terms_loop" + label_suffix, o1, o2, operands);
}

void elementwise_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    const std::ptrdiff_t len = r.between(1, 24);
    const raw128 a = kernel_element(r), b = kernel_element(r);
    block128 X = kernel_block(r, len), Y = kernel_block(r, len), T = kernel_block(r, len),
             R = kernel_block(r, len), G = kernel_block(r, len);
    for (std::ptrdiff_t i = 0; i < len; ++i)
      if (r.chance(30)) {
        const chain_operands c = chain(ctx.reference, r);
        X.set(i, c.x);
        Y.set(i, c.y);
        T.set(i, c.t);
        R.set(i, c.r);
        G.set(i, c.g);
      }
    const std::string operands = " a " + hex(a) + " b " + hex(b) + " X" + dump(X) + " Y" + dump(Y) +
                                 " T" + dump(T) + " R" + dump(R) + " G" + dump(G);
    compare_chains(ctx, "", a, b, X, Y, T, R, G, len, operands);
    // In place: the output is one of the inputs.
    block128 T1(len), T2(len);
    for (std::ptrdiff_t i = 0; i < len; ++i) {
      T1.set(i, T.get(i));
      T2.set(i, T.get(i));
    }
    ctx.candidate.scaled_add(T1.data(), a, X.data(), T1.data(), len);
    ctx.reference.scaled_add(T2.data(), a, X.data(), T2.data(), len);
    compare_blocks(ctx, "scaled_add in place", T1, T2, operands);
    ctx.operand_sets += 4 * len;
  }
}

// ---- zero shortcuts of the kernels ------------------------------------------

// T := X Y by the plain definition on the reference's scalar operations:
// every T(i,j) from +0, k ascending, each product rounded and added.
block128 plain_matmul(const qfcmp::facility& f, const block128& X, std::ptrdiff_t rows,
                      std::ptrdiff_t K, const block128& Y, std::ptrdiff_t c) {
  block128 T(rows * c);
  for (std::ptrdiff_t j = 0; j < c; ++j)
    for (std::ptrdiff_t i = 0; i < rows; ++i) {
      raw128 t = encode(0, 0, 0);
      for (std::ptrdiff_t k = 0; k < K; ++k)
        t = f.add(t, f.mul(X.get(i + k * rows), Y.get(k + j * K)));
      T.set(i + j * rows, t);
    }
  return T;
}

// Matrix products whose factors hold blocks of zeros (of both signs) in
// every position of a panel, unit vectors and zero columns, with infinities
// and NaNs of X next to them; X sometimes diagonal. The candidate is held
// both to the reference facility and to the plain definition, since the
// shortcuts that leave out blocks are the same code on both facilities.
void zero_matmul_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    const std::ptrdiff_t rows = kernel_rows(r), K = r.between(1, 40),
                         c = r.chance(30) ? 1 : r.between(2, 12);
    block128 X = kernel_block(r, rows * K), Y = kernel_block(r, K * c);
    if (r.chance(20))
      for (std::ptrdiff_t k = 0; k < K; ++k)
        for (std::ptrdiff_t i = 0; i < rows; ++i)
          if (i != k) X.set(i + k * rows, encode(static_cast<unsigned>(r.below(2)), 0, 0));
    zero_blocks(r, Y, K, c);
    infinities_next_to_zeros(r, X, rows, K, Y, c);
    block128 T1(rows * c), T2(rows * c);
    ctx.candidate.matmul(X.data(), rows, K, Y.data(), c, T1.data());
    ctx.reference.matmul(X.data(), rows, K, Y.data(), c, T2.data());
    const std::string operands = " X" + dump(X) + " Y" + dump(Y);
    compare_blocks(ctx, shape("zero-block matmul", rows, K, c, 0), T1, T2, operands);
    compare_blocks(ctx, shape("zero-block matmul (plain)", rows, K, c, 0), T1,
                   plain_matmul(ctx.reference, X, rows, K, Y, c), operands);
    ctx.operand_sets += rows * K * c;
  }
}

// The elementwise chains on operands that are mostly zeros of both signs,
// as the shrink diagonal and unit vectors make them.
void zero_chain_suite(context& ctx, rng& r, std::int64_t cases) {
  for (std::int64_t n = 0; n < cases; ++n) {
    const std::ptrdiff_t len = r.between(1, 24);
    const raw128 a = zero_heavy_element(r), b = zero_heavy_element(r);
    block128 X(len), Y(len), T(len), R(len), G(len);
    for (block128* v : {&X, &Y, &T, &R, &G})
      for (std::ptrdiff_t i = 0; i < len; ++i) v->set(i, zero_heavy_element(r));
    const std::string operands = " a " + hex(a) + " b " + hex(b) + " X" + dump(X) + " Y" + dump(Y) +
                                 " T" + dump(T) + " R" + dump(R) + " G" + dump(G);
    compare_chains(ctx, " (zeros)", a, b, X, Y, T, R, G, len, operands);
    ctx.same("dot (zeros)" + operands, ctx.candidate.dot(X.data(), Y.data(), len),
             ctx.reference.dot(X.data(), Y.data(), len));
    ctx.operand_sets += 4 * len;
  }
}

}  // namespace

// Scalar suites count one operand set per case unless they say otherwise;
// kernels count the multiply-adds or element chains they evaluate.
const std::vector<suite>& all_suites() {
  static const std::vector<suite> suites = {
      {"add", 0.13, add_suite, 1},
      {"sub", 0.08, sub_suite, 1},
      {"mul", 0.13, mul_suite, 1},
      {"div", 0.06, div_suite, 1},
      {"compare", 0.04, compare_suite, 2},
      {"neg_abs", 0.01, sign_suite, 2},
      {"from_double", 0.02, from_double_suite, 1},
      {"from_integer", 0.02, from_integer_suite, 2},
      {"to_double", 0.05, to_double_suite, 1},
      {"add_product", 0.12, add_product_suite, 2},
      {"sum_of_products", 0.06, sum_of_products_suite, 1},
      {"four_terms", 0.06, four_terms_suite, 1},
      {"matmul", 0.12, matmul_suite, 7 * 8 * 4},  // mean rows x K x c
      {"matmul_double", 0.04, matmul_double_suite, 7 * 8 * 5},
      {"dot", 0.03, dot_suite, 20},
      {"elementwise", 0.03, elementwise_suite, 4 * 12},
      {"zero_matmul", 0.05, zero_matmul_suite, 7 * 20 * 5},
      {"zero_chains", 0.02, zero_chain_suite, 4 * 12},
  };
  return suites;
}

}  // namespace qf_diff
