// binary128: IEEE 754 quadruple precision, the number type of every series.
//
// Every routine reaches quadruple arithmetic only through this header, so the
// facility behind it can be exchanged without touching the routines. Two are
// built (the CMake option QF_BINARY128 picks the one the MEX files use; a
// build that defines neither macro gets the first):
//   QF_BINARY128_SOFT  our own arithmetic (core/arith/binary128_soft.h), the default
//   QF_BINARY128_GCC   GCC's __float128 with libgcc (core/arith/binary128_gcc.h)
// They give the same bits for every operation.
//
// Rules the routines rely on:
//   + - * /     correctly rounded, ties to even, whatever the processor's
//               rounding mode; IEEE default results, no traps, no flags
//   a > b, a < b   false when either side is a NaN
//   negation    flips the sign bit (also of zeros and NaNs)
//   from double and from 32/64-bit integers: exact
//   to double   rounded to nearest, ties to even
//   sqrt, exp   libquadmath's sqrtq, expq; abs clears the sign bit
// Values are plain 16-byte objects; a zero-filled array holds +0 everywhere.
//
// Chains of operations that the hot loops use, each operation rounded as the
// operators would round it (never a fused multiply-add):
//   b128_add_product(t, x, y)          t + (x y)
//   b128_product_add(x, y, t)          (x y) + t (the same but for which of
//                                      two NaNs survives)
//   b128_sum_of_products(a, b, c, d)   (a b) + (c d)
//   b128_four_terms(a, x, b, y, t, r, g)   (((a x) + (b y)) + t) + (r g)
//   b128_accumulate_products(t, x, y, n)   t[i] := t[i] + (x[i] y), i = 0..n-1,
//                                      x binary128 or double (read exactly)
//   b128_accumulate_products_block<B>(t, x, stride, y, n, fresh)   the same
//                                      for B factors y[0..B-1], the b-th with
//                                      the column x + b stride, in that order
//                                      for each element; fresh: t[i] is taken
//                                      as +0, not read
//   b128_product_panel<B, XT> panel(x, stride, n)   the columns of such a
//                                      block (n <= panel_rows), prepared once;
//                                      panel.accumulate(t, y, fresh) is then
//                                      b128_accumulate_products_block<B>(t, x,
//                                      stride, y, n, fresh), and
//                                      panel.accumulate_part<P, first>(t, y,
//                                      fresh) the same for the P columns from
//                                      x + first stride alone
//   b128_four_terms_loop(out, a, X, b, Y, T, R, G, n)   b128_four_terms on
//                                      each element i of the arrays
//   b128_dot(x, y, n)                  +0 + (x[0] y[0]) + ... in index order
#ifndef QF_CORE_BINARY128_H
#define QF_CORE_BINARY128_H

extern "C" {
__float128 sqrtq(__float128);
__float128 fabsq(__float128);
__float128 expq(__float128);
}

// Builds that name neither (build_mex.m, the Octave package) take our own.
#if defined(QF_BINARY128_SOFT) && defined(QF_BINARY128_GCC)
#error "define at most one of QF_BINARY128_SOFT and QF_BINARY128_GCC"
#endif
#if !defined(QF_BINARY128_GCC) && !defined(QF_BINARY128_SOFT)
#define QF_BINARY128_SOFT
#endif

#if defined(QF_BINARY128_SOFT)
#include "core/arith/binary128_soft.h"
#else
#include "core/arith/binary128_gcc.h"
#endif

namespace qf {

static_assert(sizeof(binary128) == 16, "binary128 must be 16 bytes");

}  // namespace qf

#endif
