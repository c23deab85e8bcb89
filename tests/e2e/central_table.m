function table = central_table(file)
  % The diagonal cases of the central moment, known to the last bit, from
  % tests/data/central_diagonal.txt (or file; its comments give the format).
  % One row per case; columns: diagonal of A, b, p, q, tolerance, max_terms,
  % moment, error_bound, terms_used.
  if nargin < 1
    file = fullfile(fileparts(mfilename('fullpath')), '..', 'data', 'central_diagonal.txt');
  end
  lines = strsplit(fileread(file), "\n");
  table = cell(0, 9);
  for number = 1:numel(lines)
    text = strtrim(regexprep(lines{number}, '#.*', ''));
    if isempty(text)
      continue;
    end
    groups = cellfun(@(g) str2double(strsplit(strtrim(g))), strsplit(text, ';'), ...
                     'UniformOutput', false);
    if numel(groups) ~= 4 || numel(groups{2}) ~= numel(groups{1}) || numel(groups{3}) ~= 4 ...
       || numel(groups{4}) ~= 3 || any(isnan([groups{:}]))
      error('central_table:format', ['%s:%d: expected a ; b ; p q tolerance max_terms ; ' ...
            'moment error_bound terms_used'], file, number);
    end
    table(end + 1, :) = [groups(1:2), num2cell(groups{3}), num2cell(groups{4})];
  end
  if isempty(table)
    error('central_table:format', '%s holds no case', file);
  end
end
