// The diagonal cases of the central moment whose three results are known to
// the last bit, read from tests/data/central_diagonal.txt (the file
// describes its format); the end-to-end and Windows tests read the same file.
// The noncentral functions reproduce them with a zero mean vector.
#ifndef QF_TESTS_CENTRAL_CASES_H
#define QF_TESTS_CENTRAL_CASES_H

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "test_support.h"

#ifndef QF_CENTRAL_DIAGONAL_TABLE
#error "QF_CENTRAL_DIAGONAL_TABLE must name tests/data/central_diagonal.txt"
#endif

namespace qf_test {

struct central_case {
  std::vector<double> a;  // diagonal of A
  std::vector<double> b;
  int p, q;
  double tolerance;
  int max_terms;
  moment_triple expected;
};

// The doubles of one ';'-separated group, each correctly rounded.
inline std::vector<double> central_table_group(const std::string& group, const std::string& where) {
  std::istringstream in(group);
  std::vector<double> values;
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    errno = 0;
    const double x = std::strtod(word.c_str(), &end);
    if (*end != '\0' || errno == ERANGE) throw std::runtime_error(where + ": not a double: " + word);
    values.push_back(x);
  }
  return values;
}

// Integer-valued doubles of the file as int; anything else is a fault of the file.
inline int central_table_int(double x, const std::string& where) {
  if (!(x >= -2147483648.0 && x <= 2147483647.0) || x != static_cast<int>(x))
    throw std::runtime_error(where + ": not an integer");
  return static_cast<int>(x);
}

// Every case of the file at `path`; throws (failing the test that asks) when
// the file cannot be read or a line does not have the form the file states.
inline std::vector<central_case> read_central_table(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<central_case> cases;
  std::string text;
  for (int number = 1; std::getline(file, text); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    text = text.substr(0, text.find('#'));
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<std::vector<double>> groups;
    std::istringstream line(text);
    for (std::string group; std::getline(line, group, ';');)
      groups.push_back(central_table_group(group, where));
    if (groups.size() != 4 || groups[0].empty() || groups[1].size() != groups[0].size() ||
        groups[2].size() != 4 || groups[3].size() != 3)
      throw std::runtime_error(where + ": expected a ; b ; p q tolerance max_terms ; "
                               "moment error_bound terms_used");
    const std::vector<double>& s = groups[2];
    const std::vector<double>& r = groups[3];
    cases.push_back({groups[0], groups[1], central_table_int(s[0], where),
                     central_table_int(s[1], where), s[2], central_table_int(s[3], where),
                     {r[0], r[1], r[2]}});
  }
  if (cases.empty()) throw std::runtime_error(path + " holds no case");
  return cases;
}

inline const std::vector<central_case>& central_diagonal_cases() {
  static const std::vector<central_case> cases = read_central_table(QF_CENTRAL_DIAGONAL_TABLE);
  return cases;
}

}  // namespace qf_test

#endif
