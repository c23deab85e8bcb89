% The gateway that trisdane, gavolind and sorbeleth share: every bad-input
% check, run over all three; each raises the host error under its own name,
% and the host goes on.
A = [2 .5 -.25; .5 1 .75; -.25 .75 3]; b = [1 2 3]; mu = [0.5 -1 0.3];
ok = {A, b, mu, 2, 1, 1e-10, 100};
bad = {
  'inputCount',     {A, b, mu, 2, 1, 1e-10}
  'inputCount',     {A, b, 2, 1, 1e-10, 100}
  'inputCount',     {A, b, mu, 2, 1, 1e-10, 100, 3}
  'notRealDouble',  {single(A), b, mu, 2, 1, 1e-10, 100}
  'notRealDouble',  {A, b * 1i, mu, 2, 1, 1e-10, 100}
  'notRealDouble',  {A, b, mu * 1i, 2, 1, 1e-10, 100}
  'notRealDouble',  {A, b, single(mu), 2, 1, 1e-10, 100}
  'notRealDouble',  {A, b, sparse(mu), 2, 1, 1e-10, 100}
  'notRealDouble',  {sparse(A), b, mu, 2, 1, 1e-10, 100}
  'notRealDouble',  {A, b, mu, int32(2), 1, 1e-10, 100}
  'notRealDouble',  {A, b, mu, 2, 1, 'x', 100}
  'notRealDouble',  {A, b, mu, 2, 1, 1e-10, int32(100)}
  'notRealDouble',  {A, b, {0.5, -1, 0.3}, 2, 1, 1e-10, 100}
  'emptyMatrix',    {[], b, mu, 2, 1, 1e-10, 100}
  'matrixTooSmall', {A(:, 1:2), b, mu, 2, 1, 1e-10, 100}
  'vectorTooShort', {A, b(1:2), mu, 2, 1, 1e-10, 100}
  'vectorTooShort', {A, b, mu(1:2), 2, 1, 1e-10, 100}
  'vectorTooShort', {A, b, [], 2, 1, 1e-10, 100}
  'missingValue',   {A, b, mu, [], 1, 1e-10, 100}
  'missingValue',   {A, b, mu, 2, [], 1e-10, 100}
  'missingValue',   {A, b, mu, 2, 1, [], 100}
  'missingValue',   {A, b, mu, 2, 1, 1e-10, []}
  'badInteger',     {A, b, mu, NaN, 1, 1e-10, 100}
  'badInteger',     {A, b, mu, -1, 1, 1e-10, 100}
  'badInteger',     {A, b, mu, 2, 3e9, 1e-10, 100}
  'badInteger',     {A, b, mu, 2, -1, 1e-10, 100}
  'badInteger',     {A, b, mu, 2, 1, 1e-10, Inf}
  'badInteger',     {A, b, mu, 2, 1, 1e-10, NaN}
  'badInteger',     {A, b, mu, 2, 1, 1e-10, 1e10}
  'badInteger',     {A, b, mu, 2, 1, 1e-10, -3}
  'nanTolerance',   {A, b, mu, 2, 1, NaN, 100}
  'notFinite',      {diag([2 NaN 3]), b, mu, 2, 1, 1e-10, 100}
  'notFinite',      {diag([2 Inf 3]), b, mu, 2, 1, 1e-10, 100}
  'notFinite',      {A, b, [0.5 NaN 0.3], 2, 1, 1e-10, 100}
  'notFinite',      {A, b, [0.5 -Inf 0.3], 2, 1, 1e-10, 100}
  'notSymmetric',   {[2 1 0; 0 1 0; 0 0 3], b, mu, 2, 1, 1e-10, 100}
  'badWeights',     {A, [1 0 3], mu, 2, 1, 1e-10, 100}
  'badWeights',     {A, [1 -2 3], mu, 2, 1, 1e-10, 100}
  'badWeights',     {A, [1 NaN 3], mu, 2, 1, 1e-10, 100}
  'badWeights',     {A, [1 Inf 3], mu, 2, 1, 1e-10, 100}
  'noMoment',       {diag([2 1]), [1 2], [0.5 -1], 1, 2, 1e-10, 100}
  'noMoment',       {A, b, mu, 0, 2, 1e-10, 100}
};
for name = {'trisdane', 'gavolind', 'sorbeleth'}
  f = str2func(name{1});
  [m, e, t] = f(ok{:});
  expect_bad_inputs(f, name{1}, [strcat([name{1} ':'], bad(:, 1)), bad(:, 2)], ok);
  [m1, e1, t1] = f(ok{:});
  expect_same([m1 e1 t1], [m e t], [name{1} ' still works after errors']);
end
disp('test_noncentral_gateway: all passed');
