// libmwlapack.dll for the Windows test host: dsyev of core/host/windows/libmwlapack.def
// with integers of pointer width, as the host's LAPACK takes them.
//
// The eigenvalues come from the cyclic Jacobi method, sorted ascending, with
// the eigenvectors (JOBZ "V") as the columns of the array. A diagonal matrix
// needs no rotation, so its eigenvalues and eigenvectors are exact, as from
// any LAPACK: that is what the test cases rely on. Other matrices get results
// within a few units in the last place.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace {

using index = std::ptrdiff_t;

// Zeroes a(p, q) of the symmetric n x n matrix a (full storage) by a plane
// rotation, applied also to the columns p and q of v.
void rotate(std::vector<double>& a, std::vector<double>& v, index n, index p, index q) {
  const double apq = a[p + q * n];
  const double theta = (a[q + q * n] - a[p + p * n]) / (2.0 * apq);
  const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
  const double c = 1.0 / std::sqrt(t * t + 1.0);
  const double s = t * c;
  for (index k = 0; k < n; ++k) {
    const double akp = a[k + p * n], akq = a[k + q * n];
    a[k + p * n] = c * akp - s * akq;
    a[k + q * n] = s * akp + c * akq;
  }
  for (index k = 0; k < n; ++k) {
    const double apk = a[p + k * n], aqk = a[q + k * n];
    a[p + k * n] = c * apk - s * aqk;
    a[q + k * n] = s * apk + c * aqk;
  }
  a[p + q * n] = 0.0;
  a[q + p * n] = 0.0;
  for (index k = 0; k < n; ++k) {
    const double vkp = v[k + p * n], vkq = v[k + q * n];
    v[k + p * n] = c * vkp - s * vkq;
    v[k + q * n] = s * vkp + c * vkq;
  }
}

// An off-diagonal element too small to change either diagonal element it
// couples.
bool negligible(const std::vector<double>& a, index n, index p, index q) {
  const double x = 100.0 * std::fabs(a[p + q * n]);
  return std::fabs(a[p + p * n]) + x == std::fabs(a[p + p * n]) &&
         std::fabs(a[q + q * n]) + x == std::fabs(a[q + q * n]);
}

void jacobi(std::vector<double>& a, std::vector<double>& v, index n) {
  for (int sweep = 0; sweep < 100; ++sweep) {
    bool rotated = false;
    for (index p = 0; p < n; ++p)
      for (index q = p + 1; q < n; ++q) {
        if (a[p + q * n] == 0.0) continue;
        if (negligible(a, n, p, q)) {
          a[p + q * n] = a[q + p * n] = 0.0;
          continue;
        }
        rotate(a, v, n, p, q);
        rotated = true;
      }
    if (!rotated) return;
  }
}

int argument_fault(const char* jobz, const char* uplo, index n, index lda, index lwork) {
  if (*jobz != 'N' && *jobz != 'V') return 1;
  if (*uplo != 'U') return 2;  // the library asks for the upper triangle only
  if (n < 0) return 3;
  if (lda < (n > 1 ? n : 1)) return 5;
  if (lwork < (3 * n - 1 > 1 ? 3 * n - 1 : 1)) return 8;
  return 0;
}

}  // namespace

extern "C" void dsyev(const char* jobz, const char* uplo, const index* n_in, double* a_in,
                      const index* lda_in, double* w, double* /*work*/, const index* lwork,
                      index* info) {
  const index n = *n_in, lda = *lda_in;
  if (const int fault = argument_fault(jobz, uplo, n, lda, *lwork)) {
    std::fprintf(stderr, "dsyev: argument %d is illegal (n = %lld, lda = %lld, lwork = %lld)\n",
                 fault, static_cast<long long>(n), static_cast<long long>(lda),
                 static_cast<long long>(*lwork));
    *info = -fault;
    return;
  }
  std::vector<double> a(n * n), v(n * n, 0.0);
  for (index j = 0; j < n; ++j) {
    for (index i = 0; i <= j; ++i) a[i + j * n] = a[j + i * n] = a_in[i + j * lda];
    v[j + j * n] = 1.0;
  }
  jacobi(a, v, n);
  // Ascending order (insertion sort of the column indices; ties keep their
  // order).
  std::vector<index> order(n);
  for (index j = 0; j < n; ++j) {
    index k = j;
    for (; k > 0 && a[order[k - 1] * (n + 1)] > a[j * (n + 1)]; --k) order[k] = order[k - 1];
    order[k] = j;
  }
  for (index j = 0; j < n; ++j) w[j] = a[order[j] * (n + 1)];
  if (*jobz == 'V')
    for (index j = 0; j < n; ++j)
      for (index i = 0; i < n; ++i) a_in[i + j * lda] = v[i + order[j] * n];
  *info = 0;
}
