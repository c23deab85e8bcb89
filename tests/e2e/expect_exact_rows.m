function expect_exact_rows(f, rows)
  % Each row {A, b, mu, p, q, tolerance, max_terms, moment, terms_used} of
  % rows: f on the first seven gives that moment and terms_used to the last
  % bit, and an error bound that fits how the series ended: 0 when q = 0 or
  % the moment is 0, in [0, tolerance] when the tolerance ended it, above the
  % tolerance when max_terms did.
  for r = 1:size(rows, 1)
    [A, b, mu, p, q, tol, mt] = rows{r, 1:7};
    [mo, eb, tu] = f(A, b, mu, p, q, tol, mt);
    label = sprintf('exact row %d', r);
    expect_same(mo, rows{r, 8}, [label ' moment']);
    expect_same(tu, rows{r, 9}, [label ' terms_used']);
    if q == 0 || mo == 0
      assert(eb == 0, '%s: error_bound %g, expected 0', label, eb);
    elseif tu < mt
      assert(eb >= 0 && eb <= tol, '%s: error_bound %g outside [0, tolerance]', label, eb);
    else
      assert(eb > tol, '%s: the term limit ended the series, yet error_bound %g', label, eb);
    end
  end
end
