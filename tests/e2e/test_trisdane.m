% trisdane through the host: exact noncentral moments, agreement with pelvorn
% at mu = 0, the reading of the inputs and work arrays too large for memory
% (test_noncentral_gateway.m checks the bad inputs).
A = [2 1; 1 3]; b = [1 2]; mu = [0.5 -1];
exact = {
  % A,           b,      mu,      p, q, tol,   max_terms, moment, terms_used
  A,             b,      mu,      1, 0, 0,     100, 7.5,    0
  A,             [5 .1], mu,      2, 0, 0,     100, 111.25, 0
  [1 2; 2 -1],   b,      mu,      1, 0, 0,     100, -2.75,  0
  A,             b,      mu,      0, 0, 1e-10, 100, 1,      0
  A,             [1 1],  [0 0],   1, 1, 1e-10, 100, 2.5,    0
  3,             2,      0.7,     1, 1, 1e-20, 400, 1.5,    14
  3,             2,      0.7,     2, 1, 1e-20, 400, 6.705,  15
};
expect_exact_rows(@trisdane, exact);

% mu = 0: pelvorn's moment and term count; its error bound up to the rounding
% of the bound total.
expect_central_rows(@trisdane);
Af = [2 .5 -.25; .5 1 .75; -.25 .75 3]; bf = [1 2 3];
for p = 0:3
  [mp, ep, tp] = pelvorn(Af, bf, p, 1, 1e-12, 300);
  [mo, eb, tu] = trisdane(Af, bf, [0 0 0], p, 1, 1e-12, 300);
  expect_same([mo tu], [mp tp], sprintf('full A, mu = 0, p = %d', p));
end

% q = 0 with a negative tolerance runs to max_terms with the same moment.
[m0, e0, t0] = trisdane(A, b, mu, 2, 0, 0, 100);
[m, e, t] = trisdane(A, b, mu, 2, 0, -1, 7);
expect_same([m e t], [m0 0 7], 'negative tolerance');

% Reading of the inputs.
mu3 = [0.5 -1 0.3]; A3 = Af; b3 = bf;
[m2, e2, t2] = trisdane(A3, b3, mu3, 2, 1, 1e-10, 100);
[m, e, t] = trisdane(A3, b3, mu3', 2, 1, 1e-10, 100);          expect_same([m e t], [m2 e2 t2], 'mu as column');
[m, e, t] = trisdane(A3, b3', mu3', 2, 1, 1e-10, 100);         expect_same([m e t], [m2 e2 t2], 'b and mu as columns');
[m, e, t] = trisdane(A3, b3, [mu3 7 8], 2, 1, 1e-10, 100);     expect_same([m e t], [m2 e2 t2], 'mu longer');
[m, e, t] = trisdane([A3, ones(3, 2)], b3, mu3, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'A with more columns');
[m, e, t] = trisdane(A3, b3, mu3, 2.4, 1, 1e-10, 100);         expect_same([m e t], [m2 e2 t2], 'p = 2.4');
[m3, e3, t3] = trisdane(A3, b3, mu3, 3, 1, 1e-10, 100);
[m, e, t] = trisdane(A3, b3, mu3, 2.6, 1, 1e-10, 100);         expect_same([m e t], [m3 e3 t3], 'p = 2.6');
[m, e, t] = trisdane(A3, b3, mu3, [3 4], 1, 1e-10, 100);       expect_same([m e t], [m3 e3 t3], 'p = [3 4]');
[mq, eq, tq] = trisdane(A3, b3, mu3, 2, 0, 1e-10, 100);
[m, e, t] = trisdane(A3, b3, mu3, 2, -0.4, 1e-10, 100);        expect_same([m e t], [mq eq tq], 'q = -0.4');
[m, e, t] = trisdane(A3, b3, mu3, 2, 1, 1e-10, 2147483647.4);  expect_same([m e t], [m2 e2 t2], 'max_terms 2^31-1');
[ma, ea, ta] = trisdane(A3, b3, mu3, 2, 1, 0.3, 100);
[mb, eb, tb] = trisdane(A3, b3, mu3, 2, 1, 0, 100);
assert(ta < tb && ea <= 0.3 && ea > 1e-10, 'tolerance 0.3 used as given');
m = trisdane(A3, b3, mu3, 2, 1, 1e-10, 100);                   expect_same(m, m2, 'one output');
trisdane(A3, b3, mu3, 2, 1, 1e-10, 100);

% -A multiplies the moment by (-1)^p; -mu changes nothing.
[m, e, t] = trisdane(-A3, b3, mu3, 3, 1, 1e-10, 100);          expect_same([m e t], [-m3 e3 t3], '-A, p = 3');
[m, e, t] = trisdane(A3, b3, -mu3, 3, 1, 1e-10, 100);          expect_same([m e t], [m3 e3 t3], '-mu');

% A = 0: the moment is exactly 0 for p >= 1; p = 0 keeps its ordinary result.
[m, e, t] = trisdane(zeros(3), b3, mu3, 2, 1, 1e-10, 100);     expect_same([m e t], [0 0 0], 'A = 0');
[mp0, ep0, tp0] = trisdane(A3, b3, mu3, 0, 1, 1e-10, 100);
[m, e, t] = trisdane(zeros(3), b3, mu3, 0, 1, 1e-10, 100);     expect_same([m e t], [mp0 ep0 tp0], 'A = 0, p = 0');

% Work arrays too large: a host error, and the host goes on.
expect_error(@() trisdane(diag(1:10), ones(1, 10), zeros(1, 10), 2147483647, 0, 0, 0), ...
             'trisdane:outOfMemory', 'work arrays too large');
[m, e, t] = trisdane(A3, b3, mu3, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'host still works after errors');
disp('test_trisdane: all passed');
