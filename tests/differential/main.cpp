// differential [--operand-sets N] [--seed S] [--threads T] [--nan-bits] [--suite NAME]
//
// Runs every suite against the reference facility, once with a fixed seed
// and once with a fresh one (printed, so a failure can be rerun with --seed),
// N operand sets in all (default 32 million). Exits 1 on any mismatch,
// printing "FAILED: <n> mismatches found" and the first of them. Two NaN
// results count as the same unless --nan-bits asks for their bits too.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"

namespace qf_diff {

void mismatch_log::add(const std::string& line) {
  if (count_.fetch_add(1) < 20) {
    std::lock_guard<std::mutex> lock(mutex_);
    first_.push_back(line);
  }
}

std::vector<std::string> mismatch_log::first() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return first_;
}

std::string hex(raw128 x) {
  char s[40];
  std::snprintf(s, sizeof s, "%016" PRIx64 "%016" PRIx64, x.hi, x.lo);
  return s;
}

std::string hex(double x) {
  std::uint64_t u;
  std::memcpy(&u, &x, sizeof u);
  char s[24];
  std::snprintf(s, sizeof s, "%016" PRIx64, u);
  return s;
}

// Two NaNs count as the same result: the reference's own NaN bits depend on
// the order in which the compiler passes the operands of a commutative
// operation to libgcc, which it is free to swap.
bool nan_bits_compared = false;  // --nan-bits

void context::same(const std::string& what, raw128 got, raw128 expected) {
  if (got != expected && (nan_bits_compared || !(is_nan(got) && is_nan(expected))))
    report(what + " -> " + hex(got) + ", expected " + hex(expected));
}

void context::same(const std::string& what, double got, double expected) {
  if (std::memcmp(&got, &expected, sizeof got) != 0 &&
      (nan_bits_compared || !(got != got && expected != expected)))
    report(what + " -> " + hex(got) + ", expected " + hex(expected));
}

void context::same(const std::string& what, bool got, bool expected) {
  if (got != expected)
    report(what + " -> " + (got ? "true" : "false") + ", expected " + (expected ? "true" : "false"));
}

void context::report(const std::string& line) {
  ++mismatches;
  log.add(line);
}

}  // namespace qf_diff

namespace {

using qf_diff::suite;

struct options {
  double operand_sets = 32e6;
  bool fixed_seed_given = false;
  std::uint64_t seed = 0;
  unsigned threads = 0;
  std::string only;  // --suite: run just this one
};

bool parse(int argc, char** argv, options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--operand-sets" && has_value) {
      o.operand_sets = std::strtod(argv[++i], nullptr);
    } else if (a == "--seed" && has_value) {
      o.seed = std::strtoull(argv[++i], nullptr, 0);
      o.fixed_seed_given = true;
    } else if (a == "--suite" && has_value) {
      o.only = argv[++i];
    } else if (a == "--nan-bits") {
      qf_diff::nan_bits_compared = true;
    } else if (a == "--threads" && has_value) {
      o.threads = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 0));
    } else {
      std::fprintf(stderr, "usage: %s [--operand-sets N] [--seed S] [--threads T] [--nan-bits] [--suite NAME]\n", argv[0]);
      return false;
    }
  }
  return o.operand_sets > 0;
}

struct suite_total {
  std::int64_t operand_sets = 0, mismatches = 0;
};

// Runs every suite with one seed; chunks of cases go to the threads, each
// chunk with its own generator seeded from (seed, suite, chunk), so the
// cases do not depend on the thread count.
void run_seed(std::uint64_t seed, double operand_sets, unsigned threads, const std::string& only,
              const qfcmp::facility& candidate, const qfcmp::facility& reference,
              qf_diff::mismatch_log& log, std::vector<suite_total>& totals) {
  const std::vector<suite>& suites = qf_diff::all_suites();
  struct chunk {
    std::size_t suite;
    std::int64_t index, cases;
  };
  std::vector<chunk> chunks;
  for (std::size_t s = 0; s < suites.size(); ++s) {
    if (!only.empty() && only != suites[s].name) continue;
    const double per_case = suites[s].operand_sets_per_case;
    const std::int64_t cases = static_cast<std::int64_t>(operand_sets * suites[s].weight / per_case) + 1;
    const std::int64_t per_chunk = std::max<std::int64_t>(1, static_cast<std::int64_t>(8192 / per_case));
    for (std::int64_t c = 0, start = 0; start < cases; ++c, start += per_chunk)
      chunks.push_back({s, c, std::min(per_chunk, cases - start)});
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::vector<suite_total>> per_thread(threads, std::vector<suite_total>(suites.size()));
  auto work = [&](unsigned t) {
    for (std::size_t i; (i = next.fetch_add(1)) < chunks.size();) {
      const chunk& c = chunks[i];
      qf_diff::rng r(qf_diff::mix_seed(seed, c.suite, static_cast<std::uint64_t>(c.index)));
      qf_diff::context ctx{candidate, reference, log};
      suites[c.suite].run(ctx, r, c.cases);
      per_thread[t][c.suite].operand_sets += ctx.operand_sets;
      per_thread[t][c.suite].mismatches += ctx.mismatches;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, t);
  for (std::thread& th : pool) th.join();
  for (const auto& pt : per_thread)
    for (std::size_t s = 0; s < suites.size(); ++s) {
      totals[s].operand_sets += pt[s].operand_sets;
      totals[s].mismatches += pt[s].mismatches;
    }
}

}  // namespace

int main(int argc, char** argv) {
  options o;
  if (!parse(argc, argv, o)) return 2;
  if (o.threads == 0) o.threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  const qfcmp::facility candidate = qfcmp::soft_facility(), reference = qfcmp::gcc_facility();

  std::vector<std::uint64_t> seeds;
  if (o.fixed_seed_given) {
    seeds.push_back(o.seed);
  } else {
    std::random_device device;
    const std::uint64_t fresh =
        (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    seeds = {0x5eedf00dcafe1234u, fresh};
  }
  std::printf("differential: %s against %s, %.0f operand sets, %u threads\n", candidate.name,
              reference.name, o.operand_sets, o.threads);

  const std::vector<suite>& suites = qf_diff::all_suites();
  std::vector<suite_total> totals(suites.size());
  qf_diff::mismatch_log log;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::printf("seed %s0x%016" PRIx64 " (rerun with --seed 0x%016" PRIx64 ")\n",
                seeds.size() > 1 ? (i == 0 ? "fixed " : "fresh ") : "", seeds[i], seeds[i]);
    std::fflush(stdout);
    run_seed(seeds[i], o.operand_sets / static_cast<double>(seeds.size()), o.threads, o.only, candidate,
             reference, log, totals);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::int64_t all = 0;
  for (std::size_t s = 0; s < suites.size(); ++s) {
    std::printf("  %-16s %12" PRId64 " operand sets %8" PRId64 " mismatches\n", suites[s].name,
                totals[s].operand_sets, totals[s].mismatches);
    all += totals[s].operand_sets;
  }
  std::printf("%" PRId64 " operand sets in %.1f s\n", all, seconds);
  if (log.count() == 0) {
    std::printf("passed: no mismatches\n");
    return 0;
  }
  for (const std::string& line : log.first()) std::printf("  %s\n", line.c_str());
  std::printf("FAILED: %" PRId64 " mismatches found\n", log.count());
  return 1;
}
