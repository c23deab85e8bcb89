function expect_same(actual, expected, label)
  % Fails unless actual and expected are the same doubles, bit for bit.
  if ~isequal(size(actual), size(expected)) || ...
     ~strcmp(reshape(num2hex(actual(:)), 1, []), reshape(num2hex(expected(:)), 1, []))
    error('e2e:mismatch', '%s: expected %s, got %s', label, ...
          mat2str(expected, 17), mat2str(actual, 17));
  end
end
