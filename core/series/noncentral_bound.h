// The noncentral bound total, shared by the three noncentral moment functions:
//
//   bound_total = e_p exp(Rs - delta/2) / sqrt(c_1 ... c_m)
//
// with delta = mu'mu (noncentrality), Rs = sum mu_i^2 / c_i, and e_0..e_p the
// coefficients of z^j in det(I - zC)^(-1/2) exp((u'(I - zC)^(-1) u - u'u)/2),
// C the weighted numerator, u_i = mu_i sqrt(2 / c_i) the weighted mean:
//   t_j = trace(C^j) + j u'C^j u,  e_j = (1/(2j)) sum_{l=1..j} t_l e_{j-l}.
// c is the scaled weights before the shrink step.
#ifndef QF_CORE_NONCENTRAL_BOUND_H
#define QF_CORE_NONCENTRAL_BOUND_H

#include <cstddef>
#include <cstdint>

#include "core/arith/binary128.h"
#include "core/arith/binary128_ops.h"
#include "core/series/compute_status.h"
#include "core/series/numerators.h"
#include "core/series/work_array.h"

namespace qf {

// delta := sum mu_i^2 from +0, ascending.
binary128 noncentrality(const binary128* mu, std::ptrdiff_t m);

// u_i := sqrt(2 / c_i) mu_i.
void weighted_mean(const binary128* mu, const binary128* c, std::ptrdiff_t m, binary128* u);

// Rs := sum (mu_i^2) / c_i from +0, ascending.
binary128 weighted_mean_square(const binary128* mu, const binary128* c, std::ptrdiff_t m);

// (e_p exp(Rs - delta/2)) / sqrt(prod c_i), in that order of operations.
binary128 bound_total(binary128 e_p, binary128 Rs, binary128 delta, const binary128* c,
                      std::ptrdiff_t m);

// e_1..e_p (e_0 = 1 already stored), p >= 1. P holds C on entry and C^j after
// pass j; C is the right factor of each power, read from binary128 or from
// double (each element converted exactly when read). t: p values. T: m x m
// product temporary; y: m-vector temporary.
template <class CT>
void noncentral_bound_recursion(const CT* C, const binary128* u, std::ptrdiff_t m,
                                std::int32_t p, binary128* P, binary128* t, binary128* e,
                                binary128* T, binary128* y) {
  const std::ptrdiff_t mm = m * m;
  for (std::int64_t j = 1; j <= p; ++j) {
    binary128_matmul(P, m, m, u, 1, y);
    const binary128 s = binary128_dot(y, u, m);
    const binary128 tau = binary128_trace(P, m);
    t[j - 1] = (b128_int(j) * s) + tau;
    if (j < p) {
      binary128_matmul(P, m, m, C, m, T);
      binary128_copy(T, mm, P);
    }
    binary128 S = b128_zero();
    for (std::int64_t l = j; l >= 1; --l) S = S + t[l - 1] * e[j - l];
    e[j] = S / b128_int(2 * j);
  }
}

// The arrays that the noncentral bound works in; every one is the compute
// routine's (C, P and e are reused by its term engine afterwards).
template <class CT>
struct noncentral_bound_arrays {
  CT* C;           // m x m: the weighted numerator (binary128, or rounded to double)
  binary128* P;    // m x m: weighted_power
  binary128* u;    // m: weighted_mean
  binary128* e;    // p + 1: bound_recursion_coefficients
  binary128* T;    // m x m product temporary
  binary128* y;    // m-vector temporary
};

// The whole bound after scale_and_classify: e_0 := 1; when p >= 1 the
// weighted numerator of the bound numerator M, the power-trace terms and the
// recursion; then Rs, the weight product and the total, into *total.
// Returns out_of_memory if the p power-trace terms cannot be acquired (with
// a ledger, charged to it).
template <class CT>
compute_status noncentral_bound(const binary128* M, const binary128* c, const binary128* mu,
                                binary128 delta, std::ptrdiff_t m, std::int32_t p,
                                const noncentral_bound_arrays<CT>& a, binary128* total,
                                work_ledger* ledger = nullptr) {
  a.e[0] = b128_one();
  if (p >= 1) {
    weighted_numerator(M, c, m, a.C);
    work_array<binary128> t;
    if (!(ledger != nullptr ? t.acquire(*ledger, p) : t.acquire(p)))
      return compute_status::out_of_memory;
    for (std::ptrdiff_t x = 0; x < m * m; ++x) a.P[x] = load(a.C[x]);
    weighted_mean(mu, c, m, a.u);
    noncentral_bound_recursion(a.C, a.u, m, p, a.P, t.data(), a.e, a.T, a.y);
  }
  const binary128 Rs = weighted_mean_square(mu, c, m);
  *total = bound_total(a.e[p], Rs, delta, c, m);
  return compute_status::ok;
}

// The bound total that noncentral_bound gives with the weighted numerator of
// M kept in binary128, for a routine whose own C is rounded to double: the
// same bound in arrays of its own (with a ledger, charged to it) and in a's
// temporaries u, T and y (u is written with the values it already holds);
// a's C, P and e are untouched.
template <class CT>
compute_status unrounded_bound_total(const binary128* M, const binary128* c, const binary128* mu,
                                     binary128 delta, std::ptrdiff_t m, std::int32_t p,
                                     const noncentral_bound_arrays<CT>& a, binary128* total,
                                     work_ledger* ledger = nullptr) {
  work_array<binary128> C, P, e;
  const std::int64_t np = static_cast<std::int64_t>(p) + 1;
  const bool acquired = ledger != nullptr
                            ? C.acquire(*ledger, m, m) && P.acquire(*ledger, m, m) &&
                                  e.acquire(*ledger, np)
                            : C.acquire(m, m) && P.acquire(m, m) && e.acquire(np);
  if (!acquired) return compute_status::out_of_memory;
  const noncentral_bound_arrays<binary128> own{C.data(), P.data(), a.u, e.data(), a.T, a.y};
  return noncentral_bound(M, c, mu, delta, m, p, own, total, ledger);
}

}  // namespace qf

#endif
