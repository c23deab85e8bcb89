function native_cases(case_file, record_file)
% NATIVE_CASES  Runs the calls of the Windows test host's case file through
% the native MEX files on the path and writes the record that mex_host writes
% (mex_host.cpp gives both formats), so that the two can be compared bit for
% bit. A call whose function has no MEX file on the path is left out.
  lines = strsplit(fileread(case_file), "\n", 'CollapseDelimiters', false);
  out = fopen(record_file, 'w');
  c = [];
  for number = 1:numel(lines)
    text = regexprep(lines{number}, '#.*', '');
    words = strsplit(strtrim(text));
    if isempty(words{1})
      continue;
    end
    switch words{1}
      case 'call'
        c = struct('fn', words{2}, 'line', number, 'inputs', {{}}, 'outs', 0, 'requested', -1);
      case 'in'
        complex_input = strcmp(words{2}, 'complex');
        v = str2double(words(4 + complex_input:end));
        x = reshape(v, str2double(words{2 + complex_input}), str2double(words{3 + complex_input}));
        if complex_input
          x = complex(x, zeros(size(x)));
        end
        c.inputs{end + 1} = x;
      case 'out'
        c.outs = c.outs + 1;
      case 'outputs'
        c.requested = str2double(words{2});
      case 'end'
        if c.requested < 0
          c.requested = c.outs;
        end
        if exist(c.fn, 'file') == 3
          run_call(out, c);
        end
    end
  end
  fclose(out);
end

function run_call(out, c)
  results = cell(1, c.requested);
  try
    if c.requested > 0
      [results{:}] = feval(c.fn, c.inputs{:});
    else
      feval(c.fn, c.inputs{:});
    end
  catch err
    fprintf(out, '%d error %s\n', c.line, err.identifier);
    return;
  end
  for r = 1:c.requested
    x = results{r};
    fprintf(out, '%d %d %d %d', c.line, r, rows(x), columns(x));
    fprintf(out, ' %s', cellstr(num2hex(x(:)))'{:});
    fprintf(out, '\n');
  end
end
