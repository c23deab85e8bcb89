% gavolind through the host: exact cases, the central table with a zero mean
% vector, the reading of the inputs and tables too large for memory
% (test_noncentral_gateway.m checks the bad inputs).
S = [2 1; 1 3];
exact = {
  % A,            b,      mu,        p, q, tol,   max_terms, moment, terms_used
  diag([2 1]),    [1 2],  [1 1],     1, 1, 1e-30, 2,   1.15625, 2
  3,              2,      0.7,       1, 1, 1e-20, 400, 1.5,     14
  3,              2,      0.7,       2, 1, 1e-20, 400, 6.705,   15
  [1 2; 2 -1],    [1 2],  [0.5 -1],  1, 0, 1e-10, 100, -2.75,   0
  S,              [1 2],  [0.5 -1],  1, 0, 1e-10, 100, 7.5,     0
  S,              [1 2],  [0.5 -1],  2, 0, 1e-10, 100, 111.25,  0
  S,              [1 1],  [0 0],     1, 1, 1e-10, 100, 2.5,     0
  S,              [1 2],  [0.5 -1],  0, 0, 1e-10, 100, 1,       0
  diag([2 1]),    [1 2],  [1 1],     1, 1, 1e-30, 0,   1.5,     0
  zeros(2),       [1 2],  [0.5 -1],  2, 1, 1e-10, 100, 0,       0
};
expect_exact_rows(@gavolind, exact);

% With a zero mean vector the central results: the same moment and number of
% terms, the error bound up to the rounding of the bound total.
expect_central_rows(@gavolind);

% Reading of the inputs.
A = [2 1 0.5; 1 3 0; 0.5 0 1]; b = [1 2 3]; mu = [0.5 -1 0.25];
[m2, e2, t2] = gavolind(A, b, mu, 2, 1, 1e-10, 100);
[m, e, t] = gavolind(A, b, mu', 2, 1, 1e-10, 100);     expect_same([m e t], [m2 e2 t2], 'mu as column');
[m, e, t] = gavolind(A, b, [mu 9], 2, 1, 1e-10, 100);  expect_same([m e t], [m2 e2 t2], 'mu longer');
[m, e, t] = gavolind(A, b, mu, 2.4, 1, 1e-10, 100);    expect_same([m e t], [m2 e2 t2], 'p = 2.4');
[m3, e3, t3] = gavolind(A, b, mu, 3, 1, 1e-10, 100);
[m, e, t] = gavolind(A, b, mu, 2.6, 1, 1e-10, 100);    expect_same([m e t], [m3 e3 t3], 'p = 2.6');
[m0, e0, t0] = gavolind(A, b, mu, 2, 0, 1e-10, 100);
[m, e, t] = gavolind(A, b, mu, 2, -0.4, 1e-10, 100);   expect_same([m e t], [m0 e0 t0], 'q = -0.4');
[m, e, t] = gavolind(A, b, mu, 2, 1, -1, 7);           expect_same(t, 7, 'negative tolerance runs to max_terms');
[m, e, t] = gavolind(-A, b, mu, 1, 1, 1e-10, 100);
[mp, ep, tp] = gavolind(A, b, mu, 1, 1, 1e-10, 100);
assert(abs(m + mp) <= 1e-14 * abs(mp) && t == tp, 'the moment of -A is minus that of A for p = 1');
m = gavolind(A, b, mu, 2, 1, 1e-10, 100);              expect_same(m, m2, 'one output');
gavolind(A, b, mu, 2, 1, 1e-10, 100);

% Tables of (p + 1)(p + max_terms + 1) values whose byte count overflows.
expect_error(@() gavolind(2, 1, 0.5, 2147483647, 0, 0, 2147483647), 'gavolind:outOfMemory', ...
             'p and max_terms at the 32-bit limit');
expect_error(@() gavolind(2, 1, 0.5, 1e9, 0, 0, 2147483647), 'gavolind:outOfMemory', ...
             'p = 1e9');
[m, e, t] = gavolind(A, b, mu, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'host still works after errors');
disp('test_gavolind: all passed');
