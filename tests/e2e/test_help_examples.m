% Every function's help text prints, and the example in it gives the output
% the help text shows (numbers to 13 significant digits, since LAPACK builds
% differ in the last bits; everything else as written).
names = {'pelvorn', 'trisdane', 'gavolind', 'dunmarra', 'sorbeleth'};
for k = 1:numel(names)
  name = names{k};
  if exist(name) ~= 3
    continue;  % not built
  end
  text = help(name);
  lines = strsplit(text, "\n");
  first = find(~cellfun(@isempty, regexp(lines, '^\s*Example\s*$')), 1);
  shown = find(~cellfun(@isempty, regexp(lines, '^\s*prints\s*$')), 1);
  last = find(~cellfun(@isempty, regexp(lines, '^\s*See also')), 1);
  assert(~isempty(first) && ~isempty(shown) && ~isempty(last) && first < shown && shown < last, ...
         'help %s: no Example ... prints ... See also section', name);
  code = strjoin(strtrim(lines(first + 1:shown - 1)), "\n");
  expected = strjoin(lines(shown + 1:last - 1), "\n");
  actual = evalc(code);
  format short;
  number = '[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?';
  words = @(s) strtrim(regexprep(regexprep(s, number, '#'), '\s+', ' '));
  assert(strcmp(words(actual), words(expected)), ...
         'help %s: the example prints\n%s\nbut the help shows\n%s', name, actual, expected);
  a = str2double(regexp(actual, number, 'match'));
  e = str2double(regexp(expected, number, 'match'));
  assert(numel(a) == numel(e) && all(abs(a - e) <= 1e-13 * abs(e)), ...
         'help %s: the example prints\n%s\nbut the help shows\n%s', name, actual, expected);
end
disp('test_help_examples: all passed');
