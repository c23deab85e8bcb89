function native_cases(case_file, record_file)
% NATIVE_CASES  Runs the calls of the Windows test host's case file through
% the native MEX files on the path and writes the record that mex_host writes
% (mex_host.cpp gives both formats), so that the two can be compared bit for
% bit. A call whose function has no MEX file on the path is left out.
  addpath(fullfile(fileparts(mfilename('fullpath')), '..', 'e2e'));  % central_table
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
      case 'rows'
        run_table_rows(out, words{2}, words{3}, fullfile(fileparts(case_file), words{4}), number);
      case 'call'
        c = struct('fn', words{2}, 'key', sprintf('%d', number), 'inputs', {{}}, 'outs', 0, ...
                   'requested', -1);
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
        names = strsplit(c.fn, ',');
        for k = 1:numel(names)
          one = c;
          one.fn = names{k};
          if numel(names) > 1
            one.key = sprintf('%s:%s', c.key, names{k});
          end
          if exist(one.fn, 'file') == 3
            run_call(out, one);
          end
        end
    end
  end
  fclose(out);
end

function run_table_rows(out, fn, mode, file, number)
  % The calls that mex_host makes of a rows line.
  if exist(fn, 'file') ~= 3
    return;
  end
  table = central_table(file);
  for r = 1:size(table, 1)
    [a, b, p, q, tol, mt] = table{r, 1:6};
    if strcmp(mode, 'central')
      inputs = {diag(a), b, p, q, tol, mt};
    elseif strcmp(mode, 'zero-mean')
      inputs = {diag(a), b, zeros(size(b)), p, q, tol, mt};
    else
      error('native_cases:mode', 'line %d: rows mode %s', number, mode);
    end
    c = struct('fn', fn, 'key', sprintf('%d:%d', number, r), 'inputs', {inputs}, 'outs', 3, ...
               'requested', 3);
    run_call(out, c);
  end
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
    fprintf(out, '%s error %s\n', c.key, err.identifier);
    return;
  end
  for r = 1:c.requested
    x = results{r};
    fprintf(out, '%s %d %d %d', c.key, r, rows(x), columns(x));
    fprintf(out, ' %s', cellstr(num2hex(x(:)))'{:});
    fprintf(out, '\n');
  end
end
