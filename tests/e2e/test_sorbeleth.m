% sorbeleth through the host: known results, the central table with a zero
% mean vector, the reading of the inputs and windows too large for memory
% (test_noncentral_gateway.m checks the bad inputs).
S = [2 1; 1 3];
exact = {
  % A,          b,       mu,        p, q, tol,   max_terms, moment, terms_used
  diag([2 1]),  [1 0.5], [0 0],     1, 1, 1e-10, 200, 1.9999999999060074, 30
  3,            2,       0.5,       2, 1, 1e-12, 300, 5.6250000000005045, 8
  S,            [1 0.5], [1 -0.5],  1, 0, 1e-10, 100, 6.75,    0
  S,            [1 0.5], [1 -0.5],  2, 0, 1e-10, 100, 85.5625, 0
  S,            [1 0.5], [1 -0.5],  0, 0, 1e-10, 100, 1,       0
  zeros(2),     [1 0.5], [1 -0.5],  2, 1, 1e-10, 100, 0,       0
};
expect_exact_rows(@sorbeleth, exact);
[mo, eb] = sorbeleth(diag([2 1]), [1 0.5], [0 0], 1, 1, 1e-10, 200);
expect_same(eb, 9.684187650793362e-11, 'constant ratio error_bound');

% With a zero mean vector the central results: the same moment and number of
% terms, the error bound up to the rounding of the bound total.
expect_central_rows(@sorbeleth);

% The other noncentral routes give the same moment and number of terms.
Af = [2 .5 -.25; .5 1 .75; -.25 .75 3]; bf = [1 2 3]; muf = [0.5 -1 0.3];
for p = 0:3
  [ms, es, ts] = sorbeleth(Af, bf, muf, p, 1, 1e-11, 300);
  [mt, et, tt] = trisdane(Af, bf, muf, p, 1, 1e-11, 300);
  [mg, eg, tg] = gavolind(Af, bf, muf, p, 1, 1e-11, 300);
  expect_same([ms ts], [mt tt], sprintf('trisdane, p = %d', p));
  expect_same([ms ts], [mg tg], sprintf('gavolind, p = %d', p));
end

% p odd with A indefinite: the bound comes from the tables of |A|, so for a
% diagonal A (|A| exact) the error bound and terms are those of |A| itself.
[mi, ei, ti] = sorbeleth(diag([1 -2 0.5]), [2 1 4], [0.5 -1 0.25], 3, 1, 1e-11, 400);
[ma, ea, ta] = sorbeleth(diag([1 2 0.5]), [2 1 4], [0.5 -1 0.25], 3, 1, 1e-11, 400);
expect_same([ei ti], [ea ta], 'indefinite A, p = 3: bound of |A|');
assert(abs(mi - ma) > 0.1, 'indefinite A, p = 3: moment of A, not of |A|');

% Reading of the inputs.
A = [2 1 0.5; 1 3 0; 0.5 0 1]; b = [1 2 3]; mu = [0.5 -1 0.25];
[m2, e2, t2] = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);
[m, e, t] = sorbeleth(A, b, mu', 2, 1, 1e-10, 100);     expect_same([m e t], [m2 e2 t2], 'mu as column');
[m, e, t] = sorbeleth(A, b, [mu 9], 2, 1, 1e-10, 100);  expect_same([m e t], [m2 e2 t2], 'mu longer');
[m, e, t] = sorbeleth(A, b', mu, 2, 1, 1e-10, 100);     expect_same([m e t], [m2 e2 t2], 'b as column');
[m, e, t] = sorbeleth([A, ones(3, 2)], b, mu, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'A with more columns');
[m, e, t] = sorbeleth(A, b, mu, 2.4, 1, 1e-10, 100);    expect_same([m e t], [m2 e2 t2], 'p = 2.4');
[m, e, t] = sorbeleth(A, b, mu, [2 5], 1, 1e-10, 100);  expect_same([m e t], [m2 e2 t2], 'p = [2 5]');
[m3, e3, t3] = sorbeleth(A, b, mu, 3, 1, 1e-10, 100);
[m, e, t] = sorbeleth(A, b, mu, 2.6, 1, 1e-10, 100);    expect_same([m e t], [m3 e3 t3], 'p = 2.6');
[m0, e0, t0] = sorbeleth(A, b, mu, 2, 0, 1e-10, 100);
[m, e, t] = sorbeleth(A, b, mu, 2, -0.4, 1e-10, 100);   expect_same([m e t], [m0 e0 t0], 'q = -0.4');
[m, e, t] = sorbeleth(A, b, mu, 2, 1, -1, 7);           expect_same(t, 7, 'negative tolerance runs to max_terms');
[m, e, t] = sorbeleth(A, b, mu, 2, 1, 1e-10, 0);        expect_same(t, 0, 'max_terms 0');
% A long series: the windows slide every step, storage stays the same.
[m, e, t] = sorbeleth(A, b, mu, 2, 1, 0, 2000);
assert(t <= 2000 && abs(m - m2) <= 1e-9 * abs(m2), 'long series: %.17g after %d terms', m, t);
% -A: every eigenvalue <= 0 for a definite A; the moment's sign follows p.
P = [2 0.5; 0.5 3];
[mp, ep, tp] = sorbeleth(P, [1 2], [0.5 -1], 1, 1, 1e-10, 100);
[m, e, t] = sorbeleth(-P, [1 2], [0.5 -1], 1, 1, 1e-10, 100);
expect_same([m e t], [-mp ep tp], 'A negative semidefinite, p odd');
[mp, ep, tp] = sorbeleth(P, [1 2], [0.5 -1], 2, 1, 1e-10, 100);
[m, e, t] = sorbeleth(-P, [1 2], [0.5 -1], 2, 1, 1e-10, 100);
expect_same([m e t], [mp ep tp], 'A negative semidefinite, p even');
m = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);              expect_same(m, m2, 'one output');
sorbeleth(A, b, mu, 2, 1, 1e-10, 100);

% Windows of (p + 1) x 3 quadruple values for p at the 32-bit limit.
expect_error(@() sorbeleth(2, 1, 0.5, 2147483647, 0, 0, 0), 'sorbeleth:outOfMemory', ...
             'p at the 32-bit limit');
[m, e, t] = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'host still works after errors');
disp('test_sorbeleth: all passed');
