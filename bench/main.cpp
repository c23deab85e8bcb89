// The benchmark program: every registered benchmark, then the ratio
// gcc / soft of each comparison (facility_comparison.h), from the fastest
// repetition of each, and the change of soft against a baseline build of
// the routines where there is one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Console output as usual, keeping the per_op counter of every tests/compare/ run.
class ratio_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.run_name.function_name;
      const auto c = r.counters.find("per_op");
      if (name.rfind("tests/compare/", 0) != 0 || c == r.counters.end() || r.error_occurred ||
          r.aggregate_name != "min")
        continue;
      const std::size_t slash = name.rfind('/');
      const std::size_t first = std::string("tests/compare/").size();
      per_op_[name.substr(first, slash - first)][name.substr(slash + 1)] = c->second.value;
    }
  }

  void print_ratios() const {
    if (per_op_.empty()) return;
    std::printf("\n%-24s %14s %14s %8s\n", "comparison", "gcc per op", "soft per op", "ratio");
    for (const auto& [name, by_facility] : per_op_) {
      const auto g = by_facility.find("gcc"), s = by_facility.find("soft");
      if (g == by_facility.end() || s == by_facility.end()) continue;
      // Kernels per multiply-add in ns, routines per call in ms.
      const bool call = g->second > 1e-4;
      const double scale = call ? 1e3 : 1e9;
      const char* unit = call ? "ms" : "ns";
      std::printf("%-24s %11.2f %s %11.2f %s %7.2fx\n", name.c_str(), g->second * scale, unit,
                  s->second * scale, unit, g->second / s->second);
    }
    bool header = false;
    for (const auto& [name, by_facility] : per_op_) {
      const auto b = by_facility.find("baseline"), s = by_facility.find("soft");
      if (b == by_facility.end() || s == by_facility.end()) continue;
      if (!header)
        std::printf("\n%-24s %14s %14s %8s\n", "against the baseline", "baseline", "soft",
                    "change");
      header = true;
      std::printf("%-24s %11.2f ms %11.2f ms %+7.1f%%\n", name.c_str(), b->second * 1e3,
                  s->second * 1e3, 100.0 * (s->second / b->second - 1.0));
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> per_op_;
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions interleaved at random unless asked otherwise, so that both
  // facilities see the same changes of load and clock.
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  bool given = false;
  for (int i = 1; i < argc; ++i)
    given |= std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
  if (!given) args.insert(args.begin() + 1, interleave);
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ratio_reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
