/*
 * Computes the parts of the noncentral bound that surround its recursion: the vector u going in,
 * and the total formed from the last coefficient.
 */
#include "core/series/noncentral_bound.h"

namespace qf {

binary128 noncentrality(const binary128* mu, std::ptrdiff_t m) {
  return binary128_dot(mu, mu, m);
}

void weighted_mean(const binary128* mu, const binary128* c, std::ptrdiff_t m, binary128* u) {
  // Needs c[i] > 0; c = 0.5 and mu = 3 give sqrt(4) * 3 = 6.
  for (std::ptrdiff_t i = 0; i < m; ++i) u[i] = b128_sqrt(b128(2.0) / c[i]) * mu[i];
}

binary128 weighted_mean_square(const binary128* mu, const binary128* c, std::ptrdiff_t m) {
  binary128 Rs = b128_zero();
  for (std::ptrdiff_t i = 0; i < m; ++i) Rs = Rs + ((mu[i] * mu[i]) / c[i]);
  return Rs;
}

binary128 bound_total(binary128 e_p, binary128 Rs, binary128 delta, const binary128* c,
                      std::ptrdiff_t m) {
  const binary128 Pc = binary128_product(c, m);
  const binary128 h = b128(0.5) * delta;
  // Subtracting before the exponential lets large Rs and h offset each other, where exp(Rs) alone
  // could overflow.
  const binary128 x = Rs - h;
  const binary128 E = b128_exp(x);
  const binary128 y = e_p * E;
  const binary128 r = b128_sqrt(Pc);
  return y / r;
}

}  // namespace qf
