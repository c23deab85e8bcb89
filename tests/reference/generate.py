#!/usr/bin/python3
"""Reference moments E[(x'Ax)^p / (x'Bx)^q], x ~ N(mu, I), B = diag(b),
computed independently of the library with mpmath at 50 digits, one data
file per case in data/.

Run with Debian's python3 (python3-mpmath): /usr/bin/python3 generate.py

The truth comes from
    1/(x'Bx)^q = 1/Gamma(q) int_0^inf t^(q-1) exp(-t x'Bx) dt.
Under the weight exp(-t x'Bx) the vector x is y ~ N(nu, S) with
S = (I + 2tB)^-1, nu = S mu, times the mass
    w(t) = det(S)^(1/2) exp((mu' S mu - mu'mu) / 2),
and E[(y'Ay)^p] follows from the cumulants of a quadratic form,
    k_r = 2^(r-1) (r-1)! (tr((AS)^r) + r nu'(AS)^(r-1) A nu).
The integral over t is taken by mpmath's tanh-sinh rule and checked by a
second evaluation at higher precision. Families:
  scaled   A = c diag(b), p = q: the ratio is the constant c^p;
  line     m = 1, p >= q: a^p / w^q E[x^(2(p-q))], a polynomial in mu;
  general  definite and indefinite A, m = 2..5, mu'mu/2 from 10 to 400;
  large    m = 30..100 with indefinite A and b in 1..10, p = q in {1, 2},
           for the table recursion's drift;
  short_total  one case whose bound total, formed from a numerator
           rounded to double, falls short of the coefficients' sum;
  honest_stop  one case that stops honestly while its bounding
           coefficients dwarf the moment.
Every input is a double written with 17 significant digits (read back
exactly); the moment is written with 30.

File format, one item per line: "m <m>", "A <m*m values, column by
column>", "b <m values>", "mu <m values>", "p <p>", "q <q>",
"moment <value>", "family <name>".
"""

import os
import random

import mpmath
from mpmath import mp, mpf

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")


def tilted_moment(A, s, nu, p):
    """E[(y'Ay)^p] for y ~ N(nu, diag(s))."""
    m = len(s)
    # AS as a dense matrix (S diagonal); for p <= 2 only products with vectors.
    kappa = []
    if p >= 1:
        # tr(AS), nu'A nu
        k1 = mpmath.fsum(A[i][i] * s[i] for i in range(m))
        Anu = [mpmath.fsum(A[i][j] * nu[j] for j in range(m)) for i in range(m)]
        k1 += mpmath.fsum(nu[i] * Anu[i] for i in range(m))
        kappa.append(k1)
    if p >= 2:
        # tr(ASAS) = sum A_ij^2 s_i s_j; nu'A S A nu = sum s_i (A nu)_i^2
        t2 = mpmath.fsum(A[i][j] ** 2 * s[i] * s[j] for i in range(m) for j in range(m))
        v2 = mpmath.fsum(s[i] * Anu[i] ** 2 for i in range(m))
        kappa.append(2 * (t2 + 2 * v2))
    if p >= 3:
        AS = [[A[i][j] * s[j] for j in range(m)] for i in range(m)]

        def times_AS(X):
            return [[mpmath.fsum(X[i][l] * AS[l][j] for l in range(m)) for j in range(m)]
                    for i in range(m)]

        Q = times_AS(AS)  # (AS)^(r-1), r = 3
        for r in range(3, p + 1):
            P = times_AS(Q)  # (AS)^r
            tr = mpmath.fsum(P[i][i] for i in range(m))
            QAnu = [mpmath.fsum(Q[i][j] * Anu[j] for j in range(m)) for i in range(m)]
            v = mpmath.fsum(nu[i] * QAnu[i] for i in range(m))
            kappa.append(2 ** (r - 1) * mpmath.factorial(r - 1) * (tr + r * v))
            Q = P
    # moments from cumulants: mu_n = sum_k C(n-1, k-1) kappa_k mu_{n-k}
    mom = [mpf(1)]
    for n in range(1, p + 1):
        mom.append(mpmath.fsum(mpmath.binomial(n - 1, k - 1) * kappa[k - 1] * mom[n - k]
                               for k in range(1, n + 1)))
    return mom[p]


def moment(A, b, mu, p, q):
    m = len(b)
    A = [[mpf(A[i + j * m]) for j in range(m)] for i in range(m)]
    b = [mpf(x) for x in b]
    mu = [mpf(x) for x in mu]
    mumu = mpmath.fsum(x * x for x in mu)

    def integrand(t):
        s = [1 / (1 + 2 * t * bi) for bi in b]
        nu = [s[i] * mu[i] for i in range(m)]
        logw = (mpmath.fsum(mpmath.log(si) for si in s) / 2 +
                (mpmath.fsum(mu[i] * mu[i] * s[i] for i in range(m)) - mumu) / 2)
        return t ** (q - 1) * mpmath.exp(logw) * tilted_moment(A, s, nu, p)

    if q == 0:
        return tilted_moment(A, [mpf(1)] * m, mu, p)
    # Split the range geometrically from the scale on which the mean's weight
    # exp(-t sum mu_i^2 b_i) falls to the one where the decay is algebraic.
    start = 1 / ((1 + mumu) * max(b) * 64)
    knees = [mpf(0)]
    t = start
    while t < 1000 / min(b):
        knees.append(t)
        t *= 4
    knees.append(mpmath.inf)
    return mpmath.quad(integrand, knees) / mpmath.gamma(q)


def checked_moment(A, b, mu, p, q):
    mp.dps = 50
    v = moment(A, b, mu, p, q)
    mp.dps = 60
    w = moment(A, b, mu, p, q)
    mp.dps = 50
    if abs(v - w) > mpf(10) ** -30 * abs(w):
        raise RuntimeError("quadrature did not settle: %s vs %s" % (v, w))
    return w


def fmt(x):
    return repr(float(x))


def write_case(name, family, A, b, mu, p, q, value):
    m = len(b)
    with open(os.path.join(DATA, name + ".txt"), "w") as f:
        f.write("m %d\n" % m)
        f.write("A %s\n" % " ".join(fmt(x) for x in A))
        f.write("b %s\n" % " ".join(fmt(x) for x in b))
        f.write("mu %s\n" % " ".join(fmt(x) for x in mu))
        f.write("p %d\nq %d\n" % (p, q))
        f.write("moment %s\n" % mpmath.nstr(value, 30, min_fixed=1, max_fixed=0))
        f.write("family %s\n" % family)


def direction_scaled(rng, m, half_noncentrality):
    v = [rng.gauss(0, 1) for _ in range(m)]
    n = sum(x * x for x in v) ** 0.5
    r = (2 * half_noncentrality) ** 0.5
    return [float(r * x / n) for x in v]


def random_symmetric(rng, m, definite):
    # Q diag(lambda) Q' from a Householder product, rounded to double and
    # symmetrised exactly.
    lam = [rng.uniform(0.5, 2.5) if definite else rng.uniform(-2, 2) for _ in range(m)]
    if not definite and m >= 2:
        lam[0], lam[1] = abs(lam[0]) + 0.5, -abs(lam[1]) - 0.5
    M = [[(lam[i] if i == j else 0.0) for j in range(m)] for i in range(m)]
    for _ in range(2):
        v = [rng.gauss(0, 1) for _ in range(m)]
        n2 = sum(x * x for x in v)
        H = [[(1.0 if i == j else 0.0) - 2 * v[i] * v[j] / n2 for j in range(m)]
             for i in range(m)]
        HM = [[sum(H[i][l] * M[l][j] for l in range(m)) for j in range(m)] for i in range(m)]
        M = [[sum(HM[i][l] * H[j][l] for l in range(m)) for j in range(m)] for i in range(m)]
    A = [0.0] * (m * m)
    for j in range(m):
        for i in range(m):
            x = M[i][j] if i <= j else M[j][i]
            A[i + j * m] = float(x)
    return A


def main():
    os.makedirs(DATA, exist_ok=True)
    for f in os.listdir(DATA):
        if f.endswith(".txt"):
            os.remove(os.path.join(DATA, f))
    rng = random.Random(20270101)
    mp.dps = 50

    # scaled: the ratio is the constant c^p.
    for k, (m, c, p, half) in enumerate([(1, 2.0, 1, 10), (1, 2.0, 1, 60.5), (3, 1.5, 2, 24),
                                        (3, 1.5, 2, 37.5), (2, -0.75, 1, 50), (4, 1.25, 2, 100),
                                        (3, 2.0, 1, 200), (5, 0.5, 3, 400)]):
        b = [float(1 + (i * 3) % 10) for i in range(m)]
        A = [0.0] * (m * m)
        for i in range(m):
            A[i + i * m] = c * b[i]
        mu = direction_scaled(rng, m, half)
        write_case("scaled_%02d" % k, "scaled", A, b, mu, p, p, mpf(c) ** p)

    # line: m = 1, E[x^(2n)] for x ~ N(mu, 1) by the recursion of its moments.
    for k, (a, w, mu1, p, q) in enumerate([(2.0, 1.0, 10.0, 1, 1), (2.0, 1.0, 15.0, 2, 1),
                                           (3.0, 2.0, 20.0, 2, 1), (-1.5, 4.0, 12.0, 3, 2),
                                           (0.5, 3.0, 28.0, 2, 2), (1.0, 0.5, 6.0, 3, 1)]):
        n = 2 * (p - q)
        x = mpf(mu1)
        # raw moments of N(x, 1): M_j = x M_{j-1} + (j-1) M_{j-2}
        M = [mpf(1), x]
        for j in range(2, n + 1):
            M.append(x * M[j - 1] + (j - 1) * M[j - 2])
        value = mpf(a) ** p / mpf(w) ** q * M[n]
        write_case("line_%02d" % k, "line", [a], [w], [mu1], p, q, value)

    # general: definite and indefinite, mu'mu/2 from 10 to 400.
    k = 0
    for half in [10, 15, 20, 30, 50, 100, 200, 400]:
        for definite in (True, False):
            m = rng.choice([2, 3, 4, 5])
            A = random_symmetric(rng, m, definite)
            b = [float(rng.randint(1, 10)) for _ in range(m)]
            mu = direction_scaled(rng, m, half)
            p = rng.choice([1, 2, 3]) if m <= 3 else rng.choice([1, 2])
            q = rng.choice([1, 2])
            if 2 * q >= m + 2 * p:  # the moment exists only for q < m/2 + p
                q = 1
            write_case("general_%02d" % k, "general", A, b, mu, p, q,
                       checked_moment(A, b, mu, p, q))
            k += 1

    # large: the table recursion at m = 30..100.
    k = 0
    for m, p, half in [(30, 2, 0), (44, 2, 0), (52, 2, 0), (60, 2, 0), (60, 1, 2), (100, 2, 0)]:
        A = random_symmetric(rng, m, False)
        b = [float(rng.uniform(1, 10)) for _ in range(m)]
        mu = direction_scaled(rng, m, half) if half > 0 else [0.0] * m
        write_case("large_%02d" % k, "large", A, b, mu, p, p, checked_moment(A, b, mu, p, p))
        k += 1

    # short_total: a case (m = 6, b spread over 1..10, mu'mu/2 about 5.6)
    # whose bound total, formed from a numerator rounded to double, falls
    # short of the bounding coefficients' sum by more than 1e-12 of the
    # moment.
    A = [
        1.5227123434567114, -0.44034421686129371, -0.10273477069575926, -0.21507743389385453,
        0.57888432421757341, -0.42705798800075678, -0.44034421686129371, 1.5171940344146908,
        0.2208133494483889, 0.10763343470719322, 0.18287899761250986, 0.65896864475231021,
        -0.10273477069575926, 0.2208133494483889, 2.2190627908693923, -0.53361923261365296,
        0.38674027174439551, 0.22206886027702832, -0.21507743389385453, 0.10763343470719322,
        -0.53361923261365296, 2.2653718950783244, 0.4766259078160775, 0.087137204995159645,
        0.57888432421757341, 0.18287899761250986, 0.38674027174439551, 0.4766259078160775,
        2.0087331172619223, -0.11684994101808588, -0.42705798800075678, 0.65896864475231021,
        0.22206886027702832, 0.087137204995159645, -0.11684994101808588, 1.3186279129970213,
    ]
    b = [
        2.2919424325227737, 8.0979141592979431, 3.9764191806316376, 7.1196454763412476,
        4.6546961963176727, 8.3930960893630981,
    ]
    mu = [
        2.3860194613671513, -0.88608366072036804, -0.30341103067383607, 0.78565001854013194,
        0.43428150587425796, -1.9320270955246193,
    ]
    write_case("short_total_00", "short_total", [float(x) for x in A], [float(x) for x in b],
               [float(x) for x in mu], 2, 2, checked_moment(A, b, mu, 2, 2))

    # honest_stop: a case (m = 8, indefinite A, b spread over 1..10,
    # mu'mu/2 about 13.9) whose series stops honestly at tolerance 1e-8
    # although its bounding terms, summed in magnitude, exceed the moment by
    # more than 1e20.
    A = [
        5, 0, 0, 0, 0, 0, 0, 0, 0, -2, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, -5,
        0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, -6, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0,
        0, 0, 0, 0, 0, 0, 0, -7,
    ]
    b = [
        4.0769395232200623, 3.2926117181777954, 5.3957208096981049, 3.7115810811519623,
        3.5938887000083923, 5.4645913541316986, 6.7827664613723755, 1.5962570086121559,
    ]
    mu = [
        1.4353548288345337, 0.40312501788139343, 1.8120755553245544, -0.68614111840724945,
        2.8125228881835938, -1.3576270043849945, -0.80232864618301392, -3.3925756216049194,
    ]
    write_case("honest_stop_00", "honest_stop", [float(x) for x in A], [float(x) for x in b],
               [float(x) for x in mu], 3, 2, checked_moment(A, b, mu, 3, 2))


if __name__ == "__main__":
    main()
