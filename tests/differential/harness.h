// The differential harness: every operation and kernel of a candidate
// binary128 facility against the reference (libgcc), bit for bit.
#ifndef QF_TESTS_DIFFERENTIAL_HARNESS_H
#define QF_TESTS_DIFFERENTIAL_HARNESS_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tests/compare/facility_table.h"
#include "generators.h"

namespace qf_diff {

// Mismatches found so far, the first few kept for the report.
class mismatch_log {
 public:
  void add(const std::string& line);
  std::int64_t count() const { return count_.load(); }
  std::vector<std::string> first() const;

 private:
  std::atomic<std::int64_t> count_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> first_;
};

// What one chunk of cases sees.
struct context {
  const qfcmp::facility& candidate;
  const qfcmp::facility& reference;
  mismatch_log& log;
  std::int64_t operand_sets = 0;  // counted by the suite
  std::int64_t mismatches = 0;

  // Compares one result; `what` names the operation and operands.
  void same(const std::string& what, raw128 got, raw128 expected);
  void same(const std::string& what, double got, double expected);
  void same(const std::string& what, bool got, bool expected);
  void report(const std::string& line);
};

extern bool nan_bits_compared;

std::string hex(raw128 x);
std::string hex(double x);

// A suite runs `cases` cases drawn from r; its weight is its share of the
// operand sets of a run.
struct suite {
  const char* name;
  double weight;
  void (*run)(context& ctx, rng& r, std::int64_t cases);
  double operand_sets_per_case;  // for sizing
};

const std::vector<suite>& all_suites();

}  // namespace qf_diff

#endif
