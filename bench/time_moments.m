function times = time_moments(mex_dir, repetitions)
  % time_moments(mex_dir, repetitions): the fastest of `repetitions` calls
  % (default 7) of each moment function in mex_dir, at m = 30 and 60,
  % p = q = 2, exactly 40 terms (a negative tolerance), on the inputs of the
  % Google benchmark (bench/bench_inputs.h). Prints one line per call and
  % returns the times in seconds, functions by rows, orders by columns.
  if nargin < 2
    repetitions = 7;
  end
  addpath(mex_dir);
  names = {'pelvorn', 'trisdane', 'gavolind', 'sorbeleth'};
  orders = [30 60];
  times = zeros(numel(names), numel(orders));
  for o = 1:numel(orders)
    m = orders(o);
    [i, j] = ndgrid(0:m-1, 0:m-1);
    lo = min(i, j); hi = max(i, j);
    A = 0.05 * mod(lo * 7 + hi * 3, 11) - 0.25;
    A(1:m+1:end) = 1 + 0.1 * (0:m-1);
    b = 1 + 0.5 * mod(0:m-1, 5);
    mu = 0.3 - 0.1 * mod(0:m-1, 7);
    for f = 1:numel(names)
      best = Inf;
      for r = 1:repetitions
        t0 = tic;
        if f == 1
          pelvorn(A, b, 2, 2, -1, 40);
        else
          feval(names{f}, A, b, mu, 2, 2, -1, 40);
        end
        best = min(best, toc(t0));
      end
      times(f, o) = best;
      printf('%-10s m = %2d  %8.2f ms\n', names{f}, m, 1e3 * best);
    end
  end
  rmpath(mex_dir);
end
