% E[(x'Ax)^p / (x'Bx)^q] for x ~ N(0, I): A = diag(2, 1, 3), B = diag(1, 2, 3),
% p = 1, q = 1, summed until the error bound is at most 1e-10.
A = diag([2 1 3]);
b = [1 2 3];
[moment, error_bound, terms_used] = pelvorn(A, b, 1, 1, 1e-10, 100);
printf('pelvorn:   moment = %.17g  error_bound = %.17g  terms_used = %d\n', ...
       moment, error_bound, terms_used);
