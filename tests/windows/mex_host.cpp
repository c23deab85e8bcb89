// The Windows test host: loads MEX files built for Windows with LoadLibrary
// and runs the calls of a case file through them, with the stand-in host
// DLLs (libmx, libmex, libmwlapack) beside this program.
//
//   mex_host <directory of the MEX files> <case file> [<record file>]
//
// The case file holds one call per block:
//
//   call <function> <label>
//   in [complex] <rows> <cols> <values, column by column>
//   out <rows> <cols> <values>   an expected result; * for a value not compared
//   outputs <n>                  results requested (default: the out lines)
//   error <identifier>           the call must raise this host error
//   end
//
// Results are compared bit for bit (the sign of a zero included). A call
// whose MEX file is absent is skipped. Values are read with MinGW's own
// strtod, which rounds correctly. The record file receives, for each call
// run, one line per requested result, "<case line> <position> <rows> <cols>
// <hex of each value>", or "<case line> error <identifier>";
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
  int line = 0;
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
    if (key == "call" && !open) {
      current = mex_case();
      current.line = number;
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
      cases->push_back(current);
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

void record_result(std::FILE* record, int line, int position, const mxArray* a) {
  const std::size_t rows = mxGetM(a), cols = stand_in_columns(a);
  std::fprintf(record, "%d %d %zu %zu", line, position, rows, cols);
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
    if (record) std::fprintf(record, "%d error %s\n", c.line, id);
    good = c.error == id;
  } else if (!c.error.empty()) {
    std::printf("  returned without the host error %s\n", c.error.c_str());
    good = false;
  }
  for (std::size_t r = 0; r < results.size(); ++r)
    if (results[r]) print_result(static_cast<int>(r) + 1, results[r]);
  if (returned && record)
    for (int r = 0; r < c.requested; ++r)
      if (results[r]) record_result(record, c.line, r + 1, results[r]);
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
    std::printf("%s %s (line %d)\n", c.function.c_str(), c.label.c_str(), c.line);
    const bool good = run(c, entry, record);
    std::printf("  %s\n", good ? "ok" : "FAILED");
    ++(good ? passed : failed);
  }
  if (record) std::fclose(record);
  std::printf("%s: %d passed, %d failed, %d skipped\n", architecture, passed, failed, skipped);
  return failed == 0 && passed > 0 ? 0 : 1;
}
