// pelvorn's bound total: d_p / sqrt(prod c_i), d_l the coefficients of
// det(I - tC)^(-1/2), with the power sums of C taken from its eigenvalues.
#ifndef QF_PELVORN_CENTRAL_BOUND_H
#define QF_PELVORN_CENTRAL_BOUND_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"

namespace qf {

// F = 1 / sqrt(c_1 ... c_m), c the scaled weights before the shrink step.
binary128 weight_root_factor(const binary128* c, std::ptrdiff_t m);

// p >= 1. eigen_matrix holds the weighted numerator rounded to double; its
// eigenvalues go to eigenvalues (double) and lambda (binary128). u is the m
// accumulators (zero-filled by the caller). Returns T_p starting from T_0 = F.
binary128 eigen_top_order_recursion(double* eigen_matrix, double* eigenvalues, double* workspace,
                                    binary128* lambda, binary128* u, std::ptrdiff_t m,
                                    std::int32_t p, binary128 F);

}  // namespace qf

#endif
