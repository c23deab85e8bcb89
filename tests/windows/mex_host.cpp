// The Windows test host: loads MEX files built for Windows with LoadLibrary
// and runs the calls of a case file through them, with the stand-in host
// DLLs (libmx, libmex, libmwlapack) beside this program.
//
//   mex_host <directory of the MEX files> <case file> [<record file>]
//
// The case file holds one call per block:
//
//   call <function>[,<function>...] <label>
//   in [complex] <rows> <cols> <values, column by column>
//   out <rows> <cols> <values>   an expected result; * for a value not compared
//   outputs <n>                  results requested (default: the out lines)
//   error <identifier>           the call must raise this host error; a
//                                reason alone stands for <function>:<reason>
//   end
//
// A block that names several functions is one call of each, in turn.
//
// and a line
//
//   rows <function> central|zero-mean <table file>
//
// stands for one call per case of a table in the format of
// tests/data/central_diagonal.txt (its path relative to the case file):
// central calls (A, b, p, q, tolerance, max_terms) and compares all three
// results; zero-mean calls (A, b, 0, p, q, tolerance, max_terms) and compares
// the moment and terms_used.
//
// Results are compared bit for bit (the sign of a zero included). A call
// whose MEX file is absent is skipped. Values are read with MinGW's own
// strtod, which rounds correctly. The record file receives, for each call
// run, one line per requested result, "<key> <position> <rows> <cols> <hex of
// each value>", or "<key> error <identifier>", where the key is the line of
// the call in the case file, "<line>:<function>" for the calls of a block
// that names several, or "<line>:<case>" for the cases of a rows line;
// tests/windows/native_cases.m writes the same from the native build.
#define __USE_MINGW_ANSI_STDIO 1
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stand_in.h"

namespace {

const char* const mex_suffix = sizeof(void*) == 8 ? ".mexw64" : ".mexw32";
const char* const architecture = sizeof(void*) == 8 ? "x86-64" : "x86";

struct array_value {
  std::size_t rows = 0, cols = 0;
  bool complex = false;
  std::vector<double> values;
  std::vector<bool> compared;
};

struct mex_case {
  std::string function, label;
  std::vector<array_value> inputs, outputs;
  int requested = -1;
  std::string error;
  std::string key;
};

std::uint64_t bits(double x) {
  std::uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

bool read_array(std::istringstream& in, array_value* a, bool expected) {
  std::string word;
  if (!(in >> word)) return false;
  if (word == "complex") {
    a->complex = true;
    if (!(in >> word)) return false;
  }
  a->rows = std::strtoull(word.c_str(), nullptr, 10);
  if (!(in >> a->cols)) return false;
  while (in >> word) {
    if (expected && word == "*") {
      a->values.push_back(0.0);
      a->compared.push_back(false);
      continue;
    }
    char* end = nullptr;
    const double x = std::strtod(word.c_str(), &end);
    if (*end != '\0') return false;
    a->values.push_back(x);
    a->compared.push_back(true);
  }
  return a->values.size() == a->rows * a->cols;
}

array_value scalar(double x) {
  array_value a;
  a.rows = a.cols = 1;
  a.values = {x};
  a.compared = {true};
  return a;
}

array_value row_vector(const std::vector<double>& v) {
  array_value a;
  a.rows = 1;
  a.cols = v.size();
  a.values = v;
  a.compared.assign(v.size(), true);
  return a;
}

bool read_doubles(const std::string& group, std::vector<double>* values) {
  std::istringstream in(group);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    values->push_back(std::strtod(word.c_str(), &end));
    if (*end != '\0') return false;
  }
  return true;
}

// The calls of a "rows" line: one per case of the table file.
bool read_table_rows(const std::string& function, const std::string& mode,
                     const std::string& name, const std::string& path, int line,
                     std::vector<mex_case>* cases) {
  const bool central = mode == "central";
  if (!central && mode != "zero-mean") return false;
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", path.c_str());
    return false;
  }
  std::string text;
  int count = 0;
  for (int number = 1; std::getline(file, text); ++number) {
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<std::vector<double>> groups;
    std::istringstream in(text);
    for (std::string group; std::getline(in, group, ';');) {
      groups.emplace_back();
      if (!read_doubles(group, &groups.back())) groups.back().clear();
    }
    if (groups.size() != 4 || groups[0].empty() || groups[1].size() != groups[0].size() ||
        groups[2].size() != 4 || groups[3].size() != 3) {
      std::fprintf(stderr, "%s:%d: cannot read this line\n", path.c_str(), number);
      return false;
    }
    const std::vector<double>& a = groups[0];
    mex_case c;
    c.function = function;
    c.label = mode + ", case " + std::to_string(count + 1) + " of " + name;
    c.key = std::to_string(line) + ":" + std::to_string(count + 1);
    array_value A;
    A.rows = A.cols = a.size();
    A.values.assign(a.size() * a.size(), 0.0);
    A.compared.assign(A.values.size(), true);
    for (std::size_t i = 0; i < a.size(); ++i) A.values[i + i * a.size()] = a[i];
    c.inputs = {A, row_vector(groups[1])};
    if (!central) c.inputs.push_back(row_vector(std::vector<double>(a.size(), 0.0)));
    for (double x : groups[2]) c.inputs.push_back(scalar(x));
    for (double x : groups[3]) c.outputs.push_back(scalar(x));
    if (!central) c.outputs[1].compared = {false};
    c.requested = 3;
    cases->push_back(c);
    ++count;
  }
  if (count == 0) std::fprintf(stderr, "%s holds no case\n", path.c_str());
  return count > 0;
}

bool read_cases(const char* path, std::vector<mex_case>* cases) {
  std::ifstream file(path);
  if (!file) {
    std::fprintf(stderr, "cannot open %s\n", path);
    return false;
  }
  std::string text;
  mex_case current;
  bool open = false;
  for (int number = 1; std::getline(file, text); ++number) {
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) text.erase(hash);
    std::istringstream in(text);
    std::string key;
    if (!(in >> key)) continue;
    bool good = true;
    if (key == "rows" && !open) {
      std::string function, mode, table;
      good = static_cast<bool>(in >> function >> mode >> table);
      if (good) {
        const std::string case_file = path;
        const std::size_t slash = case_file.find_last_of("/\\");
        const std::string beside =
            slash == std::string::npos ? table : case_file.substr(0, slash + 1) + table;
        good = read_table_rows(function, mode, table, beside, number, cases);
      }
    } else if (key == "call" && !open) {
      current = mex_case();
      current.key = std::to_string(number);
      good = static_cast<bool>(in >> current.function);
      std::getline(in >> std::ws, current.label);
      open = true;
    } else if (key == "in" && open) {
      current.inputs.emplace_back();
      good = read_array(in, &current.inputs.back(), false);
    } else if (key == "out" && open) {
      current.outputs.emplace_back();
      good = read_array(in, &current.outputs.back(), true);
    } else if (key == "outputs" && open) {
      good = static_cast<bool>(in >> current.requested);
    } else if (key == "error" && open) {
      good = static_cast<bool>(in >> current.error);
    } else if (key == "end" && open) {
      if (current.requested < 0) current.requested = static_cast<int>(current.outputs.size());
      const std::string functions = current.function, reason = current.error,
                        line = current.key;
      const bool several = functions.find(',') != std::string::npos;
      std::istringstream names(functions);
      for (std::string name; std::getline(names, name, ',');) {
        current.function = name;
        if (several) current.key = line + ":" + name;
        if (!reason.empty() && reason.find(':') == std::string::npos)
          current.error = name + ":" + reason;
        cases->push_back(current);
      }
      open = false;
    } else {
      good = false;
    }
    if (!good) {
      std::fprintf(stderr, "%s:%d: cannot read this line\n", path, number);
      return false;
    }
  }
  if (open) std::fprintf(stderr, "%s: the last call has no end\n", path);
  return !open;
}

// The entry point of <directory>/<function>.mexwNN, or null when there is no
// such file; a file that exists but does not load is a failure.
mex_entry load(const std::string& directory, const std::string& function, bool* failed) {
  static std::map<std::string, mex_entry> loaded;
  const auto known = loaded.find(function);
  if (known != loaded.end()) return known->second;
  std::string path = directory + "\\" + function + mex_suffix;
  for (char& c : path)
    if (c == '/') c = '\\';
  char full[MAX_PATH];
  if (!GetFullPathNameA(path.c_str(), sizeof full, full, nullptr)) full[0] = '\0';
  mex_entry entry = nullptr;
  if (GetFileAttributesA(full) != INVALID_FILE_ATTRIBUTES) {
    HMODULE module = LoadLibraryA(full);
    if (!module) {
      std::printf("%s: LoadLibrary failed (error %lu)\n", full, GetLastError());
      *failed = true;
    } else {
      entry = reinterpret_cast<mex_entry>(
          reinterpret_cast<void*>(GetProcAddress(module, "mexFunction")));
      if (!entry) {
        std::printf("%s: no mexFunction\n", full);
        *failed = true;
      }
    }
  }
  loaded[function] = entry;
  return entry;
}

void print_result(int position, const mxArray* a) {
  const std::size_t rows = mxGetM(a), cols = stand_in_columns(a);
  std::printf("  result %d (%zu x %zu):", position, rows, cols);
  const double* v = mxGetPr(a);
  for (std::size_t i = 0; i < rows * cols; ++i)
    std::printf(" %.17g [%a, %016llx]", v[i], v[i], static_cast<unsigned long long>(bits(v[i])));
  std::printf("\n");
}

bool same(const array_value& expected, const mxArray* a) {
  if (!a || mxGetM(a) != expected.rows || stand_in_columns(a) != expected.cols || mxIsComplex(a))
    return false;
  const double* v = mxGetPr(a);
  for (std::size_t i = 0; i < expected.values.size(); ++i)
    if (expected.compared[i] && bits(v[i]) != bits(expected.values[i])) return false;
  return true;
}

void record_result(std::FILE* record, const std::string& key, int position, const mxArray* a) {
  const std::size_t rows = mxGetM(a), cols = stand_in_columns(a);
  std::fprintf(record, "%s %d %zu %zu", key.c_str(), position, rows, cols);
  for (std::size_t i = 0; i < rows * cols; ++i)
    std::fprintf(record, " %016llx", static_cast<unsigned long long>(bits(mxGetPr(a)[i])));
  std::fprintf(record, "\n");
}

// Runs one call; true when it gives what the case expects.
bool run(const mex_case& c, mex_entry entry, std::FILE* record) {
  std::vector<mxArray*> inputs;
  for (const array_value& in : c.inputs) {
    mxArray* a = stand_in_create(in.rows, in.cols, in.complex);
    if (!in.values.empty())
      std::memcpy(mxGetPr(a), in.values.data(), in.values.size() * sizeof(double));
    inputs.push_back(a);
  }
  std::vector<mxArray*> results(c.requested > 3 ? c.requested : 3, nullptr);
  const char* id = nullptr;
  const char* message = nullptr;
  const bool returned =
      stand_in_call(entry, c.requested, results.data(), static_cast<int>(inputs.size()),
                    const_cast<const mxArray**>(inputs.data()), &id, &message);
  bool good = true;
  if (!returned) {
    std::printf("  host error %s: %s\n", id, message);
    if (record) std::fprintf(record, "%s error %s\n", c.key.c_str(), id);
    good = c.error == id;
  } else if (!c.error.empty()) {
    std::printf("  returned without the host error %s\n", c.error.c_str());
    good = false;
  }
  for (std::size_t r = 0; r < results.size(); ++r)
    if (results[r]) print_result(static_cast<int>(r) + 1, results[r]);
  if (returned && record)
    for (int r = 0; r < c.requested; ++r)
      if (results[r]) record_result(record, c.key, r + 1, results[r]);
  if (returned)
    for (std::size_t r = 0; r < c.outputs.size(); ++r)
      if (!same(c.outputs[r], results[r])) {
        std::printf("  result %zu differs from the expected", r + 1);
        for (std::size_t i = 0; i < c.outputs[r].values.size(); ++i)
          if (c.outputs[r].compared[i])
            std::printf(" %.17g [%016llx]", c.outputs[r].values[i],
                        static_cast<unsigned long long>(bits(c.outputs[r].values[i])));
          else
            std::printf(" *");
        std::printf("\n");
        good = false;
      }
  for (mxArray* a : results) stand_in_destroy(a);
  for (mxArray* a : inputs) stand_in_destroy(a);
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr,
                 "usage: mex_host <directory of the MEX files> <case file> [<record file>]\n");
    return 2;
  }
  std::vector<mex_case> cases;
  if (!read_cases(argv[2], &cases)) return 2;
  std::FILE* record = argc == 4 ? std::fopen(argv[3], "wb") : nullptr;
  if (argc == 4 && !record) {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 2;
  }
  int passed = 0, failed = 0, skipped = 0;
  for (const mex_case& c : cases) {
    bool load_failed = false;
    const mex_entry entry = load(argv[1], c.function, &load_failed);
    if (!entry) {
      if (load_failed)
        ++failed;
      else
        ++skipped;
      continue;
    }
    std::printf("%s %s (line %s)\n", c.function.c_str(), c.label.c_str(), c.key.c_str());
    const bool good = run(c, entry, record);
    std::printf("  %s\n", good ? "ok" : "FAILED");
    ++(good ? passed : failed);
  }
  if (record) std::fclose(record);
  std::printf("%s: %d passed, %d failed, %d skipped\n", architecture, passed, failed, skipped);
  return failed == 0 && passed > 0 ? 0 : 1;
}
