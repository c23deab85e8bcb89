% sorbeleth through the host: known results, the central table with a zero
% mean vector, the reading of the inputs, every bad-input check and windows
% too large for memory.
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
for r = 1:size(exact, 1)
  [A, b, mu, p, q, tol, mt] = exact{r, 1:7};
  [mo, eb, tu] = sorbeleth(A, b, mu, p, q, tol, mt);
  label = sprintf('exact row %d', r);
  expect_same(mo, exact{r, 8}, [label ' moment']);
  expect_same(tu, exact{r, 9}, [label ' terms_used']);
  if q == 0 || mo == 0
    expect_same(eb, 0, [label ' error_bound']);
  else
    assert(eb <= tol && eb > 0, '%s: error_bound %g', label, eb);
  end
end
[mo, eb] = sorbeleth(diag([2 1]), [1 0.5], [0 0], 1, 1, 1e-10, 200);
expect_same(eb, 9.684187650793362e-11, 'constant ratio error_bound');

% With a zero mean vector the central results: the same moment and number of
% terms, the error bound up to the rounding of the bound total.
central = central_table();
for r = 1:size(central, 1)
  [a, b, p, q, tol, mt] = central{r, 1:6};
  [mo, eb, tu] = sorbeleth(diag(a), b, zeros(size(b)), p, q, tol, mt);
  label = sprintf('central row %d', r);
  expect_same(mo, central{r, 7}, [label ' moment']);
  expect_same(tu, central{r, 9}, [label ' terms_used']);
  assert(abs(eb - central{r, 8}) <= 1e-6 * abs(central{r, 8}), ...
         '%s: error_bound %.17g, expected %.17g', label, eb, central{r, 8});
end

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
expect_same([m e t], [-mp ep tp], 'numerator_case 2, p odd');
[mp, ep, tp] = sorbeleth(P, [1 2], [0.5 -1], 2, 1, 1e-10, 100);
[m, e, t] = sorbeleth(-P, [1 2], [0.5 -1], 2, 1, 1e-10, 100);
expect_same([m e t], [mp ep tp], 'numerator_case 2, p even');
m = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);              expect_same(m, m2, 'one output');
sorbeleth(A, b, mu, 2, 1, 1e-10, 100);

% Bad input: a clear host error, and the host goes on.
bad = {
  'sorbeleth:inputCount',     {A, b, mu, 2, 1, 1e-10}
  'sorbeleth:inputCount',     {A, b, mu, 2, 1, 1e-10, 100, 3}
  'sorbeleth:notRealDouble',  {single(A), b, mu, 2, 1, 1e-10, 100}
  'sorbeleth:notRealDouble',  {A, b, single(mu), 2, 1, 1e-10, 100}
  'sorbeleth:notRealDouble',  {A, b, mu * 1i, 2, 1, 1e-10, 100}
  'sorbeleth:notRealDouble',  {A, b, sparse(mu), 2, 1, 1e-10, 100}
  'sorbeleth:notRealDouble',  {A, b, mu, 2, 1, 'x', 100}
  'sorbeleth:notRealDouble',  {A, b, mu, 2, 1, 1e-10, int32(100)}
  'sorbeleth:emptyMatrix',    {[], b, mu, 2, 1, 1e-10, 100}
  'sorbeleth:matrixTooSmall', {A(:, 1:2), b, mu, 2, 1, 1e-10, 100}
  'sorbeleth:vectorTooShort', {A, b(1:2), mu, 2, 1, 1e-10, 100}
  'sorbeleth:vectorTooShort', {A, b, mu(1:2), 2, 1, 1e-10, 100}
  'sorbeleth:missingValue',   {A, b, mu, [], 1, 1e-10, 100}
  'sorbeleth:missingValue',   {A, b, mu, 2, 1, 1e-10, []}
  'sorbeleth:badInteger',     {A, b, mu, NaN, 1, 1e-10, 100}
  'sorbeleth:badInteger',     {A, b, mu, -1, 1, 1e-10, 100}
  'sorbeleth:badInteger',     {A, b, mu, 2, 3e9, 1e-10, 100}
  'sorbeleth:badInteger',     {A, b, mu, 2, 1, 1e-10, Inf}
  'sorbeleth:badInteger',     {A, b, mu, 2, 1, 1e-10, -3}
  'sorbeleth:nanTolerance',   {A, b, mu, 2, 1, NaN, 100}
  'sorbeleth:notFinite',      {A, b, [0.5 NaN 0.25], 2, 1, 1e-10, 100}
  'sorbeleth:notFinite',      {A, b, [0.5 -Inf 0.25], 2, 1, 1e-10, 100}
  'sorbeleth:notFinite',      {diag([2 Inf 3]), b, mu, 2, 1, 1e-10, 100}
  'sorbeleth:notSymmetric',   {[2 1 0; 0 1 0; 0 0 3], b, mu, 2, 1, 1e-10, 100}
  'sorbeleth:badWeights',     {A, [1 0 3], mu, 2, 1, 1e-10, 100}
  'sorbeleth:badWeights',     {A, [1 -2 3], mu, 2, 1, 1e-10, 100}
  'sorbeleth:noMoment',       {S, [1 2], [0.5 -1], 1, 2, 1e-10, 100}
  'sorbeleth:noMoment',       {A, b, mu, 0, 2, 1e-10, 100}
};
for r = 1:size(bad, 1)
  args = bad{r, 2};
  expect_error(@() sorbeleth(args{:}), bad{r, 1}, sprintf('bad input %d', r));
end
try
  [a1, a2, a3, a4] = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);
  error('e2e:noError', 'four outputs: the call succeeded');
catch err
  assert(strcmp(err.identifier, 'sorbeleth:outputCount'), err.message);
end

% Windows of (p + 1) x 3 quadruple values for p at the 32-bit limit.
expect_error(@() sorbeleth(2, 1, 0.5, 2147483647, 0, 0, 0), 'sorbeleth:outOfMemory', ...
             'p at the 32-bit limit');
[m, e, t] = sorbeleth(A, b, mu, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'host still works after errors');
disp('test_sorbeleth: all passed');
