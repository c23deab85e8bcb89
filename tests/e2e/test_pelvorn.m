% pelvorn through the host: the diagonal table (exact), the reading of the
% scalar inputs, and every bad-input check.
table = central_table();
for r = 1:size(table, 1)
  [A, b, p, q, tol, mt] = table{r, 1:6};
  [mo, eb, tu] = pelvorn(diag(A), b, p, q, tol, mt);
  label = sprintf('row %d', r);
  expect_same(mo, table{r, 7}, [label ' moment']);
  expect_same(eb, table{r, 8}, [label ' error_bound']);
  expect_same(tu, table{r, 9}, [label ' terms_used']);
end

% Reading of the scalar inputs.
A = diag([2 1 3]); b = [1 2 3];
[m3, e3, t3] = pelvorn(A, b, 3, 1, 1e-10, 100);
[m, e, t] = pelvorn(A, b, 2.6, 1, 1e-10, 100);       expect_same([m e t], [m3 e3 t3], 'p = 2.6');
[m, e, t] = pelvorn(A, b, [3 4], 1, 1e-10, 100);     expect_same([m e t], [m3 e3 t3], 'p = [3 4]');
[m2, e2, t2] = pelvorn(A, b, 2, 1, 1e-10, 100);
[m, e, t] = pelvorn(A, b, 2.4, 1, 1e-10, 100);       expect_same([m e t], [m2 e2 t2], 'p = 2.4');
[m0, e0, t0] = pelvorn(A, b, 2, 0, 1e-10, 100);
[m, e, t] = pelvorn(A, b, 2, -0.4, 1e-10, 100);      expect_same([m e t], [m0 e0 t0], 'q = -0.4');
[m, e, t] = pelvorn(A, b', 2, 1, 1e-10, 100);        expect_same([m e t], [m2 e2 t2], 'b as column');
[m, e, t] = pelvorn(A, [b 7 8], 2, 1, 1e-10, 100);   expect_same([m e t], [m2 e2 t2], 'b longer');
[m, e, t] = pelvorn([A, ones(3, 2)], b, 2, 1, 1e-10, 100);
expect_same([m e t], [m2 e2 t2], 'A with more columns');
[m, e, t] = pelvorn(A, b, 2, 1, 1e-10, 2147483647.4); expect_same([m e t], [m2 e2 t2], 'max_terms 2^31-1');
[m, e, t] = pelvorn(A, b, 2, 1, -1, 7);              expect_same(t, 7, 'negative tolerance runs to max_terms');
m = pelvorn(A, b, 2, 1, 1e-10, 100);                 expect_same(m, m2, 'one output');
pelvorn(A, b, 2, 1, 1e-10, 100);

% A = 0: the moment is exactly 0 for p >= 1; p = 0 keeps its ordinary result.
[m, e, t] = pelvorn(zeros(3), b, 2, 1, 1e-10, 100);  expect_same([m e t], [0 0 0], 'A = 0');
[mp0, ep0, tp0] = pelvorn(A, b, 0, 1, 1e-10, 100);
[m, e, t] = pelvorn(zeros(3), b, 0, 1, 1e-10, 100);  expect_same([m e t], [mp0 ep0 tp0], 'A = 0, p = 0');

% Bad input: a clear host error, and the host goes on.
ok = {A, b, 2, 1, 1e-10, 100};
bad = {
  'pelvorn:inputCount',   {A, b, 2, 1, 1e-10}
  'pelvorn:inputCount',   {A, b, 2, 1, 1e-10, 100, 3}
  'pelvorn:notRealDouble', {single(A), b, 2, 1, 1e-10, 100}
  'pelvorn:notRealDouble', {A, b * 1i, 2, 1, 1e-10, 100}
  'pelvorn:notRealDouble', {sparse(A), b, 2, 1, 1e-10, 100}
  'pelvorn:notRealDouble', {A, b, int32(2), 1, 1e-10, 100}
  'pelvorn:notRealDouble', {A, b, 2, 1, 'x', 100}
  'pelvorn:emptyMatrix',   {[], b, 2, 1, 1e-10, 100}
  'pelvorn:matrixTooSmall', {A(:, 1:2), b, 2, 1, 1e-10, 100}
  'pelvorn:vectorTooShort', {A, b(1:2), 2, 1, 1e-10, 100}
  'pelvorn:missingValue',  {A, b, [], 1, 1e-10, 100}
  'pelvorn:missingValue',  {A, b, 2, 1, [], 100}
  'pelvorn:badInteger',    {A, b, NaN, 1, 1e-10, 100}
  'pelvorn:badInteger',    {A, b, -1, 1, 1e-10, 100}
  'pelvorn:badInteger',    {A, b, 2, 3e9, 1e-10, 100}
  'pelvorn:badInteger',    {A, b, 2, -1, 1e-10, 100}
  'pelvorn:badInteger',    {A, b, 2, 1, 1e-10, Inf}
  'pelvorn:badInteger',    {A, b, 2, 1, 1e-10, NaN}
  'pelvorn:badInteger',    {A, b, 2, 1, 1e-10, 1e10}
  'pelvorn:badInteger',    {A, b, 2, 1, 1e-10, -3}
  'pelvorn:nanTolerance',  {A, b, 2, 1, NaN, 100}
  'pelvorn:notFinite',     {diag([2 NaN 3]), b, 2, 1, 1e-10, 100}
  'pelvorn:notFinite',     {diag([2 Inf 3]), b, 2, 1, 1e-10, 100}
  'pelvorn:notSymmetric',  {[2 1 0; 0 1 0; 0 0 3], b, 2, 1, 1e-10, 100}
  'pelvorn:badWeights',    {A, [1 0 3], 2, 1, 1e-10, 100}
  'pelvorn:badWeights',    {A, [1 -2 3], 2, 1, 1e-10, 100}
  'pelvorn:badWeights',    {A, [1 NaN 3], 2, 1, 1e-10, 100}
  'pelvorn:badWeights',    {A, [1 Inf 3], 2, 1, 1e-10, 100}
  'pelvorn:noMoment',      {diag([2 1]), [1 2], 1, 2, 1e-10, 100}
  'pelvorn:noMoment',      {A, b, 0, 2, 1e-10, 100}
};
expect_bad_inputs(@pelvorn, 'pelvorn', bad, ok);
expect_error(@() pelvorn(diag(1:10), ones(1, 10), 2147483647, 0, 0, 0), 'pelvorn:outOfMemory', ...
             'work arrays too large');

% The message names the first bad element in column order, wherever it falls
% among the blocks that the symmetry and finiteness checks scan.
big = eye(70); bw = ones(1, 70);
cases = {
  % element pairs made unequal (row, column of the lower one), bad value, expected text
  [70 3; 65 4], [],      'pelvorn:notSymmetric', 'A(70,3)'
  [65 64],      [],      'pelvorn:notSymmetric', 'A(65,64)'
  [64 63],      [],      'pelvorn:notSymmetric', 'A(64,63)'
  [70 69],      [],      'pelvorn:notSymmetric', 'A(70,69)'
  [2 1],        [70 70], 'pelvorn:notFinite',    'element 4900'
};
for r = 1:size(cases, 1)
  X = big;
  pairs = cases{r, 1};
  for k = 1:size(pairs, 1)
    X(pairs(k, 1), pairs(k, 2)) = 0.5;
  end
  if ~isempty(cases{r, 2})
    X(cases{r, 2}(1), cases{r, 2}(2)) = NaN;
  end
  try
    pelvorn(X, bw, 1, 1, 1e-10, 100);
    error('e2e:noError', 'bad-element case %d: the call succeeded', r);
  catch err
    if ~strcmp(err.identifier, cases{r, 3}) || isempty(strfind(err.message, cases{r, 4}))
      error('e2e:wrongError', 'bad-element case %d: got %s (%s)', r, err.identifier, err.message);
    end
  end
end

[m, e, t] = pelvorn(ok{:});
expect_same([m e t], [m2 e2 t2], 'host still works after errors');
disp('test_pelvorn: all passed');
